/*
 * Checks how a login messenger picks its address from a list separated by '|', and when its
 * waiting indicator is shown and hidden. The indicator test connects to a peer that stays silent
 * and moves a fake clock by hand, which takes one request from sent, through shown, to timed out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{
using kest::messenger::LoginMessenger;
using kest::messenger::MessengerClocks;

TEST(LoginMessengerTest, RandomPickReturnsOneCandidate)
{
    // The pick is random, so either candidate passes; twenty rounds make a stray result likelier
    // to show but don't prove that both occur.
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
    // Equal to first would mean that the pick neither drew nor reseeded. A chance match with
    // either draw is about two in a billion.
    EXPECT_NE(next, first);
}

TEST(LoginMessengerTest, ConstructorPicksTheAddressWithoutThrowing)
{
    LoginMessenger login("a:1|b:2", nullptr);
    EXPECT_TRUE(login.Address() == "a:1" || login.Address() == "b:2") << login.Address();
    EXPECT_EQ(login.Name(), "Login");
}

// A login connection that records what its waiting indicator was shown for.
class WatchedLogin final : public LoginMessenger
{
public:
    using LoginMessenger::LoginMessenger;
    void OnRequestNotifyBegin(const kest::proto::IProtoMessage* req) override
    {
        // The cast gives null for a null request as well as for another type, so seeing the
        // channel proves that the VerifyREQ itself was passed.
        const auto* verify = dynamic_cast<const kest::proto::VerifyREQ*>(req);
        shown.push_back(verify != nullptr ? verify->Channel : "no request");
    }
    void OnRequestNotifyEnd(const kest::proto::IProtoMessage*) override { shown.push_back("hidden"); }
    std::vector<std::string> shown;
};

TEST(LoginMessengerTest, TheWaitingIndicatorIsShownForTheRequestItself)
{
    const testing_support::PoolBalance balance;
    testing_support::LogCapture log;
    testing_support::TcpTestPeer silent(kest::network::CipherConstants::Current()); // never answers VerifyREQ
    engine::FakeClock frame{1000};
    MessengerClocks::SetFrameClock(&frame);
    {
        // The inner scope destroys the messenger and the scenes while the frame clock is still
        // set; the pointer to the local clock is cleared after that, and then the pools are
        // compared.
        engine::SceneManager scenes;
        scenes.SetPlaying(false);
        scenes.CreateGameObject("Net").AddComponent<kest::messenger::MessengerManager>();
        const auto step = [&](std::uint64_t ms)
        {
            // The clock and the scene move together, so routines and messenger see the same frame
            // time.
            frame.Advance(ms);
            scenes.BeginFrame(frame.NowMs());
            scenes.RunUpdate();
            scenes.RunEndOfFrame();
        };
        auto login = std::make_shared<WatchedLogin>(silent.Address(), nullptr);
        auto verify = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
        verify->Channel = "wallet";
        login->Request<kest::proto::VerifyACK>(std::move(verify), [](kest::proto::VerifyACK*) {});
        ASSERT_TRUE(wire_tests::WaitFor(
            [&]
            {
                step(0);
                return silent.ReceivedCount() == 3; // HandShakeREQ, ReadyACK, VerifyREQ
            }));
        step(1100);
        EXPECT_EQ(login->shown, std::vector<std::string>{"wallet"});
        // The request has now waited 31100 ms without an answer. The frame of no length after it
        // gives the routines one more turn before the check.
        step(30000);
        step(0);
        EXPECT_EQ(login->shown, (std::vector<std::string>{"wallet", "hidden"}));
        EXPECT_FALSE(login->DoNotify());
    }
    MessengerClocks::SetFrameClock(nullptr);
    EXPECT_EQ(balance.Differences(), "");
}

} // namespace
