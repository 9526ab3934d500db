// Transforms, the active flag, tags, paths, timed destroys and the scene-loaded report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Camera.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Screen.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares the components one by one within a tolerance, since turned positions are seldom exact
// in floating point. The text says which check failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what, double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Keeps its counts in itself, so they can be read only while its object lives.
class Counter : public engine::Component
{
public:
    int starts = 0;
    int updates = 0;
    int fixed = 0;
    int late = 0;

protected:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};

// Counts its OnDestroy calls where they outlive it.
class DestroyCount : public engine::Component
{
public:
    // Takes the counter by reference, because the component is gone by the time the test reads it.
    explicit DestroyCount(int& count) : m_count(count) {}

protected:
    void OnDestroy() override { ++m_count; }

private:
    int& m_count;
};

class SceneObjectsTest : public ::testing::Test
{
protected:
    // Declared before the loop, so the capture is still there while the loop's objects are torn
    // down.
    testing_support::LogCapture logs;
    scene_test::FrameLoop loop;
    engine::SceneManager& manager = loop.manager;
};

TEST_F(SceneObjectsTest, ChildPoseFollowsItsParentAndReparentingKeepsOrMovesIt)
{
    GameObject& parent = manager.CreateGameObject("Parent");
    GameObject& child = manager.CreateGameObject("Child", &parent);
    parent.transform().SetLocalPosition({2, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent's quarter turn about z takes the offset (1, 0, 0) to (0, 1, 0), and adding the
    // parent's (2, 0, 0) gives (2, 1, 0).
    ExpectNear(child.transform().position(), {2, 1, 0}, "turned parent");
    ExpectNear(child.transform().eulerAngles(), {0, 0, 90}, "inherited rotation");
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({3, -1, 2})), {3, -1, 2},
               "round trip");

    parent.transform().SetLocalScale({2, 2, 2});
    // The offset is scaled before it is turned: (2, 0, 0) becomes (0, 2, 0), plus (2, 0, 0) makes
    // (2, 2, 0).
    ExpectNear(child.transform().position(), {2, 2, 0}, "parent scale doubles the offset");
    // Back to scale 1, so the reparenting below deals with position and rotation alone.
    parent.transform().SetLocalScale({1, 1, 1});

    // Without a second argument the world pose is kept, so the local position is worked out anew.
    // With no parent it equals the world position.
    ASSERT_TRUE(child.transform().SetParent(nullptr));
    ExpectNear(child.transform().position(), {2, 1, 0}, "world position stays");
    ExpectNear(child.transform().eulerAngles(), {0, 0, 90}, "world rotation stays");
    ExpectNear(child.transform().localPosition(), {2, 1, 0}, "local now world");

    GameObject& other = manager.CreateGameObject("Other");
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalRotation(Quaternion::identity);
    other.transform().SetLocalPosition({5, 5, 0});
    // False keeps the local pose instead: the offset (1, 0, 0) now counts from (5, 5, 0), so the
    // child jumps to (6, 5, 0).
    ASSERT_TRUE(child.SetParent(&other, false));
    ExpectNear(child.transform().localPosition(), {1, 0, 0}, "local pose kept");
    ExpectNear(child.transform().position(), {6, 5, 0}, "so it moves");

    // The world offset from the parent is (4, 5, 0); undoing the parent's quarter turn makes the
    // local position (5, -4, 0).
    ASSERT_TRUE(child.SetParent(&parent, true));
    ExpectNear(child.transform().position(), {6, 5, 0}, "world stays under a turned parent");
    // Compares a turned axis and not Euler angles, since different angles can describe the same
    // rotation.
    ExpectNear(child.transform().rotation() * Vector3::right, {1, 0, 0}, "and so does its rotation");
}

TEST_F(SceneObjectsTest, TranslateGoesAlongTheObjectsOwnAxes)
{
    GameObject& head = manager.CreateGameObject("Head");
    head.transform().SetEulerAngles({0, 0, 90});
    // The move is read in the object's own axes unless the second argument is false, so 2 along
    // its right becomes 2 up in the world.
    head.transform().Translate({2, 0, 0});
    ExpectNear(head.transform().position(), {0, 2, 0}, "own right is world up");
    head.transform().Translate({2, 0, 0}, false);
    ExpectNear(head.transform().position(), {2, 2, 0}, "world axes");
}

TEST_F(SceneObjectsTest, AnInactiveParentStopsItsChildAndHidesIt)
{
    GameObject& parent = manager.CreateGameObject("Parent");
    GameObject& child = manager.CreateGameObject("Child", &parent);
    child.SetTag("Food");
    auto* counter = child.AddComponent<Counter>();
    loop.Step();
    ASSERT_EQ(counter->updates, 1);

    parent.SetActive(false);
    // Switching off the parent leaves the child's own flag alone; what stops the child is the
    // state of the hierarchy.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    loop.Steps(2);
    // The counts stay at 1 through two more frames, in the update, late and fixed phases alike.
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(counter->late, 1);
    EXPECT_EQ(counter->fixed, 1);
    EXPECT_EQ(manager.Find("Child"), nullptr);
    EXPECT_EQ(manager.Find("Parent"), nullptr);
    EXPECT_EQ(manager.FindWithTag("Food"), nullptr);
    EXPECT_EQ(parent.Find("Child"), &child) << "a child path still reaches it";

    // The child comes back without a call on it, because its own flag was true all along.
    parent.SetActive(true);
    loop.Step();
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(manager.Find("Child"), &child);
}

TEST_F(SceneObjectsTest, StartWaitsUntilTheObjectIsActive)
{
    GameObject& object = manager.CreateGameObject("Late");
    object.SetActive(false);
    auto* counter = object.AddComponent<Counter>();
    loop.Steps(2);
    EXPECT_EQ(counter->starts, 0);
    object.SetActive(true);
    loop.Steps(2);
    EXPECT_EQ(counter->starts, 1);
    // Two frames give two updates, so Start and the first Update share the frame after the
    // activation.
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(SceneObjectsTest, TagsFindActiveObjectsInCreationOrder)
{
    GameObject& first = manager.CreateGameObject("A");
    GameObject& hidden = manager.CreateGameObject("B");
    // Made last and below the first object, so the result shows that the search also covers
    // children.
    GameObject& last = manager.CreateGameObject("C", &first);
    EXPECT_EQ(first.tag(), "Untagged");
    for (GameObject* object : {&first, &hidden, &last})
    {
        object->SetTag("BotHead");
    }
    hidden.SetActive(false);
    EXPECT_EQ(manager.FindWithTag("BotHead"), &first);
    // The inactive object is left out, and the others come in the order they were made.
    EXPECT_EQ(manager.FindGameObjectsWithTag("BotHead"), (std::vector<GameObject*>{&first, &last}));
    EXPECT_TRUE(manager.FindGameObjectsWithTag("None").empty());
    EXPECT_EQ(manager.FindWithTag("Untagged"), nullptr);
}

TEST_F(SceneObjectsTest, PathsTakeTheFirstChildOfEachName)
{
    GameObject& render = manager.CreateGameObject("Render");
    GameObject& dummy = manager.CreateGameObject("Dummy001", &render);
    GameObject& ball = manager.CreateGameObject("Ball_Point", &dummy);
    manager.CreateGameObject("Ball_Point", &dummy); // a second of the same name is never reached
    GameObject& show = manager.CreateGameObject("Show", &ball);

    // A path with the object expected when searching from render and when searching the whole
    // scene.
    struct Case
    {
        std::string path;
        GameObject* below;   // from render
        GameObject* inScene; // from the scene, "Render/" + path
    };
    // Each name in a path must match a direct child, so leaving out a level finds nothing.
    // Doubled, leading and trailing slashes find nothing either.
    const std::vector<Case> cases{
        {"Dummy001", &dummy, &dummy},         {"Dummy001/Ball_Point/Show", &show, &show},
        {"Dummy001/Show", nullptr, nullptr},  {"", nullptr, &render},
        {"Dummy001//Show", nullptr, nullptr}, {"Dummy001/", nullptr, nullptr},
        {"/Dummy001", nullptr, nullptr},      {"Nope/Show", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(render.Find(c.path), c.below) << c.path;
        // The scene search begins at the root objects, so the case's path gets the root's name in
        // front; a case without a path asks for the root itself.
        EXPECT_EQ(manager.Find(c.path.empty() ? "Render" : "Render/" + c.path), c.inScene) << c.path;
    }
    EXPECT_EQ(render.transform().Find("Dummy001/Ball_Point"), &ball.transform());
    EXPECT_EQ(manager.Find(""), nullptr);
    EXPECT_EQ(manager.Find("/Render"), nullptr);

    show.SetActive(false);
    // An inactive object is hidden from the scene search but still found by a path from its
    // ancestor.
    EXPECT_EQ(manager.Find("Render/Dummy001/Ball_Point/Show"), nullptr) << "the scene search skips it";
    EXPECT_EQ(render.Find("Dummy001/Ball_Point/Show"), &show);
}

TEST(SceneObjectsTiming, DestroyAfterSecondsGoesAtTheEndOfTheFrameThatReachesIt)
{
    testing_support::LogCapture logs;
    engine::SceneManager manager;
    manager.SetPlaying(true);
    GameObject& effect = manager.CreateGameObject("Effect");
    int destroyed = 0;
    effect.AddComponent<DestroyCount>(destroyed);
    // The reference turns false once the object is destroyed, which makes it usable as a test for
    // life where a raw pointer would dangle.
    const engine::ObjectRef<GameObject> ref(&effect);

    std::uint64_t frame = 0;
    std::vector<double> aliveAt;
    const auto step = [&]
    {
        ++frame;
        // Frame times at 60 per second in whole milliseconds, rounded down: 16, 33, 50 and so on.
        // Multiplying first keeps the rounding from adding up over the frames.
        const std::uint64_t ms = frame * 1000 / 60;
        manager.BeginFrame(ms);
        // Asked for after BeginFrame, so the delay counts from a frame whose time is already set.
        if (frame == 1)
        {
            manager.Destroy(&effect, 2.0F);
        }
        manager.RunFixedUpdate();
        manager.RunUpdate();
        manager.RunLateUpdate();
        manager.RunEndOfFrame();
        // Read after the end-of-frame phase, so a frame counts as alive only if the object
        // survived that phase too.
        if (ref)
        {
            aliveAt.push_back(static_cast<double>(ms) / 1000.0);
        }
    };
    for (int i = 0; i < 150; ++i)
    {
        step();
    }
    ASSERT_FALSE(aliveAt.empty());
    EXPECT_GE(aliveAt.back(), 1.9);
    // The last frame seen alive may lie less than one frame past the two seconds.
    EXPECT_LT(aliveAt.back(), 2.0 + 1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_LT(static_cast<double>(frame) / 60.0, 2.6);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(SceneObjectsTest, ABadDelayDestroysAtTheEndOfThisFrameWithAWarning)
{
    for (const float delay : {-1.0F, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        GameObject& object = manager.CreateGameObject("Doomed");
        const engine::ObjectRef<GameObject> ref(&object);
        // Clears the previous pass's warning, so the count below belongs to this delay alone.
        logs.Clear();
        bool aliveAtUpdate = false;
        // Set anew in each pass, because it refers to that pass's locals.
        loop.afterPhase = [&](const std::string& phase)
        {
            if (phase == "update")
            {
                aliveAtUpdate = static_cast<bool>(ref);
            }
        };
        manager.Destroy(&object, delay);
        loop.Step();
        // A negative, NaN or infinite delay counts as none, but the object still lives through the
        // update and goes when the frame ends.
        EXPECT_TRUE(aliveAtUpdate) << delay;
        EXPECT_FALSE(ref) << delay;
        EXPECT_EQ(logs.Texts(engine::LogLevel::Warning).size(), 1U) << delay;
    }
}

TEST_F(SceneObjectsTest, DestroyAfterSecondsRunsOnDestroyOnceEvenWhenAskedTwice)
{
    GameObject& object = manager.CreateGameObject("Twice");
    int destroyed = 0;
    object.AddComponent<DestroyCount>(destroyed);
    // On 125 ms frames the first delay is reached at 125 ms and the second at 250 ms. Four frames
    // pass both, and OnDestroy still runs once.
    manager.Destroy(&object, 0.1F);
    manager.Destroy(&object, 0.2F);
    loop.Steps(4);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneObjectsTest, SceneLoadedReportsOnceAfterTheBuilder)
{
    std::vector<std::string> calls;
    manager.RegisterSceneBuilder("Menu", [&](engine::Scene&) { calls.push_back("build"); });
    // The token is what removes this callback again.
    const auto token = manager.AddSceneLoaded(
        [&](engine::Scene& scene, engine::LoadSceneMode mode)
        {
            calls.push_back("loaded " + scene.name() + (mode == engine::LoadSceneMode::Single ? " Single" : " ?"));
            // The new scene is already the active one when the callback runs.
            EXPECT_EQ(&manager.GetActiveScene(), &scene);
        });
    manager.LoadSceneAsync("Menu");
    loop.Steps(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"build", "loaded Menu Single"}));

    EXPECT_TRUE(manager.RemoveSceneLoaded(token));
    manager.LoadSceneAsync("Menu");
    loop.Steps(3);
    // The second load runs the builder again, but the removed callback adds nothing after it.
    EXPECT_EQ(calls.back(), "build");
    // A token works once; removing it again returns false.
    EXPECT_FALSE(manager.RemoveSceneLoaded(token));
}

TEST_F(SceneObjectsTest, ScreenPointsMapThroughTheOrthographicCamera)
{
    engine::Screen::SetSize(1920, 1080);
    GameObject& holder = manager.CreateGameObject("Main Camera");
    auto* camera = holder.AddComponent<engine::Camera>();
    holder.transform().SetPosition({0, 0, -10});
    // Half the view's height in world units, so 1080 pixels cover 10 units, or 108 pixels a unit.
    camera->SetOrthographicSize(5);
    struct Case
    {
        Vector3 screen;
        Vector3 world;
    };
    // Screen y grows downwards, so y 0 is world +5. Half the width is 960 / 108 = 8.888889. The
    // screen z is the distance from the camera, so at z -10 a depth of 10 lands on 0.
    for (const Case& c : std::vector<Case>{
             {{960, 540, 10}, {0, 0, 0}}, {{1920, 0, 10}, {8.888889F, 5, 0}}, {{0, 1080, 0}, {-8.888889F, -5, -10}}})
    {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "to world");
        // Looser on the way back, because an error of 1e-5 units is about 1e-3 pixels.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "back", 1e-3);
    }
    holder.transform().SetPosition({3, 4, -10});
    // The centre of the screen maps to the camera's own x and y.
    ExpectNear(camera->ScreenToWorldPoint({960, 540, 10}), {3, 4, 0}, "follows its transform");
}

} // namespace
