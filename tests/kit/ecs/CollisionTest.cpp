/*
 * Checks that the collision system is registered for the fixed update phase alone, that
 * initialising and both update calls run through on a context with one entity, and that the
 * component's rectangle starts equal to a default one and keeps an assigned value.
 */
#include <memory>

#include <gtest/gtest.h>

#include "kit/ecs/CollisionComponent.hpp"
#include "kit/ecs/CollisionSystem.hpp"
#include "kit/ecs/Context.hpp"
#include "kit/ecs/Systems.hpp"

namespace
{

using namespace kest::tessel::ecs;

TEST(CollisionTest, TheSystemTakesPartInTheFixedStepOnlyAndChangesNothing)
{
    EXPECT_EQ(SystemTypeOf<client::CollisionSystem>().phases, PhaseFixedUpdate);
    Context context;
    context.CreateEntity();
    Systems systems;
    systems.Add(std::make_shared<client::CollisionSystem>());
    systems.Initialize(context);
    systems.FixedUpdate(context);
    systems.Update(context, 0);

    client::CollisionComponent collision;
    EXPECT_EQ(collision.Rect, kest::tessel::DRect());
    collision.Rect = kest::tessel::DRect(1, 2, 3, 4);
    EXPECT_EQ(collision.Rect, kest::tessel::DRect(1, 2, 3, 4));
}

} // namespace
