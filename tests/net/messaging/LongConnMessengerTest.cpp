/*
 * Checks the long-lived connections: ping timing and time-out, waiting requests, a handshake that
 * never completes, and the manager's routing and log lines. Most tests go through Connect, which
 * joins a match messenger to a loopback peer, and then call Update themselves. Three times are
 * kept apart and moved by hand: game time for the frames and the connect limit, the real clock for
 * ping and request time-outs, and the socket's stopwatch for ping time and latency.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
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
using kest::proto::ProtocolObject;
using kest::proto::StableProto;
using testing_support::TcpTestPeer;

class LongConnMessengerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessengerClocks::SetRealClock(&real);
        scenes.SetPlaying(false);
        manager = scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
    }
    void TearDown() override
    {
        // The messenger goes first, while the clock is still set and the manager and peer still
        // exist.
        messenger.reset();
        MessengerClocks::SetRealClock(nullptr);
    }

    // One frame at the current game time.
    void Frame()
    {
        scenes.BeginFrame(gameMs);
        scenes.RunUpdate();
        scenes.RunEndOfFrame();
    }

    PvpMessenger& Connect(const TcpTestPeer::Options& options = {})
    {
        // The options are set before the connect starts, so that they already hold for the
        // handshake.
        peer.Configure(options);
        messenger = std::make_unique<PvpMessenger>(peer.Address());
        // Set before the start, because the ping's Time is counted from there on this stopwatch.
        messenger->SetClock(stopwatch);
        bool ready = false;
        manager->StartCoroutine(messenger->StartConnect([&](bool ok) { ready = ok; }, 5.0f));
        // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void. A
        // failed connect is therefore recorded and the messenger still returned.
        EXPECT_TRUE(wire_tests::WaitFor(
            [&]
            {
                Frame();
                return ready;
            }));
        if (ready)
        {
            // The peer enciphers what it sends once it has read ReadyACK.
            EXPECT_TRUE(peer.WaitReady());
        }
        return *messenger;
    }

    testing_support::LogCapture log;
    engine::FakeClock real{100000};
    engine::FakeClock stopwatch{0};
    std::uint64_t gameMs = 1000;
    engine::SceneManager scenes;
    MessengerManager* manager = nullptr;
    TcpTestPeer peer{kest::network::CipherConstants::Current()};
    std::unique_ptr<PvpMessenger> messenger;
};

TEST_F(LongConnMessengerTest, ProcessCountIsClamped)
{
    PvpMessenger pvp;
    // Values are held within 1 to 10: 0 and -3 become 1, 25 becomes 10, and 7 stays as it is.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {25, 10}, {7, 7}})
    {
        pvp.MessengerProcessCount(in);
        EXPECT_EQ(pvp.MessengerProcessCount(), out) << in;
    }
}

TEST_F(LongConnMessengerTest, UnansweredPingStopsAfterItsTimeout)
{
    TcpTestPeer::Options options;
    options.WithholdPings = true;
    PvpMessenger& pvp = Connect(options);
    pvp.StartPing();
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() >= 3; }));
    // The ping left at 100000. At 105000 and at 110000, exactly 10 s, the connection must hold; at
    // 110500 it is 10.5 s, over the limit of 10, and the connection closes.
    real.Set(105000);
    pvp.Update();
    real.Set(110000);
    pvp.Update();
    EXPECT_TRUE(pvp.IsReady());
    real.Set(110500);
    pvp.Update();
    EXPECT_FALSE(pvp.IsConnected());
    EXPECT_TRUE(log.Contains("duration====10.5timeout==10"));
    // HandShakeREQ, ReadyACK, one ping.
    EXPECT_EQ(peer.ReceivedCount(), 3U);
}

TEST_F(LongConnMessengerTest, PingTimeAndLatencyComeFromTheSocketsOneStopwatch)
{
    // A start other than zero shows that the ping carries the time since Start, 5100 - 5000 = 100,
    // and not the stopwatch's own reading.
    stopwatch.Set(5000);
    PvpMessenger& pvp = Connect();
    stopwatch.Set(5100);
    pvp.StartPing();
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() == 3; }));
    const TcpTestPeer::Packet ping = peer.Received()[2];
    ASSERT_EQ(ping.Id, kest::proto::PingACK::kMessageID);
    // Time: the stopwatch since Start, 100 ms.
    EXPECT_EQ(ping.Body, (std::vector<std::uint8_t>{100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Moved before the next Update, where the answer gets counted, so the latency is 5140 - 5100 =
    // 40.
    stopwatch.Set(5140);
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            pvp.Update();
            return pvp.pongCount == 1;
        }));
    EXPECT_EQ(pvp.Lantancy(), 40);
}

TEST_F(LongConnMessengerTest, ZeroDurationSendsNoPing)
{
    PvpMessenger& pvp = Connect();
    // Set before StartPing, which could otherwise send one at once. The clock then moves 400 s and
    // still no ping may go out.
    pvp.PingDuration = 0;
    pvp.StartPing();
    real.Set(500000);
    pvp.Update();
    EXPECT_TRUE(pvp.IsReady());
    EXPECT_EQ(pvp.pingCount, 0);
}

TEST_F(LongConnMessengerTest, DuplicateRequestKeepsOnlyTheSecondAndTimeoutsGoOnePerUpdate)
{
    PvpMessenger& pvp = Connect();
    int first = 0;
    int second = 0;
    pvp.Request<kest::proto::PlayerExitGameACK>(ProtocolObject::New<kest::proto::PlayerExitGameREQ>(),
                                                [&](kest::proto::PlayerExitGameACK*) { ++first; });
    pvp.Request<kest::proto::PlayerExitGameACK>(ProtocolObject::New<kest::proto::PlayerExitGameREQ>(),
                                                [&](kest::proto::PlayerExitGameACK*) { ++second; });
    EXPECT_TRUE(log.Contains("Auto Remove Duplicate request: PlayerExitGameREQ at PVP"));
    // A single answer: it must reach the second callback, as the first went with its replaced
    // request. The wait ends on either, so a wrong delivery shows up in the counts.
    peer.Send(kest::proto::PlayerExitGameACK{});
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            pvp.Update();
            return first + second > 0;
        }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Three different request types, so that none replaces another, and empty callbacks, which the
    // time-out has to cope with.
    pvp.Request<kest::proto::GameJoinACK>(StableProto::New<kest::proto::GameJoinREQ>(), {});
    pvp.Request<kest::proto::PlayerExitGameACK>(ProtocolObject::New<kest::proto::PlayerExitGameREQ>(), {});
    pvp.Request<kest::proto::GameLoadCompletedACK>(StableProto::New<kest::proto::GameLoadProgressREQ>(), {});
    EXPECT_EQ(pvp.WaitingRequests(), 3U);
    // All three are overdue at once, yet each check removes one: 3, then 2, 1 and 0.
    real.Advance(31000);
    for (std::size_t left : {2U, 1U, 0U})
    {
        pvp.CheckRPCTimeout();
        EXPECT_EQ(pvp.WaitingRequests(), left);
    }
    EXPECT_FALSE(pvp.DoNotify());
}

TEST_F(LongConnMessengerTest, NotReadyLogsLostConnect)
{
    PvpMessenger pvp;
    int calls = 0;
    EXPECT_EQ(pvp.Request<kest::proto::PlayerExitGameACK>(ProtocolObject::New<kest::proto::PlayerExitGameREQ>(),
                                                          [&](kest::proto::PlayerExitGameACK*) { ++calls; }),
              nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"lost connect"});
}

TEST_F(LongConnMessengerTest, AHandshakeThatDoesNotCompleteFailsTheConnectAtItsLimit)
{
    struct Case
    {
        bool shortReply; // a HandShakeACK without its DeSeed, else no reply at all
        const char* line;
    };
    // Without a reply the socket stays connected but not handshaked; a short reply closes it.
    // Either way the failure is reported when the limit runs out, not before.
    for (const Case c : {Case{false, "Connect failed (PVP), stop and report, Connected: True Handshaked: False"},
                         Case{true, "Connect failed (PVP), stop and report, Connected: False Handshaked: False"}})
    {
        SCOPED_TRACE(c.line);
        log.Clear();
        TcpTestPeer::Options options;
        options.NeverHandshake = true;
        peer.Configure(options);
        // Both passes share the peer and its count runs on, so the new handshake request is
        // counted from here.
        const std::size_t before = peer.ReceivedCount();
        messenger = std::make_unique<PvpMessenger>(peer.Address());
        // -1 means that the callback has not run yet, 0 that the connect failed and 1 that it
        // succeeded.
        int result = -1;
        manager->StartCoroutine(messenger->StartConnect([&](bool ok) { result = ok ? 1 : 0; }, 5.0f));
        ASSERT_TRUE(wire_tests::WaitFor(
            [&]
            {
                Frame();
                return peer.ReceivedCount() == before + 1;
            }));
        if (c.shortReply)
        {
            kest::proto::HandShakeACK ack;
            ack.EnSeed = 0x12345671;
            TcpTestPeer::Bend cut;
            // Cuts the last 4 of the body's 8 bytes, the DeSeed, and lowers the length field by
            // the same 4, to 11. The length thus agrees with what is sent, and the failure comes
            // from the handshake reading a short body.
            cut.CutBody = 4;
            cut.LengthField = 7 + 8 - 4;
            peer.Send(ack, cut);
            ASSERT_TRUE(wire_tests::WaitFor(
                [&]
                {
                    Frame();
                    return !messenger->IsConnected();
                }));
            EXPECT_TRUE(log.Contains("TCPSocket.Handshake failed 'PVP'"));
        }
        Frame();
        EXPECT_EQ(result, -1) << "before the limit";
        // 6000 ms takes game time past the 5 s limit in one step; two frames then let the routine
        // notice and report.
        gameMs += 6000;
        Frame();
        Frame();
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(log.Contains("TCPSocket.Handshake OK"));
        // Closes this connection before the next pass; assigning a new messenger would build that
        // one while the old still lived.
        messenger.reset();
    }
}

TEST_F(LongConnMessengerTest, RoutingErrorsAndLogLines)
{
    EXPECT_THROW(
        {
            try
            {
                manager->SendMsg(StableProto::New<kest::proto::PlayerActionACK>());
            }
            catch (const kest::messenger::NoSocketError& error)
            {
                EXPECT_STREQ(error.what(), "目标端没有Socket对应, login短链接不能通过SendMsg发送");
                // Rethrown so that EXPECT_THROW still sees the exception after its text has been
                // checked.
                throw;
            }
        },
        kest::messenger::NoSocketError);
    // The missing name is derived from the request, PendingExchangeCoinREQ to
    // PendingExchangeCoinACK, and not from the LoginACK given as the template argument.
    manager->Request<kest::proto::LoginACK>(ProtocolObject::New<kest::proto::PendingExchangeCoinREQ>(), {});
    EXPECT_TRUE(log.Contains("ack msg not found: PendingExchangeCoinACK"));
    // Redaction goes by the message's name, so it holds with no message given at all.
    EXPECT_EQ(manager->SafeLogMessage("LoginACK", nullptr), "[redacted]");
    manager->UpdateMessengerProcessCount();
    EXPECT_TRUE(
        log.Contains("MessengerManager >>  GameMsger.MessengerProcessCount=5,PVPMsger.MessengerProcessCount=5"));
}

} // namespace
