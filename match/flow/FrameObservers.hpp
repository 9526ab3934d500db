#pragma once

#include <memory>
#include <vector>

namespace client
{

class FrameBuffer;
class GameContext;
struct InitGameParameters;

// Watches a match game's frames: told when a game's context is made and after each frame that ran (its commands
// applied and the simulation stepped), in execution order. The testing options of the client (the hash log,
// the replay recording) are observers. An observer never throws and never changes the match.
class IFrameObserver
{
public:
    virtual ~IFrameObserver() = default;
    // A game made its context from these parameters (its environment is the context's).
    virtual void OnGameCreated(const InitGameParameters& parameters, const GameContext& context) = 0;
    // `frame` ran; the context is as the frame left it.
    virtual void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) = 0;
};

// The process's observers of match games, told in the order they were added. Main thread only.
class FrameObservers
{
public:
    FrameObservers() = delete;

    static void Add(std::shared_ptr<IFrameObserver> observer);
    static void Clear();

    static void GameCreated(const InitGameParameters& parameters, const GameContext& context);
    static void FrameExecuted(const FrameBuffer& frame, const GameContext& context);

private:
    static std::vector<std::shared_ptr<IFrameObserver>>& List();
};

} // namespace client
