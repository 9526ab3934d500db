#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"
#include "match/sim/GameContext.hpp"
#include "match/view/MatchCamera.hpp"

namespace client
{

// The match camera's system: the main and minimap cameras over the own snake, the shake and the zooms of the
// frame's messages, the camera put back at the end (MatchCamera). The game switches it off while it runs logic
// only.
class CameraSystem final : public kest::tessel::ecs::IUpdateSystem,
                           public kest::tessel::ecs::IInitializeSystem,
                           public kest::tessel::ecs::IShutDownSystem,
                           public kest::tessel::ecs::IFixedUpdateSystem,
                           public kest::tessel::ecs::ILateUpdateSystem
{
public:
    void Update(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        static_cast<void>(ctx);
        static_cast<void>(timeStep);
    }
    void Initialize(kest::tessel::ecs::Context& ctx) override { m_camera.Initialize(static_cast<GameContext&>(ctx)); }
    void Shutdown(kest::tessel::ecs::Context& ctx) override { m_camera.Shutdown(static_cast<GameContext&>(ctx)); }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { m_camera.FixedUpdate(static_cast<GameContext&>(ctx)); }
    void LateUpdate(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        static_cast<void>(ctx);
        m_camera.LateUpdate(timeStep);
    }

    const MatchCamera& Camera() const { return m_camera; }

private:
    MatchCamera m_camera;
};

} // namespace client
