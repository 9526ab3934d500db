/*
 * Drives a FrameDriver frame by frame and checks phase order, fixed steps, time values, errors,
 * hook changes, pacing and quitting. Step(ms) runs one frame of the given length, while Run()
 * loops and waits through a sleeper. The tests replace that sleeper with one that advances the
 * fake clock, so no real time passes. The recording callbacks and the hooks can write to the same
 * list, which lets a test compare the order of a whole frame at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/MainThread.hpp"
#include "tests/platform/AllocationCounter.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using engine::FakeClock;
using engine::FrameDriver;
using engine::FramePhase;
using testing::ElementsAre;

// Records every call of the driver, optionally throwing from one of them.
class RecordingCallbacks : public engine::IEngineCallbacks
{
public:
    // Public so that hooks can add their own entries between those of the callbacks.
    std::vector<std::string> calls;
    std::vector<float> fixedSteps;
    std::vector<float> frameSteps;
    // Compared with the short names given to Record(), such as "frame" or "after"; while it is
    // empty nothing throws.
    std::string throwIn;       // name of the call that throws
    std::uint64_t throwAt = 0; // ... in this frame (0: every time)
    // Needed when throwAt is not 0; without a driver such a throw never happens.
    const FrameDriver* driver = nullptr;

    void OnCreated() override { Record("created"); }
    void OnFixedStep(float fixedDeltaTime) override
    {
        fixedSteps.push_back(fixedDeltaTime);
        Record("fixed");
    }
    void OnFrame(float deltaTime) override
    {
        frameSteps.push_back(deltaTime);
        Record("frame");
    }
    void OnAfterFrame(float) override { Record("after"); }
    void OnQuit() override { Record("quit"); }

private:
    void Record(const std::string& name)
    {
        // Recorded before the throw, so a failing call still appears in the list.
        calls.push_back(name);
        if (name == throwIn && (throwAt == 0 || (driver != nullptr && driver->FrameCount() == throwAt)))
        {
            throw std::runtime_error(name + " failed");
        }
    }
};

class FrameDriverTest : public testing::Test
{
protected:
    // Gives the callbacks the frame count for throwAt. It does not register them; a test does that
    // with SetCallbacks().
    FrameDriverTest() { callbacks.driver = &driver; }

    testing_support::LogCapture log;
    FakeClock clock;
    FrameDriver driver{clock};
    RecordingCallbacks callbacks;
};

TEST_F(FrameDriverTest, PhasesRunInOrderWithTheApplicationCallFirst)
{
    std::vector<std::string>& calls = callbacks.calls;
    driver.SetCallbacks(&callbacks);
    driver.SetFixedStepMs(20);
    // The hooks are added in the reverse of the phase order, so the expected order can come from
    // the phases alone and not from the order of adding.
    driver.AddHook(FramePhase::EndOfFrame, [&] { calls.push_back("end-hook"); });
    driver.AddHook(FramePhase::LateUpdate, [&] { calls.push_back("late-hook"); });
    driver.AddHook(FramePhase::Update, [&] { calls.push_back("update-hook"); });
    driver.AddHook(FramePhase::FixedStep, [&] { calls.push_back("fixed-hook"); });
    driver.AddHook(FramePhase::QueuePump, [&] { calls.push_back("pump-hook"); });
    driver.Start();
    driver.GetInput().QueuePress(engine::KeyCode::Space);
    // Reads the input from inside the posted call: "posted+input" shows that the key press was
    // applied before the main queue ran.
    driver.GetMainQueue().Post(
        [&] { calls.push_back(driver.GetInput().GetKeyDown(engine::KeyCode::Space) ? "posted+input" : "posted"); });

    // 40 ms hold two fixed steps of 20 ms. Each step runs the callback and then its hook before
    // the next step begins.
    driver.Step(40);

    EXPECT_THAT(calls, ElementsAre("created", "posted+input", "pump-hook", "fixed", "fixed-hook", "fixed", "fixed-hook",
                                   "frame", "update-hook", "after", "late-hook", "end-hook"));
}

// One run of frames: frameMs gives the length of each frame, and expectedSteps the number of fixed
// steps due in the frame at the same index.
struct FixedStepCase
{
    const char* name;
    std::uint32_t stepMs;
    std::uint32_t cap;
    std::vector<std::uint64_t> frameMs;
    std::vector<std::uint32_t> expectedSteps;
};

class FixedSteps : public testing::TestWithParam<FixedStepCase>
{
};

TEST_P(FixedSteps, AccumulateFrameTime)
{
    const FixedStepCase& c = GetParam();
    FakeClock clock;
    FrameDriver driver(clock);
    driver.SetFixedStepMs(c.stepMs);
    driver.SetMaxFixedStepsPerFrame(c.cap);
    std::uint32_t steps = 0;
    driver.AddHook(FramePhase::FixedStep, [&] { ++steps; });
    std::vector<std::uint32_t> perFrame;
    for (std::uint64_t ms : c.frameMs)
    {
        // Reset for each frame, so the hook's count can be compared with the driver's own count
        // for that frame.
        steps = 0;
        driver.Step(ms);
        EXPECT_EQ(driver.FixedStepsThisFrame(), steps);
        perFrame.push_back(steps);
    }
    EXPECT_EQ(perFrame, c.expectedSteps);
}

// In FiftyMsFrames the first frame runs 2 steps and keeps 10 ms; the second then has 60 ms, runs 3
// and keeps nothing, and so on in turn. In ShortFramesAddUp 19 + 1 ms make the first step. In
// LongPauseRunsOnlyTheCap 10,000 ms would be 625 steps of 16 ms; 10 run, the others are dropped
// and no fraction is left, so the next 16 ms give one step.
INSTANTIATE_TEST_SUITE_P(
    FrameDriver, FixedSteps,
    testing::Values(FixedStepCase{"FiftyMsFrames", 20, 10, {50, 50, 50, 50}, {2, 3, 2, 3}},
                    FixedStepCase{"ShortFramesAddUp", 20, 10, {0, 19, 1, 39}, {0, 0, 1, 1}},
                    // 105 ms: 5 steps due, 3 run, 40 ms dropped, 5 ms kept (+15 makes one step).
                    FixedStepCase{"CapDropsWholeStepsKeepsTheFraction", 20, 3, {105, 15, 10}, {3, 1, 0}},
                    FixedStepCase{"ExactlyAtTheCapKeepsNothingBack", 20, 3, {60, 10, 10}, {3, 0, 1}},
                    FixedStepCase{"LongPauseRunsOnlyTheCap", 16, 10, {10'000, 16}, {10, 1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrameDriverTest, TimeFactsInMillisecondsAndSeconds)
{
    driver.SetCallbacks(&callbacks);
    driver.SetFixedStepMs(20);
    driver.Step(50);
    // The first frame leaves 10 ms over, so this one has 40 ms to use and runs two steps, which
    // makes four in all.
    driver.Step(30);

    EXPECT_EQ(driver.FrameCount(), 2U);
    EXPECT_EQ(driver.FrameDeltaMs(), 30U);
    EXPECT_EQ(driver.GameTimeMs(), 80U);
    EXPECT_EQ(driver.FixedStepCount(), 4U);
    EXPECT_FLOAT_EQ(driver.DeltaTime(), 0.03F);
    EXPECT_DOUBLE_EQ(driver.GameTime(), 0.08);
    EXPECT_THAT(callbacks.frameSteps, ElementsAre(0.05F, 0.03F));
    EXPECT_THAT(callbacks.fixedSteps, ElementsAre(0.02F, 0.02F, 0.02F, 0.02F));
}

TEST_F(FrameDriverTest, ThrowingCallbackLogsOneLineAndTheDriverGoesOn)
{
    callbacks.throwIn = "frame";
    callbacks.throwAt = 2;
    driver.SetCallbacks(&callbacks);
    // The three frames add up to 48 ms, so no fixed step comes due and none appears in the
    // expected calls.
    driver.SetFixedStepMs(100);
    int lateHooks = 0;
    driver.AddHook(FramePhase::LateUpdate, [&] { ++lateHooks; });

    driver.Step(16);
    driver.Step(16);
    // The failing frame still runs its later phases: "after" follows the second "frame" in the
    // list, and the late hook counts all three frames.
    EXPECT_THAT(log.Errors(), ElementsAre("std::exception: frame failed"));
    driver.Step(16);

    EXPECT_EQ(log.Errors().size(), 1U);
    EXPECT_THAT(callbacks.calls, ElementsAre("created", "frame", "after", "frame", "after", "frame", "after"));
    EXPECT_EQ(lateHooks, 3);
}

TEST_F(FrameDriverTest, ThrowingHookLogsAndTheNextHookRuns)
{
    std::vector<int> ran;
    driver.AddHook(FramePhase::Update, [&] { ran.push_back(1); });
    // A hook that throws stays registered, so it logs again in the second frame.
    driver.AddHook(FramePhase::Update, [&] { throw std::logic_error("hook broke"); });
    driver.AddHook(FramePhase::Update, [&] { ran.push_back(3); });

    driver.Step(16);
    driver.Step(16);

    EXPECT_THAT(ran, ElementsAre(1, 3, 1, 3));
    EXPECT_THAT(log.Errors(), ElementsAre("std::exception: hook broke", "std::exception: hook broke"));
}

TEST_F(FrameDriverTest, ThrowingCreationIsLoggedAndFramesStillRun)
{
    callbacks.throwIn = "created";
    driver.SetCallbacks(&callbacks);
    // Start() was not called; the first Step() makes the creation call itself. Its failure is
    // logged, and the same frame goes on.
    driver.Step(16);
    EXPECT_THAT(log.Errors(), ElementsAre("std::exception: created failed"));
    EXPECT_THAT(callbacks.calls, ElementsAre("created", "frame", "after"));
}

TEST_F(FrameDriverTest, HooksAddedOrRemovedDuringAFrame)
{
    std::vector<std::string> ran;
    // Declared before the hooks are added, because the lambda captures both by reference and reads
    // them when the frame runs.
    engine::HookToken self{};
    engine::HookToken later{};
    self = driver.AddHook(FramePhase::Update,
                          [&]
                          {
                              ran.push_back("self");
                              driver.RemoveHook(self);
                              driver.RemoveHook(later);
                              // A hook added during a frame waits for the next one, while a
                              // removal takes effect at once: "later" never runs. As the hook has
                              // removed itself, this line is reached once.
                              driver.AddHook(FramePhase::Update, [&] { ran.push_back("added"); });
                          });
    later = driver.AddHook(FramePhase::Update, [&] { ran.push_back("later"); });

    driver.Step(16);
    EXPECT_THAT(ran, ElementsAre("self"));
    driver.Step(16);
    EXPECT_THAT(ran, ElementsAre("self", "added"));
    // The token was used up by the removal inside the frame, so a second removal reports false.
    EXPECT_FALSE(driver.RemoveHook(self));
}

TEST_F(FrameDriverTest, QuitRequestEndsTheLoopRunsOnQuitOnceAndSavesSettings)
{
    testing_support::TempFolder folder("frame-driver");
    driver.GetSettings().SetPersistentFolder(folder.Path());
    driver.SetCallbacks(&callbacks);
    // Moves the fake clock on instead of waiting, so Run() sees time pass between frames.
    driver.SetSleeper([&](std::uint64_t ms) { clock.Advance(ms); });
    driver.AddHook(FramePhase::Update,
                   [&]
                   {
                       if (driver.FrameCount() == 3)
                       {
                           driver.GetSettings().SetString("Language", "korean");
                           driver.RequestQuit();
                       }
                   });

    // The frame that asks for the quit is finished and counted, so Run() returns 3.
    EXPECT_EQ(driver.Run(), 3U);
    // Run() has already quit, so this call must not run OnQuit a second time; the Step() after it
    // is refused and does not raise the frame count.
    driver.Quit();
    EXPECT_FALSE(driver.Step(16));

    EXPECT_EQ(std::count(callbacks.calls.begin(), callbacks.calls.end(), "quit"), 1);
    EXPECT_EQ(callbacks.calls.back(), "quit");
    EXPECT_TRUE(driver.HasQuit());
    EXPECT_EQ(driver.FrameCount(), 3U);
    // Read back through a new object from the folder, which shows that quitting wrote the settings
    // to disk.
    EXPECT_EQ(engine::StoredSettings(folder.Path()).GetString("Language"), "korean");
}

TEST_F(FrameDriverTest, RunPacesFramesToTheTargetRateOnAverage)
{
    std::vector<std::uint64_t> sleeps;
    driver.SetSleeper(
        [&](std::uint64_t ms)
        {
            sleeps.push_back(ms);
            clock.Advance(ms);
        });
    driver.SetTargetFrameRate(60);
    driver.SetCallbacks(&callbacks);

    // The frames take no time on the fake clock, so each sleep is the distance between two
    // deadlines: 16, 33 - 16, 50 - 33 and 66 - 50. Counting from the start keeps the rounding from
    // adding up.
    EXPECT_EQ(driver.Run(5), 5U);

    // Deadlines at 1000 * n / 60 ms: 16, 33, 50, 66; no wait after the last frame.
    EXPECT_THAT(sleeps, ElementsAre(16, 17, 17, 16));
    EXPECT_EQ(callbacks.calls.back(), "quit");
}

TEST_F(FrameDriverTest, RunAfterALongFrameStartsANewScheduleInsteadOfRushing)
{
    std::vector<std::uint64_t> sleeps;
    driver.SetSleeper(
        [&](std::uint64_t ms)
        {
            sleeps.push_back(ms);
            clock.Advance(ms);
        });
    driver.SetTargetFrameRate(50);
    driver.AddHook(FramePhase::Update,
                   [&]
                   {
                       if (driver.FrameCount() == 2)
                       {
                           clock.Advance(100); // a slow frame
                       }
                   });

    // At 50 frames a second a frame lasts 20 ms. Frame 2 starts at 20 and ends at 120, past its
    // deadline of 40, so there is no sleep and a new schedule starts there. Frames 3 and 4 then
    // wait 20 ms each. On the old schedule they would have run without a pause to catch up.
    driver.Run(5);

    EXPECT_THAT(sleeps, ElementsAre(20, 20, 20));
}

TEST_F(FrameDriverTest, RecordsTargetFrameRateAndDefaultFont)
{
    EXPECT_EQ(driver.TargetFrameRate(), FrameDriver::DefaultTargetFrameRate);
    driver.SetTargetFrameRate(30);
    driver.SetDefaultFontName("Oswald");
    EXPECT_EQ(driver.TargetFrameRate(), 30);
    EXPECT_EQ(driver.DefaultFontName(), "Oswald");
}

TEST_F(FrameDriverTest, MisuseIsRefused)
{
    engine::SteadyClock steady;
    FrameDriver real(steady);
    // Step() sets the frame length itself, which it refuses to do with a clock that follows real
    // time.
    EXPECT_THROW(real.Step(16), std::logic_error);
    EXPECT_THROW(driver.SetFixedStepMs(0), std::invalid_argument);
    EXPECT_THROW(driver.SetMaxFixedStepsPerFrame(0), std::invalid_argument);
    // Starting a frame inside a frame is refused. The exception is caught within the hook, so the
    // driver has nothing to log.
    driver.AddHook(FramePhase::Update, [&] { EXPECT_THROW(driver.RunFrame(), std::logic_error); });
    driver.Step(16);
    // Callbacks can be set only until the first frame has run.
    EXPECT_THROW(driver.SetCallbacks(&callbacks), std::logic_error);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FrameDriverTest, StartMakesTheMainQueueTheThreadsSyncContext)
{
    // Binds the calling thread: it becomes the main thread, and the driver's main queue its
    // current context.
    driver.Start();
    EXPECT_EQ(engine::SyncContext::Current(), &driver.GetMainQueue());
    EXPECT_TRUE(engine::MainThread::IsCurrent());
}

TEST_F(FrameDriverTest, SteadyFramesAllocateNothing)
{
    driver.SetCallbacks(&callbacks);
    int counter = 0;
    for (std::size_t phase = 0; phase < engine::FramePhaseCount; ++phase)
    {
        // One hook in each phase, so the path through all the phases is measured.
        driver.AddHook(static_cast<FramePhase>(phase), [&counter] { ++counter; });
    }
    // Room for all the records of the run, since a growing vector would be counted as an
    // allocation of the driver. The recorded names are short enough for the usual small-string
    // storage.
    callbacks.calls.reserve(4096);
    callbacks.fixedSteps.reserve(4096);
    callbacks.frameSteps.reserve(4096);
    // The first frame also does the one-time work of starting, so it stays outside the measured
    // part.
    driver.Step(16);

    platform_tests::AllocationScope allocations;
    for (int i = 0; i < 100; ++i)
    {
        driver.Step(16);
    }
    EXPECT_EQ(allocations.Count(), 0U);
}

} // namespace
