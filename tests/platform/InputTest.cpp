#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"

namespace
{

using engine::Input;
using engine::KeyCode;

// "d" down, "u" up, "h" held, in that order, "-" for nothing: the key's state as one word.
std::string StateOf(const Input& input, KeyCode key)
{
    std::string state;
    state += input.GetKeyDown(key) ? "d" : "";
    state += input.GetKeyUp(key) ? "u" : "";
    state += input.GetKey(key) ? "h" : "";
    return state.empty() ? "-" : state;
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

    EXPECT_EQ(upByFrame, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(heldByFrame, (std::vector<bool>{false, true, true, false, false, false}));
}

struct KeyEvent
{
    bool press;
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
    input.QueuePress(KeyCode::Return, 1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Return));
    input.Latch(3);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
}

TEST(Input, KeysAreIndependentAndOutOfRangeCodesAreIgnored)
{
    Input input;
    input.QueuePress(KeyCode::A, 1);
    input.QueuePress(static_cast<KeyCode>(200), 1);
    input.Latch(1);
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKey(KeyCode::B));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(200)));
    EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(200)));
}

} // namespace
