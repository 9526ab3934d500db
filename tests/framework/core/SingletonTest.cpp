/*
 * Follows one singleton through creation, destruction and a second creation, counting hook calls
 * in globals because the counts must outlive the instance.
 */
#include <gtest/gtest.h>

#include "framework/core/Singleton.hpp"

namespace
{

int g_creates = 0;
int g_destroys = 0;

class Manager : public client::Singleton<Manager>
{
    // The base builds the object, so it needs access to the private constructor.
    friend class client::Singleton<Manager>;

public:
    int value = 0;

protected:
    void OnCreate() override { ++g_creates; }
    void OnDestory() override { ++g_destroys; }

private:
    Manager() = default;
};

TEST(Singleton, InstanceIsMadeOnceAndAgainAfterDestroy)
{
    g_creates = 0;
    g_destroys = 0;
    // With no instance yet, destroying does nothing and the hook stays uncalled.
    Manager::DestroyInstance();
    EXPECT_EQ(g_destroys, 0);

    Manager& first = Manager::Instance();
    first.value = 7;
    EXPECT_EQ(&Manager::GetInstance(), &first);
    Manager::CreateInstance();
    EXPECT_EQ(g_creates, 1);

    Manager::DestroyInstance();
    EXPECT_EQ(g_destroys, 1);
    Manager& second = Manager::Instance();
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(g_creates, 2);
    Manager::DestroyInstance();
}

} // namespace
