/*
 * Runs the match screen from entry, through live updates, to the handover to the result view. Bus
 * events feed the clock, ranking, coin text and ping, while the snakes are looked up in the
 * current match when needed. Each ending passes BeginEnding, which admits one per entry. The
 * result is then built and requested, in a networked match normally after an exit exchange with
 * the match server, and the reply leads to leaving the room, shutting the match down and showing
 * the result. Timers and replies that touch the view first test a weak lifetime token.
 */
#include "lobby/game/GameView.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/result/ResultView.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/input/GameInput.hpp"
#include "match/input/JoystickModule.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/MatchComponent.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{
namespace
{
using lobby_access::Bus;
using lobby_access::CodeName;
using lobby_access::Session;
using lobby_access::Views;

constexpr std::int32_t kFramesPerSecond = 30;
// The page shown from entry until the first prepare event replaces it with its own count.
constexpr int kCountDownEntryPage = 3;

kest::messenger::MessengerManager* Messengers()
{
    return kest::messenger::MessengerManager::Instance();
}

// The match server's connection when it exists and is ready.
kest::messenger::PvpMessenger* ReadyMatchConnection()
{
    kest::messenger::MessengerManager* manager = Messengers();
    kest::messenger::PvpMessenger* pvp = manager != nullptr ? manager->PVPMsger() : nullptr;
    return pvp != nullptr && pvp->IsReady() ? pvp : nullptr;
}

// Asked of MatchManager at each use and not stored, so steps that depend on it belong before the
// match is shut down.
bool Networked()
{
    return MatchManager::Instance()->IsPvp;
}
} // namespace

// What one request of the result waits on: the request, its callback and whether a read already ran.
struct PendingResult
{
    kest::proto::PVEMatchEndREQ result;
    std::function<void(kest::proto::PVEMatchEndACK*)> callback;
    // Set by whichever comes first, the reply to the exit request or the timer, so that the other
    // one does nothing.
    bool read = false;
};

// The handlers are kept in members so that OnCreate and OnDestroy can name the same ones; a lambda
// written in place at the subscription could not be named again for its removal.
GameView::GameView()
{
    m_onScore = [this](ScoreUpdateParam score) { OnScoreUpdate(score); };
    m_onDead = [this](std::int32_t length) { OnMainPlayerDead(length); };
    m_onTime = [this](std::int32_t frames) { OnTimeUpdate(frames); };
    m_onPrepare = [this](std::int32_t count) { OnPrepareTimeUpdate(count); };
    m_onTimeUp = [this] { OnTimeUp(); };
    m_onPing = [this](std::int32_t ms) { OnPing(ms); };
    m_onLeaderCoin = [this] { OnUpdateLeaderCoin(); };
    m_onLeaderCoinAck = [this](std::int32_t value) { OnUpdateLeaderCoinAck(value); };
    m_onForceExit = [this] { ForeExitGame(); };
}

GameView::~GameView() = default;

// ---- life

void GameView::OnInjected()
{
    BaseView::OnInjected();
    // The setup below runs once per view. A second pass would make another map and double the
    // booster's handlers.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    FindMinimapCamera();
    if (ViewComponent() != nullptr)
    {
        JoystickModule::Initalize(*ViewComponent());
    }
    // The map is made only when its template can be loaded. Otherwise the reference stays empty,
    // and OnEnter and OnExit skip it.
    if (engine::Resources::LoadAs<engine::ObjectTemplate>(MapPath) != nullptr)
    {
        if (engine::SceneManager* scenes = engine::SceneManager::Current())
        {
            map = scenes->Instantiate(MapPath);
        }
    }
    if (BtnBooster != nullptr)
    {
        const std::weak_ptr<const void> alive = Lifetime();
        // Touch begin sends true and touch end sends false, so the input lasts as long as the
        // finger stays down.
        BtnBooster->onTouchBegin().Add(
            [alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    GameInput::OnButtonA(true);
                }
            });
        BtnBooster->onTouchEnd().Add(
            [alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    GameInput::OnButtonA(false);
                }
            });
    }
}

// Each subscription here needs its counterpart in OnDestroy, with the same event, payload type and
// member.
void GameView::OnCreate()
{
    mox::events::EventSystem& bus = Bus();
    bus.AddEventListener<ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, m_onScore);
    bus.AddEventListener<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, m_onDead);
    bus.AddEventListener<std::int32_t>(kest::Events::EVENT_GAME_TIME_UPDATE, m_onTime);
    bus.AddEventListener<std::int32_t>(kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE, m_onPrepare);
    bus.AddEventListener(kest::Events::EVENT_GAME_TIMEUP, m_onTimeUp);
    bus.AddEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, m_onPing);
    bus.AddEventListener(kest::Events::EVENT_GAME_UPDATE_LEADER_COIN, m_onLeaderCoin);
    bus.AddEventListener<std::int32_t>(kest::Events::EVENT_GAME_UPDATE_LEADER_COIN_ACK, m_onLeaderCoinAck);
    bus.AddEventListener(kest::Events::EVENT_GAME_FORCE_EXIT, m_onForceExit);
}

// Mirrors OnCreate entry by entry. The handlers capture this, so one left on the bus would run on
// a view that no longer exists.
void GameView::OnDestroy()
{
    mox::events::EventSystem& bus = Bus();
    bus.RemoveEventListener<ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, m_onScore);
    bus.RemoveEventListener<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, m_onDead);
    bus.RemoveEventListener<std::int32_t>(kest::Events::EVENT_GAME_TIME_UPDATE, m_onTime);
    bus.RemoveEventListener<std::int32_t>(kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE, m_onPrepare);
    bus.RemoveEventListener(kest::Events::EVENT_GAME_TIMEUP, m_onTimeUp);
    bus.RemoveEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, m_onPing);
    bus.RemoveEventListener(kest::Events::EVENT_GAME_UPDATE_LEADER_COIN, m_onLeaderCoin);
    bus.RemoveEventListener<std::int32_t>(kest::Events::EVENT_GAME_UPDATE_LEADER_COIN_ACK, m_onLeaderCoinAck);
    bus.RemoveEventListener(kest::Events::EVENT_GAME_FORCE_EXIT, m_onForceExit);
    // The joystick is set up only when the view had a component, so there may be nothing to
    // release.
    if (JoystickModule::Instance() != nullptr)
    {
        JoystickModule::Release();
    }
}

void GameView::OnEnter()
{
    BaseView::OnEnter();
    // 1. The entry's values.
    leaderCoinBonus = 0;
    leaderTempCoin = 0;
    isLeader = false;
    // Lets the next ending through; without this, a second match in the same view would never get
    // past BeginEnding.
    m_ending = false;
    if (TxtTime != nullptr)
    {
        TxtTime->SetText("--:--");
    }
    ShowCoin(0);
    // Cleared first, so that without a session no team of an earlier match remains. What follows
    // is a copy, which later changes to the session do not reach.
    teamInfo = {};
    if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
    {
        teamInfo = *session->TeamInfo;
    }
    // OnExit drops the camera, so a later entry has to search again; on the first entry the one
    // found in OnInjected is still held.
    if (!minimapCamera)
    {
        FindMinimapCamera();
    }
    // 2. The battle music and the map.
    currentBgm = engine::Random::Range(0, 100) < 50 ? AudioSystem::BgmBattle01 : AudioSystem::BgmBattle02;
    if (CountDownCtrl != nullptr)
    {
        CountDownCtrl->SetSelectedIndex(kCountDownEntryPage);
    }
    AudioSystem& audio = mox::core::MoxWorld::GetSystem<AudioSystem>();
    audio.StopMusic(AudioSystem::BgmLobby);
    // The chosen track stays in currentBgm so that OnExit stops the same one.
    audio.PlayMusic(currentBgm);
    if (engine::GameObject* shown = map.Get())
    {
        shown->SetActive(true);
    }
    // 3. One rank row per snake.
    playerScore.clear();
    MatchComponent* match = CurrentMatch();
    if (match != nullptr && ListRank != nullptr)
    {
        ListRank->RemoveChildrenToPool();
        const std::int32_t own = match->GameContext != nullptr ? match->GameContext->Self : -1;
        const std::int64_t leaderTeam = MatchManager::Instance()->MatchData().LeaderTeamId;
        for (std::size_t i = 0; i < match->Players.size(); ++i)
        {
            PlayerComponent* snake = match->Players[i];
            uikit::Element* row = ListRank->AddItemFromPool();
            if (snake == nullptr || row == nullptr || row->asCom() == nullptr)
            {
                continue;
            }
            // The pool can hand back a component that already has a RankItem. It is found by
            // comparing component pointers and reused, so only a component not seen before is
            // wrapped and injected.
            auto found = std::find_if(m_rankItems.begin(), m_rankItems.end(),
                                      [row](const std::unique_ptr<RankItem>& item)
                                      { return item->ViewComponent() == row->asCom(); });
            RankItem* item = nullptr;
            if (found == m_rankItems.end())
            {
                auto made = std::make_unique<RankItem>();
                made->SetViewComponent(row->asCom());
                mox::ui::UiInject::Inject(*made);
                item = made.get();
                m_rankItems.push_back(std::move(made));
            }
            else
            {
                item = found->get();
            }
            if (item->TxtRank != nullptr)
            {
                // The number belongs to the row and stays there: OnScoreUpdate later changes the
                // names and scores of the rows, but not their ranks.
                item->TxtRank->SetText(std::to_string(i + 1));
            }
            if (item->TxtName != nullptr)
            {
                item->TxtName->SetText(snake->Name());
            }
            if (item->TxtScore != nullptr)
            {
                item->TxtScore->SetText(std::to_string(snake->BodyLength));
            }
            item->PlayerId = snake->Data.Idx();
            item->Score = snake->BodyLength;
            item->Name = snake->Name();
            // These are plain pointers to objects that m_rankItems owns. Because it holds them by
            // unique_ptr, their addresses stay valid when that vector grows.
            playerScore.push_back(item);
            if (snake->Data.Idx() == own)
            {
                ShowCoin(snake->Coin);
            }
            // Compares the player's own team and not that of this row's snake, so the outcome is
            // the same for each row.
            if (leaderTeam == teamInfo.TeamID)
            {
                isLeader = true;
            }
        }
    }
    // 4. The coin counter of a networked match.
    if (CoinCtrl != nullptr)
    {
        CoinCtrl->SetSelectedIndex(Networked() ? NetworkedCoinPage : 0);
    }
    // 5. The host's coins so far.
    if (match != nullptr)
    {
        // Starts the high mark at the coins the leader already holds, since it was set to 0 at the
        // top of this method.
        if (PlayerComponent* leader = Leader(*match))
        {
            RaiseLeaderTempCoin(*leader);
        }
    }
}

void GameView::OnExit()
{
    // Dropped so that the next entry searches for the camera again and gives its texture to the
    // minimap.
    minimapCamera.Reset();
    if (engine::GameObject* shown = map.Get())
    {
        // The map is hidden and not destroyed, because OnInjected makes it once and OnEnter shows
        // it again.
        shown->SetActive(false);
    }
    if (TxtTime != nullptr)
    {
        TxtTime->SetText("02:00");
    }
    mox::core::MoxWorld::GetSystem<AudioSystem>().StopMusic(currentBgm);
}

// ---- helpers

MatchComponent* GameView::CurrentMatch()
{
    // There may be no game, no context or no match. Each case gives null, which callers have to
    // test for.
    IGame* game = MatchManager::Instance()->Game();
    GameContext* context = game != nullptr ? game->Context() : nullptr;
    return context != nullptr ? context->Match : nullptr;
}

// Finds the player's snake by the index the context keeps in Self; null without a match or a
// context.
PlayerComponent* GameView::OwnSnake()
{
    MatchComponent* match = CurrentMatch();
    return match != nullptr && match->GameContext != nullptr ? match->GameContext->GetPlayer(match->GameContext->Self)
                                                             : nullptr;
}

// Gives the first snake of the leader team, or null when no snake in the match belongs to it.
PlayerComponent* GameView::Leader(const MatchComponent& match)
{
    for (PlayerComponent* snake : match.Players)
    {
        if (snake != nullptr && snake->Data.Data.TeamID == match.LeaderTeamId)
        {
            return snake;
        }
    }
    return nullptr;
}

engine::Camera* GameView::MinimapCamera() const
{
    return minimapCamera.Get();
}

engine::GameObject* GameView::Map() const
{
    return map.Get();
}

// Searches by tag and connects the camera's target texture to the minimap image. When nothing is
// found the reference is cleared, which makes the next OnEnter try again.
void GameView::FindMinimapCamera()
{
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::GameObject* tagged = scenes != nullptr ? scenes->FindWithTag(MinimapCameraTag) : nullptr;
    engine::Camera* camera = tagged != nullptr ? tagged->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr)
    {
        // A row of failed searches is logged once; a successful one arms the warning again.
        if (!m_noCameraTold)
        {
            engine::Log::Warning("GameView: no camera tagged \"MiniMapCamera\"; the minimap stays empty");
            m_noCameraTold = true;
        }
        minimapCamera.Reset();
        return;
    }
    m_noCameraTold = false;
    minimapCamera = camera;
    if (ImgMinimap != nullptr)
    {
        ImgMinimap->SetTexture(camera->targetTexture());
    }
}

std::int32_t GameView::GhostFoodCoin() const
{
    const MatchComponent* match = CurrentMatch();
    return match != nullptr ? match->GetGhostFoodCoin() : 0;
}

std::int64_t GameView::ResultGameId() const
{
    return Networked() ? MatchManager::Instance()->MatchData().GameID : 0;
}

void GameView::ShowCoin(std::int64_t coin)
{
    if (TxtScore != nullptr)
    {
        // fmt::runtime moves the check of the pattern to run time, so one that does not fit its
        // argument throws there and does not fail the build.
        TxtScore->SetText(fmt::format(fmt::runtime(CoinFormat), coin));
    }
}

// Writes to the same text field as ShowCoin, so whichever of the two ran last is what the player
// sees.
void GameView::ShowLeaderCoin(const PlayerComponent& leader)
{
    if (TxtScore != nullptr)
    {
        TxtScore->SetText(fmt::format(fmt::runtime(LeaderCoinFormat), leader.Coin, leaderCoinBonus));
    }
}

// Keeps the highest amount seen since entry: 30, then 50, then 40 leaves 50. EndAfterDeath sends
// it in a networked match.
void GameView::RaiseLeaderTempCoin(const PlayerComponent& leader)
{
    if (leader.Coin >= leaderTempCoin)
    {
        leaderTempCoin = leader.Coin;
    }
}

// Coins of the first snake of the player's team, as the session gave it at entry; 0 without a
// match or such a snake. EndAfterTimeUp reports this as the award.
std::int32_t GameView::GetCoin() const
{
    const MatchComponent* match = CurrentMatch();
    if (match == nullptr)
    {
        return 0;
    }
    for (const PlayerComponent* snake : match->Players)
    {
        if (snake != nullptr && snake->Data.Data.TeamID == teamInfo.TeamID)
        {
            return snake->Coin;
        }
    }
    return 0;
}

// Negative input counts as 0 and part seconds are cut off: 3650 frames are 121 seconds and give
// "02:01".
std::string GameView::FormatTime(std::int32_t remainFrames)
{
    const std::int32_t seconds = std::max(remainFrames, 0) / kFramesPerSecond;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// ---- listeners

void GameView::OnScoreUpdate(const ScoreUpdateParam& score)
{
    // A player without a rank entry changes no row here, but the coin text and the list are still
    // brought up to date.
    const auto row = std::find_if(playerScore.begin(), playerScore.end(),
                                  [&score](const RankItem* item) { return item->PlayerId == score.PlayerId; });
    if (row != playerScore.end())
    {
        (*row)->Score = score.Score;
        (*row)->Name = score.Name;
    }
    // Only an update for the player's own snake touches the coin text. On the leader's side it
    // shows the leader's coins with the bonus, otherwise the coins carried by the event.
    if (const PlayerComponent* self = OwnSnake(); self != nullptr && score.PlayerId == self->Data.Idx())
    {
        MatchComponent* match = CurrentMatch();
        PlayerComponent* leader = match != nullptr ? Leader(*match) : nullptr;
        if (isLeader && leader != nullptr)
        {
            ShowLeaderCoin(*leader);
            RaiseLeaderTempCoin(*leader);
        }
        else
        {
            ShowCoin(score.Coin);
        }
    }
    // Highest first; equal scores by player index, so the order is the same on every update.
    std::sort(playerScore.begin(), playerScore.end(),
              [](const RankItem* a, const RankItem* b)
              { return a->Score != b->Score ? a->Score > b->Score : a->PlayerId < b->PlayerId; });
    if (ListRank == nullptr)
    {
        return;
    }
    // OnEnter can skip a row it could not fill, so the list and playerScore may differ in length;
    // the shorter one sets the bound.
    const std::size_t rows = std::min(ListRank->numChildren(), playerScore.size());
    for (std::size_t i = 0; i < rows; ++i)
    {
        uikit::Element* child = ListRank->GetChildAt(i);
        uikit::Component* line = child != nullptr ? child->asCom() : nullptr;
        if (line == nullptr)
        {
            continue;
        }
        // Row i shows the entry now in place i, which need not be the RankItem built on that row.
        // The fields are therefore fetched from the row itself.
        if (auto* name = dynamic_cast<uikit::TextField*>(line->GetChild("TxtName")))
        {
            name->SetText(playerScore[i]->Name);
        }
        if (auto* value = dynamic_cast<uikit::TextField*>(line->GetChild("TxtScore")))
        {
            value->SetText(std::to_string(playerScore[i]->Score));
        }
    }
}

void GameView::OnTimeUpdate(std::int32_t remainFrames)
{
    if (TxtTime != nullptr)
    {
        TxtTime->SetText(FormatTime(remainFrames));
    }
}

void GameView::OnPrepareTimeUpdate(std::int32_t countDown)
{
    if (CountDownCtrl != nullptr)
    {
        // The count is used directly as the page index.
        CountDownCtrl->SetSelectedIndex(countDown);
    }
}

void GameView::OnPing(std::int32_t latencyMs)
{
    lobby_access::ShowLatency(ComWifi, latencyMs);
}

void GameView::LeaderCoinNotify(kest::proto::LeaderCoinNotifyACK* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    engine::Log::Error(fmt::format("leader coin notify{0}", msg->Coin));
    // Stored before the broadcast, because the listener reads the bonus from this member and
    // ignores the 0 sent along.
    leaderCoinBonus = msg->Coin;
    Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_UPDATE_LEADER_COIN_ACK, 0);
}

void GameView::OnUpdateLeaderCoinAck(std::int32_t value)
{
    static_cast<void>(value);
    // The bonus appears only on the leader's side; other players keep their plain coin text.
    if (!isLeader)
    {
        return;
    }
    MatchComponent* match = CurrentMatch();
    if (PlayerComponent* leader = match != nullptr ? Leader(*match) : nullptr)
    {
        ShowLeaderCoin(*leader);
        RaiseLeaderTempCoin(*leader);
    }
}

void GameView::OnUpdateLeaderCoin()
{
    MatchComponent* match = CurrentMatch();
    PlayerComponent* leader = match != nullptr ? Leader(*match) : nullptr;
    // Sharing the leader's team is not enough: the player's own snake has to be the very one that
    // Leader returns.
    if (leader == nullptr || leader != OwnSnake())
    {
        return;
    }
    ShowCoin(leader->Coin);
    RaiseLeaderTempCoin(*leader);
    engine::Log::Error(fmt::format("leader{0}", TxtScore != nullptr ? TxtScore->text() : std::string()));
}

// ---- end of the match

bool GameView::BeginEnding(const char* trigger)
{
    // Another trigger can arrive while the first still waits on its timer. The first one wins, and
    // later ones are logged and dropped until OnEnter clears the flag.
    if (m_ending)
    {
        engine::Log::Warning(fmt::format("GameView: {0}: match end already running", trigger));
        return false;
    }
    m_ending = true;
    return true;
}

// Shows the loading screen and fills the fields both endings share. The caller adds whether the
// player lived to the end, and the coins.
kest::proto::PVEMatchEndREQ GameView::BuildResult()
{
    Views().Show<LoadingView>();
    kest::proto::PVEMatchEndREQ result;
    result.IsLeader = isLeader;
    result.RemainCoinInRoom = GhostFoodCoin();
    // Taken while the match is still up, because EndAfterTimeUp shuts it down before
    // ShowResultLater uses the id.
    m_resultGameId = ResultGameId();
    return result;
}

void GameView::OnMainPlayerDead(std::int32_t bodyLength)
{
    static_cast<void>(bodyLength);
    if (!BeginEnding("own death"))
    {
        return;
    }
    // The player may die while boosting, with this sound still running.
    mox::core::MoxWorld::GetSystem<AudioSystem>().StopSfx(AudioSystem::SfxBoost);
    const std::weak_ptr<const void> alive = Lifetime();
    // The result is built when the timer fires and not now, so coin changes during the wait still
    // count.
    kest::TimerUtil::AddTimer(DeathTimerWait, GameConfig::GameResultWaitingTime, 0,
                              [this, alive]
                              {
                                  if (!alive.expired())
                                  {
                                      EndAfterDeath();
                                  }
                              });
}

// Takes the same path as a death but without the wait.
void GameView::ForeExitGame()
{
    if (BeginEnding("forced exit"))
    {
        EndAfterDeath();
    }
}

void GameView::EndAfterDeath()
{
    kest::proto::PVEMatchEndREQ result = BuildResult();
    result.LiveWhenGameTimeUp = false;
    // In a networked match a death awards 0 coins and reports the leader's high mark; otherwise
    // both fields keep their defaults.
    if (Networked())
    {
        result.AwardCoin = 0;
        result.LeaderTempCoin = leaderTempCoin;
    }
    const std::weak_ptr<const void> alive = Lifetime();
    RequestMatchResult(std::move(result),
                       [this, alive](kest::proto::PVEMatchEndACK* ack)
                       {
                           if (alive.expired() || ack == nullptr)
                           {
                               return;
                           }
                           ShowResultLater(*ack);
                           // Has to come before Shutdown, since it asks whether the match is
                           // networked and reads the coins left in it. The result view is not
                           // affected by either, as ShowResultLater has only started a timer.
                           LeaveRoom();
                           MatchManager::Instance()->Shutdown();
                       });
}

void GameView::OnTimeUp()
{
    if (!BeginEnding("time up"))
    {
        return;
    }
    mox::core::MoxWorld::GetSystem<AudioSystem>().StopAllMusic();
    engine::Vector3 at{0.0F, 0.0F, 0.0F};
    // Takes x and y from the main camera and sets z to 0, so the effect appears where the player
    // is looking. Without a main camera it plays at the origin.
    if (engine::Camera* camera = engine::Camera::main())
    {
        const engine::Vector3 position = camera->gameObject().transform().position();
        at = engine::Vector3{position.x, position.y, 0.0F};
    }
    mox::core::MoxWorld::GetSystem<EffectSystem>().PlayEffect(EffectSystem::Effect_TimeIsUp, at, 2.0F);
    // Time up is reported to the match server only for a player whose snake is still alive, and
    // only over a connection that is ready.
    if (const PlayerComponent* self = OwnSnake(); Networked() && self != nullptr && !self->Dead)
    {
        if (kest::messenger::PvpMessenger* pvp = ReadyMatchConnection())
        {
            pvp->Send(kest::proto::ProtocolObject::New<kest::proto::MatchTimeUpREQ>());
        }
    }
    const std::weak_ptr<const void> alive = Lifetime();
    kest::TimerUtil::AddTimer(TimeUpTimer, GameConfig::GameResultWaitingTime, 0,
                              [this, alive]
                              {
                                  if (!alive.expired())
                                  {
                                      EndAfterTimeUp();
                                  }
                              });
}

void GameView::EndAfterTimeUp()
{
    kest::proto::PVEMatchEndREQ result = BuildResult();
    result.LiveWhenGameTimeUp = true;
    // Living to the end awards the coins the snake holds, unlike a networked death, which awards
    // 0.
    result.AwardCoin = GetCoin();
    const std::weak_ptr<const void> alive = Lifetime();
    RequestMatchResult(std::move(result),
                       [this, alive](kest::proto::PVEMatchEndACK* ack)
                       {
                           if (alive.expired() || ack == nullptr)
                           {
                               return;
                           }
                           // Leaves the room while the match can still be read, then shuts it
                           // down; the result view needs nothing but the reply and the stored id.
                           LeaveRoom();
                           MatchManager::Instance()->Shutdown();
                           ShowResultLater(*ack);
                       });
}

// Sends the result, in a networked match after the match server has been told of the exit. The
// reply to that, or a timer if it is slower, then leads to ReadMatchResult.
void GameView::RequestMatchResult(kest::proto::PVEMatchEndREQ result,
                                  std::function<void(kest::proto::PVEMatchEndACK*)> callback)
{
    result.IsPvp = Networked();
    kest::messenger::PvpMessenger* pvp = result.IsPvp ? ReadyMatchConnection() : nullptr;
    // A local match, or a networked one whose connection is not ready, skips the exit exchange and
    // sends its result at once.
    if (pvp == nullptr)
    {
        SendResult(std::move(result), std::move(callback));
        return;
    }
    MatchManager* manager = MatchManager::Instance();
    IGame* game = manager->Game();
    GameContext* context = game != nullptr ? game->Context() : nullptr;
    if (PlayerComponent* own = context != nullptr ? context->GetPlayer(context->Self) : nullptr)
    {
        // Called ahead of the exit request, so the coins are reported before the player leaves.
        own->ReportMatchCoin();
    }
    // Shared by the reply and the timer, because either may come first and both need the same read
    // flag.
    auto pending = std::make_shared<PendingResult>();
    pending->result = std::move(result);
    pending->callback = std::move(callback);
    auto exit = kest::proto::ProtocolObject::New<kest::proto::PlayerExitGameREQ>();
    exit->RemainCoinInRoom = GhostFoodCoin();
    const std::weak_ptr<const void> alive = Lifetime();
    pvp->Request<kest::proto::PlayerExitGameACK>(std::move(exit),
                                                 [this, alive, pending](kest::proto::PlayerExitGameACK*)
                                                 {
                                                     if (!alive.expired())
                                                     {
                                                         ReadMatchResult(pending);
                                                     }
                                                 });
    // Covers an exit reply that is late or never comes. The timer is not cancelled when the reply
    // arrives; it still fires and finds the flag set.
    kest::TimerUtil::AddTimer(MatchResultRead, MatchResultReadDelayMs, 0,
                              [this, alive, pending]
                              {
                                  if (!alive.expired())
                                  {
                                      ReadMatchResult(pending);
                                  }
                              });
}

void GameView::ReadMatchResult(const std::shared_ptr<PendingResult>& pending)
{
    if (pending->read)
    {
        return;
    }
    // Set before the branches below, so the second trigger stops above whichever way this one
    // goes.
    pending->read = true;
    if (MatchManager::Instance()->Game() == nullptr)
    {
        // Nobody would ever take the loading screen down: back to the lobby instead.
        engine::Log::Error("GameView: the match was shut down before its result was read; back to the lobby");
        Views().Hide<LoadingView>();
        Views().Push<MainView>();
        return;
    }
    // The request and callback can be moved out, because the flag lets this line run just once for
    // each pending result.
    SendResult(std::move(pending->result), std::move(pending->callback));
}

void GameView::SendResult(kest::proto::PVEMatchEndREQ result,
                          std::function<void(kest::proto::PVEMatchEndACK*)> callback)
{
    kest::messenger::MessengerManager* manager = Messengers();
    if (manager == nullptr)
    {
        engine::Log::Error("GameView: no messenger for PVEMatchEndREQ");
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::PVEMatchEndREQ>();
    // The fields are copied one by one, so a new field that a caller fills has to be added here or
    // it will not be sent.
    req->AwardCoin = result.AwardCoin;
    req->LeaderTempCoin = result.LeaderTempCoin;
    req->IsPvp = result.IsPvp;
    req->IsLeader = result.IsLeader;
    req->LiveWhenGameTimeUp = result.LiveWhenGameTimeUp;
    req->RemainCoinInRoom = result.RemainCoinInRoom;
    manager->Request<kest::proto::PVEMatchEndACK>(std::move(req), std::move(callback));
}

void GameView::LeaveRoom()
{
    // Only a networked match has a room to leave.
    if (!Networked())
    {
        return;
    }
    kest::messenger::MessengerManager* manager = Messengers();
    if (manager == nullptr)
    {
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadLeaveREQ>();
    req->RoomRemainCoin = GhostFoodCoin();
    // Nothing waits for this reply. It is only logged and the handler captures nothing, so it
    // needs no lifetime token.
    manager->Request<kest::proto::SquadLeaveACK>(std::move(req),
                                                 [](kest::proto::SquadLeaveACK* ack)
                                                 {
                                                     if (ack == nullptr)
                                                     {
                                                         return;
                                                     }
                                                     if (static_cast<std::int32_t>(ack->Code) == 0)
                                                     {
                                                         engine::Log::Error("exit room");
                                                     }
                                                     else
                                                     {
                                                         engine::Log::Error(
                                                             CodeName(static_cast<std::int32_t>(ack->Code)));
                                                     }
                                                 });
}

// Copies what the result view needs out of the reply, so nothing refers to the reply when the
// timer fires later.
void GameView::ShowResultLater(const kest::proto::PVEMatchEndACK& ack)
{
    ResultParam param;
    param.AwardCoin = ack.AwardCoin;
    param.Limitted = ack.Limitted;
    param.Bonus = ack.Bonus;
    param.IsLeader = ack.IsLeader;
    param.LeaderBonus = ack.LeaderBonus;
    param.GameID = m_resultGameId;
    // The handler holds its own copy of the parameter and no pointer to this view, so the result
    // still opens if the view has gone by then.
    kest::TimerUtil::AddTimer(DeathTimer, GameConfig::GameResultWaitingTime, 0,
                              [param]
                              {
                                  // The loading screen that BuildResult put up stays until the
                                  // moment the result view takes its place.
                                  Views().Hide<LoadingView>();
                                  Views().Push<ResultView>(std::any(param));
                              });
}

} // namespace client
