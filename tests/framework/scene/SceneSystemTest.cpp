/*
 * Tests scene changes driven by one OnUpdate call per frame. A bundle change first updates its
 * loader to completion and then requests the engine's scene load, while a local change makes that
 * request right away; both then wait for the engine operation. In most tests a scripted operation
 * stands in for the engine, so progress and completion can be set between frames. Awaiting tasks,
 * callbacks and progress reports write to one event list tagged with the frame number, which fixes
 * their order. The final test runs the system against the real scene manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Task.hpp"
#include "framework/resources/SceneSystem.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/SyncContext.hpp"
#include "tests/framework/scene/FakeLoader.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using client::CustomAsyncOperation;
using client::SceneSystem;
using client::Task;
using scene_test::FakeLoader;
using scene_test::ScriptedOperation;

class SceneSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system.SetEngineLoader(
            [this](std::string_view name) -> std::shared_ptr<engine::AsyncOperation>
            {
                // Recording before the name check means that a refused scene still counts as
                // requested.
                requested.emplace_back(name);
                if (name == "Unknown")
                {
                    // A null operation is how the engine loader reports a scene it does not know;
                    // the system turns it into a failed change.
                    return nullptr;
                }
                // A new operation for each request, also kept in the fixture so a test can drive
                // the latest one.
                engineOp = std::make_shared<ScriptedOperation>();
                return engineOp;
            });
    }

    void Frame()
    {
        // The counter rises after the update, so events raised inside OnUpdate carry the number of
        // the frame being run, starting at 0.
        system.OnUpdate(0.125f);
        ++frame;
    }

    // A task that notes the frame in which the change's await resumed.
    Task<> AwaitChange(CustomAsyncOperation& op)
    {
        co_await op;
        events.push_back("await@" + std::to_string(frame));
    }

    testing_support::LogCapture logs;
    SceneSystem system;
    // Holds the most recent request; it stays null until a scene load is asked for.
    std::shared_ptr<ScriptedOperation> engineOp;
    std::vector<std::string> requested;
    std::vector<std::string> events;
    int frame = 0;
};

TEST_F(SceneSystemTest, BundleSceneStartsProgressesAndFinishesInSeparateFrames)
{
    FakeLoader loader;
    loader.completeAtUpdate = 2; // completes in frame 1
    CustomAsyncOperation& op = system.LoadBundleScene(
        "Arena", loader, [&] { events.push_back("done@" + std::to_string(frame)); },
        [&](float p) { events.push_back("progress@" + std::to_string(frame) + "=" + std::to_string(p)); });
    // The task runs to its await at once and must be kept in a variable, since destroying it would
    // drop the waiting frame.
    auto waiting = AwaitChange(op);

    Frame(); // frame 0: loader updates
    Frame(); // frame 1: loader completes
    // The loader completed in frame 1, but the scene request waits for the next update.
    EXPECT_TRUE(requested.empty());
    Frame(); // frame 2: the scene load starts
    ASSERT_EQ(requested, (std::vector<std::string>{"Arena"}));
    // The change exposes the engine operation once there is one, and it is the same object, not a
    // wrapper.
    EXPECT_EQ(op.AsyncOperation, engineOp);
    engineOp->Progress(0.5f);
    Frame(); // frame 3: progress
    Frame(); // frame 4: progress
    engineOp->Finish();
    // Completion of the engine operation is noticed by the next OnUpdate, not at the moment Finish
    // is called.
    EXPECT_FALSE(op.IsCompleted);
    Frame(); // frame 5: finishes
    // An extra frame shows that a finished change raises no further events.
    Frame();

    EXPECT_EQ(loader.updates, 2);
    // Frames 3 and 4 both report 0.5, so progress is reported each frame even when it has not
    // changed. The finishing frame 5 reports none, and the awaiter resumes before the completion
    // callback.
    EXPECT_EQ(events, (std::vector<std::string>{"progress@3=0.500000", "progress@4=0.500000", "await@5", "done@5"}));
    EXPECT_TRUE(op.IsCompleted);
    EXPECT_FALSE(op.Failed);
    EXPECT_FALSE(system.IsLoading());
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(SceneSystemTest, LocalSceneAwaitResumesInTheFinishingFrameBeforeTheCallback)
{
    CustomAsyncOperation& op =
        system.LoadLocalScene("Lobby", [&] { events.push_back("done@" + std::to_string(frame)); });
    // No frame has run yet: a local scene is requested inside the call itself.
    ASSERT_EQ(requested, (std::vector<std::string>{"Lobby"}));
    auto waiting = AwaitChange(op);
    // GetResult on a pending change throws rather than blocking, because the change can advance
    // only through later updates on this thread.
    EXPECT_THROW((void)op.GetAwaiter().GetResult(), mox::InvalidOperation) << "no spinning";
    Frame();
    Frame();
    engineOp->Finish();
    Frame(); // frame 2
    EXPECT_EQ(events, (std::vector<std::string>{"await@2", "done@2"}));
    EXPECT_TRUE(op.IsCompleted);

    // Three frames have run, so the counter is 3 and the immediate continuation is noted as
    // await@3.
    auto again = AwaitChange(op);
    EXPECT_TRUE(again.IsCompleted()) << "an await on a complete operation continues at once";
    EXPECT_EQ(events.back(), "await@3");
}

TEST_F(SceneSystemTest, ChangeWithoutCompletionCallbackStillEnds)
{
    CustomAsyncOperation& op = system.LoadLocalScene("Lobby");
    engineOp->Finish();
    Frame();
    EXPECT_TRUE(op.IsCompleted);
    EXPECT_FALSE(system.IsLoading());
}

TEST_F(SceneSystemTest, OneChangeAtATime)
{
    FakeLoader loader;
    system.LoadLocalScene("Lobby");
    // A second change of either kind is refused while the first is pending; the refusal leaves the
    // first intact, as it can still finish below.
    EXPECT_THROW(system.LoadLocalScene("Other"), mox::InvalidOperation);
    EXPECT_THROW(system.LoadBundleScene("Other", loader), mox::InvalidOperation);
    engineOp->Finish();
    Frame();
    EXPECT_NO_THROW(system.LoadLocalScene("Other"));
}

TEST_F(SceneSystemTest, CompletionCallbackMayStartTheNextChange)
{
    bool startedNext = false;
    system.LoadLocalScene("Lobby",
                          [&]
                          {
                              (void)system.LoadLocalScene("Arena");
                              startedNext = true;
                          });
    engineOp->Finish();
    Frame();
    EXPECT_TRUE(startedNext);
    // The system must have released the finished change before running its callback. Otherwise the
    // nested call would be refused, or clearing the state afterwards would wipe out the new
    // change.
    EXPECT_TRUE(system.IsLoading());
    EXPECT_EQ(requested, (std::vector<std::string>{"Lobby", "Arena"}));
}

TEST_F(SceneSystemTest, FrameDestroyedWhileAwaitingIsNeverResumed)
{
    CustomAsyncOperation& op = system.LoadLocalScene("Lobby");
    {
        // The block ends the task while the change is still pending, so the change has to forget
        // the waiter.
        auto waiting = AwaitChange(op);
    }
    engineOp->Finish();
    Frame(); // must not resume the destroyed frame (checked under ASan)
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneSystemTest, ChangesThatCannotFinishEndWithOneErrorLine)
{
    struct Case
    {
        const char* name;
        bool bundle;
        bool failLoader;
        bool failedBefore; // the loader has failed before the change starts
        const char* scene;
        const char* reason;
    };
    // The four cases cover both ways a loader can have failed and both paths on which the engine
    // refuses the scene. The last column is text the error line must contain: the loader's path or
    // the missing scene.
    for (const Case& c : {Case{"loader failing during the change", true, true, false, "Arena", "scenes/arena"},
                          Case{"loader failed before the change", true, true, true, "Arena", "scenes/arena"},
                          Case{"unknown bundle scene", true, false, false, "Unknown", "no scene"},
                          Case{"unknown local scene", false, false, false, "Unknown", "no scene"}})
    {
        SCOPED_TRACE(c.name);
        logs.Clear();
        events.clear();
        requested.clear();
        FakeLoader loader;
        loader.completeAtUpdate = 1;
        loader.fail = c.failLoader;
        // With fail set, Finished marks the loader completed and failed, so its error callback has
        // already fired before the system sees it.
        if (c.failedBefore)
        {
            loader.Finished();
        }
        auto onDone = [&] { events.push_back("done"); };
        CustomAsyncOperation& op =
            c.bundle ? system.LoadBundleScene(c.scene, loader, onDone) : system.LoadLocalScene(c.scene, onDone);
        auto waiting = AwaitChange(op);
        // Four frames leave room for the slowest case: a loader that completes in the first frame,
        // with its scene request refused in a later one.
        for (int i = 0; i < 4; ++i)
        {
            Frame();
        }
        EXPECT_FALSE(system.IsLoading());
        EXPECT_TRUE(op.IsCompleted);
        EXPECT_TRUE(op.Failed);
        EXPECT_TRUE(waiting.IsCompleted()) << "awaiters resume";
        // Awaiters add their own await entries to the list, so the test counts the done entries
        // instead of expecting an empty list.
        EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 0);
        if (c.failLoader)
        {
            EXPECT_TRUE(requested.empty()) << "no scene load for a failed bundle";
        }
        const auto errors = logs.Errors();
        // The system is reused across the cases, so a change that stayed pending would also make
        // the next case throw.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("Scene change to '") + c.scene + "' failed"), std::string::npos);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos);
    }
}

TEST_F(SceneSystemTest, TheResumptionIsPostedToTheContextOfTheAwait)
{
    engine::MainThreadQueue queue;
    // The context must be set before the await, since that is when it is captured.
    engine::SyncContext::SetCurrent(&queue);
    CustomAsyncOperation& op = system.LoadLocalScene("Lobby");
    auto waiting = AwaitChange(op);
    engineOp->Finish();
    Frame(); // completes under the same context: the resumption still goes through the queue
    EXPECT_TRUE(op.IsCompleted);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(waiting.IsCompleted());
    queue.Drain();
    // The resumption runs in Drain, after Frame has raised the counter, hence await@1 and not
    // await@0.
    EXPECT_EQ(events, std::vector<std::string>{"await@1"});
    // The queue is local to this test, so the current context must not keep pointing at it.
    engine::SyncContext::SetCurrent(nullptr);
}

TEST(SceneSystemEngineTest, RealSceneLoadReplacesTheSceneAndKeepsSurvivors)
{
    scene_test::FrameLoop loop;
    engine::GameObject& kept = loop.manager.CreateGameObject("Kept");
    loop.manager.DontDestroyOnLoad(&kept);
    // A weak reference, because the object is expected to be destroyed by the scene change.
    engine::ObjectRef<engine::GameObject> gone(&loop.manager.CreateGameObject("Gone"));
    loop.manager.RegisterSceneBuilder("Arena", [&](engine::Scene&) { loop.manager.CreateGameObject("Floor"); });

    SceneSystem system;
    FakeLoader loader;
    loader.completeAtUpdate = 1;
    int done = 0;
    system.LoadBundleScene("Arena", loader, [&] { ++done; });
    // Stops once the callback has run; the limit of six frames turns a change that never ends into
    // a failed check instead of an endless loop.
    for (int i = 0; i < 6 && done == 0; ++i)
    {
        system.OnUpdate(0.125f); // the world's update comes before the engine's scene work
        loop.Step();
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(loop.manager.Find("Kept"), &kept);
    EXPECT_NE(loop.manager.Find("Floor"), nullptr);
    EXPECT_EQ(loop.manager.GetActiveScene().name(), "Arena");
}

} // namespace
