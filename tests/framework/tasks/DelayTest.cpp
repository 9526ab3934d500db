/*
 * Tests timer-based delays, racing two tasks, and reading typed view parameters. The delay tests
 * move a fake clock and tick the timer queue by hand, so completion depends on exact milliseconds
 * rather than real time. The parameter test is independent of the clock and checks which std::any
 * contents are accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Delay.hpp"
#include "framework/core/TaskCompletionSource.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/ui/ViewParam.hpp"
#include "tests/framework/core/WorldFixture.hpp"

namespace
{
using client::Task;

class DelayTest : public core_tests::WorldFixture
{
protected:
    // Takes milliseconds since the fixture was built. The clock must be set before the tick,
    // because the tick compares the timers with it.
    void At(std::uint64_t ms)
    {
        clock.Set(start + ms);
        kest::TimerUtil::Tick();
    }
    std::uint64_t start = clock.NowMs();
};

TEST_F(DelayTest, CompletesAtTheFirstTickPastItsMilliseconds)
{
    Task<> delay = client::Delay(15000);
    At(14999);
    EXPECT_FALSE(delay.IsCompleted());
    At(15000);
    // A timer fires strictly after its due time, so 15000 is still too early and 15001 is the
    // first hit.
    EXPECT_FALSE(delay.IsCompleted());
    At(15001);
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(kest::TimerUtil::MQueue().Count() == 0) << "a one-shot timer";
}

TEST_F(DelayTest, WhenAnyNamesTheFirstAndLeavesTheOtherAlone)
{
    client::TaskCompletionSource<std::string> reply;
    Task<std::string> answer = reply.Task();
    Task<> timeout = client::Delay(100);
    Task<int> race = client::WhenAny(answer, timeout);
    At(50);
    EXPECT_FALSE(race.IsCompleted());
    reply.SetResult("ack");
    ASSERT_TRUE(race.IsCompleted());
    // The result is the position of the winner in the argument list, not its value.
    EXPECT_EQ(race.GetResult(), 0);
    EXPECT_EQ(answer.GetResult(), "ack");
    At(101);
    EXPECT_TRUE(timeout.IsCompleted()) << "the loser still completes, unawaited";

    client::TaskCompletionSource<std::string> late;
    Task<std::string> lateAnswer = late.Task();
    Task<> lateTimeout = client::Delay(100);
    Task<int> lost = client::WhenAny(lateAnswer, lateTimeout);
    // The second delay starts at 101, so it is due at 201 and fires at 202.
    At(202);
    ASSERT_TRUE(lost.IsCompleted());
    EXPECT_EQ(lost.GetResult(), 1);
    late.SetResult("too late");
    // A late answer does not change a race that is already decided.
    EXPECT_EQ(lost.GetResult(), 1);

    Task<> done = client::Delay(-1);
    At(203);
    // The source is a temporary that dies in this statement, so its task stays pending for good.
    Task<> never = client::TaskCompletionSource<>().Task();
    Task<int> already = client::WhenAny(never, done);
    EXPECT_EQ(already.GetResult(), 1);
}

struct Base : mox::ui::ViewParam
{
    int value = 1;
};
struct Derived : Base
{
};
struct Other : mox::ui::ViewParam
{
};

TEST(ViewParamTest, FoundByClassOrBaseOnlyInItsOwnHolder)
{
    const std::any derived = mox::ui::MakeParam<Derived>();
    ASSERT_NE(mox::ui::ParamAs<Base>(derived), nullptr) << "a derived record counts as its base";
    EXPECT_NE(mox::ui::ParamAs<Derived>(derived), nullptr);
    EXPECT_EQ(mox::ui::ParamAs<Other>(derived), nullptr);
    EXPECT_EQ(mox::ui::ParamAs<Base>(std::any(std::string("text"))), nullptr);
    EXPECT_EQ(mox::ui::ParamAs<Base>(std::any()), nullptr);
    // std::any matches the stored type exactly, so a shared_ptr<Base> is not found even though it
    // converts to shared_ptr<ViewParam>.
    EXPECT_EQ(mox::ui::ParamAs<Base>(std::any(std::make_shared<Base>())), nullptr)
        << "only a std::shared_ptr<ViewParam> holder";
}

} // namespace
