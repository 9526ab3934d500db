/*
 * Brings a game connection up against a loopback peer, ends it in one of three ways and checks
 * that the end is reported once, that the waiting request is dropped without a reply and that the
 * connection comes back at a second peer. The cases differ in how the end is provoked and in the
 * reason expected. Order matters: the receive loop is started before the end because it does the
 * reconnecting, and the second address is set before the end so that the retry goes there.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/net/messaging/GameConnectionFixture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{
using kest::proto::ProtocolObject;
using messaging_tests::GameConnectionFixture;
using messaging_tests::LinesWith;
using testing_support::TcpTestPeer;

// A clock that moves a second every time it is read: a send that backs up runs past its time-out within a few
// of its waits.
class SteppingClock final : public engine::IClock
{
public:
    // fetch_add returns the value before the step, so the reads give 0, 1000, 2000 and so on; the
    // counter is mutable because NowMs is const.
    std::uint64_t NowMs() const override { return m_now.fetch_add(1000); }

private:
    mutable std::atomic<std::uint64_t> m_now{0};
};

enum class End
{
    PeerClose,
    BadLength,
    SendTimeout,
};

struct EndCase
{
    End end;
    // The exact text handed to Disconnected, which the log repeats after "Game stop reason: ".
    const char* reason;
    const char* name;
};

// The shared game connection, pumped by its receive loop on the manager, to a loopback peer that never answers
// requests; a second peer waits where the reconnect will go.
class ConnectionEndTest : public GameConnectionFixture, public ::testing::WithParamInterface<EndCase>
{
protected:
    SteppingClock stepping;
    TcpTestPeer first{kest::network::CipherConstants::Current()};
    TcpTestPeer second{kest::network::CipherConstants::Current()};
};

TEST_P(ConnectionEndTest, AnEndIsHandledOnceAndTheConnectionComesBackElsewhere)
{
    const EndCase c = GetParam();
    const testing_support::PoolBalance balance;
    game.Address(first.Address());
    bool ready = false;
    manager->StartCoroutine(game.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(StillFramesUntil([&] { return ready; }));
    ASSERT_TRUE(first.WaitReady());
    manager->StartCoroutine(game.RecvLoop());
    std::vector<std::string> ends;
    game.Disconnected.Add([&ends](std::string_view reason) { ends.emplace_back(reason); });
    int replies = 0;
    game.Request<kest::proto::TeamStatusACK>(ProtocolObject::New<kest::proto::TeamStatusREQ>(),
                                             [&](kest::proto::TeamStatusACK*) { ++replies; });
    // Handshake request, ReadyACK and TeamStatusREQ: once the third is in, a request is sure to be
    // waiting when the connection ends.
    ASSERT_TRUE(first.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() == 3; }));
    // Where the next Start goes.
    game.Address(second.Address());

    switch (c.end)
    {
        case End::PeerClose:
            first.CloseConnections();
            break;
        case End::BadLength:
            // The peer keeps its socket open here, so the end has to come from the receiving side
            // turning these two bytes down.
            first.SendRaw({0x01, 0x00});
            break;
        case End::SendTimeout:
        {
            TcpTestPeer::Options deaf;
            deaf.StopReading = true;
            first.Configure(deaf);
            // Swapped in after the handshake, so that the jumping time doesn't touch the connect.
            game.SetClock(stepping);
            // At most 200 messages of 8000 entries go to a peer that has stopped reading. The loop
            // ends at the log line, which is asserted with no frame run in between.
            for (int i = 0; i < 200 && !log.Contains("Send timeout Game"); ++i)
            {
                auto big = kest::proto::StableProto::New<kest::proto::GameLoadProgressACK>();
                big->Progress.assign(8000, 7);
                game.Send(std::move(big));
            }
            ASSERT_TRUE(log.Contains("Send timeout Game"));
            break;
        }
    }
    ASSERT_TRUE(StillFramesUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(ends, std::vector<std::string>{c.reason});
    EXPECT_EQ(LinesWith(log, std::string("Game stop reason: ") + c.reason), 1U);
    EXPECT_EQ(LinesWith(log, "----------------"), 1U);
    EXPECT_EQ(LinesWith(log, "TCPSocket.Close 'Game'"), 1U);
    EXPECT_TRUE(log.Contains("Clear request: TeamStatusREQ"));
    EXPECT_TRUE(log.Contains("Clear RPC Handler Game"));
    EXPECT_EQ(game.WaitingRequests(), 0U);

    // The receive loop reconnects, to the second peer.
    ASSERT_TRUE(StillFramesUntil([&] { return game.IsReady(); }));
    EXPECT_FALSE(game.Connecting());
    EXPECT_TRUE(log.Contains("ReconnectLoop begin Game , showUI False"));
    EXPECT_TRUE(log.Contains("try Reconneting ... (Game) Start! 1/5"));
    EXPECT_EQ(second.Accepted(), 1U);
    // Up to 40 frames of 100 ms, 4 s of frame time, since the waits above let none pass.
    for (int i = 0; i < 40 && hides == 0; ++i)
    {
        Frame(100);
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(reconnected, 1);
    EXPECT_TRUE(game.IsReady());
    // Nothing of the end is seen twice, and the request never answered.
    EXPECT_EQ(ends.size(), 1U);
    EXPECT_EQ(LinesWith(log, "stop reason"), 1U);
    EXPECT_EQ(replies, 0);
    // Both stops come before the comparison, so that messages still held by the routines or the
    // connection can go back first. TearDown makes the same two calls again, so they must bear
    // repeating.
    manager->StopAll();
    game.Stop();
    EXPECT_EQ(balance.Differences(), "");
}

// The last argument names the tests; gtest needs such names to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ends, ConnectionEndTest,
                         ::testing::Values(EndCase{End::PeerClose, "recv 0", "PeerClose"},
                                           EndCase{End::BadLength, "begin recv failed:1", "BadLength"},
                                           EndCase{End::SendTimeout, "send timeout", "SendTimeout"}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

} // namespace
