/*
 * Exercises the sample components and the animation samples through what can be observed from
 * outside: log lines, camera size and recorded graph steps. Component tests add an object to a
 * scene and drive it frame by frame, since the start and update logic runs only as frames advance.
 * Animation tests read a static list of graphs, which their fixture empties before and after each
 * test.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/Errors.hpp"
#include "framework/ui/AnimationController.hpp"
#include "framework/ui/AnimationPlayable.hpp"
#include "framework/ui/CameraController.hpp"
#include "framework/ui/CreateByCode.hpp"
#include "framework/ui/Debugger.hpp"
#include "framework/ui/VisualPlayer.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Screen.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using testing::ElementsAre;

// The scene must be set to playing before frames are run. The screen size is static, so it is put
// back after each test for the sake of those that follow.
class SampleComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override { scenes.SetPlaying(true); }
    void TearDown() override { uikit::Screen::SetSize(1920, 1080); }

    // One frame in fixed order: begin, fixed update, update. The first frame runs at time 0 and
    // each later one 16 ms on.
    void Frame()
    {
        scenes.BeginFrame(frameMs);
        scenes.RunFixedUpdate();
        scenes.RunUpdate();
        frameMs += 16;
    }

    std::uint64_t frameMs = 0;
    engine::SceneManager scenes;
    testing_support::LogCapture log;
};

TEST_F(SampleComponentsTest, CreateByCodeSaysOnceAtStartThatCodeAddedIt)
{
    scenes.CreateGameObject("Sample").AddComponent<client::CreateByCode>();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty()) << "nothing before its start";
    Frame();
    // The second frame shows that the message belongs to the start and is not repeated by updates.
    Frame();
    EXPECT_THAT(log.Texts(engine::LogLevel::Info), ElementsAre("此组件是直接通过代码添加的"));
}

TEST_F(SampleComponentsTest, CameraControllerFitsTheMainCameraToTheScreen)
{
    uikit::Screen::SetSize(2400, 1080);
    auto* camera = scenes.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    scenes.CreateGameObject("Rig").AddComponent<client::CameraController>();
    Frame();
    // The size keeps the visible width constant: 5.4 * 1920 / 1080 and 4.32 * 2400 / 1080 both
    // give a half width of 9.6. A wider screen therefore gets a smaller size.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.32F);
    EXPECT_FLOAT_EQ(client::CameraController::OrthographicSizeFor(1920, 1080), 5.4F);
}

TEST_F(SampleComponentsTest, CameraControllerWithoutAMainCameraWarnsAndChangesNothing)
{
    // A precondition: the main camera is looked up statically, so one left over from elsewhere
    // would make the warning check meaningless.
    ASSERT_EQ(engine::Camera::main(), nullptr);
    scenes.CreateGameObject("Rig").AddComponent<client::CameraController>();
    Frame();
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), ElementsAre("CameraController--no main camera"));
    EXPECT_TRUE(log.Errors().empty());
}

class AnimationSampleTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::AnimationGraph::DestroyAll(); }
    void TearDown() override { engine::AnimationGraph::DestroyAll(); }
};

TEST_F(AnimationSampleTest, InitBuildsAndPlaysTheTwoLayerGraphInOrder)
{
    client::VisualPlayer player;
    player.Init();
    // Asserted first because the following lines dereference the controller. Init builds the graph
    // without filling in the Animator or the clip list.
    ASSERT_NE(player.AnimationController, nullptr);
    EXPECT_EQ(player.AnimationController->Animator, nullptr);
    EXPECT_TRUE(player.AnimationController->AnimationClips.empty());

    EXPECT_THAT(engine::AnimationGraph::LoadedClips(), ElementsAre("f/base/f_move_dash", "f/base/f_askball"));
    ASSERT_EQ(engine::AnimationGraph::Graphs().size(), 1U);
    const engine::AnimationGraph& graph = *engine::AnimationGraph::Graphs()[0];
    EXPECT_EQ(graph.name(), "示例图");
    // Nodes are numbered in order of creation: the mixer is 0 and the clips are 1 and 2. "connect
    // 2 -> 0:1" thus feeds the second clip into input 1 of the mixer.
    EXPECT_THAT(graph.steps(), ElementsAre("mixer 2", "output 0 <- 0", "clip f/base/f_move_dash", "connect 1 -> 0:0",
                                           "clip f/base/f_askball", "connect 2 -> 0:1", "weight 0:0 = 1",
                                           "weight 0:1 = 1", "additive 0:1 = true", "play"));
    const auto& mixer = graph.nodes()[0];
    EXPECT_THAT(mixer.inputs, ElementsAre(1, 2));
    EXPECT_THAT(mixer.weights, ElementsAre(1.0F, 1.0F));
    // Both inputs have full weight, but only the second is additive, so it is layered on top of
    // the first instead of being blended with it.
    EXPECT_THAT(mixer.additive, ElementsAre(false, true));
    EXPECT_TRUE(graph.playing());
}

TEST_F(AnimationSampleTest, PlayAnimationFailsWithTheMissingKeyError)
{
    client::AnimationController controller;
    controller.Init();
    // The first name is a clip that Init does load, yet playing it fails too: loading a clip into
    // the graph does not register it under its name.
    for (const std::string name : {"f/base/f_move_dash", "", "示例图"})
    {
        try
        {
            controller.PlayAnimation(name);
            // Records the failure without leaving the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << "played " << name;
        }
        catch (const mox::KeyNotFound& error)
        {
            EXPECT_STREQ(error.what(), "The given key was not present in the dictionary.");
        }
    }
}

TEST_F(AnimationSampleTest, TheStubsLogMakeAndChangeNothing)
{
    engine::SceneManager scenes;
    scenes.SetPlaying(true);
    testing_support::LogCapture log;
    auto* debugger = scenes.CreateGameObject("Debug").AddComponent<client::Debugger>();
    client::AnimationPlayable playable;
    // Counted after the debug object is added, so only objects made by the calls below would
    // change it.
    const std::size_t objects = scenes.ObjectCount();
    struct Case
    {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Debugger start and update",
         [&]
         {
             for (const std::uint64_t ms : {std::uint64_t{0}, std::uint64_t{16}})
             {
                 scenes.BeginFrame(ms);
                 scenes.RunFixedUpdate();
                 scenes.RunUpdate();
             }
         }},
        {"Debugger gizmos", [&] { debugger->OnDrawGizmos(); }},
        {"AnimationPlayable creation", [&] { playable.OnPlayableCreate(); }},
    };
    // The log is not cleared between cases, so an entry from one case also fails those after it;
    // the first trace to appear names the culprit. Adding the Debugger above must be silent as
    // well, since the capture was already running.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(scenes.ObjectCount(), objects);
        EXPECT_TRUE(engine::AnimationGraph::Graphs().empty());
        EXPECT_EQ(playable.Graph, nullptr);
        EXPECT_FALSE(playable.mixer.IsValid());
    }
}

} // namespace
