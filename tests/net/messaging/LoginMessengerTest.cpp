#include <gtest/gtest.h>

#include <string>

#include "net/messaging/LoginMessenger.hpp"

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

TEST(LoginMessengerTest, ConstructorPicksTheAddressWithoutThrowing)
{
    LoginMessenger login("a:1|b:2", nullptr);
    EXPECT_TRUE(login.Address() == "a:1" || login.Address() == "b:2") << login.Address();
    EXPECT_EQ(login.Name(), "Login");
}

} // namespace
