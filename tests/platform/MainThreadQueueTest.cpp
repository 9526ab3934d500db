/*
 * Exercises the queue that carries work to the thread that drives frames. Callbacks go in through
 * Post and run when FrameDriver::Step or a direct Drain takes them out. The tests pin the order of
 * posts from one thread, the frame in which nested posts run, what a throwing callback does to
 * those behind it, and that a warmed-up drain does not allocate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "tests/platform/AllocationCounter.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using testing::ElementsAre;

TEST(MainThreadQueue, PostsFromFourThreadsRunOnTheMainThreadInEachThreadsOrder)
{
    constexpr int Threads = 4;
    constexpr int PostsPerThread = 1000;
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    driver.Start();
    engine::SyncContext* main = engine::SyncContext::Current();
    // Start makes the driver's queue the current context of this thread. The context belongs to
    // the thread, so the workers below must see null.
    ASSERT_EQ(main, &driver.GetMainQueue());
    const std::thread::id mainId = std::this_thread::get_id();

    std::vector<std::vector<int>> seen(Threads); // touched on the main thread only
    int offMainThread = 0;
    std::atomic<int> finished{0};
    std::atomic<int> workersWithAContext{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                if (engine::SyncContext::Current() != nullptr)
                {
                    ++workersWithAContext;
                }
                for (int i = 0; i < PostsPerThread; ++i)
                {
                    main->Post(
                        [&, t, i]
                        {
                            // A plain int is enough here, because the callbacks are expected to
                            // run on one thread; a count above zero shows that one did not.
                            offMainThread += std::this_thread::get_id() == mainId ? 0 : 1;
                            seen[static_cast<std::size_t>(t)].push_back(i);
                        });
                }
                ++finished;
            });
    }
    // Stepping while the workers still post makes draining and posting overlap, which is the case
    // under test.
    while (finished.load() < Threads)
    {
        driver.Step(16);
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    // A worker may queue its last posts after the loop's final drain, so one more step is needed
    // before the results are complete.
    driver.Step(16);

    std::vector<int> expected(PostsPerThread);
    for (int i = 0; i < PostsPerThread; ++i)
    {
        expected[static_cast<std::size_t>(i)] = i;
    }
    for (int t = 0; t < Threads; ++t)
    {
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], expected) << "thread " << t;
    }
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(workersWithAContext.load(), 0);
    EXPECT_EQ(driver.GetMainQueue().Pending(), 0U);
}

TEST(MainThreadQueue, PostMadeDuringTheDrainRunsNextFrame)
{
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    std::vector<std::uint64_t> ranInFrame;
    driver.GetMainQueue().Post(
        [&]
        {
            ranInFrame.push_back(driver.FrameCount());
            // The inner post lands in the queue while it is being drained. It must see frame 2,
            // not frame 1, so a callback that reposts itself cannot keep one frame running
            // forever.
            engine::SyncContext::Current()->Post([&] { ranInFrame.push_back(driver.FrameCount()); });
        });

    driver.Step(16);
    EXPECT_THAT(ranInFrame, ElementsAre(1U));
    driver.Step(16);
    EXPECT_THAT(ranInFrame, ElementsAre(1U, 2U));
}

TEST(MainThreadQueue, ThrowingCallbackLogsOneLineAndTheRestRun)
{
    testing_support::LogCapture log;
    engine::MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("posted work failed"); });
    queue.Post([&] { ran.push_back(3); });
    queue.Post({});

    // The throwing callback counts as run and the empty function does not: four posts give 3.
    EXPECT_EQ(queue.Drain(), 3U);
    EXPECT_THAT(ran, ElementsAre(1, 3));
    EXPECT_THAT(log.Errors(), ElementsAre("std::exception: posted work failed"));
}

TEST(MainThreadQueue, NestedDrainDoesNothing)
{
    engine::MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post(
        [&]
        {
            queue.Post([&] { ran.push_back(2); });
            // A drain called from inside a callback returns 0 and leaves the new post queued, so 1
            // is recorded before 2 and the second outer drain runs the rest.
            EXPECT_EQ(queue.Drain(), 0U);
            ran.push_back(1);
        });
    queue.Drain();
    queue.Drain();
    EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST(MainThreadQueue, DrainingAllocatesNothingOnceItsBuffersHaveGrown)
{
    engine::MainThreadQueue queue;
    int counter = 0;
    const auto fill = [&]
    {
        for (int i = 0; i < 64; ++i)
        {
            queue.Post([&counter] { ++counter; }); // small enough to live inside the function object
        }
    };
    // Two rounds run before counting starts, so that the growth of the queue's buffers is not
    // charged to the measured part.
    fill();
    queue.Drain();
    fill();
    queue.Drain();

    platform_tests::AllocationScope allocations;
    for (int i = 0; i < 100; ++i)
    {
        queue.Drain(); // empty
    }
    fill();
    queue.Drain();
    EXPECT_EQ(allocations.Count(), 0U);
    // Two warm-up rounds and one measured round of 64 posts make 192 calls.
    EXPECT_EQ(counter, 3 * 64);
}

} // namespace
