#pragma once

#include <cstdint>

#include "framework/core/TypeName.hpp"
#include "match/sim/StateChain.hpp"

namespace client
{

// The kinds of match state; MatchResult has no behaviour and is never made.
enum class MatchBehaviourType : std::int32_t
{
    Init = 0,
    Playing = 1,
    MatchEnd = 2,
    MatchResult = 3,
};

// A link of the match's state chain; Next is the pending state.
class MatchState final : public StateChain<MatchState>
{
    MOX_TYPE_NAME(MatchState, "MatchState")
public:
    client::MatchBehaviourType MatchBehaviourType = client::MatchBehaviourType::Init;
    // The frame at which the state becomes current; once current, the frame at which it did.
    std::int32_t StartFrame = 0;

    // From the pool: no Next, StartFrame 0, the given type.
    static MatchState* Create(client::MatchBehaviourType type);
    // Type and StartFrame.
    void CopyTo(MatchState& target) const;
};

} // namespace client
