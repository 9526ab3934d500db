#pragma once

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"

namespace client
{

// A placeholder system of the entity store for collisions: its fixed step does nothing.
class CollisionSystem : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { (void)ctx; }
};

} // namespace client
