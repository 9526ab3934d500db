// Auto size of text fields through the root's measurer (here the toolkit's fixed advance: half the font size a
// code point, the font size a line).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/TextMeasurer.hpp"

namespace
{

using uikit::AutoSizeType;

TEST(uikit_AutoSize, EachModeSizesTheFieldOrTheDrawnFontByTheMeasurer)
{
    uikit::Root::Instance().ResetForTests();
    struct Case
    {
        const char* what;
        AutoSizeType mode;
        const char* text;
        bool singleLine;
        float width;
        float height;
        // After the text is set.
        float wantWidth;
        float wantHeight;
        int wantFontSize;
    };
    const Case cases[] = {
        {"both: as big as the text", AutoSizeType::Both, "Hello", false, 300, 300, 50, 20, 20},
        {"both: lines break where the text does", AutoSizeType::Both, "ab\ncde", false, 0, 0, 30, 40, 20},
        {"both: one line keeps breaks out", AutoSizeType::Both, "ab\ncde", true, 0, 0, 60, 20, 20},
        {"both: empty is nothing", AutoSizeType::Both, "", false, 80, 80, 0, 0, 20},
        {"height: wrapped at the width", AutoSizeType::Height, "abcdefghij", false, 40, 5, 40, 60, 20},
        {"shrink: the field stays, the font fits", AutoSizeType::Shrink, "HelloWorld", false, 50, 20, 50, 20, 10},
        {"shrink: one line, by its width", AutoSizeType::Shrink, "HelloWorld", true, 40, 100, 40, 100, 8},
        {"shrink: a text that fits keeps its font", AutoSizeType::Shrink, "Hi", false, 50, 20, 50, 20, 20},
        {"none: the field stays", AutoSizeType::None, "HelloWorld", false, 10, 10, 10, 10, 20},
    };
    for (const Case& c : cases)
    {
        // A new field for each case, so no size or font carries over from the one before.
        uikit::TextField field;
        uikit::TextLook look;
        look.fontSize = 20;
        look.singleLine = c.singleLine;
        field.SetSize(c.width, c.height);
        field.SetAutoSize(c.mode);
        field.SetLook(look);
        field.SetText(c.text);
        EXPECT_EQ(field.width(), c.wantWidth) << c.what;
        EXPECT_EQ(field.height(), c.wantHeight) << c.what;
        EXPECT_EQ(field.shownFontSize(), c.wantFontSize) << c.what;
    }
}

// A measurer that counts its calls and gives every text 7 by 9.
class CountingMeasurer : public uikit::ITextMeasurer
{
public:
    uikit::TextSize Measure(std::string_view, const uikit::TextLook&, int, float) override
    {
        ++calls;
        return {7, 9};
    }
    int calls = 0;
};

TEST(uikit_AutoSize, TheRootsMeasurerSizesTextsWhenTheyChangeButNeverAnInput)
{
    auto& root = uikit::Root::Instance();
    root.ResetForTests();
    CountingMeasurer measurer;
    // The root now points at a local object; the ResetForTests further down goes back to the fixed
    // advance before that object leaves scope.
    root.SetTextMeasurer(&measurer);
    uikit::TextField field;
    field.SetText("a");
    EXPECT_EQ(field.width(), 7);
    EXPECT_EQ(field.height(), 9);
    const int before = measurer.calls;
    field.SetText("{n} left");
    // Setting a variable does not measure by itself. The two calls counted below are one for
    // SetText and one for FlushVars.
    field.SetVar("n", "3");
    field.FlushVars();
    EXPECT_EQ(field.text(), "3 left");
    EXPECT_EQ(measurer.calls, before + 2) << "the new text and its flushed variables";

    uikit::TextInput input;
    input.SetSize(200, 40);
    input.SetText("typed");
    EXPECT_EQ(input.width(), 200) << "an input keeps its box";
    EXPECT_EQ(input.height(), 40);

    root.ResetForTests();
    field.SetText("HelloWorld");
    EXPECT_EQ(field.width(), 120) << "the fixed advance again (24 / 2 a code point)";

    // A designed text takes its size as it is built.
    auto& registry = uikit::PackageRegistry::Instance();
    registry.RemoveAllPackages();
    // Auto names no autoSize, so its designed 500 by 500 gives way to the measured size: 4 code
    // points * 5 = 20 wide and 10 high. Kept opts out with "none".
    ASSERT_NE(registry.AddPackageFromBytes("UI/T", R"({"name":"T","components":[{"name":"F","children":[
        {"kind":"text","name":"Auto","width":500,"height":500,"text":"abcd","fontSize":10,"ubb":true},
        {"kind":"text","name":"Kept","width":500,"height":500,"text":"abcd","autoSize":"none"}]}]})"),
              nullptr);
    // The form owns its children, so the two field pointers below are valid only while it lives.
    const std::unique_ptr<uikit::Element> form = registry.CreateObject("T", "F");
    const auto* automatic = static_cast<const uikit::TextField*>(form->asCom()->GetChild("Auto"));
    EXPECT_EQ(automatic->width(), 20);
    EXPECT_EQ(automatic->height(), 10);
    EXPECT_TRUE(automatic->look().ubb);
    const auto* kept = static_cast<const uikit::TextField*>(form->asCom()->GetChild("Kept"));
    EXPECT_EQ(kept->width(), 500);
    EXPECT_FALSE(kept->look().ubb) << "tags are shown as written unless the design says ubb";
    // Here ubb is a text instead of a boolean, and the whole package is refused with null.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/U", R"({"name":"U","components":[{"name":"F","children":[
        {"kind":"text","name":"Bad","ubb":"yes"}]}]})"),
              nullptr);
    registry.RemoveAllPackages();
}

} // namespace
