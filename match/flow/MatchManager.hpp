#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/MonoSingleton.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "match/flow/AbstractMatchGameBuilder.hpp"
#include "match/flow/IMatchManagerContext.hpp"
#include "match/sim/MatchContent.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/IChannel.hpp"

namespace client
{

// The client's one owner of the current match: it picks the builder of a start (networked or demo), keeps
// the game the builder makes, passes the engine's fixed-step, per-frame and after-frame callbacks on to it,
// sends the desynchronisation check codes and the elapsed-time uploads of a networked match, and tears the
// match down. Main thread only; the builders' routines run on this component.
class MatchManager final : public MonoSingleton<MatchManager>, public IMatchManagerContext
{
    MOX_TYPE_NAME(MatchManager, "MatchManager")
public:
    enum class GameMode : std::int32_t
    {
        None = 0,
        Standard = 1,
    };

    using BuilderFactory = std::function<std::unique_ptr<AbstractMatchGameBuilder>()>;

    // A networked match; refused (after MatchData is emptied) only while a demo match runs. A start during a
    // networked match shuts the old builder and game down first.
    void StartPvpMatch(const MatchDataInfo& matchAck, bool gameHasStarted);
    // A demo match on the local frame channels; refused unless on standby.
    void StartDemoMatch(const MatchDataInfo& matchAck);
    void Pause();
    void Resume();
    // Sockets stopped, frame manager reset, routines stopped, builder and game shut down; standby.
    void Shutdown();
    void OnMatchStateChanged(GameContext& context, GameMessage* message);
    void OnStageStateChanged(GameContext& context, GameMessage* message);
    // The check message of the context's current frame.
    static PoolPtr<kest::proto::CheckFSyncStateACK> GenCheckHash(const GameContext& context);
    static bool CheckMemory(GameContext& context);
    // Writes the error line "game notifyack".
    static void GameNotifyACK(kest::proto::GameNotifyACK* msg);

    // ---- IMatchManagerContext
    const MatchDataInfo& MatchData() const override { return m_matchData; }
    // Logs "ShowMatchLoadingView"; shows nothing.
    void ShowMatchLoadingView() override;
    void HideMatchLoadingView() override {}
    void ExitMatch() override { Shutdown(); }
    void EndMatch() override;
    engine::Coroutine StartRoutine(engine::Routine routine) override;
    IGame* Game() const override { return m_game.get(); }
    void Game(std::unique_ptr<IGame> game) override;
    // Once per frame id: the check message of a networked match on every SyncReportInterval-th frame.
    void SendCheckCode() override;
    // The elapsed match seconds, once more than SyncReportInterval seconds of real time have passed.
    void UploadGameState() override;
    // Raises mox::NotImplemented.
    void SendGameResultREQ(GameContext& context) override;
    MatchEnvironment GameEnvironment(const InitGameParameters& parameters) const override;
    FrameManager& Frames() override;
    void ClearCheckMark() override { m_checkedFrame.reset(); }

    bool IsPvp = false;
    GameMode Mode = GameMode::None;
    // Percentage of a dead snake's coins lost in a networked match; the lobby sets it from the server's
    // configuration.
    std::int32_t DeathLost = 0;
    // The seams and options every new context gets (the view installs its presentation here).
    MatchEnvironment EnvironmentTemplate;
    // The match content; read from the resources when first needed unless set.
    mutable std::optional<MatchContent> Content;
    // Tests replace the builders and the frame manager.
    BuilderFactory PvpBuilderFactory;
    BuilderFactory DemoBuilderFactory;
    void SetFrameManager(FrameManager* frames) { m_frames = frames; }
    // Where the check codes and uploads go; null: the match messenger.
    kest::network::IChannel* ReportChannel = nullptr;
    AbstractMatchGameBuilder* Builder() const { return builder.get(); }

protected:
    void OnInitialize() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Steps 4 and 5 of Shutdown: the builder and the game.
    void ShutdownBuilderAndGame();
    void StopMatchSockets();
    void ResetMatchDefines();
    // What both starts do first: the routines stopped, a builder and game left over shut down with the frame
    // manager reset, the check mark cleared, the match defines and the input reset.
    void PrepareStart();
    // Builders whose routines may still be in their last step: freed on the next callback.
    void FreeRetired();
    kest::network::IChannel* ReportTo() const;

    MatchDataInfo m_matchData;
    std::unique_ptr<IGame> m_game;
    std::unique_ptr<AbstractMatchGameBuilder> builder;
    std::vector<std::unique_ptr<AbstractMatchGameBuilder>> m_retired;
    float preUploadTime = 0.0f;
    std::optional<std::int32_t> m_checkedFrame;
    FrameManager* m_frames = nullptr;
};

} // namespace client
