// The display of a run without a window: frames drawn only when a screenshot is due, and button sounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/window/Display.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using engine::AudioEventKind;
using uikit::TouchEvent;

// The mixer, the resources, the UI root and the package registry outlive a single test, so they
// are cleared both before and after each one. Otherwise sounds, packages or objects left by one
// test would show up in the next.
class window_Display : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::AudioMixer::Instance().Reset();
        engine::Resources::ClearMemoryEntries();
        root.ResetForTests();
        registry.RemoveAllPackages();
    }
    void TearDown() override
    {
        root.ResetForTests();
        registry.RemoveAllPackages();
        engine::Resources::ClearMemoryEntries();
        engine::AudioMixer::Instance().Reset();
    }

    // Overrides whatever size the caller set with 64 by 48 and leaves the other options alone. If
    // opening fails, the error text becomes the test's message.
    std::unique_ptr<engine::Display> Open(engine::DisplayOptions options)
    {
        options.width = 64;
        options.height = 48;
        std::string error;
        auto display = engine::Display::Open(driver, scenes, std::move(options), error);
        EXPECT_TRUE(display) << error;
        return display;
    }

    testing_support::LogCapture logs;
    testing_support::TempFolder folder{"display-test"};
    engine::FakeClock clock;
    // The driver is built on the clock, and the runtime on the driver and scenes, so these members
    // have to stay in this order.
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    uikit::Root& root = uikit::Root::Instance();
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
};

TEST_F(window_Display, WhileOpenTextsAreAutoSizedAsTheyAreDrawn)
{
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    engine::TextStyle style;
    style.size = 24;
    const engine::TextMetrics drawn = engine::UiDrawer::Text().Measure("Coins 120", style);
    uikit::TextField field;
    {
        // The inner scope ends the display's life before the last check, because the text
        // measuring depends on whether a display is open.
        const auto display = Open({});
        field.SetText("Coins 120");
        EXPECT_EQ(field.width(), static_cast<float>(drawn.width));
        EXPECT_EQ(field.height(), static_cast<float>(drawn.height));
    }
    field.SetText("Coins 120");
    // Nine characters at 12 each give 108.
    EXPECT_EQ(field.width(), 9 * 12) << "closed: the toolkit's fixed advance again";
}

TEST_F(window_Display, HeadlessFramesAreDrawnOnlyWhenAScreenshotIsDue)
{
    engine::DisplayOptions options;
    // The second picture goes to a folder that does not exist, so its frame is drawn but cannot be
    // saved.
    options.screenshots = {{3, folder / "three.png"}, {5, folder / "missing-folder/five.png"}};
    auto display = Open(options);
    for (int i = 0; i < 6; ++i)
    {
        driver.Step(16);
    }
    // Six steps, but only frames 3 and 5 have a screenshot due; the one that could not be written
    // counts as drawn too.
    EXPECT_EQ(display->framesDrawn(), 2U);
    EXPECT_TRUE(std::filesystem::exists(folder / "three.png"));
    EXPECT_TRUE(display->screenshotFailed());
    EXPECT_TRUE(logs.Contains("missing-folder"));
}

TEST_F(window_Display, AButtonClickPlaysItsSoundAtTheButtonVolume)
{
    // Stored with its extension, while the button names the sound without it. The other button's
    // sound has no entry at all.
    engine::Resources::AddMemoryEntry("Audio/Click.wav", engine::AudioClip::Tone("x", 900, 0.05, 0.5)->EncodeWav());
    ASSERT_NE(registry.AddPackageFromBytes("UI/P", R"({"name":"P","components":[{"name":"Form","width":200,
        "height":200,"children":[{"kind":"button","name":"Buy","width":100,"height":100,"sound":"Audio/Click"},
        {"kind":"button","name":"Mute","x":100,"width":100,"height":100,"sound":"Audio/None"}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("P", "Form"));
    auto display = Open({});
    driver.Start();
    // Press and release at the same point. The first button covers x from 0 to 100 and the second
    // from 100 to 200, so 50 and 150 hit one each.
    const auto click = [](float x)
    {
        uikit::Stage::Instance().Dispatch(TouchEvent{TouchEvent::Phase::Begin, 1, 0, {x, 50}});
        uikit::Stage::Instance().Dispatch(TouchEvent{TouchEvent::Phase::End, 1, 0, {x, 50}});
    };
    click(50);
    // At volume scale 0 the click leaves no event, which is why two clicks on the first button end
    // in a single recorded sound.
    root.SetButtonSoundVolumeScale(0);
    click(50);
    root.SetButtonSoundVolumeScale(1);
    click(150);
    click(150);
    driver.Step(16);
    const auto& events = engine::AudioMixer::Instance().recording().events;
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].kind, AudioEventKind::OneShot);
    EXPECT_EQ(events[0].clip, "Click");
    EXPECT_EQ(events[0].source, "UiSound");
    EXPECT_EQ(logs.Errors().size(), 1U) << "a sound that does not load is named once";
}

} // namespace
