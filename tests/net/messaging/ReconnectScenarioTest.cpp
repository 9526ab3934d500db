#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/LobbyServices.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/messaging/GameConnectionFixture.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{
using kest::messenger::GameMessenger;
using kest::messenger::LobbyServices;
using kest::messenger::MessengerClocks;
using kest::messenger::MessengerManager;
using kest::proto::ProtocolObject;
using messaging_tests::GameConnectionFixture;
using messaging_tests::LinesWith;
using testing_support::GameServerRole;
using testing_support::TcpTestPeer;

std::size_t CountOf(const TcpTestPeer& peer, std::uint16_t id)
{
    std::size_t count = 0;
    for (const TcpTestPeer::Packet& packet : peer.Received())
    {
        count += packet.Id == id ? 1U : 0U;
    }
    return count;
}

// The shared game connection, with a reconnected event that records the frame time and a battle check that sends
// TeamStatusREQ on this connection.
class ReconnectScenarioTest : public GameConnectionFixture
{
protected:
    void SetUp() override
    {
        GameConnectionFixture::SetUp();
        LobbyServices::Current().CheckBattle = [this]
        {
            ++checks;
            checkMs = gameMs;
            game.Request<kest::proto::TeamStatusACK>(ProtocolObject::New<kest::proto::TeamStatusREQ>(),
                                                     [this](kest::proto::TeamStatusACK*) { ++teamStatusReplies; });
        };
    }

    // A connect attempt that began in the frame records its frame time.
    void OnFrame() override
    {
        while (attemptStarts.size() < LinesWith(log, "try Reconneting ... (Game) Start!"))
        {
            attemptStarts.push_back(gameMs);
        }
    }
    void OnReconnected() override
    {
        reconnectedMs = gameMs;
        EXPECT_TRUE(loadingShown);
        EXPECT_EQ(checks, 0);
    }

    int checks = 0;
    std::uint64_t checkMs = 0;
    int teamStatusReplies = 0;
    std::uint64_t reconnectedMs = 0;
    std::vector<std::uint64_t> attemptStarts;
};

TEST_F(ReconnectScenarioTest, ServerDownTriesFiveAtATimeAndBackUpResumes)
{
    const kest::network::CipherConstants constants = kest::network::CipherConstants::Current();
    auto first = std::make_unique<GameServerRole>(constants);
    // Made while the first still holds its port, so the two ports differ.
    GameServerRole second(constants);

    // Logged in on the first server; the login reply's game token goes to the session value, as the login
    // view does.
    game.Address(first->Peer().Address());
    bool ready = false;
    manager->StartCoroutine(game.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(StillFramesUntil([&] { return ready; }));
    ASSERT_TRUE(first->Peer().WaitReady());
    manager->StartCoroutine(game.RecvLoop());
    std::int64_t gameToken = 0;
    game.Request<kest::proto::LoginACK>(ProtocolObject::New<kest::proto::LoginREQ>(),
                                        [&](kest::proto::LoginACK* ack)
                                        {
                                            gameToken = ack->GameToken;
                                            game.SessionEnv(ack->GameToken);
                                        });
    ASSERT_TRUE(StillFramesUntil([&] { return gameToken != 0; }));
    EXPECT_EQ(gameToken, GameServerRole::Script{}.GameToken);

    // The server goes away: its port refuses from now on.
    first.reset();
    ASSERT_TRUE(StillFramesUntil([&] { return log.Contains("ReconnectLoop begin Game , showUI False"); }));
    ASSERT_EQ(attemptStarts.size(), 1U);
    EXPECT_TRUE(loadingShown);

    ASSERT_TRUE(TimedFramesUntil([&] { return attemptStarts.size() == 6; }, 400));
    EXPECT_EQ(LinesWith(log, "ReconnectLoop end Game"), 1U);
    EXPECT_EQ(LinesWith(log, "Reconnect failed... Game"), 1U);
    EXPECT_TRUE(loadingShown);
    EXPECT_EQ(hides, 0);

    // The server comes back (at the address the connection will try next) during the tenth attempt.
    ASSERT_TRUE(TimedFramesUntil([&] { return attemptStarts.size() == 10; }, 400));
    game.Address(second.Peer().Address());
    ASSERT_TRUE(TimedFramesUntil([&] { return attemptStarts.size() == 11; }, 100));
    EXPECT_EQ(LinesWith(log, "ReconnectLoop end Game"), 2U);
    EXPECT_EQ(LinesWith(log, "Reconnect failed... Game"), 2U);
    EXPECT_EQ(LinesWith(log, "Connect failed (Game), stop and report, Connected: False Handshaked: False"), 10U);
    EXPECT_TRUE(loadingShown);
    EXPECT_EQ(hides, 0);
    for (std::size_t i = 1; i < attemptStarts.size(); ++i)
    {
        const std::uint64_t gap = attemptStarts[i] - attemptStarts[i - 1];
        EXPECT_GE(gap, 5000U) << i;
        EXPECT_LE(gap, 5100U) << i;
    }

    // Back up: the event on connecting, a second's wait and half a second's drain, then the battle check,
    // the loading view hidden and one ping.
    ASSERT_TRUE(StillFramesUntil([&] { return reconnected > 0; }));
    EXPECT_EQ(reconnected, 1);
    EXPECT_TRUE(log.Contains("Reconneted... (Game) OK! 1/5"));
    ASSERT_TRUE(TimedFramesUntil([&] { return checks > 0; }, 40));
    EXPECT_GE(checkMs - reconnectedMs, 1500U);
    EXPECT_LE(checkMs - reconnectedMs, 1600U);
    EXPECT_EQ(LinesWith(log, "ReconnectLoop end Game"), 3U);
    EXPECT_FALSE(loadingShown);
    EXPECT_EQ(hides, 1);
    ASSERT_TRUE(StillFramesUntil([&] { return teamStatusReplies > 0; }));
    ASSERT_TRUE(second.Peer().WaitUntil([](const TcpTestPeer& peer)
                                        { return CountOf(peer, kest::proto::PingACK::kMessageID) > 0; }));
    for (int i = 0; i < 10; ++i)
    {
        Frame(16);
    }
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(teamStatusReplies, 1);
    EXPECT_EQ(CountOf(second.Peer(), kest::proto::TeamStatusREQ::kMessageID), 1U);
    EXPECT_EQ(CountOf(second.Peer(), kest::proto::PingACK::kMessageID), 1U);
    EXPECT_EQ(reconnected, 1);
    EXPECT_TRUE(game.IsReady());
    EXPECT_EQ(second.Peer().ReadyId(), gameToken);
}

} // namespace
