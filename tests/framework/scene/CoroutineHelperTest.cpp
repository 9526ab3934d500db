/*
 * Tests that a routine yielding a resource loader stays suspended until the loader reports
 * completion. The WaitFor routine records the frame before and after its yield, and FakeLoader
 * counts the completion queries, so the tests can tell both when the routine resumed and how often
 * it polled. The fixture resets the coroutine host around each test, because routines run on a
 * shared singleton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CoroutineManager.hpp"
#include "framework/resources/CoroutineHelper.hpp"
#include "platform/engine/Routine.hpp"
#include "tests/framework/scene/FakeLoader.hpp"
#include "tests/platform/scene/FrameLoop.hpp"

namespace
{

using client::CoroutineHelper;
using scene_test::FakeLoader;

class CoroutineHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { kest::CoroutineManager::ClearDestroy(); }
    void TearDown() override { kest::CoroutineManager::ClearDestroy(); }

    engine::Routine WaitFor(FakeLoader& loader)
    {
        events.push_back("before@" + std::to_string(loop.frame));
        co_yield CoroutineHelper::Coroutine<int>(loader);
        events.push_back("after@" + std::to_string(loop.frame));
    }

    std::vector<std::string> events;
    scene_test::FrameLoop loop; // after what its objects write to
};

TEST_F(CoroutineHelperTest, CompleteLoaderContinuesAtTheNextStep)
{
    FakeLoader loader;
    loader.Finished();
    kest::CoroutineManager::StartCoroutineEx(WaitFor(loader));
    // StartCoroutineEx runs the routine up to its yield and finds the loader complete, so both
    // notes are made before any Step.
    EXPECT_EQ(events, (std::vector<std::string>{"before@0", "after@0"}));
}

TEST_F(CoroutineHelperTest, PendingLoaderIsCheckedOncePerFrameUntilItCompletes)
{
    FakeLoader loader;
    loop.Step(); // frame 0: nothing running yet
    kest::CoroutineManager::StartCoroutineEx(WaitFor(loader));
    // The first check happens inside StartCoroutineEx, not in the next frame.
    EXPECT_EQ(loader.completedChecks, 1);
    loop.Step(); // frame 1
    loop.Step(); // frame 2
    EXPECT_EQ(loader.completedChecks, 3);
    loader.Finished();
    loop.Step(); // frame 3
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"before@1", "after@3"}));
    // One check at the start plus one in each of frames 1, 2 and 3; the step after completion adds
    // none.
    EXPECT_EQ(loader.completedChecks, 4);
}

TEST(CoroutineHelperRpcTest, RpcCoroutineEndsAtOnce)
{
    CoroutineHelper::RpcCoroutine rpc;
    EXPECT_FALSE(rpc.MoveNext());
    EXPECT_EQ(rpc.Current().kind(), engine::Yield::Kind::NextFrame);
}

} // namespace
