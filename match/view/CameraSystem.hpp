#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

// The match camera's system: it follows the own snake. So far it moves nothing.
// The game switches it off while it runs logic only.
class CameraSystem final : public kest::tessel::ecs::IUpdateSystem,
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
