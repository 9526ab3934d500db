#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/Animator.hpp"
#include "platform/engine/EngineRuntime.hpp"

namespace
{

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
            driver.Step(frame * 1000 / 60 - clock.NowMs());
        }
    }
};

TEST(AnimatorTest, APlayStartsItsStateAtZeroAndItsTimeRunsBySpeedWhileEnabled)
{
    SixtyHz run;
    auto* animator = run.scenes.CreateGameObject("Panel").AddComponent<engine::Animator>();
    run.Frames(30);
    animator->Play("ProfilePopIn");
    EXPECT_EQ(animator->stateTime(), 0.0F);
    run.Frames(15);
    EXPECT_NEAR(animator->stateTime(), 0.25F, 0.02F);
    EXPECT_NEAR(animator->pose().scale, 0.9F, 0.01F);
    EXPECT_NEAR(animator->pose().alpha, 0.5F, 0.04F);
    animator->speed = 2.0F;
    run.Frames(15);
    EXPECT_NEAR(animator->stateTime(), 0.75F, 0.03F);
    animator->enabled = false;
    run.Frames(30);
    EXPECT_NEAR(animator->stateTime(), 0.75F, 0.03F) << "a disabled player holds its time";
    animator->Play("ProfilePopOut");
    ASSERT_EQ(animator->played().size(), 2U);
    EXPECT_EQ(animator->played()[0].state, "ProfilePopIn");
    EXPECT_NEAR(animator->played()[0].time, 0.5F, 0.02F);
    EXPECT_EQ(animator->played()[1].state, "ProfilePopOut");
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

} // namespace
