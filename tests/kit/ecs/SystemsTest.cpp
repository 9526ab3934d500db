/*
 * Runs small systems that write their calls to a shared log, and compares that log with the
 * expected order. Together the tests fix the rules of the container: entries run in the order of
 * adding, switching goes by exact class and by phase, containers nest, and a pass sees entries
 * added while it runs. Take empties the log as it returns it, so each expectation covers just the
 * calls made since the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ecs/Context.hpp"
#include "kit/ecs/Systems.hpp"

namespace
{

using namespace kest::tessel::ecs;

// Global because the systems know nothing of the fixture; SetUp clears it so that no test sees the
// calls of another.
std::vector<std::string> g_log;

// Takes part in four phases and also listens for being switched on or off. The name tells several
// instances apart in the log.
struct Mover : IInitializeSystem, IUpdateSystem, IFixedUpdateSystem, IShutDownSystem, ISystemActivateHandler
{
    std::string name;
    explicit Mover(std::string n) : name(std::move(n)) {}
    void Initialize(Context&) override { g_log.push_back(name + ".Initialize"); }
    void Update(Context&, TimeStep) override { g_log.push_back(name + ".Update"); }
    void FixedUpdate(Context&) override { g_log.push_back(name + ".FixedUpdate"); }
    void Shutdown(Context&) override { g_log.push_back(name + ".Shutdown"); }
    void Activate(Context&) override { g_log.push_back(name + ".Activate"); }
    void Deactivate(Context&) override { g_log.push_back(name + ".Deactivate"); }
};

// Behaves just like its base but is a class of its own, which shows that switching Mover does not
// reach derived classes.
struct FastMover : Mover
{
    using Mover::Mover;
};

// Has neither the plain update phase nor the listener interface, so switching it leaves nothing in
// the log by itself.
struct Fixer : IFixedUpdateSystem, IFixedCleanupSystem, ILateUpdateSystem
{
    void FixedUpdate(Context&) override { g_log.push_back("Fixer.FixedUpdate"); }
    void Cleanup(Context&) override { g_log.push_back("Fixer.Cleanup"); }
    void LateUpdate(Context&, TimeStep step) override { g_log.push_back("Fixer.LateUpdate " + std::to_string(step)); }
};

// Implements no phase at all, just the listener.
struct ListenerOnly : ISystemActivateHandler
{
    void Activate(Context&) override { g_log.push_back("ListenerOnly.Activate"); }
    void Deactivate(Context&) override { g_log.push_back("ListenerOnly.Deactivate"); }
};

struct Thrower : IUpdateSystem
{
    void Update(Context&, TimeStep) override { throw std::runtime_error("boom"); }
};

class SystemsTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    std::vector<std::string> Take()
    {
        auto out = g_log;
        g_log.clear();
        return out;
    }
    Context ctx;
    Systems systems;
};

TEST_F(SystemsTest, PhasesRunInTheOrderOfAdding)
{
    auto a = std::make_shared<Mover>("A");
    // The same object goes in twice. Entries are not merged, so it runs once for each entry, at
    // the place where it was added.
    systems.Add(a).Add(std::make_shared<Fixer>()).Add(a);
    systems.Initialize(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Initialize", "A.Initialize"}));
    systems.FixedUpdate(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "Fixer.FixedUpdate", "A.FixedUpdate"}));
    systems.Cleanup(ctx);
    systems.LateUpdate(ctx, 0.5f);
    // The step reads 0.500000 because std::to_string prints six decimals.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Fixer.Cleanup", "Fixer.LateUpdate 0.500000"}));
}

TEST_F(SystemsTest, SwitchingByExactClass)
{
    systems.Add(std::make_shared<Mover>("A"))
        .Add(std::make_shared<FastMover>("F"))
        .Add(std::make_shared<Mover>("B"))
        .Add(std::make_shared<Fixer>())
        .Add(std::make_shared<ListenerOnly>());
    systems.SetSystemEnable<Mover>(ctx, false);
    // Both instances of the class are told, in the order of adding; F is a FastMover and stays on.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Deactivate", "B.Deactivate"}));
    systems.Update(ctx, 0.0f);
    systems.FixedUpdate(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"F.Update", "F.FixedUpdate", "Fixer.FixedUpdate"}));
    // Initialize and Shutdown ignore the switch: A and B are off here and are called all the same.
    systems.Initialize(ctx);
    systems.Shutdown(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Initialize", "F.Initialize", "B.Initialize", "A.Shutdown",
                                                "F.Shutdown", "B.Shutdown"}));
    // The state it already has: no listener.
    systems.SetSystemEnable<Mover>(ctx, false);
    EXPECT_TRUE(Take().empty());
    // The form that takes a type at run time acts like the template form.
    systems.SetSystemEnable(ctx, SystemTypeOf<Mover>(), true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Activate", "B.Activate"}));
    // A listener without an update-phase bundle is never told.
    systems.SetSystemEnable<ListenerOnly>(ctx, false);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SystemsTest, SwitchingOnlyTouchesThePhasesOfTheClass)
{
    auto fixer = std::make_shared<Fixer>();
    auto mover = std::make_shared<Mover>("A");
    systems.Add(fixer).Add(mover);
    EXPECT_EQ(SystemTypeOf<Fixer>().phases, PhaseFixedUpdate | PhaseCleanup | PhaseLateUpdate);
    // Fixer is no listener, so the log below shows only that its fixed update has stopped while
    // the mover goes on.
    systems.SetSystemEnable<Fixer>(ctx, false);
    systems.FixedUpdate(ctx);
    systems.Update(ctx, 0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "A.Update"}));
    // A runtime type whose phases leave out the fixed update does not switch it.
    SystemType partial = SystemTypeOf<Mover>();
    // The type still names Mover, but with the update phase alone. The listener is told once,
    // Update goes quiet, and FixedUpdate keeps running, so a system can be off in one phase and on
    // in another.
    partial.phases = PhaseUpdate;
    systems.SetSystemEnable(ctx, partial, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Deactivate"}));
    systems.FixedUpdate(ctx);
    systems.Update(ctx, 0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate"}));
}

TEST_F(SystemsTest, NestedContainers)
{
    auto inner = std::make_shared<Systems>();
    inner->Add(std::make_shared<Mover>("I"));
    systems.Add(std::make_shared<Mover>("O")).Add(inner);
    systems.Update(ctx, 0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"O.Update", "I.Update"}));
    // A container is itself a system, so this switches off the nested one as an entry. The outer
    // container, although of the same class, keeps running its other entries.
    systems.SetSystemEnable<Systems>(ctx, false);
    systems.Update(ctx, 0.0f);
    systems.FixedUpdate(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"O.Update", "O.FixedUpdate"}));
    // As with plain systems, initialising still reaches what is inside a container that is off.
    systems.Initialize(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"O.Initialize", "I.Initialize"}));
}

TEST_F(SystemsTest, AThrowingSystemStopsItsPass)
{
    systems.Add(std::make_shared<Mover>("A")).Add(std::make_shared<Thrower>()).Add(std::make_shared<Mover>("B"));
    // The exception passes through the container to the caller. A had already run and B, which
    // comes after the thrower, is not called.
    EXPECT_THROW(systems.Update(ctx, 0.0f), std::runtime_error);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update"}));
}

struct Spawner : IUpdateSystem
{
    // Points back to the container that holds this system; it does not own it and must be set
    // before the first Update.
    Systems* owner = nullptr;
    int added = 0;
    void Update(Context&, TimeStep) override
    {
        g_log.push_back("Spawner.Update");
        // Adds on the first call only; otherwise each further Update would append another mover.
        if (added++ == 0)
        {
            owner->Add(std::make_shared<Mover>("Late"));
        }
    }
};

TEST_F(SystemsTest, AnEntryAddedDuringAPassRunsInIt)
{
    auto spawner = std::make_shared<Spawner>();
    spawner->owner = &systems;
    systems.Add(spawner);
    systems.Update(ctx, 0.0f);
    // The pass does not work on a copy of the entries: the one appended while it runs is reached
    // before it ends.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spawner.Update", "Late.Update"}));
}

struct Tagged : Component
{
    int value = 0;
    explicit Tagged(int v) : value(v) {}
};

// Written against the store's other name set: the same interfaces, so one container runs both.
struct TesselWalker : tessel::ecs::IFixedUpdateSystem
{
    void FixedUpdate(tessel::ecs::Context& ctx) override
    {
        tessel::ecs::ComponentEnumerator& cursor = ctx.GetComponentEnumerator<Tagged>();
        while (cursor.MoveNext())
        {
            g_log.push_back("TesselWalker " + std::to_string(static_cast<Tagged*>(cursor.Current())->value));
        }
    }
};

TEST_F(SystemsTest, BothNameSetsShareOneStoreAndOneContainer)
{
    // Binding these references without a cast is part of the test: it compiles only if both names
    // stand for compatible types.
    tessel::ecs::Context& twin = ctx;
    tessel::ecs::IEntity& entity = twin.CreateEntity();
    entity.AddComponent(ctx.Create<Tagged>(7));
    // An entity created under one name is found by its id under the other, as the same object.
    EXPECT_EQ(ctx.GetEntity(entity.ID()), &entity);
    tessel::ecs::Systems& twinSystems = systems;
    twinSystems.Add(std::make_shared<TesselWalker>()).Add(std::make_shared<Mover>("A"));
    systems.FixedUpdate(ctx);
    EXPECT_EQ(Take(), (std::vector<std::string>{"TesselWalker 7", "A.FixedUpdate"}));
    // Switching through one name set also holds when the phase is then run through the other.
    systems.SetSystemEnable<TesselWalker>(twin, false);
    twinSystems.FixedUpdate(twin);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate"}));
}

} // namespace
