#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/TypeName.hpp"
#include "match/flow/Game.hpp"
#include "match/sim/MatchEnvironment.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/IChannel.hpp"

namespace client
{

class FrameManager;
class FrameBuffer;

// The networked match game, also the demo's: on every fixed step it drives the frame manager, sends the local
// input, and executes the ready frames at the catch-up rate, switching the view systems off while more than
// 100 wait. Without a frame-server address it runs on the local frame channels. Main thread only.
class StandardGame final : public Game
{
    MOX_TYPE_NAME(StandardGame, "StandardGame")
public:
    // The frame manager is the process's unless one is given (it must outlive the game).
    explicit StandardGame(std::int64_t gameID, FrameManager* frameManager = nullptr);
    ~StandardGame() override;

    // Status Frame, the context, the players' input records, the view systems, the frame manager, then the
    // systems initialised. False, with one error line from the context, when the context is refused.
    bool Initialize(InitGameParameters& initParameters) override;
    void InitFrameManager(InitGameParameters& initParameters);
    // What the context is made with; its IsChasing reads this game's chasing-frame mode when unset. Set before
    // Initialize.
    void SetEnvironment(MatchEnvironment environment) { m_environment = std::move(environment); }
    // The context disposed, the frame manager reset, the view systems and the context dropped.
    void Shutdown() override;
    // The systems' per-frame pass, unless paused.
    void Update(float deltaTime) override;
    // Frame: UpdateFixedNormal; Local: one frame without inputs per 1/30 s; otherwise nothing.
    void FixedUpdate(float elapse) override;
    std::int32_t FPS() const override { return 0; }

    void UpdateFixedNormal(float elapse);
    void ExecuteFrame(FrameBuffer& frame);

    // The desynchronisation report of the match server: unless exactly one distinct non-zero hash is reported,
    // the running game pauses for good ("Hash not match").
    static void OnReportFSyncHashACK(kest::proto::ReportFSyncHashACK* msg);
    // The same test on a report's hashes.
    static bool HashesAgree(const kest::proto::ReportFSyncHashACK& msg);

    FrameManager& Frames() const { return *frameManager; }
    bool IsGame() const { return isGame; }

protected:
    // "GameStatus = " + the name; the accumulated time starts again.
    void OnGameStatusChanged(GameStatus newStatus) override;

private:
    void DetachChannels();
    // The input commands stop going to this game's frame manager.
    void ReleaseInputSender();

    float mAccumulatedTime = 0.0f;
    FrameManager* frameManager = nullptr;
    bool isGame = false;
    std::int64_t mGameID = 0;
    // The local channels of a match without a frame server; the frame manager points at them while it runs.
    std::unique_ptr<kest::network::IChannel> m_localUdp;
    std::unique_ptr<kest::network::IChannel> m_localTcp;
    MatchEnvironment m_environment;
    bool m_sendsInput = false;
};

} // namespace client
