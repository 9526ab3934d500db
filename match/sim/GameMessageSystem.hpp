#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

// First system of every frame: moves the messages queued since the last frame into the frame slots; its
// clean-up step gives them back after the frame.
class GameMessageSystem final : public kest::tessel::ecs::IFixedUpdateSystem,
                                public kest::tessel::ecs::IFixedCleanupSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override;
    void Cleanup(kest::tessel::ecs::Context& ctx) override;
};

} // namespace client
