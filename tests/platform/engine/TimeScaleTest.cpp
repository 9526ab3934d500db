/*
 * Checks how the time scale acts on frames, waits, fixed steps and the time since a scene load,
 * all on a fake clock. The driver holds the scale and turns each real step into game time, while
 * the unscaled readings keep to the clock. The waits are measured on the unscaled clock, so that
 * both kinds can be compared in real milliseconds. At the end a separate clock, which scales its
 * base directly, is checked without an engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Time.hpp"

namespace
{

// Runs frames of the client's clock: frame n at n * 1000 / 60 ms.
struct SixtyHz
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frame = 0;

    void Frame()
    {
        ++frame;
        // The difference to an absolute time keeps rounding from piling up: frames 1 to 3 end at
        // 16, 33 and 50 ms.
        driver.Step(frame * 1000 / 60 - clock.NowMs());
    }
};

// Starts one wait on its first Update and notes the clock's time when it ends.
template <class Wait>
class Waiter : public engine::Component
{
public:
    // Read when the coroutine starts, so it has to be set before the first frame.
    float seconds = 0;
    std::optional<std::uint64_t> startedMs;
    std::optional<std::uint64_t> endedMs;

protected:
    void Start() override
    {
        StartCoroutine(
            [](Waiter& self) -> engine::Routine
            {
                self.startedMs = engine::FrameDriver::Current()->UnscaledTimeMs();
                co_yield Wait{self.seconds};
                self.endedMs = engine::FrameDriver::Current()->UnscaledTimeMs();
            }(*this));
    }
};

TEST(TimeScaleTest, ScaledWaitStretchesAndRealtimeWaitDoesNot)
{
    SixtyHz run;
    run.driver.SetTimeScale(0.1F);
    auto* scaled = run.scenes.CreateGameObject("scaled").AddComponent<Waiter<engine::WaitForSeconds>>();
    scaled->seconds = 0.3F;
    auto* real = run.scenes.CreateGameObject("real").AddComponent<Waiter<engine::WaitForSecondsRealtime>>();
    real->seconds = 0.3F;
    // The frame limit ends the loop, and fails the assertion below, if a wait doesn't finish.
    while (!scaled->endedMs && run.frame < 1000)
    {
        run.Frame();
    }
    ASSERT_TRUE(scaled->endedMs && real->endedMs);
    const auto scaledWait = static_cast<double>(*scaled->endedMs - *scaled->startedMs);
    // 0.3 s of game time at scale 0.1 takes 3000 real ms. A wait ends on a frame, so it may be off
    // by one frame, plus a little for whole milliseconds.
    EXPECT_NEAR(scaledWait, 3000.0, 1000.0 / 60.0 + 0.5);
    const auto realWait = static_cast<double>(*real->endedMs - *real->startedMs);
    EXPECT_NEAR(realWait, 300.0, 1000.0 / 60.0 + 0.5);
}

TEST(TimeScaleTest, DeltasGameTimeAndFixedStepsFollowTheScale)
{
    SixtyHz run;
    run.Frame();
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.016F);
    run.driver.SetTimeScale(0.5F);
    const std::uint64_t fixedBefore = run.driver.FixedStepCount();
    for (int i = 0; i < 60; ++i)
    {
        run.Frame();
    }
    // One real second at half speed: half a second of game time, 25 fixed steps of 20 ms.
    EXPECT_NEAR(engine::Time::time(), 0.016 + 0.5, 1e-4);
    // Frame 61 lies at 1016 ms after rounding down, against 1016.67 for 61 / 60 s; the tolerance
    // covers that gap.
    EXPECT_NEAR(engine::Time::unscaledTime(), 61.0 / 60.0, 1e-3);
    EXPECT_EQ(run.driver.FixedStepCount() - fixedBefore, 25U);
    EXPECT_NEAR(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime() * 0.5F, 1e-6);
    run.driver.SetTimeScale(0.0F);
    run.Frame();
    EXPECT_EQ(engine::Time::deltaTime(), 0.0F);
}

TEST(TimeScaleTest, RefusesScalesOutsideTheRange)
{
    SixtyHz run;
    for (float bad : {-0.1F, 101.0F, std::numeric_limits<float>::quiet_NaN()})
    {
        EXPECT_THROW(run.driver.SetTimeScale(bad), std::invalid_argument) << bad;
        // The same refusal through Time is silent: nothing is thrown and the scale stays at 1.
        engine::Time::SetTimeScale(bad);
        EXPECT_EQ(run.driver.TimeScale(), 1.0F);
    }
}

TEST(TimeScaleTest, TimeSinceLevelLoadStartsAtTheLoad)
{
    SixtyHz run;
    run.scenes.RegisterSceneBuilder("Next", [](engine::Scene&) {});
    // Half a second passes first, so that time since the load can't be mistaken for time since the
    // start.
    for (int i = 0; i < 30; ++i)
    {
        run.Frame();
    }
    run.scenes.LoadSceneAsync("Next");
    run.Frame();
    run.Frame(); // activated here
    EXPECT_EQ(engine::Time::timeSinceLevelLoad(), 0.0F);
    for (int i = 0; i < 60; ++i)
    {
        run.Frame();
    }
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1.0F, 0.02F);
}

} // namespace

namespace
{

// The --time-scale clock: the base clock's milliseconds since it was made, times the scale.
TEST(ScaledClockTest, RunsTheBaseClockFasterOrSlower)
{
    engine::FakeClock base(5000);
    // Each scaled clock counts from the base's reading at its creation, so it begins at 0 although
    // the base stands at 5000.
    const engine::ScaledClock fast(base, 2.5);
    const engine::ScaledClock slow(base, 0.5);
    EXPECT_EQ(fast.NowMs(), 0u);
    base.Advance(100);
    EXPECT_EQ(fast.NowMs(), 250u);
    EXPECT_EQ(slow.NowMs(), 50u);
    base.Advance(1);
    // 101 ms * 0.5 = 50.5, cut to 50.
    EXPECT_EQ(slow.NowMs(), 50u) << "whole milliseconds, never backwards";
}

} // namespace
