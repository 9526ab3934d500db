#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

// The snake view's system: it reads the simulation and draws it. So far it draws nothing.
// The game switches it off while it runs logic only.
class VisualSystem final : public kest::tessel::ecs::IUpdateSystem,
                           public kest::tessel::ecs::IFixedUpdateSystem,
                           public kest::tessel::ecs::ILateUpdateSystem
{
public:
    void Update(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        static_cast<void>(ctx);
        static_cast<void>(timeStep);
    }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { static_cast<void>(ctx); }
    void LateUpdate(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        static_cast<void>(ctx);
        static_cast<void>(timeStep);
    }
};

} // namespace client
