/*
 * Queues key, touch and pointer events for numbered frames, latches frame after frame and compares
 * the state that Input then reports. Latch(frame) applies the events that are due and ends the
 * flags that last a single frame, so nothing queued is visible before it. One test lets a
 * FrameDriver do the latching; the others call it directly. Small helpers turn the state of a key,
 * a button or all touches into a short text, so a whole run can be compared as a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Input;
using engine::KeyCode;

// "d" down, "u" up, "h" held, in that order, "-" for nothing: a key's or button's state as one word.
std::string Word(bool down, bool up, bool held)
{
    // The three flags are independent: "du" is a press and release within one frame, "duh" a
    // release and new press that leaves the key held.
    std::string state;
    state += down ? "d" : "";
    state += up ? "u" : "";
    state += held ? "h" : "";
    return state.empty() ? "-" : state;
}

std::string StateOf(const Input& input, KeyCode key)
{
    return Word(input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key));
}

TEST(Input, ScriptedReleaseIsSeenOnlyInItsFrame)
{
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    Input& input = driver.GetInput();
    input.QueuePress(KeyCode::G, 2);
    input.QueueRelease(KeyCode::G, 4);
    std::vector<bool> upByFrame;
    std::vector<bool> heldByFrame;
    // The Update phase comes after the driver has latched the input of the frame, so the hook sees
    // that frame's state.
    driver.AddHook(engine::FramePhase::Update,
                   [&]
                   {
                       upByFrame.push_back(input.GetKeyUp(KeyCode::G));
                       heldByFrame.push_back(input.GetKey(KeyCode::G));
                   });

    for (int frame = 1; frame <= 6; ++frame)
    {
        driver.Step(16);
    }

    // Index 0 is frame 1. The key is held in frames 2 and 3; in frame 4 it is up and no longer
    // held.
    EXPECT_EQ(upByFrame, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(heldByFrame, (std::vector<bool>{false, true, true, false, false, false}));
}

struct KeyEvent
{
    // True queues a press, false a release.
    bool press;
    // The frame whose latch applies the event; Input::NextFrame stands for the next latch,
    // whatever its number.
    std::uint64_t frame;
};

struct InputCase
{
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<std::string> expected; // StateOf after latching frames 1, 2, ...
};

class InputLatch : public testing::TestWithParam<InputCase>
{
};

// All events are queued before the first latch, so their frame numbers and the order of queuing
// decide the result. The number of expected words sets how many frames are latched.
TEST_P(InputLatch, FlagsLastOneFrame)
{
    const InputCase& c = GetParam();
    Input input;
    for (const KeyEvent& event : c.events)
    {
        if (event.press)
        {
            input.QueuePress(KeyCode::Space, event.frame);
        }
        else
        {
            input.QueueRelease(KeyCode::Space, event.frame);
        }
    }
    std::vector<std::string> states;
    for (std::uint64_t frame = 1; frame <= c.expected.size(); ++frame)
    {
        input.Latch(frame);
        states.push_back(StateOf(input, KeyCode::Space));
    }
    EXPECT_EQ(states, c.expected);
}

// In OrderOfQueuingWithinAFrame the press for frame 1 is queued last and still comes first: "dh".
// Frame 2 then applies its release before its press, giving "duh". In PressAndReleaseInOneFrame
// the key is never seen as held, but both flags are set, so a quick tap is not lost.
INSTANTIATE_TEST_SUITE_P(
    Input, InputLatch,
    testing::Values(InputCase{"PressThenRelease", {{true, 1}, {false, 3}}, {"dh", "h", "u", "-"}},
                    InputCase{"NextFrameMeansTheFirstLatch", {{true, Input::NextFrame}}, {"dh", "h"}},
                    InputCase{"PressAndReleaseInOneFrame", {{true, 2}, {false, 2}}, {"-", "du", "-"}},
                    InputCase{"SecondPressWhileHeldIsNoNewDown", {{true, 1}, {true, 2}}, {"dh", "h", "h"}},
                    InputCase{"ReleaseOfAnUpKeyIsNothing", {{false, 1}}, {"-", "-"}},
                    InputCase{"OrderOfQueuingWithinAFrame", {{false, 2}, {true, 2}, {true, 1}}, {"dh", "duh", "h"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Input, EventForAFrameAlreadyBegunAppliesAtTheNextLatch)
{
    Input input;
    input.Latch(1);
    input.Latch(2);
    // Frame 1 has passed, so the event is late. It is neither lost nor applied at once, but waits
    // for the latch of frame 3.
    input.QueuePress(KeyCode::Return, 1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Return));
    input.Latch(3);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
}

TEST(Input, KeysAreIndependentAndOutOfRangeCodesAreIgnored)
{
    Input input;
    input.QueuePress(KeyCode::A, 1);
    // Not a key the input keeps state for. Queuing it has no effect, and asking for it gives false
    // instead of reading past the stored keys.
    input.QueuePress(static_cast<KeyCode>(200), 1);
    input.Latch(1);
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKey(KeyCode::B));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(200)));
    EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(200)));
}

TEST(Input, RawAxesComeFromArrowsAndLettersWithOppositesCancelling)
{
    struct Case
    {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Each axis has a positive and a negative side, with a letter and an arrow key for each. Two
    // keys of one side still give 1, as with D and RightArrow; one key on each side gives 0, even
    // when a letter meets an arrow.
    const std::vector<Case> cases{
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S, KeyCode::UpArrow, KeyCode::A}, -1, 0},
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // A new Input for each case, so no key stays held from the case before.
        Input input;
        for (KeyCode key : cases[i].held)
        {
            input.QueuePress(key, 1);
        }
        input.Latch(1);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), cases[i].horizontal) << "case " << i;
        EXPECT_EQ(input.GetAxisRaw("Vertical"), cases[i].vertical) << "case " << i;
    }
}

TEST(Input, AnUnknownAxisIsZeroWithOneWarningPerName)
{
    testing_support::LogCapture logs;
    Input input;
    // With D held, "Horizontal" would be 1. The zero for "horizontal" below shows that axis names
    // are case-sensitive.
    input.QueuePress(KeyCode::D, 1);
    input.Latch(1);
    EXPECT_EQ(input.GetAxisRaw("Jump"), 0.0F);
    EXPECT_EQ(input.GetAxisRaw("Jump"), 0.0F);
    EXPECT_EQ(input.GetAxisRaw("horizontal"), 0.0F);
    // Three calls but two names: the second "Jump" adds no warning.
    EXPECT_EQ(logs.Texts(engine::LogLevel::Warning).size(), 2U);
}

// "<id>:<phase letter>@x" for every touch listed in the frame, then "|" and the events of the frame.
std::string TouchesOf(const Input& input)
{
    // Indexed by the numeric value of the touch phase, so the letters must stay in the order of
    // that enum: began, moved, stationary, ended, canceled.
    static constexpr const char* Phases = "BMSEC";
    std::string text;
    for (std::size_t i = 0; i < input.touchCount(); ++i)
    {
        const engine::Touch& touch = input.GetTouch(i);
        text += std::to_string(touch.fingerId) + ":" + Phases[static_cast<int>(touch.phase)] + "@" +
                std::to_string(static_cast<int>(touch.position.x)) + " ";
    }
    text += "|";
    // The list above has one entry per touch with its latest state; the events keep each change,
    // also several of one finger.
    for (const engine::Touch& event : input.TouchEvents())
    {
        text += std::string(" ") + Phases[static_cast<int>(event.phase)] + std::to_string(event.fingerId);
    }
    return text;
}

TEST(Input, TouchesLiveFromBeginToEndAndKeepEveryEventOfTheirFrame)
{
    using engine::TouchPhase;
    // The arguments of QueueTouch are the finger, the phase, the position, the mouse button and
    // the frame.
    Input input;
    input.QueueTouch(1, TouchPhase::Began, {10, 0}, 0, 1);
    input.QueueTouch(1, TouchPhase::Moved, {20, 0}, 0, 2);
    input.QueueTouch(2, TouchPhase::Began, {5, 0}, 0, 2);
    input.QueueTouch(3, TouchPhase::Moved, {7, 0}, 0, 2); // never began: dropped
    input.QueueTouch(2, TouchPhase::Ended, {6, 0}, 0, 4);
    input.QueueTouch(1, TouchPhase::Began, {30, 0}, 0, 4); // again while live: starts over
    input.QueueTouch(4, TouchPhase::Began, {1, 0}, 0, 5);
    input.QueueTouch(4, TouchPhase::Moved, {2, 0}, 0, 5);
    // Finger 4 begins, moves and ends within frame 5. It is listed once, with its last state
    // "4:E@3", while the events show all three steps.
    input.QueueTouch(4, TouchPhase::Ended, {3, 0}, 0, 5);
    input.QueueTouch(1, TouchPhase::Canceled, {31, 0}, 0, 6);
    input.QueueTouch(1, TouchPhase::Stationary, {31, 0}, 0, 6); // not a queued phase
    std::vector<std::string> frames;
    for (std::uint64_t frame = 1; frame <= 7; ++frame)
    {
        input.Latch(frame);
        frames.push_back(TouchesOf(input));
    }
    // Frame 3 has no events, so both live touches turn stationary. An ended or canceled touch is
    // still listed in the frame where it ends and is gone in the next. In frame 4 finger 1 starts
    // over and moves behind finger 2.
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "1:B@10 | B1",
                          "1:M@20 2:B@5 | M1 B2",
                          "1:S@20 2:S@5 |",
                          "2:E@6 1:B@30 | E2 B1",
                          "1:S@30 4:E@3 | B4 M4 E4",
                          "1:C@31 | C1",
                          "|",
                      }));
    // Nothing is touching after frame 7, so even index 0 is out of range.
    EXPECT_THROW(static_cast<void>(input.GetTouch(0)), std::out_of_range);
}

TEST(Input, MouseButtonsFollowTheTouchesOfTheirButton)
{
    using engine::TouchPhase;
    Input input;
    // This touch stands for button 1 and the one of finger 5 for button 0, so each must change its
    // own button alone.
    input.QueueTouch(0, TouchPhase::Began, {100, 50}, 1, 1);
    input.QueueTouch(0, TouchPhase::Ended, {120, 60}, 1, 3);
    input.QueueTouch(5, TouchPhase::Began, {1, 2}, 0, 4);
    input.QueueTouch(5, TouchPhase::Ended, {3, 4}, 0, 4);
    std::vector<std::string> right;
    std::vector<std::string> left;
    const auto word = [&input](int button)
    { return Word(input.GetMouseButtonDown(button), input.GetMouseButtonUp(button), input.GetMouseButton(button)); };
    for (std::uint64_t frame = 1; frame <= 5; ++frame)
    {
        input.Latch(frame);
        right.push_back(word(1));
        left.push_back(word(0));
        if (frame == 3)
        {
            // The release also moves the mouse, to the place where the touch ended.
            EXPECT_EQ(input.mousePosition().x, 120.0F);
        }
    }
    EXPECT_EQ(right, (std::vector<std::string>{"dh", "h", "u", "-", "-"}));
    // Begin and end fall into frame 4, so the button reports down and up but is never held.
    EXPECT_EQ(left, (std::vector<std::string>{"-", "-", "-", "du", "-"}));
    // The mouse stays where the last touch ended, though no button is down any more.
    EXPECT_EQ(input.mousePosition().y, 4.0F);
    EXPECT_FALSE(input.GetMouseButton(3));
}

TEST(Input, APointerMoveWithoutAButtonMovesTheMouseOnly)
{
    using engine::TouchPhase;
    Input input;
    input.QueuePointer({300, 200}, 1);
    input.QueueTouch(0, TouchPhase::Began, {10, 20}, 0, 2);
    // Queued after the touch of the same frame, so the pointer has the last word on the mouse
    // position: y is 50, not 20.
    input.QueuePointer({40, 50}, 2);
    input.Latch(1);
    EXPECT_EQ(input.mousePosition().x, 300.0F);
    // The pointer moved in frame 1, yet that creates no touch, no touch event and no button press.
    EXPECT_EQ(input.touchCount(), 0U);
    EXPECT_TRUE(input.TouchEvents().empty());
    EXPECT_FALSE(input.GetMouseButton(0));
    input.Latch(2);
    EXPECT_EQ(input.mousePosition().y, 50.0F);
    ASSERT_EQ(input.touchCount(), 1U);
    EXPECT_EQ(input.GetTouch(0).position.x, 10.0F) << "the held touch keeps its own place";
    EXPECT_TRUE(input.GetMouseButton(0));
}

} // namespace
