#pragma once

#include "kit/ecs/Component.hpp"
#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

class PlayerData;

// A placeholder: the combat system's fixed step does nothing, and no entity carries a combat component.
class CombatSystem final : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { static_cast<void>(ctx); }
};

class CombatComponent final : public kest::tessel::ecs::Component
{
public:
    // A new empty component, owned by the context.
    static CombatComponent& Create(kest::tessel::ecs::Context& context, const PlayerData& data)
    {
        static_cast<void>(data);
        return context.Create<CombatComponent>();
    }
};

} // namespace client
