#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

// Second system of every frame: switches to a pending match state that has come due, turns the own snake's
// death message into a pending MatchEnd, and ticks the behaviour.
class MatchSystem final : public kest::tessel::ecs::IInitializeSystem, public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void Initialize(kest::tessel::ecs::Context& ctx) override { static_cast<void>(ctx); }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override;
};

} // namespace client
