/*
 * Walks one client through a whole session against loopback servers: a login connection that
 * yields the game server's address, a game connection with its login, entry, ping and coin notice,
 * a match connection that yields a UDP address and token, and a UDP command that returns as a
 * relayed frame. Later stages use what earlier ones obtained, so their order is fixed. Frames run
 * on the test's thread and carry the TCP stages, while the UDP socket is updated by hand. At the
 * end the pools must balance and the captured log must hold none of the listed secrets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "match/flow/MatchHandlers.hpp"
#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginSession.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{
using kest::messenger::LoginMessenger;
using kest::messenger::MessengerClocks;
using kest::messenger::MessengerManager;
using kest::proto::ProtocolObject;
using kest::proto::StableProto;
using testing_support::GameServerRole;
using testing_support::LoginServerRole;
using testing_support::MatchServerRole;
using testing_support::TcpTestPeer;

// The concrete record that FrameSource draws from the pool for relayed frames; the test hands them
// back with ReleaseFrames.
class Frames final : public kest::proto::FrameRecord
{
    MOX_TYPE_NAME(Frames, "Tests.EndToEndFrame")
};

class FrameSource final : public kest::proto::FrameSource
{
public:
    kest::proto::FrameRecord* TakeFrame() override { return client::SafeObjectPool2<Frames>::Get(); }
};

// Every form a secret value could take in a log line.
std::vector<std::string> Forms(std::uint64_t value)
{
    // Decimal, lower-case hex and upper-case hex: 255 gives "255", "ff" and "FF". A very small
    // value would also match ordinary lines, so this suits values of several digits.
    return {std::to_string(value), fmt::format("{:x}", value), fmt::format("{:X}", value)};
}

class EndToEndLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Modules, frame source and clock are set through static calls, not held by the fixture,
        // and the last two point at its members; TearDown has to undo all three.
        kest::network::MsgFuncClassAttribute::SetModules({&client::MatchHandlerTable(), &client::LobbyHandlerTable()});
        kest::proto::FrameDataACK::SetFrameSource(&frameSource);
        MessengerClocks::SetRealClock(&real);
        scenes.SetPlaying(false);
        manager = scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
        // The controller isn't a member of the fixture and may carry a value over. Starting from 0
        // makes sure that the later wait for 12345 sees the pushed notice.
        testing_support::SignedInController().SetCoin(0);
    }
    void TearDown() override
    {
        // The pointers are cleared here, before the clock and frame source they refer to are
        // destroyed with the fixture.
        MessengerClocks::SetRealClock(nullptr);
        kest::proto::FrameDataACK::SetFrameSource(nullptr);
        kest::network::MsgFuncClassAttribute::SetModules({});
    }

    void Frame()
    {
        gameMs += 16;
        scenes.BeginFrame(gameMs);
        scenes.RunUpdate();
        scenes.RunEndOfFrame();
    }
    bool FramesUntil(const std::function<bool()>& done)
    {
        // A frame runs before each check, so the condition sees that frame's work. The limit is
        // 5000 ms of waiting, whatever the 16 ms steps of game time add up to.
        return wire_tests::WaitFor(
            [&]
            {
                Frame();
                return done();
            },
            std::chrono::milliseconds(5000));
    }

    std::string LogText() const
    {
        std::string all;
        for (const engine::LogEntry& entry : log.Entries())
        {
            all += entry.text + "\n";
        }
        return all;
    }

    // Members are destroyed in reverse order, so the scenes, with the manager and its routines, go
    // while the log, the clock and the frame source still exist. Keep scenes below them.
    testing_support::LogCapture log;
    engine::FakeClock real{100000};
    std::uint64_t gameMs = 1000;
    FrameSource frameSource;
    engine::SceneManager scenes;
    MessengerManager* manager = nullptr;
};

TEST_F(EndToEndLoginTest, LoginGameAndMatchOverLoopback)
{
    const kest::network::CipherConstants constants = kest::network::CipherConstants::Current();
    // The game server comes first because the login server's script must carry its port.
    GameServerRole game(constants);
    LoginServerRole::Script loginScript;
    loginScript.GamePort = game.Peer().Port();
    LoginServerRole login(constants, loginScript);
    MatchServerRole match(constants);
    const testing_support::PoolBalance balance;

    // Login: one short connection, its reply to the request's callback, then closed.
    std::string gameAddress;
    {
        auto messenger = std::make_shared<LoginMessenger>(login.Peer().Address(), nullptr);
        auto verify = ProtocolObject::New<kest::proto::VerifyREQ>();
        verify->Channel = "local";
        verify->ChannelToken = "channel-token-8831";
        // Nothing here closes the connection: the messenger has to do so itself after the reply,
        // which IsConnected confirms below.
        messenger->Request<kest::proto::VerifyACK>(
            std::move(verify), [&](kest::proto::VerifyACK* ack)
            { gameAddress = ack->Default.IP + ":" + std::to_string(ack->Default.Port); });
        ASSERT_TRUE(FramesUntil([&] { return !gameAddress.empty(); }));
        EXPECT_EQ(gameAddress, game.Peer().Address());
        EXPECT_FALSE(messenger->IsConnected());
        EXPECT_EQ(login.Verified(), 1U);
    }

    // Game: login, enter, a ping, a pushed coin notice.
    kest::messenger::GameMessenger& gameMsger = *manager->GameMsger();
    mox::events::EventSystem events;
    std::vector<std::int32_t> pings;
    events.AddEventListener<std::int32_t>(
        kest::Events::EVENT_ON_PING,
        mox::events::EventHandler<std::int32_t>([&pings](std::int32_t value) { pings.push_back(value); }));
    gameMsger.SetEventSystem(events);
    gameMsger.Address(gameAddress);
    bool ready = false;
    manager->StartCoroutine(gameMsger.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(FramesUntil([&] { return ready; }));
    manager->StartCoroutine(gameMsger.RecvLoop());

    std::int64_t gameToken = 0;
    auto loginReq = ProtocolObject::New<kest::proto::LoginREQ>();
    loginReq->Token = "game-token-7001";
    manager->Request<kest::proto::LoginACK>(std::move(loginReq),
                                            [&](kest::proto::LoginACK* ack) { gameToken = ack->GameToken; });
    // Zero stands for no reply yet, so the scripted token, like the player id below, must not be
    // zero.
    ASSERT_TRUE(FramesUntil([&] { return gameToken != 0; })) << LogText();
    EXPECT_EQ(gameToken, GameServerRole::Script{}.GameToken);
    std::int32_t playerId = 0;
    manager->Request<kest::proto::EnterGameACK>(ProtocolObject::New<kest::proto::EnterGameREQ>(),
                                                [&](kest::proto::EnterGameACK* ack) { playerId = ack->ID; });
    ASSERT_TRUE(FramesUntil([&] { return playerId != 0; }));
    EXPECT_EQ(playerId, GameServerRole::Script{}.PlayerID);

    gameMsger.StartPing();
    // Pings fall due on the real clock, which the frames don't move; without this step the wait
    // below would run out.
    real.Advance(3100);
    ASSERT_TRUE(FramesUntil([&] { return !pings.empty(); }));
    EXPECT_EQ(gameMsger.ServerTime(), 777U);

    // No request waits for this message, so it has to reach the controller through the handler
    // tables set in SetUp.
    kest::proto::CoinNotifyACK coin;
    coin.Coin = 12345;
    game.Push(coin);
    ASSERT_TRUE(FramesUntil([&] { return testing_support::SignedInController().Coin() == 12345; }));

    // Match over TCP: admitted with the match's id and token, then the join.
    const MatchServerRole::Script& script = match.GetScript();
    kest::messenger::PvpMessenger& pvp = *manager->PVPMsger();
    pvp.SessionEnv(script.GameID);
    pvp.SessionToken(script.Token);
    pvp.Address(match.Peer().Address());
    // Still true from the game connection; without the reset the wait below would not cover this
    // connect.
    ready = false;
    manager->StartCoroutine(pvp.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(FramesUntil([&] { return ready && match.Admitted(); }));
    auto join = StableProto::New<kest::proto::GameJoinREQ>();
    join->GameID = script.GameID;
    join->Token = script.Token;
    manager->SendMsg(std::move(join));
    std::string udpAddress;
    std::uint32_t udpToken = 0;
    bool joined = false;
    // This connection has no RecvLoop, so the waiting routine itself has to take the reply. No
    // frame runs between the send and this start.
    manager->StartCoroutine(pvp.WaitMessage<kest::proto::GameJoinACK>(6.0f,
                                                                      [&](client::PoolPtr<kest::proto::GameJoinACK> ack)
                                                                      {
                                                                          // Set first, so that the wait also ends on a null
                                                                          // reply. ASSERT_NE returns from the lambda alone: it
                                                                          // records the failure and keeps the null from being
                                                                          // read, and the test then goes on with an empty
                                                                          // address.
                                                                          joined = true;
                                                                          ASSERT_NE(ack, nullptr);
                                                                          udpAddress = ack->UDPAddress;
                                                                          udpToken = ack->UDPToken;
                                                                      }));
    ASSERT_TRUE(FramesUntil([&] { return joined; }));
    EXPECT_EQ(udpAddress, match.Udp().Address());
    EXPECT_EQ(udpToken, script.UDPToken);

    // UDP: probing ends, then one command comes back as a one-frame relay.
    kest::network::UDPSocket& fsync = *manager->FSyncMsger();
    fsync.Address(udpAddress);
    fsync.Start();
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            // No frames run in this stage, so Update is called by hand. Receive must stay null for
            // as long as the probing lasts.
            fsync.Update();
            EXPECT_EQ(fsync.Receive(), nullptr);
            return fsync.Started() && !fsync.DetectConn();
        }));
    auto frame = StableProto::New<kest::proto::FrameDataREQ>();
    frame->Token = udpToken;
    frame->FrameID = 7;
    auto action = StableProto::New<kest::proto::PlayerActionACK>();
    action->Dir = 3;
    action->Button = 1;
    action->Time = 250;
    frame->Cmd = std::move(action);
    // Computed last, once Cmd is in place. The sum is copied before the move, after which frame
    // can't be read, and the relay must bring the same sum back.
    frame->GenerateCheckSum();
    const std::int32_t sum = frame->CheckSum;
    fsync.Send(std::move(frame));
    client::PoolPtr<kest::proto::IProtoMessage> got;
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            fsync.Update();
            got = fsync.Receive();
            return got != nullptr;
        }));
    // relayed and command point into the message that got owns, so they are valid until got is
    // reset.
    auto* relayed = dynamic_cast<kest::proto::FrameDataACK*>(got.get());
    ASSERT_NE(relayed, nullptr);
    EXPECT_EQ(relayed->Token, udpToken);
    EXPECT_EQ(relayed->CheckSum, sum);
    EXPECT_TRUE(relayed->ValidateCheckSum());
    ASSERT_EQ(relayed->FrameCount, 1);
    ASSERT_EQ(relayed->Buffer[0]->MsgCount, 1);
    auto* command = dynamic_cast<kest::proto::PlayerActionACK*>(relayed->Buffer[0]->Msg[0].get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Dir, 3);
    EXPECT_EQ(command->Button, 1);
    EXPECT_EQ(command->Time, 250);
    // The frames are given back before the message that lists them, and both before the balance is
    // compared.
    relayed->ReleaseFrames();
    got.reset();

    manager->StopAll();
    EXPECT_FALSE(gameMsger.IsConnected());
    EXPECT_FALSE(pvp.IsConnected());
    EXPECT_EQ(balance.Differences(), "");

    // The log: the login messages whole, and no secret value in any form.
    EXPECT_TRUE(log.Contains("[redacted]"));
    const std::vector<std::string> texts = {"login-token-5551", "game-token-7001", "channel-token-8831"};
    std::vector<std::string> secrets(texts);
    // The cipher seeds to look for are read from default options, so they are the right ones as
    // long as the servers' peers keep those defaults.
    const TcpTestPeer::Options seeds;
    // Five numbers in three forms each, plus the three texts, make 18 strings to look for in every
    // log line.
    for (std::uint64_t value :
         {static_cast<std::uint64_t>(gameToken), std::uint64_t{script.Token}, std::uint64_t{script.UDPToken},
          std::uint64_t{seeds.EnSeed}, std::uint64_t{seeds.DeSeed}})
    {
        for (const std::string& form : Forms(value))
        {
            secrets.push_back(form);
        }
    }
    for (const engine::LogEntry& entry : log.Entries())
    {
        for (const std::string& secret : secrets)
        {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << secret << " in: " << entry.text;
        }
    }
}

} // namespace
