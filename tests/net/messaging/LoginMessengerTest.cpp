#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/messaging/LoginMessenger.hpp"
#include "platform/engine/Random.hpp"

namespace
{
using kest::messenger::LoginMessenger;

TEST(LoginMessengerTest, RandomPickReturnsOneCandidate)
{
    for (int i = 0; i < 20; ++i)
    {
        const std::string picked = LoginMessenger::RandomPick("a:1|b:2");
        EXPECT_TRUE(picked == "a:1" || picked == "b:2") << picked;
    }
    EXPECT_EQ(LoginMessenger::RandomPick("host:10105"), "host:10105");
}

TEST(LoginMessengerTest, RandomPickReseedsTheSharedGenerator)
{
    engine::Random::InitState(7);
    const std::int32_t first = engine::Random::Range(0, 1 << 30);
    const std::int32_t second = engine::Random::Range(0, 1 << 30);

    // Without the reseed the pick would take the first draw of seed 7 and leave the second one next.
    engine::Random::InitState(7);
    LoginMessenger::RandomPick("a:1|b:2");
    const std::int32_t next = engine::Random::Range(0, 1 << 30);
    EXPECT_NE(next, second);
    EXPECT_NE(next, first);
}

TEST(LoginMessengerTest, ConstructorPicksTheAddressWithoutThrowing)
{
    LoginMessenger login("a:1|b:2", nullptr);
    EXPECT_TRUE(login.Address() == "a:1" || login.Address() == "b:2") << login.Address();
    EXPECT_EQ(login.Name(), "Login");
}

} // namespace
