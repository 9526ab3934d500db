/*
 * Checks how the screen size turns into a content scale factor and how that factor resizes the
 * element tree. A case sets the screen size, configures the stage's scaler and calls ApplyChange
 * before it reads scaleFactor; ApplyContentScaleFactor on the root then turns screen pixels into
 * root units by dividing by the factor. Screen, Stage and Root are shared by the whole process, so
 * the fixture resets the root around each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/ContentScaler.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Layers.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

class uikit_ContentScaler : public ::testing::Test
{
protected:
    void SetUp() override { uikit::Root::Instance().ResetForTests(); }
    void TearDown() override
    {
        // The screen size outlives the fixture, so without this the size of the last case would
        // leak into later tests in the same process.
        uikit::Screen::SetSize(1920, 1080);
        uikit::Root::Instance().ResetForTests();
    }

    engine::SceneManager scenes;
};

struct ScaleCase
{
    uikit::ScaleMode scale;
    uikit::ScreenMatchMode match;
    int screenWidth;
    int screenHeight;
    float factor;
};

TEST_F(uikit_ContentScaler, FactorFollowsModeAndScreen)
{
    using uikit::ScaleMode;
    using uikit::ScreenMatchMode;
    // With a 1920x1080 design, a 2400x1080 screen gives ratios of 1.25 across and 1 down.
    // MatchWidth takes the first, MatchHeight the second and MatchWidthOrHeight the smaller, so
    // 960x1080 gives min(0.5, 1) = 0.5. ConstantPixelSize stays at 1 whatever the screen.
    const ScaleCase cases[] = {
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidth, 2400, 1080, 1.25f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchHeight, 2400, 1080, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 2400, 1080, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 960, 1080, 0.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchHeight, 1920, 2160, 2.0f},
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidth, 2400, 1080, 1.0f},
    };
    for (const ScaleCase& c : cases)
    {
        uikit::Screen::SetSize(c.screenWidth, c.screenHeight);
        uikit::ContentScaler& scaler = uikit::Stage::Instance().contentScaler();
        scaler.SetScaleMode(c.scale);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetDesignResolutionX(1920);
        scaler.SetDesignResolutionY(1080);
        scaler.ApplyChange();
        EXPECT_FLOAT_EQ(scaler.scaleFactor(), c.factor) << c.screenWidth << "x" << c.screenHeight;

        uikit::Root& root = uikit::Root::Instance();
        root.ApplyContentScaleFactor();
        EXPECT_FLOAT_EQ(root.width(), static_cast<float>(c.screenWidth) / c.factor);
        EXPECT_FLOAT_EQ(root.height(), static_cast<float>(c.screenHeight) / c.factor);
    }
}

TEST_F(uikit_ContentScaler, RootResizesChildrenRelatedToItsSize)
{
    uikit::Root& root = uikit::Root::Instance();
    auto* related = root.AddChild(std::make_unique<uikit::Image>());
    related->AddRelation(&root, uikit::RelationType::Size);
    auto* free = root.AddChild(std::make_unique<uikit::Image>());
    free->SetSize(10, 10);
    uikit::Screen::SetSize(2400, 1080);
    // The factor is set by hand here, without the scaler: 2400 / 2 = 1200 and 1080 / 2 = 540.
    root.SetContentScaleFactor(2.0f);
    root.ApplyContentScaleFactor();
    EXPECT_EQ(related->width(), 1200);
    EXPECT_EQ(related->height(), 540);
    EXPECT_EQ(free->width(), 10);
}

TEST_F(uikit_ContentScaler, StageIsOneSurvivingObjectWithTheScalerAndALayer)
{
    engine::GameObject& stage = uikit::Stage::Instance().gameObject();
    EXPECT_EQ(&uikit::Stage::Instance().gameObject(), &stage);
    EXPECT_EQ(stage.name(), "Stage");
    EXPECT_NE(stage.GetComponent<uikit::ContentScaler>(), nullptr);
    EXPECT_EQ(uikit::Layers::GetLayer(stage), 0);
    uikit::Layers::SetLayer(stage, uikit::Layers::NameToLayer("UI"));
    EXPECT_EQ(uikit::Layers::LayerToName(uikit::Layers::GetLayer(stage)), "UI");

    testing_support::LogCapture log;
    // An unknown name logs one error and the stage keeps the layer it had.
    uikit::Layers::SetLayer(stage, uikit::Layers::NameToLayer("NoSuchLayer"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(uikit::Layers::LayerToName(uikit::Layers::GetLayer(stage)), "UI");
}

} // namespace
