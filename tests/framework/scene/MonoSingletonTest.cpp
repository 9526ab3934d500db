/*
 * Tests the lifetime of singleton components: lookup, creation on demand, duplicates, destruction
 * and re-creation. The results depend on the play state: while playing, a destroyed object lives
 * on until the end of the frame, otherwise it goes at once. Counted records its initialize and
 * destroy callbacks in static counters that outlive its instances, so the fixture has to reset
 * them before each test. The last test covers stopping routines by name on the coroutine host,
 * which is itself such a singleton.
 */
#include <gtest/gtest.h>

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/MonoSingleton.hpp"
#include "platform/engine/Routine.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

class Counted : public client::MonoSingleton<Counted>
{
    MOX_TYPE_NAME(Counted, "Test.Counted")
public:
    static inline int initialized = 0;
    static inline int destroyed = 0;

protected:
    void OnInitialize() override { ++initialized; }
    void OnDestroy() override
    {
        // The base handler runs first, so the counter rises after the singleton's own cleanup has
        // returned.
        MonoSingleton<Counted>::OnDestroy();
        ++destroyed;
    }
};

// Hides the base's creation setting, so Instance() can return a placed component but does not make
// one.
class NoAuto : public client::MonoSingleton<NoAuto>
{
    MOX_TYPE_NAME(NoAuto, "Test.NoAuto")
public:
    static constexpr bool kAutoCreate = false;
};

// A class between the singleton base and the final class forbids creation for its subclasses.
template <class T>
class ManualSingleton : public client::MonoSingleton<T>
{
public:
    static constexpr bool kAutoCreate = false;
};
// Declares no setting of its own; it gets kAutoCreate = false through ManualSingleton, which shows
// that the lookup goes through the final class.
class Inherits : public ManualSingleton<Inherits>
{
    MOX_TYPE_NAME(Inherits, "Test.Inherits")
};

class MonoSingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Playing is switched off first so that the ClearDestroy calls below destroy at once
        // instead of leaving objects for the end of a frame. The counters are reset last because
        // clearing Counted may itself run OnDestroy.
        loop.manager.SetPlaying(false);
        kest::CoroutineManager::ClearDestroy();
        Counted::ClearDestroy();
        Counted::initialized = 0;
        Counted::destroyed = 0;
    }

    testing_support::LogCapture logs;
    // Declared after logs, so the loop and its objects are destroyed while the log capture still
    // exists.
    scene_test::FrameLoop loop;
    // A reference into loop, so it must stay declared after it.
    engine::SceneManager& manager = loop.manager;
};

TEST_F(MonoSingletonTest, FirstInstanceCreatesObjectNamedAfterClassAtRoot)
{
    EXPECT_FALSE(kest::CoroutineManager::HasInstance());
    kest::CoroutineManager* instance = kest::CoroutineManager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "CoroutineManager");
    EXPECT_EQ(instance->gameObject().parent(), nullptr);
    EXPECT_EQ(kest::CoroutineManager::GetInstance(), instance);
    EXPECT_TRUE(kest::CoroutineManager::HasInstance());
}

TEST_F(MonoSingletonTest, NewInstanceGoesUnderSingletonAndSurvivesASingleModeLoad)
{
    // An existing root object with this name is picked up as the parent of new singletons; the
    // test above has no such object and gets a root instance.
    engine::GameObject& holder = manager.CreateGameObject("Singleton");
    kest::CoroutineManager* instance = kest::CoroutineManager::Instance();
    EXPECT_EQ(instance->gameObject().parent(), &holder);

    manager.SetPlaying(true);
    manager.RegisterSceneBuilder("Next", [](engine::Scene&) {});
    auto operation = manager.LoadSceneAsync("Next");
    // Two steps are enough for the load to finish, which the assertion below confirms before
    // survival is judged.
    loop.Steps(2);
    ASSERT_TRUE(operation->isDone());
    EXPECT_EQ(kest::CoroutineManager::Instance(), instance);
    EXPECT_EQ(manager.Find("Singleton"), &holder);
}

TEST_F(MonoSingletonTest, PlacedComponentIsFoundInsteadOfCreated)
{
    // The component registers itself when added, so Instance() returns it and no object named
    // after the class appears.
    Counted* placed = manager.CreateGameObject("Placed").AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), placed);
    EXPECT_EQ(manager.Find("Counted"), nullptr);
}

TEST_F(MonoSingletonTest, DestroyInstanceForbidsCreationUntilClearDestroy)
{
    Counted* first = Counted::Instance();
    Counted::DestroyInstance();
    // DestroyInstance leaves a mark that makes Instance() return null instead of creating again;
    // ClearDestroy removes both the instance and that mark.
    EXPECT_EQ(Counted::Instance(), nullptr);
    EXPECT_EQ(manager.Find("Counted"), nullptr) << "nothing created";
    EXPECT_EQ(Counted::destroyed, 1);

    Counted::ClearDestroy();
    Counted* second = Counted::Instance();
    ASSERT_NE(second, nullptr);
    // The count is 1 because the first instance's object is gone and the second has taken its
    // place.
    EXPECT_EQ(manager.ObjectCount(), 1u);
    (void)first;
}

TEST_F(MonoSingletonTest, ClearDestroyWhilePlayingGivesAFreshInstanceAtOnce)
{
    manager.SetPlaying(true);
    Counted* first = Counted::Instance();
    // The weak reference shows when the first object really goes, which the raw pointer cannot
    // tell.
    engine::ObjectRef<Counted> firstRef(first);
    Counted::ClearDestroy();
    Counted* second = Counted::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "not the one waiting for its end-of-frame destroy";
    loop.Step();
    // The end-of-frame destruction of the old instance must not clear the registration of the new
    // one, hence the check of Instance() after it.
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(Counted::Instance(), second);
}

TEST_F(MonoSingletonTest, DuplicateRunsOnInitializeAndGoesAtEndOfFrame)
{
    manager.SetPlaying(true);
    Counted* first = Counted::Instance();
    Counted* duplicate = manager.CreateGameObject("Other").AddComponent<Counted>();
    ASSERT_NE(duplicate, nullptr) << "deferred while playing";
    engine::ObjectRef<Counted> duplicateRef(duplicate);
    // The duplicate is initialized like the first, giving 2, so OnInitialize must tolerate running
    // on an instance that is about to be dropped.
    EXPECT_EQ(Counted::initialized, 2);
    loop.Step();
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(Counted::destroyed, 1) << "its destruction callback ran";
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(manager.ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, DuplicateWhenNotPlayingGoesAtOnceAfterOnInitialize)
{
    Counted* first = Counted::Instance();
    // Not playing, the duplicate is destroyed inside AddComponent, which therefore returns null;
    // callers cannot rely on a valid pointer here.
    EXPECT_EQ(manager.CreateGameObject("Other").AddComponent<Counted>(), nullptr);
    EXPECT_EQ(Counted::initialized, 2);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(Counted::Instance(), first);
    // The duplicate's whole object "Other" is removed, not just its component.
    EXPECT_EQ(manager.ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, ObjectDestroyedByTheEngineLeavesTheSingletonRecreatable)
{
    Counted* first = Counted::Instance();
    manager.DestroyImmediate(&first->gameObject());
    // Destruction from outside the singleton's own interface clears the registration but sets no
    // ban, so the next Instance() creates again. Compare DestroyInstance, after which it returns
    // null.
    EXPECT_FALSE(Counted::HasInstance());
    Counted* second = Counted::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Counted::initialized, 2);
}

TEST_F(MonoSingletonTest, AutoCreateFalseYieldsNoneAndIsInherited)
{
    EXPECT_EQ(NoAuto::Instance(), nullptr);
    EXPECT_EQ(Inherits::Instance(), nullptr);
    // Neither failed lookup may leave an empty object behind.
    EXPECT_EQ(manager.ObjectCount(), 0u);
    NoAuto* placed = manager.CreateGameObject("n").AddComponent<NoAuto>();
    EXPECT_EQ(NoAuto::Instance(), placed);
}

TEST_F(MonoSingletonTest, StopCoroutineExStopsOnlyTheNamedRoutine)
{
    manager.SetPlaying(true);
    int ticks[2] = {};
    // The counter is passed as a reference parameter, which the routine's frame keeps; a capture
    // would live in the lambda object instead.
    auto ticking = [](int& n) -> engine::Routine
    {
        for (;;)
        {
            ++n;
            co_yield nullptr;
        }
    };
    // Each routine runs to its first yield when started, so both counters are already 1 before the
    // first Step.
    kest::CoroutineManager::StartCoroutineEx("a", ticking(ticks[0]));
    kest::CoroutineManager::Instance()->StartCoroutine(ticking(ticks[1]));
    // Stopping a name that is not in use has no effect on the running routines.
    kest::CoroutineManager::StopCoroutineEx("b");
    loop.Step();
    EXPECT_EQ(ticks[0], 2);
    kest::CoroutineManager::StopCoroutineEx("a");
    loop.Step();
    EXPECT_EQ(ticks[0], 2);
    // The unnamed routine counts 1 at its start and once in each of the two steps; the named one
    // stopped at 2.
    EXPECT_EQ(ticks[1], 3);
}

} // namespace
