#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/pools/PoolPtr.hpp"
#include "match/flow/AbstractMatchGameBuilder.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::messenger
{
class PvpMessenger;
}

namespace client
{

class StandardGame;

// Brings a networked match from its description to running frames and keeps it running: connects to the match
// server and joins, creates the game, reports loading, waits for the server's load completion, starts the frame
// clock, pumps the match messenger once per rendered frame while the match plays (with the check codes and
// uploads), and on a lost connection pauses, reconnects (asking the player once the retries are used up),
// rejoins and chases the missed frames. Its routines run on the manager. Main thread only.
class MatchGameBuilder_PVP final : public AbstractMatchGameBuilder
{
public:
    static constexpr std::int32_t PING_INTERVAL = 2;
    static constexpr std::int32_t PING_TIMEOUT = 10;
    static constexpr float ConnectTimeout = 5.0f;
    static constexpr float JoinTimeout = 6.0f;
    static constexpr float LoadCompletedTimeout = 120.0f;
    static constexpr float SceneLoadSeconds = 3.0f;
    static constexpr float ChaseCheckSeconds = 0.2f;

    void CreateGame(IMatchManagerContext& ctx, bool restart) override;
    // GameOver.
    void Shutdown() override;

    // The match messenger is ready and a join reply is held.
    bool HasJoinedServer() const;

    engine::Routine CoCreateGame(IMatchManagerContext& ctx, bool restart);
    engine::Routine CoJoinGameServer(IMatchManagerContext& ctx, std::int32_t tryCount, float interval);
    engine::Routine CoStartLoadMatchScene(IMatchManagerContext& ctx);
    engine::Routine CoShowConnectMessageBox(std::function<void(bool)> onResult);
    engine::Routine CoReJoinGame(IMatchManagerContext& ctx);
    bool ReInitGame(IMatchManagerContext& ctx, bool create);
    // Forces the match into its end state. Nothing calls it.
    void SetMatchEnd(IMatchManagerContext& ctx);
    void SendLoadProgress(std::int32_t progress);

    kest::proto::MatchGameStatus Status() const { return mStatus; }
    const std::optional<InitGameParameters>& InitParameters() const { return mInitGameParameters; }

private:
    static kest::messenger::PvpMessenger* Messenger();
    static StandardGame* CurrentGame(IMatchManagerContext& ctx);
    // A game of id 0 on the manager's frame manager with the manager's environment, made the current game.
    static StandardGame& NewGame(IMatchManagerContext& ctx, const InitGameParameters& parameters);

    PoolPtr<kest::proto::GameJoinACK> mGameJoinAck;
    kest::proto::MatchGameStatus mStatus = kest::proto::MatchGameStatus::None;
    std::optional<InitGameParameters> mInitGameParameters;
    bool isSceneLoaded = false;
    std::int32_t nStartFrame = 1;
    std::int32_t nCurrentServerFrame = 1;
};

} // namespace client
