#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"
#include "match/input/InputSampler.hpp"

namespace client
{

class GameContext;

// The match's input system: samples the local player's input and sends it as frame commands (InputSampler).
// Its own steps do nothing. The game switches it off while it runs logic only; SendInput runs in logic mode too.
class GameInputSystem final : public kest::tessel::ecs::IUpdateSystem,
                              public kest::tessel::ecs::IFixedUpdateSystem,
                              public kest::tessel::ecs::ILateUpdateSystem
{
public:
    // Called by the game loop on every fixed step of a running match, before frames execute.
    static void SendInput(GameContext& context, float elapse) { InputSampler::SendInput(context, elapse); }
    static void SendInput(GameContext& context) { InputSampler::SendInput(context); }
    static bool HasValidInput(const kest::proto::PlayerActionACK& message)
    {
        return InputSampler::HasValidInput(message);
    }
    // Called by every match start, before the builder runs.
    static void ResetForMatch() { InputSampler::ResetForMatch(); }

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
