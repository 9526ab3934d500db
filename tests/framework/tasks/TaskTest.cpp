/*
 * Tests tasks, their completion sources and the owners of suspended coroutine frames. A source
 * completes its tasks with a value or an exception; waiters then resume directly, or through the
 * synchronization context that was current when they awaited. Ownership decides who frees a frame
 * that never resumes: a Task belongs to its holder, a fire-and-forget coroutine to itself, and a
 * spawned task to its scope. Counting destructors check that each frame is freed exactly once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/FireAndForget.hpp"
#include "framework/core/Task.hpp"
#include "framework/core/TaskCompletionSource.hpp"
#include "framework/core/TaskScope.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/SyncContext.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using client::FireAndForget;
using client::Task;
using client::TaskCompletionSource;
using client::TaskScope;

// Placed in a coroutine frame, it shows when that frame is destroyed, whether it finished or was
// dropped while suspended.
struct Local
{
    int* destroyed;
    ~Local() { ++*destroyed; }
};

// Takes the task by value so that the frame owns what it awaits.
Task<int> AddOne(Task<int> inner)
{
    // co_await binds tighter than +, so 1 is added to the result, not to the task.
    co_return co_await inner + 1;
}

Task<std::string> AddOneChar(Task<std::string> inner)
{
    co_return co_await inner + "c";
}

TEST(TaskTest, EagerTaskRunsAtCreationAndChainsResults)
{
    int ran = 0;
    auto task = [](int& n) -> Task<int>
    {
        ++n;
        co_return 41;
    }(ran);
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(task.IsCompleted());
    // The inner task is already complete, so AddOne finishes during the call and its result can be
    // read at once.
    EXPECT_EQ(AddOne(std::move(task)).GetResult(), 42);
}

TEST(TaskTest, ContinuationAndResultOfASuspendedTask)
{
    TaskCompletionSource<std::string> source;
    auto task = AddOneChar(source.Task());
    int continued = 0;
    task.ContinueWith([&] { ++continued; });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW(task.GetResult(), mox::InvalidOperation);
    source.SetResult("ab");
    // No context is set in this test, so the whole chain, including the continuation, runs inside
    // SetResult.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(task.GetResult(), "abc");
    // A source can be completed once; a second result is refused and the first one stays.
    EXPECT_THROW(source.SetResult("x"), mox::InvalidOperation);
}

TEST(TaskTest, StoredExceptionIsRethrownAtAwaitAndGetResult)
{
    TaskCompletionSource<int> source;
    auto outer = AddOne(source.Task());
    source.SetException(std::make_exception_ptr(std::runtime_error("bad input")));
    // The exception passes through the await in AddOne and is stored in the outer task, instead of
    // being thrown out of SetException.
    ASSERT_TRUE(outer.IsFaulted());
    try
    {
        outer.GetResult();
        ADD_FAILURE();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "bad input");
    }
}

TEST(TaskTest, DroppedSourceFreesASelfOwnedWaiterAndLeavesOwnedTasksToTheirOwner)
{
    int destroyed = 0;
    Task<int> held;
    {
        TaskCompletionSource<int> source;
        // Nobody holds this coroutine, so the end of its source is the last chance to free it.
        [](Task<int> t, int& gone) -> FireAndForget
        {
            Local local{&gone};
            (void)co_await t;
            ADD_FAILURE() << "resumed";
        }(source.Task(), destroyed);
        // A second task from the same source, held outside the block so that it outlives the
        // source.
        held = source.Task();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    // Losing its source neither completes nor faults a held task; it just stays pending.
    EXPECT_FALSE(held.IsCompleted());
}

TEST(TaskTest, CompletionOnAnotherThreadResumesThroughTheCapturedContext)
{
    engine::MainThreadQueue queue;
    // Must come before the coroutine starts, since the await captures the current context.
    engine::SyncContext::SetCurrent(&queue);
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    auto task = [](Task<int> t, std::thread::id& where) -> Task<int>
    {
        int value = co_await t;
        where = std::this_thread::get_id();
        co_return value;
    }(source.Task(), resumedOn);

    std::thread worker([&] { source.SetResult(5); });
    // After the join SetResult has returned, so the posted resumption is in the queue and the
    // checks below cannot race with the worker.
    worker.join();
    EXPECT_FALSE(task.IsCompleted()) << "posted, not run on the worker";
    // Drain returns how many posted items it ran: here the single resumption.
    EXPECT_EQ(queue.Drain(), 1u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 5);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    // Cleared before the local queue is destroyed.
    engine::SyncContext::SetCurrent(nullptr);
}

TEST(TaskTest, PostedResumptionOfADestroyedFrameIsDropped)
{
    engine::MainThreadQueue queue;
    engine::SyncContext::SetCurrent(&queue);
    TaskCompletionSource<int> source;
    int destroyed = 0;
    {
        auto task = [](Task<int> t, int& gone) -> Task<int>
        {
            Local local{&gone};
            co_return co_await t;
        }(source.Task(), destroyed);
        std::thread worker([&] { source.SetResult(1); });
        // Joined inside the block, so the resumption is already queued when the task and its frame
        // are destroyed.
        worker.join();
    }
    // The frame goes with its task; the entry left in the queue does not keep it alive.
    EXPECT_EQ(destroyed, 1);
    queue.Drain(); // must not touch the destroyed frame (checked under ASan)
    engine::SyncContext::SetCurrent(nullptr);
}

TEST(TaskTest, ScopeDestroysSuspendedFramesAndLogsFailures)
{
    testing_support::LogCapture logs;
    TaskCompletionSource<> gate;
    int destroyed = 0;
    {
        TaskScope scope;
        scope.Spawn(
            [](Task<> t, int& gone) -> Task<>
            {
                Local local{&gone};
                co_await t;
                throw std::runtime_error("spawned failed");
            }(gate.Task(), destroyed));
        scope.Spawn(
            [](Task<> t, int& gone) -> Task<>
            {
                Local local{&gone};
                co_await t;
                // The second await on the same finished task must continue without suspending,
                // otherwise this frame would still be pending after the gate opens.
                co_await t; // completed: goes on
            }(gate.Task(), destroyed));
        // Spawn starts the tasks, and both are now suspended on the gate.
        EXPECT_EQ(scope.Pending(), 2u);
        TaskCompletionSource<> never;
        scope.Spawn(
            [](Task<> t, int& gone) -> Task<>
            {
                Local local{&gone};
                co_await t;
            }(never.Task(), destroyed));
        gate.SetResult();
        // Opening the gate ends both waiting tasks, one by exception and one normally, and the
        // scope frees both frames.
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(scope.Pending(), 1u);
        // The scope logs the failure itself; the exception does not reach the SetResult call
        // above.
        ASSERT_EQ(logs.Errors().size(), 1u);
        EXPECT_NE(logs.Errors()[0].find("spawned failed"), std::string::npos);
        scope.Cancel();
        // Cancel destroys the frame still waiting on the third source without resuming it, raising
        // the count from 2 to 3.
        EXPECT_EQ(destroyed, 3);
    }
}

} // namespace
