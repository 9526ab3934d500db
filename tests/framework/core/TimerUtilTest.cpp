/*
 * Checks when TimerUtil fires, repeats, refuses and drops timers, using a clock that the tests set
 * by hand. A test notes the start time and adds timers, then TickAt moves the clock to an offset
 * from that start, runs one Tick and returns the names that fired. The expected milliseconds are
 * therefore exact. The base rule behind the offsets is that a delay of d milliseconds comes due at
 * d + 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/TimerUtil.hpp"
#include "tests/framework/core/WorldFixture.hpp"

namespace
{

using kest::TimerUtil;
using Strings = std::vector<std::string>;

class TimerUtilTest : public core_tests::WorldFixture
{
public:
    static void Record(const std::string& what) { Calls().push_back(what); }

protected:
    // Sets the clock to start + offset and ticks; returns what fired in that tick.
    Strings TickAt(std::uint64_t start, std::uint64_t offset)
    {
        // Cleared first, so the result holds this tick alone. The clock is set and not advanced,
        // so offsets count from start and do not add up.
        Calls().clear();
        clock.Set(start + offset);
        TimerUtil::Tick();
        return Calls();
    }

    static std::function<void()> Fires(std::string name)
    {
        // The name is captured by value, because the timer runs the lambda after this function has
        // returned.
        return [name] { TimerUtilTest::Record(name); };
    }
};

TEST_F(TimerUtilTest, ADelayFiresOnlyAfterMoreThanThatManyMilliseconds)
{
    const std::uint64_t start = clock.NowMs();
    TimerUtil::AddTimer("zero", 0, 0, Fires("zero"));
    TimerUtil::AddTimer("hundred", 100, 0, Fires("hundred"));
    // A negative delay is past due from the beginning, so this timer fires at +0, without the
    // clock moving.
    TimerUtil::AddTimer("negative", -50, 0, Fires("negative"));

    struct Step
    {
        std::uint64_t offset;
        Strings fired;
    };
    // At +100 the "hundred" timer has waited exactly its delay, which is not enough; it fires at
    // +101. An interval of 0 means a single firing, so +5000 brings nothing more.
    const std::vector<Step> steps = {
        {0, {"negative"}}, {1, {"zero"}}, {100, {}}, {101, {"hundred"}}, {5000, {}},
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(TickAt(start, step.offset), step.fired) << "at +" << step.offset;
    }
    EXPECT_EQ(TimerUtil::MQueue().Count(), 0);
}

TEST_F(TimerUtilTest, ARepeatingTimerDropsMissedFiringsAndFiresTwiceWhenExactlyOneIntervalLate)
{
    const std::uint64_t start = clock.NowMs();
    TimerUtil::AddTimer("poll", 100, 1000, Fires("poll"));
    struct Step
    {
        std::uint64_t offset;
        std::size_t fired;
    };
    // After +1101 the next firing is due at +2101. The tick at +5000 runs it once, drops those
    // missed since, and counts the new interval from the late tick: the next is due at +6000,
    // which is why +5999 is empty.
    const std::vector<Step> steps = {
        {100, 0},
        {101, 1},
        {1100, 0},
        {1101, 1},
        {5000, 1},
        {5999, 0},
        {6000, 1},
        // due at +7000; at +8000 exactly one interval late: fires, is due again at once, fires again
        {8000, 2},
        {8999, 0},
        {9000, 1},
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(TickAt(start, step.offset).size(), step.fired) << "at +" << step.offset;
    }
}

TEST_F(TimerUtilTest, ANamePendingIsRefusedUnlessIgnoreAndDeleteTakesTheFirstInSlotOrder)
{
    const std::uint64_t start = clock.NowMs();
    EXPECT_EQ(TimerUtil::AddTimer("login", 0, 1000, Fires("first")), "login");
    // An empty string reports the refusal, and the queue still holds one timer.
    EXPECT_EQ(TimerUtil::AddTimer("login", 0, 1000, Fires("refused")), "");
    EXPECT_EQ(TimerUtil::MQueue().Count(), 1);

    EXPECT_EQ(TimerUtil::AddTimer("login", 0, 1000, Fires("second"), true), "login");
    EXPECT_EQ(TimerUtil::MQueue().Count(), 2);
    // Of equal due times the newer is at the head, slot 1.
    TimerUtil::DelTimer("login");
    EXPECT_TRUE(TimerUtil::Existed("login"));
    // The delete took "second", the newer one. "first" repeats, so it is queued again after this
    // tick and the next DelTimer finds it.
    EXPECT_EQ(TickAt(start, 1), Strings{"first"});
    TimerUtil::DelTimer("login");
    EXPECT_FALSE(TimerUtil::Existed("login"));
    // Deleting a name that is no longer queued raises no exception.
    TimerUtil::DelTimer("login");
}

TEST_F(TimerUtilTest, AnActionThatDeletesItsOwnTimerStopsIt)
{
    const std::uint64_t start = clock.NowMs();
    TimerUtil::AddTimer("self", 0, 10,
                        []
                        {
                            TimerUtilTest::Record("self");
                            EXPECT_TRUE(TimerUtil::Existed("self")); // re-queued before the action runs
                            // The next run, due at +11, is already queued, so this call finds and
                            // removes it; the tick at +100 then has nothing to fire.
                            TimerUtil::DelTimer("self");
                        });
    EXPECT_EQ(TickAt(start, 1), Strings{"self"});
    EXPECT_EQ(TickAt(start, 100), Strings{});
    EXPECT_FALSE(TimerUtil::Existed("self"));
}

TEST_F(TimerUtilTest, AFailingActionIsLoggedAndDeletedWhileTheOthersGoOn)
{
    const std::uint64_t start = clock.NowMs();
    TimerUtil::AddTimer("poll", 0, 10,
                        []
                        {
                            TimerUtilTest::Record("failing");
                            throw mox::InvalidOperation();
                        });
    // Has the same name as the failing timer, so its later firings show that the timer that failed
    // was removed and not just one with that name.
    TimerUtil::AddTimer("poll", 0, 10, Fires("healthy"), true);

    const Strings first = TickAt(start, 1);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_NE(std::find(first.begin(), first.end(), "healthy"), first.end());
    const Strings errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(
        errors[0].rfind("Timer--System.InvalidOperationException: " + std::string(mox::ErrorText::InvalidOperation), 0),
        0u)
        << errors[0];

    EXPECT_EQ(TickAt(start, 11), Strings{"healthy"});
    EXPECT_EQ(TickAt(start, 21), Strings{"healthy"});
    EXPECT_EQ(TimerUtil::MQueue().Count(), 1);
}

TEST_F(TimerUtilTest, ARecordWithoutActionFailsAtItsTick)
{
    const std::uint64_t start = clock.NowMs();
    auto record = TimerUtil::GetTimerData(std::make_shared<kest::TimerData<>>(), "bare", 5, 100);
    EXPECT_EQ(record->Name, "bare");
    EXPECT_EQ(record->NInterval, 100);
    // A delay of 5 gives start + 5 + 1.
    EXPECT_EQ(record->UnNextTick, start + 6);
    EXPECT_EQ(TimerUtil::AddTimer(record), "bare");

    // A record without an action is accepted by AddTimer and fails only here. The failure is
    // logged and the timer dropped, despite its interval of 100.
    TickAt(start, 6);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Timer--System.NullReferenceException: ", 0), 0u);
    EXPECT_FALSE(TimerUtil::Existed("bare"));
    EXPECT_THROW(TimerUtil::AddTimer(nullptr), mox::NullReference);
}

TEST_F(TimerUtilTest, ATimerWithAnArgumentPassesIt)
{
    const std::uint64_t start = clock.NowMs();
    EXPECT_EQ(TimerUtil::AddTimer<int>(
                  "arg", 0, 0, [](int v) { TimerUtilTest::Record(std::to_string(v)); }, 7),
              "arg");
    // Uses the name "arg" again while the first timer is pending and without the ignore flag;
    // unlike the plain form above, both timers are kept and both fire.
    TimerUtil::AddTimer<std::string>(
        "arg", 0, 0, [](std::string s) { TimerUtilTest::Record(s); }, "text");
    const Strings fired = TickAt(start, 1);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_NE(std::find(fired.begin(), fired.end(), "7"), fired.end());
    EXPECT_NE(std::find(fired.begin(), fired.end(), "text"), fired.end());
}

TEST_F(TimerUtilTest, ResetCallsNone)
{
    const std::uint64_t start = clock.NowMs();
    TimerUtil::AddTimer("a", 0, 0, Fires("a"));
    TimerUtil::AddTimer("b", 0, 100, Fires("b"));
    TimerUtil::Reset();
    // Both timers were due at +1, so an empty result here means that Reset dropped them without
    // running them.
    EXPECT_EQ(TickAt(start, 1000), Strings{});
    EXPECT_EQ(TimerUtil::MQueue().Count(), 0);
}

TEST_F(TimerUtilTest, TimersKeepGoingAcrossTheThirtyTwoBitWrap)
{
    const std::uint64_t wrap = std::uint64_t{1} << 32;
    // Ten milliseconds before the 32-bit tick wraps. After the first firing the next one is due at
    // tick 90, a smaller number than the current 4294967286, and it must not be taken as already
    // due.
    clock.Set(wrap - 10);
    TimerUtil::AddTimer("repeat", -1, 100, Fires("repeat"));
    EXPECT_EQ(TickAt(wrap - 10, 0), Strings{"repeat"});
    for (std::uint64_t i = 1; i <= 5; ++i)
    {
        EXPECT_EQ(TickAt(wrap - 10, 100 * i - 1), Strings{}) << i;
        EXPECT_EQ(TickAt(wrap - 10, 100 * i), Strings{"repeat"}) << i;
    }
    // The clock is about to be set back to before the wrap, so the repeating timer is taken out
    // and only "once" can fire below.
    TimerUtil::DelTimer("repeat");

    clock.Set(wrap - 5);
    TimerUtil::AddTimer("once", 100, 0, Fires("once"));
    EXPECT_EQ(TickAt(wrap - 5, 5), Strings{}); // NowTick is 0 here
    EXPECT_EQ(TimerUtil::NowTick(), 0u);
    EXPECT_EQ(TickAt(wrap - 5, 100), Strings{});
    // Added five milliseconds before the wrap, so +101 is tick 96 after it.
    EXPECT_EQ(TickAt(wrap - 5, 101), Strings{"once"});
    EXPECT_EQ(TickAt(wrap - 5, 10000), Strings{});
    EXPECT_EQ(TimerUtil::NowTick(), 9995u);
}

} // namespace
