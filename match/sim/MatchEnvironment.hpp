#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "match/sim/IMatchEvents.hpp"
#include "match/sim/IMatchPresentation.hpp"
#include "match/sim/MatchContent.hpp"

namespace client
{

// What a match's simulation reads from outside itself, copied into the context when it is made, so that
// several contexts can run in one process. The match flow fills it from the running match.
struct MatchEnvironment
{
    // A networked match: the lobby's coins count and a death loses DeathLost percent of them.
    bool IsPvp = false;
    std::int64_t LeaderTeamId = 0;
    // Frames of play.
    std::int32_t MatchTime = 3600;
    // Percentage of a dead snake's coins lost in a networked match (the server's configuration at the start).
    std::int32_t DeathLost = 0;
    // Whether the game is chasing frames after a rejoin; unset: never.
    std::function<bool()> IsChasing;
    MatchContent Content;
    // Unset: NullMatchPresentation.
    std::shared_ptr<IMatchPresentation> Presentation;
    // Unset: WorldMatchEvents.
    std::shared_ptr<IMatchEvents> Events;
    // Decides every distance test by the kit's full distance formula instead of its exact shortcut; the same
    // decisions, more kit calls (the benchmark's peer and the differential tests use it).
    bool LiteralDistances = false;
};

} // namespace client
