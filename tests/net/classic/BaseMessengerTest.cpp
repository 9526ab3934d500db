/*
 * Runs a messenger over a real loopback connection while the test supplies frame time by hand, so
 * time limits can be checked to the millisecond. The fixture's Frame() moves the fake clock first
 * and then runs one scene frame, which gives the routines started on the host their turn. The
 * cases cover connecting, giving up, picking one message type out of the incoming stream, and the
 * timing of the waiting indicator, whose hooks a derived messenger writes down as strings.
 */
#include "net/messaging/classic/BaseMessenger.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{

using client::PoolPtr;
using kest::messenger::MessengerClocks;
using kest::proto::IProtoMessage;
using testing_support::TcpTestPeer;

class Host final : public engine::Component
{
};

// Records the waiting indicator's hooks.
class Notified final : public kest::network::BaseMessenger
{
public:
    using BaseMessenger::BaseMessenger;
    // The text tells a null request from a real one, so a case expecting "begin" also proves that
    // the request was passed on.
    void OnRequestNotifyBegin(const IProtoMessage* req) override
    {
        seen.push_back(req != nullptr ? "begin" : "begin null");
    }
    // The cases below expect plain "end", so the closing hook must come without a request.
    void OnRequestNotifyEnd(const IProtoMessage* req) override { seen.push_back(req != nullptr ? "end req" : "end"); }
    std::vector<std::string> seen;
};

// The older base messenger on a plain loopback peer, its routines on a host component, frame time from a fake.
class ClassicBaseMessengerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        TcpTestPeer::Options plain;
        plain.Plain = true;
        peer.Configure(plain);
        MessengerClocks::SetFrameClock(&frame);
        scenes.SetPlaying(false);
        host = scenes.CreateGameObject("Host").AddComponent<Host>();
    }
    // Routines go first: they use the messenger and refer to locals of a test body that has
    // already returned. The fake clock is a member of this fixture, so it is unhooked before it is
    // destroyed.
    void TearDown() override
    {
        host->StopAllCoroutines();
        messenger.Stop();
        MessengerClocks::SetFrameClock(nullptr);
    }

    // One frame, stepMs of frame time later.
    void Frame(std::uint64_t stepMs)
    {
        frame.Advance(stepMs);
        scenes.BeginFrame(frame.NowMs());
        scenes.RunUpdate();
        scenes.RunEndOfFrame();
    }

    testing_support::LogCapture log;
    engine::FakeClock frame{1000};
    TcpTestPeer peer{kest::network::CipherConstants::Current()};
    // Built from the peer's address, so it has to stay declared after the peer.
    Notified messenger{peer.Address()};
    engine::SceneManager scenes;
    Host* host = nullptr;
};

TEST_F(ClassicBaseMessengerTest, StartConnectReportsTheConnection)
{
    // -1 means no answer yet, 0 a failure, 1 a connection.
    int ready = -1;
    host->StartCoroutine(messenger.StartConnect([&](bool ok) { ready = ok ? 1 : 0; }, 5.0f));
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            // Zero ms per frame: frame time stands still, so the 5 s limit cannot run out while
            // the real connect completes.
            Frame(0);
            return ready != -1;
        }));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(messenger.IsConnected());
}

TEST_F(ClassicBaseMessengerTest, StartConnectGivesUpAfterItsLimitWithoutALine)
{
    std::string refused;
    {
        // The peer lives just long enough to give its address; once the block ends, it no longer
        // listens there.
        const TcpTestPeer gone(kest::network::CipherConstants::Current());
        refused = gone.Address();
    }
    Notified lost{refused};
    int ready = -1;
    host->StartCoroutine(lost.StartConnect([&](bool ok) { ready = ok ? 1 : 0; }, 2.0f));
    Frame(0);
    // 19 frames of 100 ms make 1900 ms, still short of the 2 s limit. The frame after the loop
    // reaches 2000 ms, and the zero-length one gives the routine another turn to report.
    for (int i = 0; i < 19; ++i)
    {
        Frame(100);
    }
    EXPECT_EQ(ready, -1) << "1.9 s of 2";
    Frame(100);
    Frame(0);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(lost.IsConnected());
    EXPECT_FALSE(lost.Connecting());
    EXPECT_FALSE(log.Contains("Connect failed"));
}

TEST_F(ClassicBaseMessengerTest, RecvTargetKeepsEveryOtherMessageForReceiveInOrder)
{
    const testing_support::PoolBalance balance;
    messenger.RegisterSpecialType<kest::proto::GameJoinACK>();
    messenger.Start();
    ASSERT_TRUE(wire_tests::WaitFor([&] { return messenger.IsConnected() && peer.OpenConnections() == 1; }));
    kest::proto::PingACK ping;
    ping.Time = 41;
    kest::proto::GameNotifyACK notify;
    notify.FrameID = 42;
    kest::proto::GameJoinACK join;
    join.Seed = 43;
    // The wanted type comes last, so RecvTarget has to get past the other two without losing them.
    peer.SendCoalesced({&ping, &notify, &join});
    PoolPtr<kest::proto::GameJoinACK> target;
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            target = messenger.RecvTarget<kest::proto::GameJoinACK>();
            return target != nullptr;
        }));
    EXPECT_EQ(target->Seed, 43);
    PoolPtr<IProtoMessage> first = messenger.Receive();
    PoolPtr<IProtoMessage> second = messenger.Receive();
    ASSERT_NE(dynamic_cast<kest::proto::PingACK*>(first.get()), nullptr);
    EXPECT_EQ(dynamic_cast<kest::proto::PingACK&>(*first).Time, 41U);
    ASSERT_NE(dynamic_cast<kest::proto::GameNotifyACK*>(second.get()), nullptr);
    EXPECT_EQ(dynamic_cast<kest::proto::GameNotifyACK&>(*second).FrameID, 42);
    // RecvTarget took the join out of the stream, so nothing follows the two kept messages.
    EXPECT_EQ(messenger.Receive(), nullptr);
    // A message still held here would show up as a difference in the pool balance.
    target.reset();
    first.reset();
    second.reset();
    EXPECT_EQ(balance.Differences(), "");
}

struct NotifyCase
{
    const char* name;
    bool doNotify;
    // Frame time of each frame after the start, in ms, and the frame (index) at which DoNotify falls (-1: never).
    std::vector<std::uint64_t> steps;
    // Compared with the loop index; DoNotify(false) is called just before that frame runs, so the
    // frame already sees it.
    int fallsAt;
    std::vector<std::string> seen;
    bool ended;
};

// With a minimum of 1 s and an end of 3 s, steps 0, 1000, 1, 2000 add up to 0, 1000, 1001 and 3001
// ms: nothing at exactly 1000, "begin" at 1001, "end" at 3001. With 1900 as the last step the sum
// is 2901, so the indicator stays up.
TEST_F(ClassicBaseMessengerTest, NotifyTimerShowsAfterMinTimeAndHidesAtTheEndOrWhenTheRequestEnds)
{
    kest::proto::PingACK req;
    const std::vector<NotifyCase> cases = {
        {"not notifying", false, {0}, -1, {}, true},
        {"ends at endTime", true, {0, 1000, 1, 2000}, -1, {"begin", "end"}, true},
        {"not yet at endTime", true, {0, 1000, 1, 1900}, -1, {"begin"}, false},
        {"min time is exclusive", true, {0, 1000}, -1, {}, false},
        {"request ends first", true, {0, 1500, 100}, 2, {"begin", "end"}, true},
        {"request ends before min time", true, {0, 500}, 1, {}, true},
    };
    for (const NotifyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        messenger.seen.clear();
        messenger.DoNotify(c.doNotify);
        bool ended = false;
        // Wraps NotifyTimer so that its end can be observed. Everything comes in as parameters,
        // which live in the coroutine frame; captures would live in the lambda object instead.
        auto run = [](kest::network::BaseMessenger& m, const IProtoMessage* r, bool& done) -> engine::Routine
        {
            co_yield m.NotifyTimer(1.0f, 3.0f, r);
            done = true;
        };
        host->StartCoroutine(run(messenger, &req, ended));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            if (static_cast<int>(i) == c.fallsAt)
            {
                messenger.DoNotify(false);
            }
            Frame(c.steps[i]);
        }
        // One more frame without time lets the outer routine resume and set its flag.
        Frame(0);
        EXPECT_EQ(messenger.seen, c.seen);
        EXPECT_EQ(ended, c.ended);
        // A timer that has not ended still refers to this pass's locals, so it must go before the
        // next case.
        host->StopAllCoroutines();
    }
}

} // namespace
