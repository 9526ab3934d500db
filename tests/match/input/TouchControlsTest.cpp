// The touch joystick on scripted touches through the stage, and the sector button.
#include <memory>

#include "tests/match/input/InputFixture.hpp"

#include "match/input/UIButton.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "tests/support/LogCapture.hpp"

namespace input_tests
{
namespace
{

using client::JoystickModule;
using client::UIButton;
using uikit::Point;
using uikit::TouchEvent;

// Creates a named, placed element and hands it to the parent, which owns it from then on. The
// returned pointer is only borrowed and is good for as long as the child exists. The cast back to
// T is valid because the element was made as a T just above.
template <class T>
T* Add(uikit::Component& parent, const char* name, float x, float y, float w, float h)
{
    auto element = std::make_unique<T>();
    element->SetName(name);
    element->SetPosition(x, y);
    element->SetSize(w, h);
    return static_cast<T*>(parent.AddChild(std::move(element)));
}

// The in-match screen's joystick: the stick at (200, 600), its bg and knob at (50, 50) inside it, 200 wide (a
// travel of 90), the touch area around them.
class JoystickTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base class clears the input statics first, so the module built below starts from
        // zero.
        InputTest::SetUp();
        // Root and stage are single instances shared by all tests; children or held touches of an
        // earlier test would otherwise receive these events.
        root.ResetForTests();
        stage.ReleaseTouches();
        screen = Add<uikit::Component>(root, "Main", 0, 0, 1920, 1080);
        stick = Add<uikit::Component>(*screen, "BtnJoystick", 200, 600, 300, 300);
        bg = Add<uikit::Component>(*stick, "bg", 50, 50, 200, 200);
        knob = Add<uikit::Button>(*stick, "joyStickBtn", 50, 50, 200, 200);
        // Starts small and off position, so the size checked later can only come from the module.
        touch = Add<uikit::Component>(*stick, "joyStickTouch", -100, -100, 10, 10);
        // Comes after the children are added, because the module looks for its parts on the screen
        // it is given.
        module = &JoystickModule::Initalize(*screen);
    }
    void TearDown() override
    {
        // The module goes before the screen is cleared, while the elements it is bound to still
        // exist.
        JoystickModule::Release();
        stage.ReleaseTouches();
        root.ResetForTests();
        InputTest::TearDown();
    }

    // Touches go through the stage, as they would from a device, so hit testing and event routing
    // are part of these tests.
    void Touch(TouchEvent::Phase phase, Point at, int id = 1) { stage.Dispatch(TouchEvent{phase, id, 0, at}); }
    Point KnobAt() const { return Point{knob->x(), knob->y()}; }
    Point StickAt() const { return Point{stick->x(), stick->y()}; }

    engine::SceneManager manager;
    uikit::Root& root = uikit::Root::Instance();
    uikit::Stage& stage = uikit::Stage::Instance();
    uikit::Component* screen = nullptr;
    uikit::Component* stick = nullptr;
    uikit::Component* bg = nullptr;
    uikit::Button* knob = nullptr;
    uikit::Component* touch = nullptr;
    JoystickModule* module = nullptr;
};

TEST_F(JoystickTest, ConstructionSizesTheTouchAreaAndNotesThePositions)
{
    EXPECT_EQ(touch->width(), 500.0F);
    EXPECT_EQ(module->moveRadius, 90.0F);
    // -1 means that no finger holds the stick.
    EXPECT_EQ(module->touchId, -1);
    EXPECT_FALSE(knob->changeStateOnClick());
    // The starting positions are noted so that a release can put the stick and the knob back.
    EXPECT_EQ(module->_InitComX, 200.0F);
    EXPECT_EQ(module->_InitBtnY, 50.0F);
}

TEST_F(JoystickTest, InsideTheTravelOnlyTheKnobMoves)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    EXPECT_TRUE(knob->selected()) << "shown pressed";
    Touch(TouchEvent::Phase::Move, {230, 620});
    // The offset is taken from the stick's position, not from the first touch: (230, 620) - (200,
    // 600) = (30, 20), added to the knob's rest at (50, 50). Its length of about 36 is within the
    // travel of 90.
    EXPECT_EQ(KnobAt(), (Point{80, 70}));
    EXPECT_EQ(StickAt(), (Point{200, 600}));
}

TEST_F(JoystickTest, BeyondTheTravelTheStickFollowsAndTheKnobStaysOnTheRim)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 600});
    // The finger is 300 to the right of the stick and the knob can take up 90 of that, so the
    // stick itself moves the remaining 210, from 200 to 410.
    EXPECT_EQ(StickAt(), (Point{410, 600}));
    EXPECT_EQ(KnobAt(), (Point{140, 50})) << "90 right of the bg";
    // The value follows the knob's offset and not the finger's distance: 90 units read as 0.9.
    EXPECT_FLOAT_EQ(JoystickModule::horizontal, 0.9F);
    EXPECT_FLOAT_EQ(JoystickModule::vertical, 0.0F);
    EXPECT_EQ(module->m_TickPos.x, 410.0F);
    EXPECT_EQ(module->m_TickPos.y, 600.0F);
}

TEST_F(JoystickTest, ADragRightOfTheStickSendsDirectionFiftyFour)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 600});
    client::InputSampler::SendInput(context);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dir, 54);
}

TEST_F(JoystickTest, ASecondFingerChangesNothing)
{
    Touch(TouchEvent::Phase::Begin, {210, 600}, 1);
    Touch(TouchEvent::Phase::Move, {230, 620}, 1);
    const float h = JoystickModule::horizontal;
    // The module keeps to the finger that began the drag. Begin, move and end of finger 2 are
    // ignored, so its release cannot drop the drag of finger 1.
    Touch(TouchEvent::Phase::Begin, {400, 700}, 2);
    Touch(TouchEvent::Phase::Move, {590, 990}, 2);
    Touch(TouchEvent::Phase::End, {590, 990}, 2);
    EXPECT_EQ(module->touchId, 1);
    EXPECT_EQ(KnobAt(), (Point{80, 70}));
    EXPECT_EQ(StickAt(), (Point{200, 600}));
    EXPECT_EQ(JoystickModule::horizontal, h);
    EXPECT_TRUE(knob->selected());
}

TEST_F(JoystickTest, ReleaseRestoresBothPartsAndTheZeroDirection)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 700});
    // Saved before the release to show that m_TickPos, unlike the positions and the direction, is
    // not reset by it.
    const engine::Vector2 dragged = module->m_TickPos;
    Touch(TouchEvent::Phase::End, {500, 700});
    EXPECT_EQ(StickAt(), (Point{200, 600}));
    EXPECT_EQ(KnobAt(), (Point{50, 50}));
    EXPECT_FALSE(knob->selected());
    EXPECT_EQ(JoystickModule::horizontal, 0.0F);
    EXPECT_EQ(JoystickModule::vertical, 0.0F);
    EXPECT_EQ(module->touchId, -1);
    EXPECT_EQ(module->m_TickPos.x, dragged.x) << "kept between touches";
    EXPECT_EQ(module->m_TickPos.y, dragged.y);
    EXPECT_GT(dragged.x, 0.0F);
}

TEST_F(JoystickTest, AScreenClosedMidDragLeavesNoDirection)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 600});
    // No end event arrives for this touch, so the closing of the screen itself has to clear the
    // direction; otherwise the player would go on moving.
    screen->Dispose();
    client::InputSampler::SendInput(context);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dir, -1);
}

TEST_F(JoystickTest, ANewModuleStartsWithoutTheOldDirection)
{
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 600});
    // Only statics are read afterwards, because the fixture's module pointer comes from the
    // earlier call.
    JoystickModule::Initalize(*screen);
    EXPECT_EQ(JoystickModule::horizontal, 0.0F);
    EXPECT_EQ(JoystickModule::vertical, 0.0F);
}

TEST_F(JoystickTest, SimulationHoldsADirectionWithoutTheAxes)
{
    module->SimulationTowardInput(JoystickModule::ESimulationType::Top);
    EXPECT_FALSE(client::GameInput::AxisEnableInput);
    // The screen's y axis points down, so a knob moved up 100 goes from 50 to -50 while the
    // vertical value becomes +1.
    EXPECT_EQ(KnobAt(), (Point{50, -50}));
    EXPECT_FLOAT_EQ(JoystickModule::vertical, 1.0F);
    module->SimulationTowardInput(JoystickModule::ESimulationType::LeftDown);
    // A diagonal moves the full 100 on both axes, from (50, 50) to (-50, 150); it is not shortened
    // to the length of a straight one.
    EXPECT_EQ(KnobAt(), (Point{-50, 150}));
    module->ResetSimulation();
    EXPECT_TRUE(client::GameInput::AxisEnableInput);
    EXPECT_EQ(KnobAt(), (Point{50, 50}));
    EXPECT_EQ(JoystickModule::horizontal, 0.0F);
}

TEST_F(JoystickTest, AScreenWithoutTheJoystickGivesAnInertModule)
{
    testing_support::LogCapture logs;
    uikit::Component* other = Add<uikit::Component>(root, "Other", 0, 0, 10, 10);
    // The parts are missing on this screen, so the new module logs one error and stays unbound. It
    // has also replaced the fixture's module, so touches on the first stick no longer have an
    // effect.
    JoystickModule& inert = JoystickModule::Initalize(*other);
    EXPECT_FALSE(inert.Bound());
    EXPECT_EQ(logs.Errors().size(), 1u);
    Touch(TouchEvent::Phase::Begin, {210, 600});
    Touch(TouchEvent::Phase::Move, {500, 600});
    EXPECT_EQ(JoystickModule::horizontal, 0.0F);
}

// A sector button with captions, touched at points around its origin.
class ButtonTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        root.ResetForTests();
        control = Add<uikit::Component>(root, "Fire", 500, 500, 100, 100);
        Add<uikit::Component>(*control, "bg", 0, 0, 100, 100);
        Add<uikit::Component>(*control, "title", 0, 0, 100, 100);
        Add<uikit::Component>(*control, "arrowGroup", 0, 0, 100, 100);
        Add<uikit::Component>(*control, "Dash", 0, 0, 100, 100);
        Add<uikit::Component>(*control, "Jump", 0, 0, 100, 100);
        // The pages are one ahead of the sectors: page 0 is for no arrow, and sector 3 selects
        // page 4.
        arrows = &control->AddController("arrowCtrl", {"none", "s0", "s1", "s2", "s3"});
        button.onTrigger = [this](bool down) { triggers.push_back(down ? 1 : 0); };
        button.onMove = [this](std::int32_t sector) { sectors.push_back(sector); };
        // Init runs last, as it reads the control's children to find the captions.
        button.Init(*control);
    }
    void TearDown() override
    {
        root.ResetForTests();
        InputTest::TearDown();
    }

    // Builds a touch from an offset to the control's origin at (500, 500), so the tests can think
    // in control coordinates.
    uikit::EventContext At(float x, float y)
    {
        uikit::EventContext touchAt;
        touchAt.position = Point{500 + x, 500 + y};
        return touchAt;
    }

    uikit::Root& root = uikit::Root::Instance();
    uikit::Component* control = nullptr;
    uikit::StateController* arrows = nullptr;
    UIButton button;
    std::vector<int> triggers;
    std::vector<std::int32_t> sectors;
};

TEST_F(ButtonTest, VectorAngleRunsCounterclockwiseInDegrees)
{
    EXPECT_FLOAT_EQ(UIButton::VectorAngle360({1, 0}, {0, 1}), 90.0F);
    // The result runs from 0 to 360, so a quarter turn the other way is 270 and not -90. A vector
    // without length has no angle and gives 0.
    EXPECT_FLOAT_EQ(UIButton::VectorAngle360({1, 0}, {0, -1}), 270.0F);
    EXPECT_FLOAT_EQ(UIButton::VectorAngle360({1, 0}, {-1, 0}), 180.0F);
    EXPECT_EQ(UIButton::VectorAngle360({0, 0}, {0, 1}), 0.0F);
}

TEST_F(ButtonTest, CaptionsAreTheChildrenOutsideBgTitleAndArrow)
{
    ASSERT_EQ(button.Captions().size(), 2u);
    EXPECT_EQ(button.Captions().count("Dash"), 1u);
    // Captions start hidden until one is chosen; the fixed parts stay visible.
    EXPECT_FALSE(control->GetChild("Dash")->visible());
    EXPECT_TRUE(control->GetChild("bg")->visible());
}

TEST_F(ButtonTest, CaptionSwitchingAndTheEnabledState)
{
    button.SetCaption("Dash");
    EXPECT_TRUE(control->GetChild("Dash")->visible());
    EXPECT_TRUE(UIButton::ControlEnabled(*control));
    // Disabling keeps the caption on display, so the state and the caption are checked separately
    // from here on.
    button.SetButtonEnable(false);
    EXPECT_FALSE(UIButton::ControlEnabled(*control));
    button.SetCaption("Unknown");
    EXPECT_FALSE(UIButton::ControlEnabled(*control)) << "an unknown caption leaves the enabled state";
    EXPECT_EQ(button.CaptionShown(), "Dash");
    // A known caption hides the previous one and also enables the control again, although it was
    // disabled before.
    button.SetCaption("Jump");
    EXPECT_FALSE(control->GetChild("Dash")->visible());
    EXPECT_TRUE(control->GetChild("Jump")->visible());
    EXPECT_TRUE(UIButton::ControlEnabled(*control));
    button.SetCaption("");
    EXPECT_FALSE(control->GetChild("Jump")->visible());
    EXPECT_FALSE(UIButton::ControlEnabled(*control));
    // Enabling has no effect while no caption is shown, so a caption has to be set first.
    button.SetButtonEnable(true);
    EXPECT_FALSE(UIButton::ControlEnabled(*control)) << "no caption shown";
}

TEST_F(ButtonTest, SectorsCountFromTheLowerLeftDiagonal)
{
    // Control coordinates: x right, y down. From (-1, -1): (1, -1) is 90 degrees on, (1, 1) 180, (-1, 1) 270.
    auto begin = At(-9, -10);
    // The points lie about 3 degrees past a diagonal. The first falls in sector 0, which is
    // reported on the press itself, before any move.
    button.OnTouchBegin(begin);
    for (auto [x, y] :
         {std::pair{10.0F, -9.0F}, std::pair{9.0F, 10.0F}, std::pair{-10.0F, 9.0F}, std::pair{-10.0F, 8.0F}})
    {
        auto move = At(x, y);
        button.OnTouchMove(move);
    }
    // Five touches give four reports, because (-10, 8) is still in sector 3, like the point before
    // it.
    EXPECT_EQ(sectors, (std::vector<std::int32_t>{0, 1, 2, 3})) << "a sector is reported when it changes";
    EXPECT_EQ(arrows->selectedIndex(), 4);
    auto end = At(0, 0);
    button.OnTouchEnd(end);
    // Release reports sector -1 and forgets the last one, so that the next press reports its
    // sector afresh.
    EXPECT_EQ(sectors.back(), -1);
    EXPECT_EQ(button.PreMoveIndex(), -1);
    EXPECT_EQ(triggers, (std::vector<int>{1, 0}));
}

TEST_F(ButtonTest, WithLimiteMoveAHeldBackPressFiresOnceInSectorOne)
{
    button.isLimiteMove = true;
    // With this set the touch itself does not trigger; the trigger waits until the finger reaches
    // sector 1.
    button.isLimiteDown = true;
    auto begin = At(-9, -10);
    button.OnTouchBegin(begin);
    EXPECT_TRUE(triggers.empty()) << "the press is held back";
    auto one = At(10, -9);
    button.OnTouchMove(one);
    auto two = At(9, 10);
    button.OnTouchMove(two);
    // Goes back from sector 2 into sector 1, which must not fire again within the same press.
    button.OnTouchMove(one);
    EXPECT_EQ(triggers, std::vector<int>{1}) << "the first time in sector 1 only";
    auto end = At(0, 0);
    button.OnTouchEnd(end);
    // The release still sends its 0, and the first-time mark is cleared for the next press.
    EXPECT_EQ(triggers, (std::vector<int>{1, 0}));
    EXPECT_FALSE(button.comboPressFirstTime);
}

TEST_F(ButtonTest, DisableReachesTheHandlerUnlessHeldBack)
{
    int disabled = 0;
    // Adds 1 for false and 10 for true, so the final 1 shows both a single call and the value it
    // carried.
    button.onDisable = [&](bool down) { disabled += down ? 10 : 1; };
    button.Disable();
    button.isLimiteDown = true;
    button.Disable();
    EXPECT_EQ(disabled, 1);
}

TEST_F(ButtonTest, GameInputBindsTheFireChildrenToItsButtons)
{
    Add<uikit::Component>(*control, "FireB", 0, 0, 10, 10);
    Add<uikit::Component>(*control, "FireZ", 0, 0, 10, 10);
    client::GameInput::Initialize(*control);
    // Only the two Fire children are bound; the background, the title, the arrow group and the
    // captions are passed over.
    EXPECT_EQ(client::GameInput::MButtonDict.size(), 2u);
    uikit::EventContext press;
    press.position = Point{505, 505};
    client::GameInput::MButtonDict.at("FireB")->OnTouchBegin(press);
    EXPECT_TRUE(client::GameInput::ButtonB());
    // FireZ gets an entry in the dictionary but matches no game button, so pressing it leaves
    // button A up.
    client::GameInput::MButtonDict.at("FireZ")->OnTouchBegin(press);
    EXPECT_FALSE(client::GameInput::ButtonA());
}

} // namespace
} // namespace input_tests
