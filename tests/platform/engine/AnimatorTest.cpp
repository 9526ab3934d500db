/*
 * Drives animators through a whole engine on a fake clock and checks both the pose they compute
 * and what reaches the drawn elements. Play starts a named state, each frame moves its time on,
 * and the pose for that name and time is applied to the ui parts below the animated object. Later
 * tests combine that pose with the object's own place and turn, a group's alpha and a panel that
 * is activated in mid-frame. The ui tests share one root element, so each has to leave it empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/Animator.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/ui/Graphics.hpp"
#include "platform/uikit/Root.hpp"

namespace
{

// A running engine whose frame n falls at n * 1000 / 60 ms. The members are declared in the order
// they depend on each other: the driver refers to the clock, and the runtime to the driver and the
// scenes.
struct SixtyHz
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frame = 0;

    SixtyHz() { driver.Start(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++frame;
            // Steps to the frame's absolute time instead of by a fixed amount, so rounding doesn't
            // add up: the steps are 16, 17 and 17 ms, and 60 frames make exactly 1000 ms. Sixty
            // steps of 16 ms would reach just 960.
            driver.Step(frame * 1000 / 60 - clock.NowMs());
        }
    }
};

TEST(AnimatorTest, APlayStartsItsStateAtZeroAndItsTimeRunsBySpeedWhileEnabled)
{
    SixtyHz run;
    auto* animator = run.scenes.CreateGameObject("Panel").AddComponent<engine::Animator>();
    // Half a second passes before the play, so that the state's time and the clock's time differ.
    run.Frames(30);
    animator->Play("ProfilePopIn");
    EXPECT_EQ(animator->stateTime(), 0.0F);
    run.Frames(15);
    EXPECT_NEAR(animator->stateTime(), 0.25F, 0.02F);
    // A quarter second is halfway through the pop-in, which goes from scale 0.8 and alpha 0 to 1
    // and 1 in half a second.
    EXPECT_NEAR(animator->pose().scale, 0.9F, 0.01F);
    EXPECT_NEAR(animator->pose().alpha, 0.5F, 0.04F);
    animator->speed = 2.0F;
    run.Frames(15);
    // 0.25 s so far plus 15 frames at double speed: 0.25 + 0.25 * 2 = 0.75.
    EXPECT_NEAR(animator->stateTime(), 0.75F, 0.03F);
    animator->enabled = false;
    run.Frames(30);
    EXPECT_NEAR(animator->stateTime(), 0.75F, 0.03F) << "a disabled player holds its time";
    animator->Play("ProfilePopOut");
    ASSERT_EQ(animator->played().size(), 2U);
    EXPECT_EQ(animator->played()[0].state, "ProfilePopIn");
    EXPECT_NEAR(animator->played()[0].time, 0.5F, 0.02F);
    EXPECT_EQ(animator->played()[1].state, "ProfilePopOut");
    // The record of plays keeps clock time, which neither the speed nor the disabled stretch
    // changes: 0.5 + 0.25 + 0.25 + 0.5 = 1.5 s.
    EXPECT_NEAR(animator->played()[1].time, 1.5F, 0.02F);
}

TEST(AnimatorTest, StatesTweenByTheirNames)
{
    struct Case
    {
        const char* state;
        float time;
        float scale;
        float alpha;
        float rotation;
    };
    // PoseOf needs no animator, so name and time alone decide the pose. Names with different
    // beginnings share the tween of their "In" or "Out" ending, and "Idle" gives the rest pose
    // even at 3 s.
    for (const Case& c : {Case{"HelpPanelIn", 0.0F, 0.8F, 0.0F, 0}, Case{"PopIn", 0.5F, 1.0F, 1.0F, 0},
                          Case{"WofPanelPopOut", 0.5F, 0.8F, 0.0F, 0}, Case{"AudioButtonsOut", 0.25F, 0.9F, 0.5F, 0},
                          Case{"WheelFakeRotation", 0.25F, 1, 1, 180.0F},
                          Case{"WheelIndicatorPivot", 0.125F, 1, 1, 10.0F}, Case{"Idle", 3.0F, 1, 1, 0}})
    {
        const engine::Animator::Pose pose = engine::Animator::PoseOf(c.state, c.time);
        EXPECT_NEAR(pose.scale, c.scale, 1e-4F) << c.state;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4F) << c.state;
        EXPECT_NEAR(pose.rotationZ, c.rotation, 1e-3F) << c.state;
    }
}

// A screen of 1280 x 720 (its centre the pivot of objects without a part of their own), emptied afterwards.
struct OnScreen : SixtyHz
{
    OnScreen() { uikit::Root::Instance().SetSize(1280, 720); }
    // The root is shared by the whole process, so elements left in it would reach the next test.
    // This body runs before the base's members are destroyed, so the root is emptied while the
    // scenes still exist.
    ~OnScreen() { uikit::Root::Instance().RemoveChildren(); }
};

TEST(AnimatorTest, PartsUnderAnAnimatedObjectAreDrawnInItsPoseAboutItsPivot)
{
    OnScreen run;
    engine::GameObject& panel = run.scenes.CreateGameObject("Panel");
    auto* animator = panel.AddComponent<engine::Animator>();
    auto* box = run.scenes.CreateGameObject("Box", &panel).AddComponent<ui::Image>();
    box->SetRect(540, 260, 100, 50);
    run.Frames(1);
    animator->Play("WofPanelPopIn");
    struct Case
    {
        // Frames to run since the previous case, not since the play: the cases stand at 1, 15 and
        // 30 frames.
        int frames;
        float scale, alpha, x, y;
    };
    // About the screen's centre (640, 360): (540, 260) is (-100, -100) from it.
    for (const Case& c : {Case{1, 0.8F, 0.0F, 560, 280}, Case{14, 0.9F, 0.5F, 550, 270}, Case{15, 1, 1, 540, 260}})
    {
        // The box's corner moves towards the pivot with the scale: at 0.8 it is 80 from the centre
        // on both axes, giving (560, 280), and at 0.9 it is 90 away, giving (550, 270).
        run.Frames(c.frames);
        const uikit::Element* drawn = box->element();
        EXPECT_NEAR(drawn->scaleX(), c.scale, 0.01F) << c.frames;
        EXPECT_NEAR(drawn->alpha(), c.alpha, 0.04F) << c.frames;
        EXPECT_NEAR(drawn->x(), c.x, 1.0F) << c.frames;
        EXPECT_NEAR(drawn->y(), c.y, 1.0F) << c.frames;
        EXPECT_EQ(drawn->width(), 100.0F) << "the size is the element's own; the scale draws it smaller";
    }
    animator->Play("WofPanelPopOut");
    run.Frames(15);
    EXPECT_NEAR(box->element()->alpha(), 0.5F, 0.04F);
    // Stopped halfway through the fade, so a pose that stayed behind would show as alpha 0.5 and a
    // shifted x.
    animator->enabled = false;
    run.Frames(1);
    EXPECT_EQ(box->element()->alpha(), 1.0F) << "a disabled player draws no pose";
    EXPECT_EQ(box->element()->x(), 540.0F);
}

TEST(AnimatorTest, PartsFollowTheirObjectsPlaceAndTurnAndTheGroupsAlpha)
{
    OnScreen run;
    engine::GameObject& wheel = run.scenes.CreateGameObject("Wheel");
    // The wheel's own part is its hub: its centre is the pivot.
    wheel.AddComponent<ui::Graphic>()->SetRect(600, 300, 0, 0);
    // The object's own turn adds to the animator's: 90 degrees here and 180 from the spin make 270
    // in the end.
    wheel.transform().SetLocalEulerAngles({0, 0, 90});
    auto* spinner = wheel.AddComponent<engine::Animator>();
    auto* slot = run.scenes.CreateGameObject("Slot", &wheel).AddComponent<ui::Text>();
    slot->SetRect(600, 200, 40, 20);
    engine::GameObject& row = run.scenes.CreateGameObject("Row");
    row.transform().SetLocalPosition({-2000, 10, 0});
    row.AddComponent<ui::CanvasGroup>()->alpha = 0.5F;
    auto* slide = run.scenes.CreateGameObject("Slide", &row).AddComponent<ui::Text>();
    slide->SetRect(2100, 100, 200, 40);
    run.Frames(1);
    // A quarter turn counterclockwise takes the top of the hub (0, -100) to its left (-100, 0).
    EXPECT_NEAR(slot->element()->x(), 500.0F, 1e-3F);
    EXPECT_NEAR(slot->element()->y(), 300.0F, 1e-3F);
    EXPECT_NEAR(slot->element()->rotation(), -90.0F, 1e-3F) << "elements turn clockwise";
    spinner->Play("WheelFakeRotation");
    run.Frames(15);
    // A further 180 degrees in a quarter second: the slot is right of the hub, upside down.
    EXPECT_NEAR(slot->element()->x(), 700.0F, 5.0F);
    EXPECT_NEAR(slot->element()->y(), 300.0F, 5.0F);
    // The row's place is added to the slide's rect: 2100 - 2000 = 100 across, and 100 - 10 = 90
    // down.
    EXPECT_NEAR(slide->element()->x(), 100.0F, 1e-3F) << "moved by its row's place";
    EXPECT_NEAR(slide->element()->y(), 90.0F, 1e-3F) << "a place's y is up";
    EXPECT_EQ(slide->element()->alpha(), 0.5F);
}

// Shows its panel and starts its pop-in in its own update, as a menu does on a key.
class ShowsOnFrame final : public engine::Component
{
public:
    engine::GameObject* panel = nullptr;
    int frame = 0;

protected:
    void Update() override
    {
        // Counts its own updates, so it must sit on an object that is active from the start; on
        // the hidden panel it couldn't wake the panel.
        if (++frame == 3)
        {
            panel->SetActive(true);
            panel->GetComponent<engine::Animator>()->Play("ProfilePopIn");
        }
    }
};

TEST(AnimatorTest, APanelShownAndSetInMotionInOneFrameIsNotDrawnAtRestFirst)
{
    OnScreen run;
    engine::GameObject& panel = run.scenes.CreateGameObject("Panel");
    panel.AddComponent<engine::Animator>();
    auto* box = run.scenes.CreateGameObject("Box", &panel).AddComponent<ui::Image>();
    box->SetRect(0, 0, 100, 100);
    panel.SetActive(false);
    run.scenes.CreateGameObject("Menu").AddComponent<ShowsOnFrame>()->panel = &panel;
    run.Frames(3);
    ASSERT_TRUE(box->element()->visible());
    // Compared exactly: the pose at time 0 must be in place in the very frame that activates the
    // panel, although the play began during that frame's updates.
    EXPECT_EQ(box->element()->alpha(), 0.0F) << "the frame it is shown in draws the pop-in's start, not the rest";
    run.Frames(15);
    EXPECT_NEAR(box->element()->alpha(), 0.5F, 0.04F);
}

} // namespace
