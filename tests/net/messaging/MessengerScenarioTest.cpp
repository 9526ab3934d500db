/*
 * Plays whole connection stories through the messenger classes against a loopback peer: ping
 * timing, time-outs, focus changes, late replies, log lines and waiting for a message. Two clocks
 * are kept apart, and a test moves the one it needs. The fake real clock drives pings and the
 * expiry of requests, while the frame clock drives coroutines such as WaitMessage. Only the bytes
 * on the socket take actual time, so each wait for them polls in a bounded loop while the fake
 * real clock stands still.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{
using kest::messenger::MessengerClocks;
using kest::messenger::MessengerManager;
using kest::messenger::PvpMessenger;
using kest::network::MsgFunc;
using kest::network::MsgFuncClassAttribute;
using kest::network::MsgFuncTable;
using kest::proto::GameJoinACK;
using kest::proto::PlayerExitGameACK;
using kest::proto::PlayerExitGameREQ;
using kest::proto::ProtocolObject;
using testing_support::TcpTestPeer;

int s_dispatched = 0;

struct ScenarioHandlers
{
    static void OnExit(PlayerExitGameACK*) { ++s_dispatched; }
};

// The manager's match connection to a loopback peer, the frame clock stepped by the test (16 ms a frame unless moved)
// and the real clock a fake; the manager's dispatcher has one handler, for PlayerExitGameACK.
class MessengerScenarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_dispatched = 0;
        // The handlers and the clock are set before the manager is created, so that it starts with
        // the ones of this test.
        MsgFuncClassAttribute::SetModules({&table});
        MessengerClocks::SetRealClock(&real);
        scenes.SetPlaying(false);
        manager = scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
    }
    void TearDown() override
    {
        // Connections are stopped while the fake clock is still installed. The clock and the table
        // are members of the fixture, so the static pointers to them have to be cleared before it
        // goes away.
        manager->StopAll();
        MessengerClocks::SetRealClock(nullptr);
        MsgFuncClassAttribute::SetModules({});
    }

    // Runs one engine frame in its fixed order: time first, then updates, then the end of the
    // frame. It leaves the real clock alone, so no number of frames can make a ping due.
    void Frame()
    {
        gameMs += 16;
        scenes.BeginFrame(gameMs);
        scenes.RunUpdate();
        scenes.RunEndOfFrame();
    }

    PvpMessenger& Connect(const TcpTestPeer::Options& options = {})
    {
        peer.Configure(options);
        PvpMessenger* messenger = manager->PVPMsger();
        messenger->Address(peer.Address());
        bool ready = false;
        manager->StartCoroutine(messenger->StartConnect([&](bool ok) { ready = ok; }, 5.0f));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(wire_tests::WaitFor(
            [&]
            {
                Frame();
                return ready;
            }));
        // The peer enciphers what it sends once it has read ReadyACK.
        EXPECT_TRUE(peer.WaitReady());
        return *messenger;
    }

    // Updates until the condition holds (bytes on loopback; bounded).
    bool UpdateUntil(PvpMessenger& pvp, const std::function<bool()>& done)
    {
        return wire_tests::WaitFor(
            [&]
            {
                // Updates the messenger directly instead of running a frame, so neither clock
                // moves while the bytes are on their way.
                pvp.Update();
                return done();
            });
    }

    // A ping at the current real time, answered.
    void AnsweredPing(PvpMessenger& pvp)
    {
        const std::int32_t pongs = pvp.pongCount;
        // Equal counts mean that no ping is under way, so one is started. Otherwise, say with 1
        // ping and 0 pongs, the one already sent is awaited and no second one distorts the counts
        // that the tests check.
        if (pvp.pingCount == pongs)
        {
            pvp.StartPing();
        }
        ASSERT_TRUE(UpdateUntil(pvp, [&] { return pvp.pongCount > pongs; }));
    }

    MsgFuncTable table = {MsgFunc<&ScenarioHandlers::OnExit, PlayerExitGameACK>("Tests.Scenario", "OnExit")};
    testing_support::LogCapture log;
    // Milliseconds, like the frame clock below. It is declared before the scenes and therefore
    // outlives the manager that reads it.
    engine::FakeClock real{100000};
    std::uint64_t gameMs = 1000;
    engine::SceneManager scenes;
    MessengerManager* manager = nullptr;
    TcpTestPeer peer{kest::network::CipherConstants::Current()};
};

TEST_F(MessengerScenarioTest, AnsweredPingsGoThreeSecondsApart)
{
    PvpMessenger& pvp = Connect();
    AnsweredPing(pvp);
    // The first ping went out at 100000. 2900 ms later none is due, and 3100 ms later the second
    // goes out.
    for (auto [at, pings] : std::vector<std::pair<std::uint64_t, std::int32_t>>{{102900, 1}, {103100, 2}})
    {
        real.Set(at);
        pvp.Update();
        EXPECT_EQ(pvp.pingCount, pings) << at;
    }
    ASSERT_TRUE(UpdateUntil(pvp, [&] { return pvp.pongCount == 2; }));
    // 2900 ms after the ping at 103100, so still nothing. The interval runs from the actual last
    // ping and not on a fixed grid, which would have made one due at 106000.
    real.Set(106000);
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 2);
    real.Set(106200);
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 3);
    EXPECT_TRUE(pvp.IsConnected());
}

TEST_F(MessengerScenarioTest, ForcedIntervalOfOneSecondHoldsOnce)
{
    PvpMessenger& pvp = Connect();
    AnsweredPing(pvp);
    // The first argument is the interval in seconds and the second the time-out; 0 leaves that one
    // unforced, as the next test does with the interval.
    pvp.ForcePingDuration(1, 0);
    EXPECT_TRUE(log.Contains("ForcePingDuration 1 timeout 0"));
    // 900 ms after the first ping is too early, while 1100 ms is past the forced second.
    real.Set(100900);
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 1);
    real.Set(101100);
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 2);
    ASSERT_TRUE(UpdateUntil(pvp, [&] { return pvp.pongCount == 2; }));
    // Back to 3 s after the forced one.
    real.Set(102200);
    // 1100 ms after the ping at 101100, which would be enough if the forced interval still held.
    // The next ping comes at 104200, after 3100 ms.
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 2);
    real.Set(104200);
    pvp.Update();
    EXPECT_EQ(pvp.pingCount, 3);
}

TEST_F(MessengerScenarioTest, ForcedTimeoutStopsEvenAnAnsweredConnection)
{
    PvpMessenger& pvp = Connect();
    AnsweredPing(pvp);
    pvp.ForcePingDuration(0, 2);
    // The forced 2 s run from 100000: at 101900 the connection stands, and at 102100 it is stopped
    // although its ping was answered.
    real.Set(101900);
    pvp.Update();
    EXPECT_TRUE(pvp.IsConnected());
    real.Set(102100);
    pvp.Update();
    EXPECT_FALSE(pvp.IsConnected());
    EXPECT_EQ(log.Errors().size(), 1U);
    EXPECT_TRUE(log.Contains("timeout==10"));
}

// A minute out of focus, then the focus back (reported by `focus`): the last ping counts from the regain, so
// no time-out, and no ping before 3 s.
void ExpectRegainAfterAMinuteKeepsTheConnection(PvpMessenger& pvp, engine::FakeClock& real,
                                                const std::function<void(bool)>& focus)
{
    focus(false);
    // Takes the clock from 100000 to 160000. Without the restart at the regain, the last ping
    // would be 60 s old and the update below would ping or time out. The second ping is then due
    // at 163100. The caller must have had exactly one ping answered, since the counts below start
    // from 1.
    real.Advance(60000);
    focus(true);
    pvp.Update();
    EXPECT_TRUE(pvp.IsConnected());
    EXPECT_EQ(pvp.pingCount, 1);
    real.Advance(3100);
    pvp.Update();
    EXPECT_TRUE(pvp.IsConnected());
    EXPECT_EQ(pvp.pingCount, 2);
}

TEST_F(MessengerScenarioTest, FocusRegainedAfterAMinuteKeepsTheConnection)
{
    PvpMessenger& pvp = Connect();
    AnsweredPing(pvp);
    ExpectRegainAfterAMinuteKeepsTheConnection(pvp, real,
                                               [&](bool hasFocus) { manager->OnApplicationFocus(hasFocus); });
}

TEST_F(MessengerScenarioTest, FocusRegainReportedToTheEngineKeepsTheConnection)
{
    PvpMessenger& pvp = Connect();
    AnsweredPing(pvp);
    // A clock of its own for the frame driver, so that the real clock moves only where the test
    // advances it.
    engine::FakeClock frames;
    engine::FrameDriver driver(frames);
    // Not used by name again, but it links the driver to the scenes, which is how the focus change
    // gets to the manager.
    engine::EngineRuntime runtime(driver, scenes);
    ExpectRegainAfterAMinuteKeepsTheConnection(pvp, real, [&](bool hasFocus) { driver.SetApplicationFocus(hasFocus); });
}

TEST_F(MessengerScenarioTest, LateReplyReachesTheDispatcher)
{
    PvpMessenger& pvp = Connect();
    int callbacks = 0;
    pvp.Request<PlayerExitGameACK>(ProtocolObject::New<PlayerExitGameREQ>(), [&](PlayerExitGameACK*) { ++callbacks; });
    // Past the time a request may wait, so the check drops it and its callback with it. A reply
    // that comes later finds no request and is handled like an unasked message.
    real.Advance(31000);
    pvp.CheckRPCTimeout();
    EXPECT_EQ(pvp.WaitingRequests(), 0U);
    peer.Send(PlayerExitGameACK{});
    ASSERT_TRUE(UpdateUntil(pvp, [&] { return s_dispatched > 0; }));
    EXPECT_EQ(s_dispatched, 1);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(MessengerScenarioTest, SendAndReceiveLinesAndNoPingLine)
{
    PvpMessenger& pvp = Connect();
    // Ensures that a ping has really been sent and answered; without it, finding no ping in the
    // log would prove nothing.
    AnsweredPing(pvp);
    manager->SendWithLogger(pvp, ProtocolObject::New<PlayerExitGameREQ>());
    peer.Send(PlayerExitGameACK{});
    ASSERT_TRUE(UpdateUntil(pvp, [&] { return s_dispatched > 0; }));

    // Date, time and three digits of milliseconds. The patterns must match a whole line, down to
    // the space that stands before the bar in a SEND line and is missing in a RECV line.
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \d{3})";
    const std::regex send("<color=#AD89A7FF>" + stamp +
                          R"( :\[Kest\.Messenger\.PvpMessenger\] \[SEND\] PlayerExitGameREQ </color> \| .+)");
    const std::regex recv("<color=#5293CEFF>" + stamp +
                          R"( :\[Kest\.Messenger\.PvpMessenger\] \[RECV\] PlayerExitGameACK </color>\| .+)");
    int sends = 0;
    int recvs = 0;
    for (const engine::LogEntry& entry : log.Entries())
    {
        sends += std::regex_match(entry.text, send) ? 1 : 0;
        recvs += std::regex_match(entry.text, recv) ? 1 : 0;
        EXPECT_EQ(entry.text.find("PingACK"), std::string::npos) << entry.text;
    }
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(recvs, 1);
}

TEST_F(MessengerScenarioTest, WaitMessageDeliversAQueuedReplyInTheSameFrame)
{
    PvpMessenger& pvp = Connect();
    peer.Send(GameJoinACK{});
    peer.Send(PlayerExitGameACK{});
    // Once the message behind it reached the dispatcher, the GameJoinACK waits apart, decoded.
    ASSERT_TRUE(UpdateUntil(pvp, [&] { return s_dispatched > 0; }));
    int calls = 0;
    manager->StartCoroutine(pvp.WaitMessage<GameJoinACK>(6.0f,
                                                         [&](client::PoolPtr<GameJoinACK> ack)
                                                         {
                                                             ++calls;
                                                             EXPECT_NE(ack, nullptr);
                                                         }));
    // No frame runs after the start: a coroutine executes at once up to its first wait, and with
    // the message already there it does not need to wait.
    EXPECT_EQ(calls, 1);
}

// How a wait with nothing arriving ends: the frame time running out or the connection lost.
TEST_F(MessengerScenarioTest, WaitMessageEndsOnceWithNull)
{
    for (bool lose : {false, true})
    {
        PvpMessenger& pvp = Connect();
        int calls = 0;
        bool null = false;
        manager->StartCoroutine(pvp.WaitMessage<GameJoinACK>(6.0f,
                                                             [&](client::PoolPtr<GameJoinACK> ack)
                                                             {
                                                                 ++calls;
                                                                 null = ack == nullptr;
                                                             }));
        // One frame shows that the wait is really open before it is ended in one of the two ways.
        Frame();
        EXPECT_EQ(calls, 0) << lose;
        if (lose)
        {
            pvp.Stop();
        }
        else
        {
            // Moves the frame clock alone, which shows that the 6 s of WaitMessage are counted in
            // frame time.
            gameMs += 6000;
        }
        Frame();
        // Further frames after the end would reveal a callback that is called a second time.
        Frame();
        Frame();
        EXPECT_EQ(calls, 1) << lose;
        EXPECT_TRUE(null) << lose;
    }
}

TEST_F(MessengerScenarioTest, LoginWithoutReplyEndsSilentlyAndStops)
{
    // The peer handshakes but never answers VerifyREQ.
    auto login = std::make_shared<kest::messenger::LoginMessenger>(peer.Address(), nullptr);
    int calls = 0;
    login->Request<kest::proto::VerifyACK>(ProtocolObject::New<kest::proto::VerifyREQ>(),
                                           [&](kest::proto::VerifyACK*) { ++calls; });
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            Frame();
            // Waits just a millisecond per turn, because the login advances only when frames run
            // in between. Two received packets mean that the request has followed the handshake.
            return peer.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() >= 2; },
                                  std::chrono::milliseconds(1));
        }));
    // The wait for the reply starts on the frame after the send.
    Frame();
    Frame();
    EXPECT_TRUE(login->DoNotify());
    // The wait for a login reply runs on frame time, unlike the request in the late reply test,
    // which expires by the real clock.
    gameMs += 31000;
    Frame();
    Frame();
    Frame();
    // The caller gets no callback, not even one with null, so the end shows only in DoNotify and
    // the closed connection.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(login->DoNotify());
    EXPECT_FALSE(login->IsConnected());
}

} // namespace
