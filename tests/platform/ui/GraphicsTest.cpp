/*
 * Runs labels through a real frame driver and compares the text that reaches their fields: rich
 * labels get known colour tags rewritten to the toolkit's bracket form, while plain ones keep them
 * as written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/ui/Graphics.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"

namespace
{

TEST(GraphicsTest, ARichTextLabelDrawsTheScenesColourTagsAndAPlainOneShowsThemAsWritten)
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    driver.Start();
    struct Case
    {
        const char* text;
        bool rich;
        const char* shown;
    };
    std::uint64_t frame = 0;
    for (const Case& c :
         {Case{"<color=cyan>Purchased</color>", true, "[color=#00FFFF]Purchased[/color]"},
          Case{"<color=#ff8800>a</color> b", true, "[color=#ff8800]a[/color] b"},
          Case{"<color=teal>a</color>", true, "<color=teal>a[/color]"}, Case{"<color=cyan>", true, "[color=#00FFFF]"},
          Case{"<color=cyan", true, "<color=cyan"}, Case{"<color=cyan>You</color>", false, "<color=cyan>You</color>"}})
    {
        auto* label = scenes.CreateGameObject("Label").AddComponent<ui::Text>();
        label->text = c.text;
        label->richText = c.rich;
        // Steps to the absolute time of the frame (16, 33, 50 ms and so on), so the rounding of
        // 1000 / 60 does not add up over frames.
        driver.Step(++frame * 1000 / 60 - clock.NowMs());
        EXPECT_EQ(static_cast<const uikit::TextField*>(label->field())->text(), c.shown) << c.text;
    }
    // The root is shared by the process, so the labels' fields must not stay for later tests.
    uikit::Root::Instance().RemoveChildren();
}

} // namespace
