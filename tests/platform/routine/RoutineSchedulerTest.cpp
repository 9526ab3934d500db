/*
 * Checks when coroutines started on a component run, wait, nest, stop and end. The frame loop
 * steps the scene on a fake clock and reports the end of each phase, from which the fixture keeps
 * the name of the current phase. Routines write "<frame>:<phase>:<text>" into one shared list, so
 * the expected lists state both the order and the moment of each resumption. A routine runs up to
 * its first yield inside StartCoroutine, so text written before the first Step carries frame 0 and
 * "update".
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/platform/scene/FrameLoop.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Routine;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::Yield;

// Has no behaviour of its own; it gives routines an owner to be started and stopped through.
class Host : public engine::Component
{
};

// An operation the test finishes by hand.
class ScriptedOperation : public engine::AsyncOperation
{
public:
    // Makes the operation's completion callable from the test, so the test picks the frame in
    // which a waiting routine may go on.
    void Finish() { SetDone(); }
};

// A hand-written step object: ends after `steps` steps, writing each.
class CountingSteps : public engine::IRoutine
{
public:
    // Keeps a reference to the log, which must outlive the steps.
    CountingSteps(std::vector<std::string>& log, int steps) : m_log(log), m_left(steps) {}
    bool MoveNext() override
    {
        if (m_left == 0)
        {
            return false;
        }
        // Writes the count before lowering it: three steps give "inner3", "inner2", "inner1", and
        // the fourth call returns false. The text goes straight into the list, so it has no frame
        // or phase in front.
        m_log.push_back("inner" + std::to_string(m_left--));
        return true;
    }
    const Yield& Current() const override { return m_current; }
    void Reset() override {}

private:
    std::vector<std::string>& m_log;
    int m_left;
    Yield m_current;
};

class RoutineTest : public ::testing::Test
{
public:
    // Writes "<frame>:<phase>:<text>" so a test sees where each step ran.
    void Note(const std::string& text) { events.push_back(std::to_string(loop.frame) + ":" + phase + ":" + text); }

    void SetUp() override
    {
        // Replacing this hook also replaces the phase tracking, so a test that sets its own must
        // call NextPhase itself.
        loop.afterPhase = [this](const std::string& done) { phase = NextPhase(done); };
    }

    // The phase a step runs in: "update" up to the end of the routine phase, then "late", then "end".
    static std::string NextPhase(const std::string& done)
    {
        // The end of a frame leads back to "update", which therefore also covers the time between
        // two steps and before the first one.
        return done == "update" ? "late" : (done == "late" ? "end" : "update");
    }
    std::string phase = "update";
    testing_support::LogCapture logs;
    std::vector<std::string> events;
    scene_test::FrameLoop loop; // after what its objects write to
    // Initialised from loop.manager, so it has to be declared after loop. The reference dangles
    // once a test destroys the host object.
    Host& host = *loop.manager.CreateGameObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame)
{
    // The lambda captures nothing and gets the fixture as a parameter. Parameters are kept in the
    // coroutine frame, while captures would live in the lambda object, a temporary that is gone
    // before the first resumption. The other routines here follow the same rule.
    host.StartCoroutine(
        [](RoutineTest& t) -> Routine
        {
            for (int i = 0; i < 3; ++i)
            {
                t.Note("step" + std::to_string(i));
                co_yield nullptr;
            }
        }(*this));
    // The first step has already run although no frame has.
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:step0"}));
    loop.Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:step0", "0:update:step1", "1:update:step2"}))
        << "each resumption in the routine phase of the update";
    // The third frame resumes the routine past its last yield, so it ends there and leaves the
    // scheduler.
    EXPECT_EQ(loop.manager.Routines().RunningCount(), 0u);
}

// Runs a test's action from its first Update, before that frame's routine phase.
class OnFirstUpdate : public engine::Component
{
public:
    std::function<void()> action;

protected:
    void Update() override
    {
        if (action)
        {
            // Empties the member before calling, so later updates find nothing to run and the
            // action happens once.
            std::exchange(action, nullptr)();
        }
    }
};

TEST_F(RoutineTest, RoutineStartedDuringAFrameFirstResumesNextFrame)
{
    auto* starter = loop.manager.CreateGameObject("starter").AddComponent<OnFirstUpdate>();
    starter->action = [&]
    {
        host.StartCoroutine(
            [](RoutineTest& t) -> Routine
            {
                t.Note("first");
                co_yield nullptr;
                t.Note("second");
            }(*this));
    };
    loop.Steps(3);
    // The start happens in frame 0's Update, ahead of that frame's routine phase, yet the second
    // step waits for frame 1. A routine started before the frame, as in the test above, is resumed
    // in frame 0 already.
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:first", "1:update:second"}));
}

// One kind of wait and the place where it should end. make is a plain function pointer, so the
// lambdas given for it cannot capture; the operation is handed in instead.
struct WaitCase
{
    const char* name;
    Yield (*make)(std::shared_ptr<ScriptedOperation>&);
    std::string resumedAt;
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase>
{
};

TEST_P(RoutineWaitTest, ResumesWhereTheWaitEnds)
{
    auto operation = std::make_shared<ScriptedOperation>();
    loop.afterPhase = [&](const std::string& done)
    {
        // The loop raises its frame number after this probe, so 4 still means the frame that is
        // just ending. The routine phase of frame 5 is then the first to see the operation done.
        if (done == "end" && loop.frame == 4)
        {
            operation->Finish(); // done during frame 5's run, before its routine phase
        }
        phase = NextPhase(done);
    };
    Yield wait = GetParam().make(operation);
    // The wait is passed by value, so the coroutine frame holds its own copy across the
    // suspension.
    host.StartCoroutine(
        [](RoutineTest& t, Yield w) -> Routine
        {
            co_yield w;
            t.Note("resumed");
        }(*this, wait));
    // Eight frames go past the latest expected resumption, in frame 5, so a second or late event
    // would show in the list.
    loop.Steps(8);
    EXPECT_EQ(events, (std::vector<std::string>{GetParam().resumedAt}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RoutineWaitTest,
    ::testing::Values(
        // 125 ms frames: frame 4 is the first one at or after 500 ms.
        WaitCase{"HalfSecond", [](std::shared_ptr<ScriptedOperation>&) { return Yield(WaitForSeconds{0.5f}); },
                 "4:update:resumed"},
        WaitCase{"ZeroSeconds", [](std::shared_ptr<ScriptedOperation>&) { return Yield(WaitForSeconds{0.0f}); },
                 "0:update:resumed"},
        WaitCase{"EndOfFrame", [](std::shared_ptr<ScriptedOperation>&) { return Yield(WaitForEndOfFrame{}); },
                 "0:end:resumed"},
        WaitCase{"Operation", [](std::shared_ptr<ScriptedOperation>& op) { return Yield(op); }, "5:update:resumed"}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn)
{
    host.StartCoroutine(
        [](RoutineTest& t) -> Routine
        {
            t.Note("outer-begin");
            // "inner3" is written during the start, "inner2" in frame 0 and "inner1" in frame 1.
            // In frame 2 MoveNext returns false and the outer routine goes on in that same frame,
            // without losing one.
            co_yield CountingSteps(t.events, 3);
            t.Note("outer-after-steps");
            // The nested generator starts at once, so "gen-a" shares frame 2 with the text before
            // it. Its end in frame 3 likewise lets "outer-end" follow in frame 3.
            co_yield [](RoutineTest& t2) -> Routine
            {
                t2.Note("gen-a");
                co_yield nullptr;
                t2.Note("gen-b");
            }(t);
            t.Note("outer-end");
        }(*this));
    loop.Steps(6);
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:outer-begin", "inner3", "inner2", "inner1",
                                                "2:update:outer-after-steps", "2:update:gen-a", "3:update:gen-b",
                                                "3:update:outer-end"}));
}

TEST_F(RoutineTest, ResumesInStartOrder)
{
    Host& other = *loop.manager.CreateGameObject("other").AddComponent<Host>();
    auto looping = [](RoutineTest& t, std::string tag) -> Routine
    {
        for (;;)
        {
            // Yields before writing, so the starts leave no text and the list shows resumptions
            // alone.
            co_yield nullptr;
            t.Note(tag);
        }
    };
    other.StartCoroutine(looping(*this, "a"));
    host.StartCoroutine(looping(*this, "b"));
    other.StartCoroutine(looping(*this, "c"));
    loop.Step();
    // The starts alternate between two components, and the order follows the starts, not the
    // owners or the age of their objects.
    EXPECT_EQ(events, (std::vector<std::string>{"0:update:a", "0:update:b", "0:update:c"}));
}

TEST_F(RoutineTest, StopByNameHandleAndAll)
{
    // One counter per routine: 0 and 2 are both named "a" on host, 1 has no name, and 3 is named
    // "a" on other. Each start already counts to 1.
    int ticks[4] = {};
    auto ticking = [](int& counter) -> Routine
    {
        for (;;)
        {
            ++counter;
            co_yield nullptr;
        }
    };
    host.StartCoroutine("a", ticking(ticks[0]));
    auto handle = host.StartCoroutine(ticking(ticks[1]));
    host.StartCoroutine("a", ticking(ticks[2]));
    Host& other = *loop.manager.CreateGameObject("other").AddComponent<Host>();
    other.StartCoroutine("a", ticking(ticks[3]));

    // No routine has this name, so the call changes nothing and the next frame takes the counters
    // to 2.
    host.StopCoroutine("b");
    loop.Step();
    EXPECT_EQ(ticks[0], 2);
    // One call stops both routines that share the name on this component.
    host.StopCoroutine("a");
    loop.Step();
    EXPECT_EQ(ticks[0], 2);
    EXPECT_EQ(ticks[2], 2);
    EXPECT_EQ(ticks[1], 3) << "an unnamed routine stops only by handle or all";
    EXPECT_EQ(ticks[3], 3) << "names belong to their component";
    // The handle belongs to host, so asking other to stop it has no effect and the counter still
    // goes from 3 to 4.
    other.StopCoroutine(handle);
    loop.Step();
    EXPECT_EQ(ticks[1], 4) << "a handle stops only its owner's routine";
    host.StopCoroutine(handle);
    loop.Step();
    EXPECT_EQ(ticks[1], 4);
    other.StopAllCoroutines();
    loop.Step();
    EXPECT_EQ(ticks[3], 5);
    EXPECT_EQ(loop.manager.Routines().RunningCount(), 0u);
}

// A local whose destruction is seen, to check a routine's frame goes exactly once and after its step.
struct Sentinel
{
    // Both pointers lead to locals of the test, which outlive the coroutine frame that holds the
    // sentinel.
    int* destroyed;
    bool* stepRunning;
    ~Sentinel()
    {
        // The flag is true just while a step is between its two assignments, so a frame freed in
        // the middle of its own step fails here.
        EXPECT_FALSE(*stepRunning) << "frame destroyed while its step executes";
        ++*destroyed;
    }
};

TEST_F(RoutineTest, StoppingFromInsideTheRunningStepIsDeferredUntilItReturns)
{
    int destroyed = 0;
    bool stepRunning = false;
    int after = 0;
    host.StartCoroutine(
        [](Host& h, int& gone, bool& running, int& afterStop) -> Routine
        {
            Sentinel sentinel{&gone, &running};
            co_yield nullptr;
            running = true;
            // The routine is stopped while it is on the stack. The rest of the step still runs, so
            // the count below reaches 1; the frame is freed after the yield returns control, and
            // the second increment is never reached.
            h.StopAllCoroutines(); // as a match exit does
            ++afterStop;
            // Must be cleared before the yield, because the frame may be destroyed as soon as the
            // step has returned.
            running = false;
            co_yield nullptr;
            ++afterStop;
        }(host, destroyed, stepRunning, after));
    loop.Steps(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObjectAtOnce)
{
    loop.manager.SetPlaying(false);
    int destroyed = 0;
    bool stepRunning = false;
    host.StartCoroutine(
        [](Host& h, int& gone, bool& running) -> Routine
        {
            Sentinel sentinel{&gone, &running};
            co_yield nullptr;
            running = true;
            // Frees the component that owns this routine during its step. The code after it
            // touches just the reference to the test's flag, not h.
            h.gameObject().manager().DestroyImmediate(&h.gameObject()); // the component is gone from here on
            running = false;
            co_yield nullptr;
        }(host, destroyed, stepRunning));
    loop.Step();
    EXPECT_EQ(destroyed, 1);
    // The host was the one object in the scene. The fixture's host reference must not be used from
    // here on.
    EXPECT_EQ(loop.manager.ObjectCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirObject)
{
    int destroyed = 0;
    bool stepRunning = false;
    host.StartCoroutine(
        [](int& gone, bool& running) -> Routine
        {
            Sentinel sentinel{&gone, &running};
            for (;;)
            {
                // Never ends by itself, so the sentinel can go only if the scheduler drops the
                // routine along with its object.
                co_yield nullptr;
            }
        }(destroyed, stepRunning));
    loop.manager.Destroy(&host.gameObject());
    EXPECT_EQ(destroyed, 0) << "deferred while playing";
    loop.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(loop.manager.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
    int other = 0;
    host.StartCoroutine(
        []() -> Routine
        {
            co_yield nullptr;
            // Thrown in frame 0, on the first resumption, and so inside the scheduler's run and
            // not inside StartCoroutine.
            throw std::runtime_error("step broke");
        }());
    host.StartCoroutine(
        [](int& n) -> Routine
        {
            for (;;)
            {
                ++n;
                co_yield nullptr;
            }
        }(other));
    loop.Steps(3);
    // One count from the start and one from each of three frames: the routine that comes after the
    // failing one misses no frame.
    EXPECT_EQ(other, 4);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("step broke"), std::string::npos);
    EXPECT_EQ(loop.manager.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, GeneratorRefusesReset)
{
    Routine routine = []() -> Routine { co_return; }();
    // A generator cannot be rewound, so Reset throws, unlike the hand-written steps above, whose
    // Reset does nothing.
    EXPECT_THROW(routine.Reset(), engine::NotSupportedError);
}

} // namespace
