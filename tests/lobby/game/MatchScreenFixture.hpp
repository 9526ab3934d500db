#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/TimerUtil.hpp"
#include "lobby/game/GameView.hpp"
#include "lobby/result/ResultView.hpp"
#include "match/flow/IGame.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/sim/GameContext.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/wire/CipherConstants.hpp"
#include "tests/lobby/LobbyFixture.hpp"
#include "tests/support/PacketDecode.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tests/support/SimDriver.hpp"

namespace lobby_tests
{

// A match without frames: the manager's game is this stub around a real context, so the screens read its snakes
// and the shutdown takes it away.
class StubGame final : public client::IGame
{
public:
    StubGame(std::shared_ptr<client::GameContext> context, int& shutdowns)
        : m_context(std::move(context)), m_shutdowns(shutdowns)
    {
    }
    bool LogicMode() const override { return false; }
    void LogicMode(bool) override {}
    bool ChasingFrameMode() const override { return false; }
    void ChasingFrameMode(bool) override {}
    bool Initialize(client::InitGameParameters&) override { return true; }
    void Shutdown() override { ++m_shutdowns; }
    void Update(float) override {}
    void LateUpdate(float) override {}
    void SendMessage(client::GameMessage*) override {}
    void OnDrawGizmos() override {}
    void FixedUpdate(float) override {}
    client::GameContext* Context() const override { return m_context.get(); }
    client::GameStatus Status() const override { return client::GameStatus::Pause; }
    void Status(client::GameStatus) override {}
    std::int32_t FPS() const override { return 30; }
    void SpawnGameResultMessage(std::int32_t) override {}
    std::int64_t GameID() const override { return 0; }
    void GameID(std::int64_t) override {}

private:
    std::shared_ptr<client::GameContext> m_context;
    int& m_shutdowns;
};

// A signed-in client whose match manager holds a stub match of three snakes (the own one first, with the signed-in
// team's id), the match server's connection open to a loopback match role, and the in-match screen on top. The
// game server keeps a ledger of match ends. Main thread.
class MatchScreenFixture
{
public:
    static constexpr std::int64_t GameId = 77;
    static constexpr std::int64_t OtherTeam = 9001;

    explicit MatchScreenFixture(testing_support::MatchEndLedger::Knobs knobs = {})
        : ledger(std::make_shared<testing_support::MatchEndLedger>(knobs)),
          lobby(testing_support::LobbyScript{}, ledger), role(kest::network::CipherConstants::Current())
    {
        client::GameView::ResetForTests();
    }

    ~MatchScreenFixture()
    {
        client::MatchManager::Instance()->Shutdown();
        client::GameView::ResetForTests();
    }

    // Logged in, connected to the match role, the stub match made and the screen pushed: the own snake is the
    // host's when ownIsLeader, else the third snake's team hosts. pvp false: a demo match (no connection).
    bool Start(bool ownIsLeader, bool pvp = true)
    {
        if (!LogIn())
        {
            return false;
        }
        ownTeam = LobbyFixture::Session().TeamInfo->TeamID;
        const std::int64_t leaderTeam = ownIsLeader ? ownTeam : OtherTeam;
        if (pvp && !ConnectMatch())
        {
            return false;
        }
        client::MatchDataInfo data;
        data.GameID = GameId;
        data.LeaderTeamId = leaderTeam;
        testing_support::Scenario scenario;
        scenario.pvp = pvp;
        scenario.players = {{"own", false, 120}, {"second", false, 80}, {"third", false, 60}};
        client::InitGameParameters parameters = scenario.Parameters();
        const std::int64_t teams[] = {ownTeam, 7001, OtherTeam};
        for (std::size_t i = 0; i < parameters.players.size(); ++i)
        {
            parameters.players[i].Data.TeamID = teams[i];
            data.Players.push_back(parameters.players[i].Data);
        }
        parameters.leaderTeamId = leaderTeam;
        m_parameters = parameters;
        m_environment = scenario.Environment();
        m_environment.LeaderTeamId = leaderTeam;
        m_context = client::GameContext::CreateContext(parameters, m_environment);
        if (m_context == nullptr)
        {
            return false;
        }
        client::MatchManager* manager = client::MatchManager::Instance();
        if (pvp)
        {
            manager->StartPvpMatch(data, false);
        }
        else
        {
            manager->StartDemoMatch(data);
        }
        manager->Game(std::make_unique<StubGame>(m_context, shutdowns));
        LobbyFixture::Views().Push<client::GameView>();
        return true;
    }

    // What a rejoin does to the match while the screen stays: a new game of the same match in the manager. The old
    // one is kept in `retired` (so that nothing read from it afterwards is freed memory), its snakes let go as a
    // shut-down game's are.
    bool Rejoin()
    {
        client::InitGameParameters parameters = m_parameters;
        std::shared_ptr<client::GameContext> context = client::GameContext::CreateContext(parameters, m_environment);
        if (context == nullptr)
        {
            return false;
        }
        retired = m_context;
        for (client::PlayerComponent* snake : retired->Match->Players)
        {
            snake->Release();
        }
        m_context = context;
        client::MatchManager::Instance()->Game(std::make_unique<StubGame>(m_context, shutdowns));
        return true;
    }

    // Signed in (once).
    bool LogIn()
    {
        m_loggedIn = m_loggedIn || lobby.harness.LogIn();
        return m_loggedIn;
    }

    bool ConnectMatch()
    {
        kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance();
        kest::messenger::PvpMessenger* pvp = messengers->PVPMsger();
        pvp->Address(role.Peer().Address());
        bool done = false;
        messengers->StartCoroutine(pvp->StartConnect([&done](bool) { done = true; }, 5.0F));
        return lobby.Until([&] { return done; }) && pvp->IsReady();
    }

    client::GameView& View() { return *LobbyFixture::Views().Cached<client::GameView>(); }
    client::GameContext& Context() { return *client::MatchManager::Instance()->Game()->Context(); }
    client::PlayerComponent& Snake(std::int32_t index) { return *Context().GetPlayer(index); }

    // Frames of `ms` each until the condition holds, bounded in real time; the match connection is pumped after
    // each frame whose end did not meet the condition (so a condition met at a frame's end sees no reply of after).
    bool Until(const std::function<bool()>& condition, std::uint64_t ms = 1)
    {
        return lobby.harness.FramesUntil(
            [&]
            {
                if (condition())
                {
                    return true;
                }
                if (auto* messengers = kest::messenger::MessengerManager::Instance();
                    messengers != nullptr && messengers->PVPMsger() != nullptr)
                {
                    messengers->PVPMsger()->PvpUpdate();
                }
                return false;
            },
            std::chrono::milliseconds(10000), ms);
    }
    // `ms` of game time in frames of 10 ms.
    void Advance(std::uint64_t ms)
    {
        const std::uint64_t until = kest::TimerUtil::NowTick() + ms;
        Until([&] { return kest::TimerUtil::NowTick() >= until; }, 10);
    }

    // The names of the match server's requests it read, in order.
    std::vector<std::string> MatchSent()
    {
        std::vector<std::string> names;
        for (const testing_support::TcpTestPeer::Packet& packet : role.Peer().Received())
        {
            using namespace kest::proto;
            for (const auto& [id, name] :
                 {std::pair<std::uint16_t, const char*>{MatchTimeUpREQ::kMessageID, "MatchTimeUpREQ"},
                  {PlayerExitGameREQ::kMessageID, "PlayerExitGameREQ"},
                  {CoinUpdateREQ::kMessageID, "CoinUpdateREQ"},
                  {PlayerDeadREQ::kMessageID, "PlayerDeadREQ"}})
            {
                if (packet.Id == id)
                {
                    names.emplace_back(name);
                }
            }
        }
        return names;
    }
    std::optional<kest::proto::PlayerExitGameREQ> ExitSent()
    {
        for (const testing_support::TcpTestPeer::Packet& packet : role.Peer().Received())
        {
            if (packet.Id == kest::proto::PlayerExitGameREQ::kMessageID)
            {
                return testing_support::Decode<kest::proto::PlayerExitGameREQ>(packet);
            }
        }
        return std::nullopt;
    }
    // The game server's requests after the login, of the match's end.
    std::vector<std::string> GameSent()
    {
        std::vector<std::string> names;
        for (const std::string& name : lobby.SentNames())
        {
            if (name == "PVEMatchEndREQ" || name == "SquadLeaveREQ" || name == "RoomSettlementREQ")
            {
                names.push_back(name);
            }
        }
        return names;
    }
    client::ResultView* TopResult()
    {
        const auto& stack = LobbyFixture::Views().MenuStack();
        return stack.empty() ? nullptr : dynamic_cast<client::ResultView*>(stack.back());
    }

    std::shared_ptr<testing_support::MatchEndLedger> ledger;
    LobbyFixture lobby;
    testing_support::MatchServerRole role;
    std::int64_t ownTeam = 0;
    int shutdowns = 0;

    std::shared_ptr<client::GameContext> retired;

private:
    bool m_loggedIn = false;
    client::InitGameParameters m_parameters;
    client::MatchEnvironment m_environment;
    std::shared_ptr<client::GameContext> m_context;
};

} // namespace lobby_tests
