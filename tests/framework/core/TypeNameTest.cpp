#include <gtest/gtest.h>

#include "framework/core/TypeName.hpp"

namespace
{

// The name stands first in a class, where access is private: what follows it stays private.
class Quiet
{
    MOX_TYPE_NAME(Quiet, "Tests.Names.Quiet")
    int hidden = 0;

public:
    int Hidden() const { return hidden; }
};

class Louder : public Quiet
{
};

template <class T>
concept HiddenIsReachable = requires(T t)
{
    t.hidden;
};

static_assert(!HiddenIsReachable<Quiet>, "MOX_TYPE_NAME must leave the access of what follows it as it was");
static_assert(mox::HasTypeName<Quiet>);
static_assert(!mox::HasTypeName<Louder>, "a derived class does not inherit its base's name");

TEST(TypeNameTest, FullAndShortNames)
{
    EXPECT_EQ(mox::TypeName<Quiet>::Full, "Tests.Names.Quiet");
    EXPECT_EQ(mox::TypeName<Quiet>::Short, "Quiet");
    EXPECT_EQ(Quiet().Hidden(), 0);
}

} // namespace
