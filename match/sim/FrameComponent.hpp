#pragma once

#include <cstdint>
#include <vector>

#include "kit/ecs/Component.hpp"
#include "match/sim/GameMessageQueue.hpp"
#include "match/sim/PlayerInput.hpp"

namespace client
{

// The frame's inputs and game messages, on the context's singleton entity. Frame execution writes inputs
// (one record per player, index = player index) and inputLatency; the player system reads inputs.
class FrameComponent final : public kest::tessel::ecs::Component
{
public:
    explicit FrameComponent(std::int32_t count) : inputs(static_cast<std::size_t>(count < 0 ? 0 : count)) {}

    std::vector<PlayerInput> inputs;
    PlayerInput noInput; // not read by the simulation
    GameMessageQueue queue;
    std::int32_t inputLatency = 0;
};

} // namespace client
