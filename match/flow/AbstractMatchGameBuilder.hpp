/*
 * Gives a match builder a default for creation, state changes, drawing, start and shutdown, so a
 * derived builder overrides just the slots it needs. The arguments are passed by reference or raw
 * pointer, and the defaults neither keep nor release them.
 */
#pragma once

#include "match/flow/IMatchManagerContext.hpp"

namespace client
{

class GameContext;
class GameMessage;

// The base of the match builders: every slot does nothing. The manager drives a builder through these.
class AbstractMatchGameBuilder
{
public:
    virtual ~AbstractMatchGameBuilder() = default;

    virtual void CreateGame(IMatchManagerContext& ctx, bool restart)
    {
        // The casts to void keep the parameter names readable without unused-parameter warnings.
        static_cast<void>(ctx);
        static_cast<void>(restart);
    }
    virtual void OnMatchStateChanged(IMatchManagerContext& ctx, GameContext& context, GameMessage* message)
    {
        static_cast<void>(ctx);
        static_cast<void>(context);
        static_cast<void>(message);
    }
    virtual void OnStageStateChanged(IMatchManagerContext& ctx, GameContext& context, GameMessage* message)
    {
        static_cast<void>(ctx);
        static_cast<void>(context);
        static_cast<void>(message);
    }
    virtual void OnDrawGizmos() {}
    virtual void Shutdown() {}
    virtual void OnStart(IMatchManagerContext& ctx) { static_cast<void>(ctx); }
};

} // namespace client
