#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/EventHandler.hpp"
#include "framework/core/ScoreUpdateParam.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"

namespace engine
{
class Camera;
class GameObject;
} // namespace engine

namespace client
{

class PlayerComponent;
class MatchComponent;

// The in-match screen's controller: nothing the screen uses.
class GameController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(GameController, "GameController")
public:
    void UpdateLeaderCoin(std::int64_t coin) { static_cast<void>(coin); }

    std::int64_t Leader = 0;
};

// One row of the rank list (designed component "RankItem"): the snake's player index, body length and name.
class RankItem : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(RankItem, "RankItem")
public:
    using Self = RankItem;
    using Super = mox::ui::BaseComponent;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "RankItem"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtRank", &Self::TxtRank);
        b.Field("TxtName", &Self::TxtName);
        b.Field("TxtScore", &Self::TxtScore);
    }

    std::int32_t PlayerId = 0;
    std::int32_t Score = 0;
    std::string Name;

    uikit::TextField* TxtRank = nullptr;
    uikit::TextField* TxtName = nullptr;
    uikit::TextField* TxtScore = nullptr;
};

// The screen over a running match (component "Game"): the rank list, the own coins (with the host's bonus), the
// clock and the start countdown, the connection badge, the minimap and the boost button. It also ends the match
// for the local player: on the own death, at time-up or when the player declines to reconnect it asks the servers
// for the result, leaves the room, shuts the match down and pushes the result screen. Built once and cached; its
// listeners stay for the run. Main thread only.
class GameView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(GameView, "GameView")
public:
    using Self = GameView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Game"};

    static constexpr const char* CoinFormat = "[color=#33CCFF]{0}[/color]";
    static constexpr const char* LeaderCoinFormat = "[color=#33CCFF]{0}[/color][color=#66FF00]+{1}[/color]";
    static constexpr const char* MinimapCameraTag = "MiniMapCamera";
    static constexpr const char* MapPath = "Prefabs/Map";
    static constexpr const char* DeathTimerWait = "DeathTimerWait";
    static constexpr const char* TimeUpTimer = "TimeUpTimer";
    static constexpr const char* DeathTimer = "DeathTimer";
    static constexpr const char* MatchResultRead = "MatchResultRead";
    // The wait before the read of the result once the exit request went out, in milliseconds.
    static constexpr std::int32_t MatchResultReadDelayMs = 3;
    static constexpr std::int32_t NetworkedCoinPage = 1;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("ImgMinimap", &Self::ImgMinimap, "ComMinimap.ImgMinimap");
        b.Field("TxtTime", &Self::TxtTime);
        b.Field("TxtScore", &Self::TxtScore);
        b.Field("ListRank", &Self::ListRank);
        b.Field("BtnBooster", &Self::BtnBooster);
        b.Field("CountDownCtrl", &Self::CountDownCtrl);
        b.Field("CoinCtrl", &Self::CoinCtrl);
        b.Field("ComWifi", &Self::ComWifi);
        b.Field("BtnZoom", &Self::BtnZoom);
        b.Field("BtnMagic", &Self::BtnMagic);
        b.Field("BtnDouble", &Self::BtnDouble);
        b.Field("BtnSpeed", &Self::BtnSpeed);
        b.Field("BtnJoystick", &Self::BtnJoystick);
        b.Field("ReconnectCtrl", &Self::ReconnectCtrl);
    }

    GameView();
    ~GameView() override;

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<GameController>();
    }

    void OnInjected() override;
    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;

    // Handler of the server's LeaderCoinNotifyACK: the host bonus, then event 13.
    static void LeaderCoinNotify(kest::proto::LeaderCoinNotifyACK* msg);
    // The host bonus last announced; class-wide.
    static std::int64_t LeaderCoinBonus() { return leaderCoinBonus; }
    // Tests: the class-wide bonus back to 0.
    static void ResetForTests() { leaderCoinBonus = 0; }

    // The coins of the first snake of the signed-in team; 0 without one.
    std::int32_t GetCoin() const;
    // Sends the end-of-match request: in a networked match with a ready match connection after the exit request
    // (the read runs on its reply or after 3 ms, whichever comes first, and sends at most once), otherwise at
    // once. The callback gets the reply (pooled: copy what is kept).
    void RequestMatchResult(kest::proto::PVEMatchEndREQ result,
                            std::function<void(kest::proto::PVEMatchEndACK*)> callback);

    // The listeners (events 4 to 8, 11, 12, 13, 15).
    void OnScoreUpdate(const ScoreUpdateParam& score);
    void OnMainPlayerDead(std::int32_t bodyLength);
    void OnTimeUpdate(std::int32_t remainFrames);
    void OnPrepareTimeUpdate(std::int32_t countDown);
    void OnTimeUp();
    void OnPing(std::int32_t latencyMs);
    void OnUpdateLeaderCoin();
    void OnUpdateLeaderCoinAck(std::int32_t value);
    void ForeExitGame();

    // "mm:ss" of remaining logic frames (30 a second), minutes at least two digits.
    static std::string FormatTime(std::int32_t remainFrames);

    const std::vector<RankItem*>& PlayerScore() const { return playerScore; }
    bool IsLeader() const { return isLeader; }
    std::int32_t LeaderTempCoin() const { return leaderTempCoin; }
    bool Ending() const { return m_ending; }
    engine::Camera* MinimapCamera() const;
    engine::GameObject* Map() const;

    uikit::Image* ImgMinimap = nullptr;
    uikit::TextField* TxtTime = nullptr;
    uikit::TextField* TxtScore = nullptr;
    uikit::List* ListRank = nullptr;
    uikit::Button* BtnBooster = nullptr;
    uikit::StateController* CountDownCtrl = nullptr;
    uikit::StateController* CoinCtrl = nullptr;
    uikit::Component* ComWifi = nullptr;
    uikit::Button* BtnZoom = nullptr;
    uikit::Button* BtnMagic = nullptr;
    uikit::Button* BtnDouble = nullptr;
    uikit::Button* BtnSpeed = nullptr;
    uikit::Component* BtnJoystick = nullptr;
    uikit::StateController* ReconnectCtrl = nullptr;

private:
    static inline std::int64_t leaderCoinBonus = 0;

    // The running match's record, or null.
    static MatchComponent* CurrentMatch();
    // The host's snake: the first whose team id is the match's LeaderTeamId.
    static PlayerComponent* Leader(const MatchComponent& match);
    // The own snake of the match now running (a rejoin's new game has new snakes), or null.
    static PlayerComponent* OwnSnake();
    std::int32_t GhostFoodCoin() const;
    std::int64_t ResultGameId() const;
    void FindMinimapCamera();
    void ShowCoin(std::int64_t coin);
    void ShowLeaderCoin(const PlayerComponent& leader);
    void RaiseLeaderTempCoin(const PlayerComponent& leader);
    // The one ending of an entry: false (and one warning) when another end flow already runs.
    bool BeginEnding(const char* trigger);
    // The request every trigger starts from: loading shown, IsLeader, RemainCoinInRoom.
    kest::proto::PVEMatchEndREQ BuildResult();
    // The death and forced-exit request and its steps after the reply.
    void EndAfterDeath();
    void EndAfterTimeUp();
    void ReadMatchResult(const std::shared_ptr<struct PendingResult>& pending);
    void SendResult(kest::proto::PVEMatchEndREQ result, std::function<void(kest::proto::PVEMatchEndACK*)> callback);
    void LeaveRoom();
    void ShowResultLater(const kest::proto::PVEMatchEndACK& ack);

    engine::ObjectRef<engine::Camera> minimapCamera;
    engine::ObjectRef<engine::GameObject> map;
    std::string currentBgm;
    std::vector<RankItem*> playerScore;
    std::vector<std::unique_ptr<RankItem>> m_rankItems;
    kest::proto::TeamInfo teamInfo;
    bool isLeader = false;
    std::int32_t leaderTempCoin = 0;
    bool m_ending = false;
    // The game id the result screen gets, taken when the request is built (before the match is shut down).
    std::int64_t m_resultGameId = 0;
    bool m_wired = false;
    // The missing minimap camera was logged (once until one is found).
    bool m_noCameraTold = false;

    mox::events::EventHandler<ScoreUpdateParam> m_onScore;
    mox::events::EventHandler<std::int32_t> m_onDead;
    mox::events::EventHandler<std::int32_t> m_onTime;
    mox::events::EventHandler<std::int32_t> m_onPrepare;
    mox::events::EventHandler<> m_onTimeUp;
    mox::events::EventHandler<std::int32_t> m_onPing;
    mox::events::EventHandler<> m_onLeaderCoin;
    mox::events::EventHandler<std::int32_t> m_onLeaderCoinAck;
    mox::events::EventHandler<> m_onForceExit;
};

} // namespace client
