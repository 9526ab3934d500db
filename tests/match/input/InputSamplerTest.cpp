// Input sampling into action commands: thinning of empty commands, pacing, directions, buttons.
#include <cmath>
#include <numeric>

#include "tests/match/input/InputFixture.hpp"

#include "platform/engine/Input.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/LogCapture.hpp"

namespace input_tests
{
namespace
{

using client::GameInput;
using client::InputSampler;
using client::JoystickModule;
using client::ScriptedInput;

// Builds the expected send numbers: 1 to 30, which an idle sampler sends in full, followed by the
// given tail. Expected({40}) is thus 1 to 30 and then 40.
std::vector<int> Expected(std::initializer_list<int> tail)
{
    std::vector<int> numbers(30);
    std::iota(numbers.begin(), numbers.end(), 1);
    numbers.insert(numbers.end(), tail);
    return numbers;
}

TEST_F(InputTest, IdleSendsTheFirstThirtyThenEveryTenth)
{
    // 60 idle samples give 33 commands: the first thirty, then numbers 40, 50 and 60.
    EXPECT_EQ(SentAmong(60), Expected({40, 50, 60}));
    for (const Sent& command : sent)
    {
        EXPECT_EQ(command.dir, -1);
        EXPECT_EQ(command.button, 0);
        EXPECT_EQ(command.combo, -1);
    }
}

TEST_F(InputTest, BoostOrSteeringRestartsTheCount)
{
    // 35 samples take the idle count past thirty, into the stretch where most samples send
    // nothing. Only from there can a restart be seen.
    SentAmong(35);
    GameInput::OnButtonA(true);
    EXPECT_EQ(SentAmong(1), std::vector<int>{1}) << "a button always goes";
    GameInput::OnButtonA(false);
    // Sample 31 must stay unsent, which shows that the count restarted at zero and did not merely
    // pause.
    EXPECT_EQ(SentAmong(31), Expected({})) << "the idle count starts over after the boost";

    JoystickModule::horizontal = 1.0F;
    EXPECT_EQ(SentAmong(1), std::vector<int>{1});
    JoystickModule::horizontal = 0.0F;
    EXPECT_EQ(SentAmong(31), Expected({})) << "and after steering";
}

TEST_F(InputTest, ASecondMatchCountsItsIdleCommandsAfresh)
{
    SentAmong(35);
    // Half an interval is left over on purpose, so that the reset has gathered time to clear as
    // well as an idle count.
    InputSampler::SendInput(context, 0.01F);
    InputSampler::ResetForMatch();
    EXPECT_EQ(SentAmong(40), Expected({40}));
    EXPECT_EQ(InputSampler::accumulatedTime, 0.0F);
}

TEST_F(InputTest, FixedStepsOfTwentyMillisecondsSendOneCommandEach)
{
    // The held button keeps the thinning of idle commands out of the way, so only the pacing
    // decides.
    GameInput::OnButtonA(true);
    for (int step = 1; step <= 200; ++step)
    {
        InputSampler::SendInput(context, 0.02F);
        // Checked after each step, so rounding in the gathered time can neither drop a command nor
        // send two at once, not even for a moment.
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(step)) << "step " << step;
    }
}

TEST_F(InputTest, StepsShorterThanTheIntervalGatherUntilOneIsDue)
{
    GameInput::OnButtonA(true);
    InputSampler::SendInput(context, 0.01F);
    EXPECT_TRUE(sent.empty());
    // Doubling a float is exact, so two steps of 0.01F reach the same value as one of 0.02F and
    // the command is due now.
    InputSampler::SendInput(context, 0.01F);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(InputTest, TheCommandCarriesTheTickTheFrameAndTheDirection)
{
    // Above the signed 32-bit range: the command's signed field receives 0xFFFFFFF0 as -16.
    tick = 0xFFFFFFF0u;
    context.FrameId = 77;
    context.Self = 3;
    JoystickModule::horizontal = 1.0F;
    InputSampler::SendInput(context);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].time, static_cast<std::int32_t>(0xFFFFFFF0u)) << "the 32-bit tick, wrapped";
    EXPECT_EQ(sent[0].frameId, 77);
    // Directions count counterclockwise in steps of 5 degrees, so right is 270 degrees from up,
    // and 270 / 5 = 54.
    EXPECT_EQ(sent[0].dir, 54);
    EXPECT_EQ(context.MoveDir, 54);
}

TEST_F(InputTest, DirectionsAreFiveDegreeSectorsFromUp)
{
    // Slightly more than half a sector. Sectors are centred on multiples of 5 degrees, so 2.6
    // degrees to the left already rounds to 1.
    const float tilt = 2.6F * engine::Mathf::Deg2Rad;
    struct Case
    {
        float h;
        float v;
        std::int32_t dir;
    };
    // Left, down and right are 90, 180 and 270 degrees, giving 18, 36 and 54. The last case lies
    // about 0.1 degrees right of up, or 359.9 counterclockwise; it rounds to a full turn and has
    // to come out as 0, not 72.
    for (const Case& c : {Case{0, 1, 0}, Case{-std::sin(tilt), std::cos(tilt), 1}, Case{-1, 0, 18}, Case{0, -1, 36},
                          Case{1, 0, 54}, Case{0.001F, 0.5F, 0}})
    {
        JoystickModule::horizontal = c.h;
        JoystickModule::vertical = c.v;
        EXPECT_EQ(client::GameUtility::MakePlayerActionAck(0, false, false, false, false, false, false)->Dir, c.dir)
            << c.h << ", " << c.v;
    }
}

TEST_F(InputTest, AZeroJoystickFallsBackToTheAxesOnlyWhenAllowed)
{
    engine::SceneManager manager;
    engine::Input input;
    manager.SetInput(&input);
    input.QueuePress(engine::KeyCode::RightArrow, 1);
    // The queued key press shows up in the axes only after it is latched.
    input.Latch(1);

    EXPECT_EQ(GameInput::Horizontal(), 1.0F);
    EXPECT_EQ(client::GameUtility::MakePlayerActionAck(0, false, false, false, false, false, false)->Dir, 54);
    // With the axes off and the stick at zero no source is left, so the direction becomes -1, the
    // value for none.
    GameInput::AxisEnableInput = false;
    EXPECT_EQ(GameInput::Horizontal(), 0.0F);
    EXPECT_EQ(client::GameUtility::MakePlayerActionAck(0, false, false, false, false, false, false)->Dir, -1);
    JoystickModule::vertical = 0.5F;
    EXPECT_EQ(client::GameUtility::MakePlayerActionAck(0, false, false, false, false, false, false)->Dir, 0)
        << "the joystick goes without the axes";
}

TEST_F(InputTest, ButtonsPackIntoTheLowSixBits)
{
    // Button A is the lowest bit and F the sixth, so A, C and F give 1 + 4 + 32 = 0x25. The
    // static_assert also requires the packing to work at compile time.
    static_assert(client::GameUtility::InputToByte(true, false, true, false, false, true) == 0x25);
    static_assert(client::GameUtility::InputToByte(true, true, true, true, true, true) == 0x3F);
    bool flags[6] = {};
    client::GameUtility::ByteToInput(0x25, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    EXPECT_EQ(std::vector<bool>(flags, flags + 6), (std::vector<bool>{true, false, true, false, false, true}));
    // C and F alone give 4 + 32 = 0x24, this time through the input statics instead of literal
    // flags.
    GameInput::OnButtonC(true);
    GameInput::OnButtonF(true);
    EXPECT_EQ(client::GameUtility::MakePlayerActionAck(0, GameInput::ButtonA(), GameInput::ButtonB(),
                                                       GameInput::ButtonC(), GameInput::ButtonD(), GameInput::ButtonE(),
                                                       GameInput::ButtonF())
                  ->Button,
              0x24);
}

TEST_F(InputTest, TheDisableHandlerClearsTheButtonWhateverItIsTold)
{
    GameInput::OnButtonA(true);
    // True is passed for A and false for E, and both are cleared, so the argument has no effect on
    // the result.
    GameInput::OnDisableButtonA(true);
    EXPECT_FALSE(GameInput::ButtonA());
    GameInput::OnButtonE(true);
    GameInput::OnDisableButtonE(false);
    EXPECT_FALSE(GameInput::ButtonE());
}

TEST_F(InputTest, CheckButtonReportsAChangeOfAnotherFrameOnce)
{
    engine::SceneManager manager;
    testing_support::LogCapture logs;
    // The change is stamped with the scene manager's frame number, so two frames are begun here to
    // make it 2.
    manager.BeginFrame(0);
    manager.BeginFrame(20);
    GameInput::OnButtonA(true);
    EXPECT_EQ(GameInput::buttonClickFrame, 2);
    GameInput::CheckButton();
    EXPECT_TRUE(logs.Errors().empty()) << "the same frame";
    GameInput::OnButtonA(false);
    manager.BeginFrame(40);
    // The change was made in frame 2 and is checked in frame 3, which is what gets reported. The
    // check then sets the stamp to 0, so the next call stays quiet.
    GameInput::CheckButton();
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"GameInput: button changed in frame 2, checked in frame 3"});
    GameInput::CheckButton();
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_EQ(GameInput::buttonClickFrame, 0);
}

TEST_F(InputTest, ValidInputIsAButtonOrADirection)
{
    kest::proto::PlayerActionACK ack;
    ack.Dir = -1;
    EXPECT_FALSE(InputSampler::HasValidInput(ack));
    ack.Button = 1;
    EXPECT_TRUE(InputSampler::HasValidInput(ack));
    ack.Button = 0;
    // Direction 0 means up and is real input; only -1 stands for no direction.
    ack.Dir = 0;
    EXPECT_TRUE(InputSampler::HasValidInput(ack));
}

// A test script's stick and boost reach the commands the way the touch controls' values do, on every sample,
// also after the joystick module was replaced (which clears its values).
TEST_F(InputTest, AScriptHoldsTheStickAndTheBoostThroughTheControls)
{
    JoystickModule::horizontal = 0.0F;
    JoystickModule::vertical = 1.0F;
    SentAmong(1);
    JoystickModule::horizontal = -0.6F;
    JoystickModule::vertical = 0.8F;
    SentAmong(1);
    // Clears the stick so that the commands below can get their direction only from the script.
    // The two directions just recorded serve as the reference.
    JoystickModule::Release();
    const std::int32_t up = sent[0].dir;
    const std::int32_t upLeft = sent[1].dir;
    sent.clear();

    ASSERT_TRUE(ScriptedInput::Run("stick", "0,1"));
    SentAmong(1);
    // (-3, 4) is five times (-0.6, 0.8), so it must give the same direction: the length of the
    // scripted stick does not matter.
    ASSERT_TRUE(ScriptedInput::Run("stick", "-3,4"));
    SentAmong(1);
    // Replaces nothing in the script's own state: the held stick has to be applied again on the
    // next sample.
    JoystickModule::Release();
    SentAmong(1);
    ASSERT_TRUE(ScriptedInput::Run("button", "down"));
    SentAmong(1);
    ASSERT_TRUE(ScriptedInput::Run("button", "up"));
    // A zero stick lets go, so the last command has direction -1. It is still sent, since the idle
    // count has only just begun.
    ASSERT_TRUE(ScriptedInput::Run("stick", "0,0"));
    SentAmong(1);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].dir, up);
    EXPECT_EQ(sent[1].dir, upLeft);
    EXPECT_EQ(sent[2].dir, upLeft) << "held across the module's reset";
    EXPECT_EQ(sent[3].button, 1) << "button A";
    EXPECT_EQ(sent[3].dir, upLeft);
    EXPECT_EQ(sent[4].button, 0);
    EXPECT_EQ(sent[4].dir, -1);
    EXPECT_FALSE(GameInput::ButtonA());
}

TEST_F(InputTest, AScriptVerbWithABadValueChangesNothing)
{
    // Covers too few and too many numbers, values that are not finite, empty values, an unknown
    // word and an unknown verb. Accepts and Run must agree on each.
    for (const auto& [verb, value] : std::vector<std::pair<std::string_view, std::string_view>>{{"stick", "1"},
                                                                                                {"stick", "nan,1"},
                                                                                                {"stick", "1,inf"},
                                                                                                {"stick", ""},
                                                                                                {"stick", "1,2,3"},
                                                                                                {"button", "maybe"},
                                                                                                {"button", ""},
                                                                                                {"jump", "down"}})
    {
        EXPECT_FALSE(ScriptedInput::Accepts(verb, value)) << verb << " " << value;
        EXPECT_FALSE(ScriptedInput::Run(verb, value)) << verb << " " << value;
    }
    // If a refused verb had taken hold of the stick, the script's value would replace this one in
    // the command.
    JoystickModule::horizontal = 1.0F;
    SentAmong(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].dir, -1) << "the joystick is left alone";
    EXPECT_EQ(sent[0].button, 0);
}

} // namespace
} // namespace input_tests
