/*
 * Checks how a scene manager keeps object trees, when it runs component hooks and when destroyed
 * objects go away. The fixture holds a FrameLoop and works on the manager inside it: a test builds
 * objects, adds Recorder components that append to the shared events list, steps the loop and
 * compares the list. Clearing events between steps limits a check to the hooks that follow.
 * Lifetime is watched through ObjectRef handles, because a plain reference to a destroyed object
 * can no longer be used. While playing, Destroy waits for the end of the frame; with playing
 * switched off it acts at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Component;
using engine::GameObject;
using engine::ObjectRef;

// Writes "<tag>:<hook>" for every hook it receives.
class Recorder : public Component
{
public:
    // Keeps a reference to the log, so the vector must outlive the component, including its
    // destroy hook.
    Recorder(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}

    // The bare hook name, such as "update", without the tag; the hook that matches it throws.
    std::string throwIn;

protected:
    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& hook)
    {
        // The entry is written before the throw, so a hook that fails still shows up in the log.
        m_log.push_back(m_tag + ":" + hook);
        if (hook == throwIn)
        {
            throw std::runtime_error("boom in " + m_tag);
        }
    }
    std::vector<std::string>& m_log;
    std::string m_tag;
};

// Marker and SubMarker carry no behaviour; they exist so that a lookup by base type can also meet
// a derived component.
class Marker : public Component
{
};
class SubMarker : public Marker
{
};

class SceneTreeTest : public ::testing::Test
{
protected:
    testing_support::LogCapture logs;
    std::vector<std::string> events;
    scene_test::FrameLoop loop; // after what its objects write to
    // Bound to a member of loop, so it has to be declared after it.
    engine::SceneManager& manager = loop.manager;
};

TEST_F(SceneTreeTest, TreeReparentsFindsByNameAndRefusesCycles)
{
    GameObject& a = manager.CreateGameObject("A");
    GameObject& b = manager.CreateGameObject("B", &a);
    GameObject& c = manager.CreateGameObject("C", &b);

    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(&c.root(), &a);
    EXPECT_EQ(a.FindChild("B"), &b);
    EXPECT_EQ(a.FindChild("C"), nullptr); // direct children only
    EXPECT_EQ(manager.Find("C"), &c);
    EXPECT_EQ(manager.Find("Z"), nullptr);

    // C already hangs below A through B, so this would close the ring A, B, C, A. A refused call
    // returns false and leaves the parent as it was.
    EXPECT_FALSE(a.SetParent(&c)) << "a cycle";
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.parent(), nullptr);

    // A null parent turns C into a root of the active scene, listed after A.
    EXPECT_TRUE(c.SetParent(nullptr));
    EXPECT_TRUE(b.children().empty());
    EXPECT_EQ(manager.GetActiveScene().GetRootGameObjects(), (std::vector<GameObject*>{&a, &c}));
}

TEST_F(SceneTreeTest, CallbacksRunInOrderAndStartPrecedesFirstUpdate)
{
    GameObject& first = manager.CreateGameObject("first");
    GameObject& second = manager.CreateGameObject("second");
    // The second object gets its component first, which tells two orders apart: start follows the
    // order in which components were added (s, f), while fixed, update and late follow the order
    // in which objects were created (f, s).
    second.AddComponent<Recorder>(events, "s");
    EXPECT_EQ(events, (std::vector<std::string>{"s:awake"})) << "creation callback inside AddComponent";
    first.AddComponent<Recorder>(events, "f");
    events.clear();

    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"s:start", "f:start", "f:fixed", "s:fixed", "f:update", "s:update",
                                                "f:late", "s:late"}));
    // The second frame has no start entries, as that hook runs once per component.
    events.clear();
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"f:fixed", "s:fixed", "f:update", "s:update", "f:late", "s:late"}));
}

TEST_F(SceneTreeTest, ThrowingCallbackIsLoggedOnceAndOthersStillRun)
{
    GameObject& object = manager.CreateGameObject("Thrower");
    // Component a throws in its update. Its own late hook and the update of b must still run, and
    // the single error must carry both the exception text and the object's name.
    object.AddComponent<Recorder>(events, "a")->throwIn = "update";
    object.AddComponent<Recorder>(events, "b");
    loop.Step();

    EXPECT_NE(std::find(events.begin(), events.end(), "b:update"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "a:late"), events.end());
    const auto errors = logs.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom in a"), std::string::npos);
    EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
}

TEST_F(SceneTreeTest, DestroyWhilePlayingWaitsForEndOfFrame)
{
    GameObject& parent = manager.CreateGameObject("P");
    GameObject& child = manager.CreateGameObject("C", &parent);
    parent.AddComponent<Recorder>(events, "p");
    child.AddComponent<Recorder>(events, "c");
    ObjectRef<GameObject> parentRef(&parent);
    ObjectRef<GameObject> childRef(&child);
    ObjectRef<Recorder> childComponent(child.GetComponent<Recorder>());

    bool liveAfterLate = false;
    // Runs between the phases of a frame. Destroy is called after update of frame 0, and the
    // handles are read after late of that same frame, which shows that the objects last until the
    // frame ends.
    loop.afterPhase = [&](const std::string& phase)
    {
        if (phase == "update" && loop.frame == 0)
        {
            manager.Destroy(&parent);
        }
        if (phase == "late" && loop.frame == 0)
        {
            liveAfterLate = static_cast<bool>(parentRef) && static_cast<bool>(childRef);
        }
    };
    events.clear();
    loop.Step();

    EXPECT_TRUE(liveAfterLate);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(childComponent.Get(), nullptr);
    // The child is destroyed through its parent, yet each destroy hook runs exactly once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:destroy"), 1);
    EXPECT_EQ(manager.ObjectCount(), 0u);
}

TEST_F(SceneTreeTest, DestroyWhenNotPlayingIsImmediate)
{
    manager.SetPlaying(false);
    GameObject& object = manager.CreateGameObject("X");
    object.AddComponent<Recorder>(events, "x");
    ObjectRef<GameObject> ref(&object);
    manager.Destroy(&object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "x:destroy");
    // An empty handle reports itself in two ways: Get() returns null, while the arrow operator
    // throws.
    EXPECT_THROW((void)ref->name(), engine::MissingObjectError);
}

// Destroys its own object from its creation callback, as a duplicate singleton does.
class SelfDestroyer : public Component
{
protected:
    // Runs while AddComponent is still at work on this very object, so the manager has to cope
    // with its removal in the middle of that call.
    void Awake() override { gameObject().manager().DestroyImmediate(&gameObject()); }
};

TEST_F(SceneTreeTest, ObjectDestroyedInsideItsCreationCallbackIsReleasedSafely)
{
    manager.SetPlaying(false);
    GameObject& object = manager.CreateGameObject("Y");
    // The null result tells the caller that the component is gone. From here on the reference
    // named object dangles, so the checks below go through the manager.
    EXPECT_EQ(object.AddComponent<SelfDestroyer>(), nullptr);
    EXPECT_EQ(manager.Find("Y"), nullptr);
    EXPECT_EQ(manager.ObjectCount(), 0u);
}

TEST_F(SceneTreeTest, FindObjectOfTypeTakesFirstLiveInCreationOrder)
{
    EXPECT_EQ(manager.FindObjectOfType<Marker>(), nullptr);
    GameObject& a = manager.CreateGameObject("a");
    GameObject& b = manager.CreateGameObject("b");
    // The component on b is added first, yet the search for Marker gives the one on a: the order
    // is that of the objects, not of their components. Once a is destroyed, the SubMarker on b
    // answers for its base type.
    auto* sub = b.AddComponent<SubMarker>();
    auto* plain = a.AddComponent<Marker>();
    EXPECT_EQ(manager.FindObjectOfType<Marker>(), plain);
    EXPECT_EQ(manager.FindObjectOfType<SubMarker>(), sub);
    manager.DestroyImmediate(&a);
    EXPECT_EQ(manager.FindObjectOfType<Marker>(), sub);
}

TEST_F(SceneTreeTest, SingleModeLoadReplacesSceneAndKeepsSurvivingTrees)
{
    GameObject& keptRoot = manager.CreateGameObject("Singleton");
    GameObject& keptChild = manager.CreateGameObject("Kept", &keptRoot);
    keptChild.AddComponent<Recorder>(events, "kept");
    manager.DontDestroyOnLoad(&keptChild); // marks the whole root tree
    GameObject& gone = manager.CreateGameObject("Gone");
    gone.AddComponent<Recorder>(events, "gone");
    ObjectRef<GameObject> goneRef(&gone);

    int built = 0;
    manager.RegisterSceneBuilder("Arena",
                                 [&](engine::Scene& scene)
                                 {
                                     ++built;
                                     EXPECT_EQ(scene.name(), "Arena");
                                     manager.CreateGameObject("Floor");
                                 });
    // No builder is registered under this name, so there is no operation to wait for.
    EXPECT_EQ(manager.LoadSceneAsync("Nowhere"), nullptr);
    auto operation = manager.LoadSceneAsync("Arena");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->isDone());

    // The first frame only prepares the load: progress stands at 0.9 and the old scene is still
    // alive. The swap comes in the second frame, before its updates.
    loop.Step();
    EXPECT_FALSE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_TRUE(goneRef);

    events.clear();
    loop.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gone:destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gone:update"), 0) << "destroyed before the updates";
    EXPECT_EQ(std::count(events.begin(), events.end(), "kept:destroy"), 0);
    EXPECT_EQ(manager.Find("Kept"), &keptChild);
    // The surviving tree has moved into the new scene, which is now the only one loaded.
    EXPECT_EQ(&keptChild.scene(), &manager.GetActiveScene());
    ASSERT_NE(manager.Find("Floor"), nullptr);
    EXPECT_EQ(manager.GetActiveScene().name(), "Arena");
    EXPECT_EQ(manager.LoadedScenes().size(), 1u);
}

TEST_F(SceneTreeTest, HandlesOutliveTheirManager)
{
    // Declared outside the block so that it is still there after the local manager is destroyed.
    // That manager is the current one while it lives, and the fixture's takes over again
    // afterwards.
    ObjectRef<Marker> ref;
    {
        engine::SceneManager local;
        ref = local.CreateGameObject("m").AddComponent<Marker>();
        EXPECT_TRUE(ref);
        EXPECT_EQ(engine::SceneManager::Current(), &local);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::SceneManager::Current(), &manager);
}

} // namespace
