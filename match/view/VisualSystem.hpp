#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"
#include "match/sim/GameContext.hpp"
#include "match/view/SnakeView.hpp"

namespace client
{

// The snake view's system: the map at the start, the frame's messages on each logic frame, the follow on each
// rendered frame, every view and the map gone at the end (SnakeView). It only reads the simulation. The game
// switches it off while it runs logic only.
class VisualSystem final : public kest::tessel::ecs::IUpdateSystem,
                           public kest::tessel::ecs::IInitializeSystem,
                           public kest::tessel::ecs::IFixedUpdateSystem,
                           public kest::tessel::ecs::IShutDownSystem,
                           public kest::tessel::ecs::ILateUpdateSystem
{
public:
    void Update(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        static_cast<void>(ctx);
        static_cast<void>(timeStep);
    }
    void Initialize(kest::tessel::ecs::Context& ctx) override { m_view.Initialize(static_cast<GameContext&>(ctx)); }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { m_view.FixedUpdate(static_cast<GameContext&>(ctx)); }
    void Shutdown(kest::tessel::ecs::Context& ctx) override { m_view.Shutdown(static_cast<GameContext&>(ctx)); }
    void LateUpdate(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override
    {
        m_view.LateUpdate(static_cast<GameContext&>(ctx), timeStep);
    }
    // Called by nothing.
    void Deactivate(kest::tessel::ecs::Context& ctx) { static_cast<void>(ctx); }

    const SnakeView& View() const { return m_view; }

private:
    SnakeView m_view;
};

} // namespace client
