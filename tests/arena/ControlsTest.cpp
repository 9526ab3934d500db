/*
 * Feeds touches, pointer moves and keys to the arena's controls and checks the steering, boosting
 * and booster use that come of them. Input takes two paths: the parts on screen hear touches
 * dispatched by the uikit stage, while the frame driver's input queue holds its own touches,
 * pointer and keys, so a test that needs both must feed both. Control type 1 is the desktop, where
 * the stick switches itself off, and 0 is touch. Stage, root and control type are shared by the
 * whole process, so they are set before the frame that reads them and cleaned up after the test.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Controls.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"

namespace
{

using coilrun::GameController;

class ControlsTest : public arena_test::ArenaFixture
{
protected:
    ControlsTest() { uikit::Root::Instance().SetSize(1280, 720); }
    ~ControlsTest() override
    {
        // This body runs before the base fixture and its scene manager are destroyed, so the stage
        // lets go of its touches and the root of its children while the arena's objects still
        // exist.
        uikit::Stage::Instance().ReleaseTouches();
        uikit::Root::Instance().RemoveChildren();
    }

    // Dispatches at once, so a test can read the touched part on the next line without a frame in
    // between. Positions are in the 1280 x 720 space of the root.
    static void Touch(uikit::TouchEvent::Phase phase, float x, float y, int button = 0)
    {
        uikit::TouchEvent event;
        event.phase = phase;
        event.button = button;
        event.position = {x, y};
        uikit::Stage::Instance().Dispatch(event);
    }
};

TEST_F(ControlsTest, TheStickReadsTheOffsetOverItsReachWithADeadZone)
{
    engine::GameObject& object = scenes.CreateGameObject("Stick");
    auto* stick = object.AddComponent<coilrun::IngameJoystick>();
    stick->SetRect(0, 0, 640, 720);
    // The reach is radius times range, 50 x 2 = 100, so a finger 50 to the right of where it went
    // down reads as 0.5.
    stick->backgroundRadius = 50;
    stick->handleRange = 2;
    Frame();
    Touch(uikit::TouchEvent::Phase::Begin, 300, 300);
    EXPECT_TRUE(stick->backgroundShown);
    Touch(uikit::TouchEvent::Phase::Move, 350, 300);
    EXPECT_FLOAT_EQ(stick->input().x, 0.5F);
    // An offset of 5 would read as 0.05 without the dead zone.
    Touch(uikit::TouchEvent::Phase::Move, 305, 303);
    EXPECT_EQ(stick->input().x, 0.0F) << "inside the dead zone";
    // An offset of 300 is three times the reach.
    Touch(uikit::TouchEvent::Phase::Move, 300, 600);
    EXPECT_FLOAT_EQ(stick->input().y, 1.0F) << "clamped to 1";
    stick->snapX = true;
    // 50 across and 90 down is about 29 degrees off the vertical, outside the 22.5 degree band, so
    // the horizontal snaps to a full 1. The next move, 10 across, is about 6 degrees off and snaps
    // to 0.
    Touch(uikit::TouchEvent::Phase::Move, 350, 390);
    EXPECT_EQ(stick->Horizontal(), 1.0F);
    Touch(uikit::TouchEvent::Phase::Move, 310, 390);
    EXPECT_EQ(stick->Horizontal(), 0.0F) << "within 22.5 degrees of the vertical";
    Touch(uikit::TouchEvent::Phase::End, 310, 390);
    EXPECT_FALSE(stick->backgroundShown);
}

TEST_F(ControlsTest, OnADesktopTheStickIsOffAndTheSteeringPointKeepsItsLastDeflection)
{
    // Set before the stick's first frame, because that is when the stick looks at the control type
    // and switches its object off.
    GameController::controlType = 1;
    engine::GameObject& object = scenes.CreateGameObject("Stick");
    auto* stick = object.AddComponent<coilrun::IngameJoystick>();
    Frame();
    EXPECT_FALSE(object.activeSelf());
    // Back to touch before the second stick gets its first frame, or it would go off as well.
    GameController::controlType = 0;
    engine::GameObject& other = scenes.CreateGameObject("Stick2");
    auto* touchStick = other.AddComponent<coilrun::IngameJoystick>();
    touchStick->SetRect(0, 0, 640, 720);
    engine::GameObject& head = coilrun::GameScene::MakeHead(scenes, true, "PlayerHead", {10, 0, 0});
    GameController::SetMainPlayer(&head);
    GameController::isGameStarted = true;
    engine::GameObject& helper = scenes.CreateGameObject("Helper");
    auto* steering = helper.AddComponent<coilrun::JoystickPositionController>();
    steering->ingameJoystick = touchStick;
    static_cast<void>(stick);
    Frame();
    // The same finger is reported on both paths: the queue feeds the driver's touch count, the
    // stage feeds the stick.
    driver.GetInput().QueueTouch(0, engine::TouchPhase::Began, {200, 200});
    Touch(uikit::TouchEvent::Phase::Begin, 200, 200);
    Touch(uikit::TouchEvent::Phase::Move, 200 + 64, 200);
    Frame();
    EXPECT_FLOAT_EQ(touchStick->input().x, 1.0F);
    EXPECT_EQ(driver.GetInput().touchCount(), 1U);
    // Full deflection puts the steering point 3 units from the head. It is measured from the
    // head's present position because the head keeps moving.
    EXPECT_NEAR(helper.transform().position().x, head.transform().position().x + 3.0F, 1e-4F);
    // The finger is lifted on both paths too. The steering point must then go on travelling with
    // the head at the old offset and not fall back onto it.
    driver.GetInput().QueueTouch(0, engine::TouchPhase::Ended, {264, 200});
    Touch(uikit::TouchEvent::Phase::End, 264, 200);
    Frames(3);
    EXPECT_NEAR(helper.transform().position().x, head.transform().position().x + 3.0F, 1e-4F)
        << "lifting the finger keeps the course";
}

TEST_F(ControlsTest, TheLoadingPanelStartsTheGameAndADesktopKeepsSteeringWithTheMouseAndBoostingWithSpace)
{
    LoadGame();
    const auto* loading = coilrun::IntroLoadingController::instance.Get();
    ASSERT_NE(loading, nullptr);
    engine::GameObject* panel = loading->loadingPanel.Get();
    engine::GameObject* stick = GameController::instance.Get()->joystickController.Get();
    ASSERT_TRUE(panel != nullptr && stick != nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(GameController::controlType, 1) << "no mobile platform";
    // The stick is shown when the game starts and switches itself off at its first frame.
    int stickFrames = 0;
    // Sixty frames are one second, enough for the panel to start its hiding animation at about 0.5
    // s and to be gone afterwards. The stick is sampled after each frame, so a count of 1 means it
    // was off again by the following one.
    for (int i = 0; i < 60; ++i)
    {
        Frame();
        stickFrames += stick->activeSelf() ? 1 : 0;
    }
    const auto* animator = panel->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->played().size(), 1U);
    EXPECT_EQ(animator->played()[0].state, "HideLoadingPanel");
    EXPECT_NEAR(animator->played()[0].time, 0.5F, 0.05F);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(stickFrames, 1);
    EXPECT_FALSE(stick->activeSelf());

    auto* player = GameController::mainPlayerObject.Get()->GetComponent<coilrun::PlayerController>();
    driver.GetInput().QueuePointer({1000, 200});
    // Where the pointer is in the arena while the player moves (the camera follows after).
    const engine::Vector3 pointed = engine::Camera::main()->ScreenToWorldPoint({1000, 200, 0});
    Frame();
    EXPECT_NEAR(player->targetPosition.x, pointed.x, 1e-3F);
    EXPECT_NEAR(player->targetPosition.y, pointed.y, 1e-3F);
    EXPECT_EQ(player->moveSpeedBoost, 1.0F) << "moving the mouse does not boost";
    // Pressed only after the frame with the pointer move, so that frame shows the mouse alone
    // leaving the boost at 1.
    driver.GetInput().QueuePress(engine::KeyCode::Space);
    Frame();
    EXPECT_EQ(player->moveSpeedBoost, GameController::moveSpeedBoostMax);
}

TEST_F(ControlsTest, TheBoostButtonHearsThePrimaryButtonOnly)
{
    engine::GameObject& object = scenes.CreateGameObject("Boost");
    object.AddComponent<coilrun::SpeedBoostController>()->SetRect(1100, 600, 120, 80);
    // The point lies inside the button's rectangle, so only the button number 1 can be the reason
    // that nothing happens.
    Touch(uikit::TouchEvent::Phase::Begin, 1150, 640, 1);
    EXPECT_FALSE(GameController::speedBoostButtonIsPressed);
    Touch(uikit::TouchEvent::Phase::End, 1150, 640, 1);
    Touch(uikit::TouchEvent::Phase::Begin, 1150, 640);
    EXPECT_TRUE(GameController::speedBoostButtonIsPressed);
    Touch(uikit::TouchEvent::Phase::End, 1150, 640);
    EXPECT_FALSE(GameController::speedBoostButtonIsPressed);
}

TEST_F(ControlsTest, TheLastBoosterOfAKindLeavesItsButtonDimmedAndUnpressable)
{
    // A stock of one, so a single press uses up the kind. The number in the key must match the
    // boosterID given to the button below.
    coilrun::ArenaPrefs::SetInt("AvailableBoosterByID1", 1);
    scenes.CreateGameObject("Boosters").AddComponent<coilrun::BoostersController>();
    engine::GameObject& head = coilrun::GameScene::MakeHead(scenes, true, "PlayerHead", {0, 0, 0});
    GameController::SetMainPlayer(&head);
    engine::GameObject& object = scenes.CreateGameObject("Magnet");
    auto* button = object.AddComponent<coilrun::BoosterButtonController>();
    button->boosterID = 1;
    button->SetRect(1150, 210, 100, 100);
    button->boosterIconCanvasGroup = scenes.CreateGameObject("Icon", &object).AddComponent<ui::CanvasGroup>();
    button->boosterFillUI = scenes.CreateGameObject("Fill", &object).AddComponent<ui::Image>();
    Frame();
    EXPECT_TRUE(button->interactable);
    Touch(uikit::TouchEvent::Phase::Begin, 1200, 260);
    Touch(uikit::TouchEvent::Phase::End, 1200, 260);
    // No frame runs between the touch and these checks: stock, interactable and the dimmed icon
    // all change while the touch is dispatched.
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("AvailableBoosterByID1"), 0);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(button->boosterIconCanvasGroup->alpha, 0.3F);
    // One second of the booster's ten has passed, so 9 / 10 = 0.9 of the fill is left. A dimmed
    // button still shows the running booster.
    Frames(60);
    EXPECT_NEAR(button->boosterFillUI->fillAmount(), 0.9F, 0.01F) << "the running booster drives the fill";
}

} // namespace

namespace
{

// Needs neither touches nor a root size: the part is set up, one frame runs, and the shape it made
// is read.
class PartsDrawnTest : public arena_test::ArenaFixture
{
};

TEST_F(PartsDrawnTest, AnImageShowsItsColourOverItsFilledPartAfterTheFrame)
{
    engine::GameObject& object = scenes.CreateGameObject("Bar");
    auto* bar = object.AddComponent<ui::Image>();
    bar->SetRect(10, 20, 200, 40);
    bar->color = engine::Color{1, 0, 0, 1};
    // A quarter of the width of 200 is 50; the height stays at the full 40.
    bar->SetFillAmount(0.25F);
    Frame();
    const auto* fill = dynamic_cast<const uikit::Graph*>(bar->fill());
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->width(), 50);
    EXPECT_FLOAT_EQ(fill->height(), 40);
    EXPECT_EQ(fill->color(), bar->color);
    EXPECT_FALSE(fill->touchable()) << "touches stay with the part";
}

} // namespace
