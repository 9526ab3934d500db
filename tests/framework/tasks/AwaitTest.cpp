/*
 * Tests awaiting engine instructions, routines and operations from coroutine tasks. Each such
 * await is carried by a routine on the shared coroutine host, which completes an awaiter that then
 * resumes the task. Notes record the frame, the phase and whether the code ran off the main
 * thread, so a resumption at the wrong point of a frame shows up. The later tests cover what
 * happens to suspended frames when the host is stopped or absent, using destructors that count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/FireAndForget.hpp"
#include "framework/core/IEnumeratorAwaitExtensions.hpp"
#include "framework/core/Task.hpp"
#include "platform/engine/MainThread.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using client::FireAndForget;
using client::IEnumeratorAwaitExtensions;
using client::Task;
using Awaiter = IEnumeratorAwaitExtensions::CoroutineAwaiter;

// Gives tests access to the completion call of the base operation.
class ScriptedOperation : public engine::AsyncOperation
{
public:
    void Finish() { SetDone(); }
};

// Counts its destructions, to see a frame's locals go exactly once.
struct Local
{
    int* destroyed;
    ~Local() { ++*destroyed; }
};

class AwaitTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        kest::CoroutineManager::ClearDestroy();
        // The loop reports the phase that has just ended, so the handler stores the one that
        // follows: update, late, end, then update of the next frame.
        loop.afterPhase = [this](const std::string& done)
        { phase = done == "update" ? "late" : (done == "late" ? "end" : "update"); };
    }
    // Stops routines still running before the fixture's members, which their tasks refer to, are
    // destroyed.
    void TearDown() override { kest::CoroutineManager::ClearDestroy(); }

    void Note(const std::string& text)
    {
        // The off-main suffix appears only on a wrong thread, so the exact event comparisons also
        // check the thread.
        events.push_back(std::to_string(loop.frame) + ":" + phase + ":" + text +
                         (engine::MainThread::IsCurrent() ? "" : ":off-main"));
    }

    std::string phase = "update";
    testing_support::LogCapture logs;
    std::vector<std::string> events;
    scene_test::FrameLoop loop; // after what its objects write to
};

TEST_F(AwaitTest, WaitForSecondsResumesInTheFirstFrameAfterTheWaitOnTheMainThread)
{
    // The fixture is passed as a parameter because the lambda object is a temporary that dies
    // after this statement. Parameters live in the coroutine frame, whereas a captured this would
    // dangle at the first resumption.
    auto task = [](AwaitTest& t) -> Task<>
    {
        t.Note("begin");
        co_await engine::WaitForSeconds{0.5f};
        t.Note("resumed");
    }(*this);
    loop.Steps(6);
    EXPECT_TRUE(task.IsCompleted());
    // The 0.5 second wait starts before frame 0 is stepped and resumes in the update phase of
    // frame 4; the remaining steps show that it happens once.
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:begin", "4:update:resumed"}));
}

TEST_F(AwaitTest, WaitForEndOfFrameResumesAfterTheLatePhaseOfTheSameFrame)
{
    Task<> task;
    // Replaces the handler from SetUp, so it has to keep the phase up to date itself.
    loop.afterPhase = [&](const std::string& done)
    {
        phase = done == "update" ? "late" : (done == "late" ? "end" : "update");
        // Starts the await between the update and late phases of frame 1, so the end of that same
        // frame is still ahead.
        if (done == "update" && loop.frame == 1)
        {
            task = [](AwaitTest& t) -> Task<>
            {
                co_await engine::WaitForEndOfFrame{};
                t.Note("resumed");
            }(*this);
        }
    };
    loop.Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"1:end:resumed"}));
}

TEST_F(AwaitTest, NestedRoutineRunsToItsEndFirst)
{
    auto task = [](AwaitTest& t) -> Task<>
    {
        // The routine starts inside the await, which is why step0 is noted before the first loop
        // step.
        co_await [](AwaitTest& inner) -> engine::Routine
        {
            for (int i = 0; i < 3; ++i)
            {
                inner.Note("step" + std::to_string(i));
                co_yield nullptr;
            }
        }(t);
        t.Note("after");
    }(*this);
    loop.Steps(5); // started before frame 0, so frame 0 is already its next frame
    // The third yield is passed in frame 2, where the routine ends and the task goes on in the
    // same phase.
    EXPECT_EQ(events,
              (std::vector<std::string>{"0:update:step0", "0:update:step1", "1:update:step2", "2:update:after"}));
}

TEST_F(AwaitTest, OperationDoneInFrameFiveResumesInFrameFivesRoutinePhase)
{
    auto operation = std::make_shared<ScriptedOperation>();
    loop.afterPhase = [&](const std::string& done)
    {
        phase = done == "update" ? "late" : (done == "late" ? "end" : "update");
        // The operation finishes after frame 4 has run its routines, so frame 5 is the first that
        // can notice it.
        if (done == "end" && loop.frame == 4)
        {
            operation->Finish();
        }
    };
    // The operation is taken by value so the suspended frame shares its ownership.
    auto task = [](AwaitTest& t, std::shared_ptr<ScriptedOperation> op) -> Task<>
    {
        co_await op;
        t.Note(op->isDone() ? "done" : "not-done");
    }(*this, operation);
    loop.Steps(7);
    EXPECT_EQ(events, (std::vector<std::string>{"5:update:done"}));
}

TEST_F(AwaitTest, AwaiterProtocolBreachesRaiseAssertionFailed)
{
    struct Case
    {
        const char* name;
        std::function<void(Awaiter&)> breach;
    };
    // Each entry breaks one rule of the awaiter: complete once, register at most one continuation,
    // register before completion, and read the result after it. The comma operator makes both
    // calls in one expression.
    const std::vector<Case> cases = {
        {"complete twice", [](Awaiter& a) { a.Complete(), a.Complete(); }},
        {"second continuation", [](Awaiter& a) { a.OnCompleted([] {}), a.OnCompleted([] {}); }},
        {"register after completion", [](Awaiter& a) { a.Complete(), a.OnCompleted([] {}); }},
        {"result before completion", [](Awaiter& a) { a.GetResult(); }},
    };
    for (const auto& c : cases)
    {
        // A fresh awaiter for each case, since a breach leaves the old one already used.
        Awaiter awaiter;
        try
        {
            c.breach(awaiter);
            ADD_FAILURE() << c.name << ": no error";
        }
        catch (const mox::AssertionFailed& error)
        {
            EXPECT_STREQ(error.what(), "Assertion failed.") << c.name;
        }
    }
}

TEST_F(AwaitTest, CompleteResumesTheContinuationOnceAndWrapperRefusesReset)
{
    Awaiter awaiter;
    int resumed = 0;
    awaiter.OnCompleted([&] { ++resumed; });
    IEnumeratorAwaitExtensions::InstructionWrappers::ReturnVoid wrapper(awaiter, engine::WaitForSeconds{1.0f});
    // The first MoveNext hands out the instruction to wait for; the second, made after the wait,
    // completes the awaiter and runs its continuation.
    EXPECT_TRUE(wrapper.MoveNext());
    EXPECT_EQ(wrapper.Current().kind(), engine::Yield::Kind::Seconds);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(wrapper.MoveNext());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(awaiter.IsCompleted());
    EXPECT_NO_THROW(awaiter.GetResult());
    // A further MoveNext must not complete the awaiter again, as that would raise an assertion.
    EXPECT_FALSE(wrapper.MoveNext());
    EXPECT_THROW(wrapper.Reset(), mox::NotSupported);
}

TEST_F(AwaitTest, AwaitingAfterCompletionGoesOnWithoutSuspending)
{
    auto task = []() -> Task<int>
    {
        Awaiter done;
        done.Complete();
        // The awaiter is already complete, so the task reaches its end during the call and no loop
        // step is needed.
        co_await done;
        co_return 7;
    }();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 7);
}

FireAndForget WaitThenNote(AwaitTest& t, int& destroyed)
{
    Local local{&destroyed};
    auto level2 = [](AwaitTest& t2, int& gone) -> Task<int>
    {
        Local inner{&gone};
        co_await engine::WaitForSeconds{0.5f};
        t2.Note("level2");
        co_return 1;
    };
    auto level1 = [&level2](AwaitTest& t1, int& gone) -> Task<int>
    {
        Local inner{&gone};
        int value = co_await level2(t1, gone);
        t1.Note("level1");
        co_return value + 1;
    };
    co_await level1(t, destroyed);
    t.Note("top");
}

TEST_F(AwaitTest, StoppingTheRoutineHostDestroysSuspendedChainsOnceAndRunsNoContinuation)
{
    int destroyed = 0;
    WaitThenNote(*this, destroyed);
    // A task held by this test, suspended on the same kind of wait.
    int heldDestroyed = 0;
    auto held = [](AwaitTest& t, int& gone) -> Task<>
    {
        Local local{&gone};
        co_await engine::WaitForSeconds{0.25f};
        t.Note("held");
    }(*this, heldDestroyed);
    // One step is shorter than either wait, so all frames are still suspended when the host goes.
    loop.Step();
    EXPECT_EQ(destroyed, 0);

    kest::CoroutineManager::ClearDestroy();
    // Runs well past both waits to show that nothing resumes later.
    loop.Steps(6);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(destroyed, 3) << "the fire-and-forget frame and both task frames, once each";
    EXPECT_EQ(heldDestroyed, 0) << "a task's owner frees it";
    EXPECT_FALSE(held.IsCompleted());
    // Assigning an empty task releases the held frame, which runs its local's destructor.
    held = Task<>();
    EXPECT_EQ(heldDestroyed, 1);
}

TEST_F(AwaitTest, AwaitWithoutRoutineHostNeverResumesAndFreesItself)
{
    kest::CoroutineManager::DestroyInstance(); // Instance is none from now on
    int destroyed = 0;
    WaitThenNote(*this, destroyed);
    // All three frames are gone when the call returns: with no host to carry the wait, the
    // self-owned top frame is freed at once.
    EXPECT_EQ(destroyed, 3);
    loop.Steps(6);
    EXPECT_TRUE(events.empty());
}

TEST_F(AwaitTest, FireAndForgetLogsAnEscapingException)
{
    []() -> FireAndForget
    {
        // Suspends first, so the exception escapes during a later resumption, when no caller is
        // left to catch it.
        co_await engine::WaitForEndOfFrame{};
        throw std::runtime_error("escaped");
    }();
    loop.Step();
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("escaped"), std::string::npos);
}

} // namespace
