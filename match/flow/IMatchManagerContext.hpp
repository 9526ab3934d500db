#pragma once

#include <memory>

#include "match/flow/IGame.hpp"
#include "match/flow/MatchRecords.hpp"
#include "match/sim/MatchEnvironment.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineScheduler.hpp"

namespace client
{

class GameContext;
class FrameManager;

// What a builder reaches of the match manager. The design's operations first, in its order; then what the
// builders need of it beyond them.
class IMatchManagerContext
{
public:
    virtual ~IMatchManagerContext() = default;

    virtual const MatchDataInfo& MatchData() const = 0;
    virtual void ShowMatchLoadingView() = 0;
    virtual void HideMatchLoadingView() = 0;
    virtual void ExitMatch() = 0;
    virtual void EndMatch() = 0;
    // Runs the routine on the manager's engine component; its first step runs inside the call.
    virtual engine::Coroutine StartRoutine(engine::Routine routine) = 0;
    virtual IGame* Game() const = 0;
    // Takes the game over; the one it replaces is dropped (not shut down).
    virtual void Game(std::unique_ptr<IGame> game) = 0;
    virtual void SendCheckCode() = 0;
    virtual void UploadGameState() = 0;
    virtual void SendGameResultREQ(GameContext& context) = 0;

    // What a new game's context is made with: the manager's seams and content, the current match kind,
    // leader and match length.
    virtual MatchEnvironment GameEnvironment(const InitGameParameters& parameters) const = 0;
    virtual FrameManager& Frames() = 0;
    // Forgets which frame's check code went out last (the frame ids start again).
    virtual void ClearCheckMark() = 0;
};

} // namespace client
