/*
 * Draws small UI forms onto a canvas in memory and checks single pixels, the box of the drawn
 * pixels, or the element hit at a point. A test usually resets the shared root and package
 * registry, adds a package written as JSON, puts its form under the root, clears the canvas to
 * black, draws and reads the picture back. The tests for auto-sized and tagged texts also give the
 * root the drawer's own measurer, so that layout and drawing can be compared. Bad package data is
 * expected to give a null package. The root and registry are single instances, so tests empty them
 * again before they end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Resources.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/TextField.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/platform/render/Pixels.hpp"

namespace
{

using engine::Color32;

// One expected pixel, in canvas coordinates with the origin at the top left.
struct Probe
{
    int x;
    int y;
    Color32 color;
};

// Each probed pixel of the picture has its colour.
void ExpectPixels(const engine::Image& picture, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes)
    {
        // The checks share one source line, so the coordinates in the message tell which probe
        // failed.
        EXPECT_EQ(picture.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

TEST(render_UiDrawer, FillsTextsGreyAndTheContentScale)
{
    // Words needs a font to be drawn, so the resources are pointed at the client's folder before
    // anything is drawn.
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    // Elements left under the shared root would be drawn into this picture as well, and packages
    // left in the registry would still answer to their names.
    root.ResetForTests();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/D", R"({"name":"D","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Fill","x":10,"y":10,"width":20,"height":10,"color":"#FF0000"},
        {"kind":"graph","name":"Gone","x":40,"y":10,"width":20,"height":10,"color":"#00FF00","visible":false},
        {"kind":"graph","name":"Grey","x":70,"y":10,"width":20,"height":10,"color":"#FF0000","grayed":true},
        {"kind":"text","name":"Words","x":0,"y":40,"width":200,"height":40,"text":"Hello","color":"#FFFFFF",
         "autoSize":"none"},
        {"kind":"image","name":"Blank","x":0,"y":90,"width":10,"height":10}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("D", "Form"));
    engine::Canvas canvas(200, 120);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    engine::Image picture = canvas.ToImage();
    EXPECT_EQ(picture.GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    // Fill covers x 10 to 29 and y 10 to 19. Its right edge, 10 + 20 = 30, is the first column
    // outside it, which the next check reads.
    EXPECT_EQ(picture.GetPixel(29, 19), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(30, 10), Color32::Black());
    EXPECT_EQ(picture.GetPixel(45, 15), Color32::Black()) << "hidden";
    // A greyed element shows the grey made from its own colour, not one fixed grey.
    EXPECT_EQ(picture.GetPixel(75, 15), Color32::Gray({255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(5, 95), Color32::Black()) << "an image without colour or picture draws nothing";
    // Only the rows 40 to 79 of the Words field are copied, because the red and grey boxes above
    // them would otherwise widen the measured box.
    engine::Image words(200, 40);
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            words.SetPixel(x, y, picture.GetPixel(x, 40 + y));
        }
    }
    // The box is left, top, right, bottom, in that order; the other tests here index it the same
    // way.
    const auto box = testing_support::Covered(words, Color32::Black());
    // The field is 200 wide, so a left edge past 60 and a right edge before 140 leave more than 60
    // free on the left and about as much on the right. Text set to either side would fail one of
    // the two.
    EXPECT_GT(box[0], 60) << "the text is centred in its field";
    EXPECT_LT(box[2], 140);

    // At a content scale of 2 the root's (10, 10) is the canvas's (20, 20).
    root.SetContentScaleFactor(2);
    // The canvas still holds the first drawing, whose red at (19, 19) would fail the check below
    // if it were not cleared.
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    picture = canvas.ToImage();
    EXPECT_EQ(picture.GetPixel(19, 19), Color32::Black());
    EXPECT_EQ(picture.GetPixel(20, 20), (Color32{255, 0, 0, 255}));
    root.ResetForTests();
    registry.RemoveAllPackages();
    engine::Resources::SetRootFolder({});
}

// Outlines are drawn within the element's rectangle and do not make it bigger. Box covers 10 to
// 29, so its line of 2 takes 10, 11, 28 and 29 and the fill runs from 12 to 27.
TEST(render_UiDrawer, GraphsAreRectanglesOrEllipsesWithOutlinesInside)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/G", R"({"name":"G","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Box","x":10,"y":10,"width":20,"height":20,"color":"#FF0000","lineSize":2,
         "lineColor":"#0000FF"},
        {"kind":"graph","name":"Oval","x":50,"y":10,"width":40,"height":20,"color":"#FF0000","shape":"ellipse",
         "lineSize":2,"lineColor":"#0000FF"}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("G", "Form"));
    engine::Canvas canvas(100, 40);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    // Oval has its centre at (70, 20) with radii 20 and 10. Pixel (51, 11) has its middle at
    // (51.5, 11.5), which gives (18.5 / 20)² + (8.5 / 10)², about 1.58; that is over 1, so it
    // stays black although it lies in the rectangle. (51, 20) gives about 0.86 and is inside, but
    // beyond the inner radius of 18, so it is blue.
    ExpectPixels(picture, {Probe{10, 10, blue}, Probe{29, 20, blue}, Probe{12, 12, red}, Probe{27, 27, red},
                           Probe{70, 20, red}, Probe{70, 10, blue}, Probe{51, 20, blue}, Probe{70, 13, red},
                           Probe{51, 11, Color32::Black()}, Probe{88, 28, Color32::Black()}});
    // An unknown shape refuses the whole package instead of falling back to a rectangle.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/H", R"({"name":"H","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Star","width":4,"height":4,"shape":"star"}]}]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// The box of the pixels one text field of 200 by 60 at the origin (kept at that size) draws, with the given extra
// fields.
std::array<int, 4> TextBox(const std::string& fields, const std::string& text = "Hello")
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    // The helper resets the shared root before and after its own drawing, so calls can follow one
    // another and none sees the text of the one before.
    root.ResetForTests();
    registry.RemoveAllPackages();
    // The extra fields are pasted right after the closing quote of the text, so they must be empty
    // or begin with a comma. The text goes in unescaped and must not hold quotes or backslashes
    // that would break the JSON.
    const std::string package = R"({"name":"T","components":[{"name":"Form","children":[{"kind":"text","name":"W",)"
                                R"("width":200,"height":60,"autoSize":"none","color":"#FFFFFF","text":")" +
                                text + "\"" + fields + "}]}]}";
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // box; a refused package is reported with the fields that caused it, and the run goes on.
    EXPECT_NE(registry.AddPackageFromBytes("UI/T", package), nullptr) << fields;
    root.AddChild(registry.CreateObject("T", "Form"));
    engine::Canvas canvas(200, 60);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    root.ResetForTests();
    registry.RemoveAllPackages();
    return testing_support::Covered(canvas.ToImage(), Color32::Black());
}

TEST(render_UiDrawer, TextsTakeTheirFontSizeAlignmentAndLineMode)
{
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    const auto centred = TextBox("");
    // The middle of the drawn box is compared with the middle of the field, 200 / 2 and 60 / 2.
    // The 4 pixels of slack allow for the shape of the letters, which rarely fill their line
    // evenly.
    EXPECT_NEAR((centred[0] + centred[2]) / 2, 100, 4);
    EXPECT_NEAR((centred[1] + centred[3]) / 2, 30, 4);
    EXPECT_LT(TextBox(R"(,"align":"left")")[0], 4);
    EXPECT_GT(TextBox(R"(,"align":"right")")[2], 194);
    EXPECT_LT(TextBox(R"(,"valign":"top")")[1], 8);
    EXPECT_GT(TextBox(R"(,"valign":"bottom")")[3], 50);
    const auto large = TextBox(R"(,"fontSize":40)");
    // Multiplying before dividing keeps the integer rounding below one pixel: a height of 17 gives
    // 51 / 2 = 25, where 17 / 2 * 3 would give 24.
    EXPECT_GT(large[3] - large[1], (centred[3] - centred[1]) * 3 / 2);
    const std::string words = "one two three four five six seven";
    const auto wrapped = TextBox("", words);
    // Both calls use the same words, so a smaller height can only come from the line mode; the
    // alignment moves the line sideways.
    const auto single = TextBox(R"(,"singleLine":true,"align":"left")", words);
    EXPECT_LT(single[3] - single[1], wrapped[3] - wrapped[1]) << "one line, not wrapped at the field";

    auto& registry = uikit::PackageRegistry::Instance();
    // "middle" is refused for the horizontal alignment and "center" for the vertical one, and the
    // sizes 0 and 513 are out of range. These pieces have no leading comma, because the text they
    // are joined to already ends with one.
    for (const std::string bad :
         {R"("align":"middle")", R"("valign":"center")", R"("fontSize":0)", R"("fontSize":513)"})
    {
        EXPECT_EQ(registry.AddPackageFromBytes(
                      "UI/B", R"({"name":"B","components":[{"name":"F","children":[{"kind":"text","name":"X",)" + bad +
                                  "}]}]}"),
                  nullptr)
            << bad;
    }
    registry.RemoveAllPackages();
}

// Images show rectangles of their package's atlas by "ui://" name, tinted by their colour; an unknown name or a
// rectangle outside the atlas draws nothing (not even the colour).
TEST(render_UiDrawer, ImagesShowTheirAtlasRectangleByName)
{
    // The left two columns are red and the right two green, so the colour seen in the form tells
    // which rectangle of the atlas was used.
    engine::Image atlas(4, 2);
    for (int y = 0; y < 2; ++y)
    {
        atlas.SetPixel(0, y, {255, 0, 0, 255});
        atlas.SetPixel(1, y, {255, 0, 0, 255});
        atlas.SetPixel(2, y, {0, 255, 0, 255});
        atlas.SetPixel(3, y, {0, 255, 0, 255});
    }
    // The packages below name the atlas without its ".png" ending. The entry has to be there
    // before the drawing asks for the picture.
    engine::Resources::AddMemoryEntry("UI/Atlas/TestAtlas.png", atlas.EncodePng());
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    // Outside starts at x 3 and is 2 wide, so it would end at 5 in an atlas of 4. The package is
    // still accepted; the image that uses it just draws nothing.
    ASSERT_NE(registry.AddPackageFromBytes("UI/A", R"({"name":"A","images":{
        "Red":{"atlas":"UI/Atlas/TestAtlas","x":0,"y":0,"width":2,"height":2},
        "Green":{"atlas":"UI/Atlas/TestAtlas","x":2,"y":0,"width":2,"height":2},
        "Outside":{"atlas":"UI/Atlas/TestAtlas","x":3,"y":0,"width":2,"height":2}},
        "components":[{"name":"Form","children":[
        {"kind":"image","name":"G","x":0,"y":0,"width":10,"height":10,"url":"ui://A/Green"},
        {"kind":"image","name":"R","x":20,"y":0,"width":10,"height":10,"url":"ui://A/Red","color":"#808080"},
        {"kind":"image","name":"N","x":40,"y":0,"width":10,"height":10,"url":"ui://A/Nope","color":"#FFFFFF"},
        {"kind":"image","name":"O","x":60,"y":0,"width":10,"height":10,"url":"ui://A/Outside"}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("A", "Form"));
    engine::Canvas canvas(80, 10);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    // The 2 by 2 rectangle is stretched over the 10 by 10 image, and its first and last pixels are
    // plain green: no red comes in from the neighbouring columns.
    EXPECT_EQ(picture.GetPixel(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel(9, 9), (Color32{0, 255, 0, 255}));
    // The tint multiplies each channel: red 255 times 0x80 / 255 is 128, and the others stay 0.
    EXPECT_EQ(picture.GetPixel(25, 5), (Color32{128, 0, 0, 255}));
    // N has a white colour of its own, so a fallback to a plain coloured box would show up here.
    EXPECT_EQ(picture.GetPixel(45, 5), Color32::Black());
    EXPECT_EQ(picture.GetPixel(65, 5), Color32::Black());
    // A rectangle with no width is refused when the package is added, unlike one that merely lies
    // outside its atlas.
    EXPECT_EQ(registry.AddPackageFromBytes(
                  "UI/Z", R"({"name":"Z","images":{"Empty":{"atlas":"UI/Atlas/TestAtlas","width":0,"height":2}},
                  "components":[]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
    // The atlas entry is static like the root and the registry, so it is taken out too.
    engine::Resources::ClearMemoryEntries();
}

// A container with overflow hidden (or scroll) clips its children to its rectangle, nested clips to both.
TEST(render_UiDrawer, HiddenOverflowClipsChildrenToTheContainer)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    // Pane shows x and y from 10 to 29. Big runs from 5 to 44 and is cut on all four sides. Inner
    // starts at 10 + 15 = 25 and would reach 44, but Pane's clip ends it at 29. Open has no
    // overflow setting, so Wide may run past its 10 pixels, up to x 79.
    ASSERT_NE(registry.AddPackageFromBytes("UI/O", R"({"name":"O","components":[{"name":"Form","children":[
        {"kind":"component","name":"Pane","x":10,"y":10,"width":20,"height":20,"overflow":"hidden","children":[
            {"kind":"graph","name":"Big","x":-5,"y":-5,"width":40,"height":40,"color":"#FF0000"},
            {"kind":"component","name":"Inner","x":15,"y":15,"width":20,"height":20,"overflow":"scroll",
             "children":[{"kind":"graph","name":"Dot","x":0,"y":0,"width":20,"height":20,"color":"#00FF00"}]}]},
        {"kind":"component","name":"Open","x":50,"y":10,"width":10,"height":10,"children":[
            {"kind":"graph","name":"Wide","x":0,"y":0,"width":30,"height":5,"color":"#0000FF"}]}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("O", "Form"));
    engine::Canvas canvas(100, 50);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    // The probes sit on both sides of each edge: 9 and 10 where Pane begins, 24 and 25 where Inner
    // covers Big, 29 and 30 where Pane ends. (75, 12) lies outside Open but on Wide, which shows
    // that clipping is not the default.
    ExpectPixels(picture, {Probe{9, 9, Color32::Black()}, Probe{10, 10, red}, Probe{24, 24, red}, Probe{25, 25, green},
                           Probe{29, 29, green}, Probe{30, 30, Color32::Black()}, Probe{31, 20, Color32::Black()},
                           Probe{75, 12, blue}});
    // A clip left on the canvas would cut whatever is drawn next, also outside the container that
    // set it.
    EXPECT_FALSE(canvas.clip()) << "the clip is given back";
    // Overflow belongs to containers, so a graph that carries it is refused, as is the unknown
    // value "auto" on a component.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/P", R"({"name":"P","components":[{"name":"F","children":[
        {"kind":"graph","name":"G","overflow":"hidden"}]}]})"),
              nullptr);
    EXPECT_EQ(registry.AddPackageFromBytes("UI/Q", R"({"name":"Q","components":[{"name":"F","overflow":"auto"}]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// The drawing's measurer sizes auto-sized texts to exactly what is drawn, at any content scale: a field sized to its
// text holds every drawn pixel and is no bigger; a shrunk text stays inside its field; a wrapped one too.
TEST(render_UiDrawer, AutoSizedTextsAreAsBigAsTheirDrawnText)
{
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    // The measurer is set before the form is made and added, so its texts take their sizes from
    // the same text code that later draws them.
    root.SetTextMeasurer(&engine::UiDrawer::Measurer());
    ASSERT_NE(registry.AddPackageFromBytes("UI/A", R"({"name":"A","components":[{"name":"Form","children":[
        {"kind":"text","name":"Sized","x":10,"y":10,"text":"Hello, world","fontSize":24,"color":"#FFFFFF"},
        {"kind":"text","name":"Shrunk","x":10,"y":60,"width":60,"height":30,"text":"Shrinks to fit here",
         "autoSize":"shrink","singleLine":true,"color":"#FFFFFF"},
        {"kind":"text","name":"Tall","x":100,"y":100,"width":90,"text":"Lines wrap at the field's width",
         "autoSize":"height","align":"left","color":"#FFFFFF"}]}]})"),
              nullptr);
    const std::unique_ptr<uikit::Element> built = registry.CreateObject("A", "Form");
    auto* form = root.AddChild(registry.CreateObject("A", "Form"))->asCom();
    // 1.25 is there because it puts edges between pixels: a field at x 10 begins at 12.5 on the
    // canvas.
    for (const float scale : {1.0F, 1.25F})
    {
        root.SetContentScaleFactor(scale);
        for (const char* name : {"Sized", "Shrunk", "Tall"})
        {
            auto* field = static_cast<uikit::TextField*>(form->GetChild(name));
            // The new scale is set first, since setting the text is what measures it. The string
            // is a copy, so the field is not handed its own storage while it replaces it.
            field->SetText(std::string(field->text())); // measured again at this scale
        }
        engine::Canvas canvas(320, 320);
        for (const char* name : {"Sized", "Shrunk", "Tall"})
        {
            const auto* field = static_cast<const uikit::TextField*>(form->GetChild(name));
            for (const char* other : {"Sized", "Shrunk", "Tall"})
            {
                // One field is shown at a time, because the covered box is taken over the whole
                // canvas and cannot tell two texts apart.
                form->GetChild(other)->SetVisible(std::string_view(other) == name);
            }
            canvas.Clear(Color32::Black());
            engine::UiDrawer::Draw(root, canvas);
            const auto box = testing_support::Covered(canvas.ToImage(), Color32::Black());
            // The field's edges are turned into canvas pixels, which is what the box is counted
            // in: x 10 at 1.25 becomes 12.5.
            const float left = field->x() * scale;
            const float top = field->y() * scale;
            const float right = (field->x() + field->width()) * scale;
            const float bottom = (field->y() + field->height()) * scale;
            // A negative left edge is read as nothing drawn. Without this check an empty box could
            // pass the upper limits below.
            ASSERT_GE(box[0], 0) << name << " draws";
            // Rounding down lets the pixel that the edge crosses count as inside: an edge at 12.5
            // allows pixel 12.
            EXPECT_GE(static_cast<float>(box[0]), std::floor(left)) << name << " at " << scale;
            EXPECT_GE(static_cast<float>(box[1]), std::floor(top)) << name << " at " << scale;
            EXPECT_LE(static_cast<float>(box[2]), right) << name << " at " << scale;
            EXPECT_LE(static_cast<float>(box[3]), bottom) << name << " at " << scale;
            // Only Sized takes its width from its text. Shrunk and Tall have a width given in the
            // package, so free room beside their letters is no mistake. The allowance of 4 grows
            // with the scale, as the drawn margins do.
            if (std::string_view(name) == "Sized")
            {
                EXPECT_LE(right - static_cast<float>(box[2]), 4 * scale) << "no wider than its text";
                EXPECT_LE(static_cast<float>(box[0]) - left, 4 * scale);
            }
        }
        // The last round of the loop leaves only Tall visible, so all three are shown again before
        // the next scale.
        for (const char* name : {"Sized", "Shrunk", "Tall"})
        {
            form->GetChild(name)->SetVisible(true);
        }
    }
    const auto* sized = static_cast<const uikit::TextField*>(form->GetChild("Sized"));
    // The size must match the fontSize of Sized in the package, otherwise the direct measurement
    // below is of another text size.
    engine::TextStyle style;
    style.size = 24;
    const engine::TextMetrics metrics = engine::UiDrawer::Text().Measure("Hello, world", style);
    // The scale goes back to 1 before the text is set again. Set the other way round, the field
    // would keep a size measured at 1.25, and the exact comparisons with the plain metrics could
    // fail.
    root.SetContentScaleFactor(1);
    // The field itself is not a const object, only the pointer to it is, so casting that away to
    // change the text is well defined.
    const_cast<uikit::TextField*>(sized)->SetText("Hello, world");
    EXPECT_EQ(sized->width(), static_cast<float>(metrics.width));
    EXPECT_EQ(sized->height(), static_cast<float>(metrics.height));
    const auto* shrunk = static_cast<const uikit::TextField*>(form->GetChild("Shrunk"));
    EXPECT_LT(shrunk->shownFontSize(), 24);
    const auto* tall = static_cast<const uikit::TextField*>(form->GetChild("Tall"));
    // With "height" the width stays as the package gives it and only the height follows the text.
    EXPECT_EQ(tall->width(), 90);
    EXPECT_GT(tall->height(), 2.5F * static_cast<float>(metrics.height)) << "three lines or more";
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// "ubb" texts read their colour tags (in any case) as colours and measure without them; other texts show the tags.
TEST(render_UiDrawer, UbbTextsColourTheirTaggedPieces)
{
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    root.SetTextMeasurer(&engine::UiDrawer::Measurer());
    // Marked has a well-formed tag in mixed case, Bad names its colour by a word, and Plain has a
    // good tag but no "ubb". Ref is the bare "88" that the others are measured against. The fields
    // start 40 rows apart, so each has its own band in the picture.
    ASSERT_NE(registry.AddPackageFromBytes("UI/B", R"({"name":"B","components":[{"name":"Form","children":[
        {"kind":"text","name":"Marked","x":0,"y":0,"text":"[Color=#FF0000]88[/COLOR]","ubb":true,"color":"#FFFFFF"},
        {"kind":"text","name":"Bad","x":0,"y":40,"text":"[color=red]88[/color]","ubb":true,"color":"#FFFFFF"},
        {"kind":"text","name":"Plain","x":0,"y":80,"text":"[color=#FF0000]88[/color]","color":"#FFFFFF"},
        {"kind":"text","name":"Ref","x":0,"y":120,"text":"88","color":"#FFFFFF"}]}]})"),
              nullptr);
    auto* form = root.AddChild(registry.CreateObject("B", "Form"))->asCom();
    const float bare = form->GetChild("Ref")->width();
    // Exact equality is meant here: once the tags are gone, both fields measure the same two
    // characters in the same style.
    EXPECT_EQ(form->GetChild("Marked")->width(), bare) << "the tags take no room";
    EXPECT_GT(form->GetChild("Bad")->width(), 3 * bare) << "a malformed tag shows as written";
    EXPECT_GT(form->GetChild("Plain")->width(), 3 * bare) << "without ubb the tags are text";
    engine::Canvas canvas(400, 160);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    // Counts the red and the white pixels of a band of rows.
    const auto colours = [&picture](int top)
    {
        std::array<int, 2> count{0, 0};
        for (int y = top; y < top + 40; ++y)
        {
            for (int x = 0; x < picture.width(); ++x)
            {
                const Color32 p = picture.GetPixel(x, y);
                // The limits count only clearly red or clearly white pixels. The dim ones at the
                // edges of letters, blended with the black behind, fall into neither count.
                count[0] += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
                count[1] += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(colours(0)[0], 20);
    // The field's own colour is white, so a single white pixel here would mean that part of the
    // text missed its tag's colour.
    EXPECT_EQ(colours(0)[1], 0);
    // Bad and Plain must not take any red from tags that are shown as text.
    EXPECT_EQ(colours(40)[0], 0);
    EXPECT_EQ(colours(80)[0], 0);
    EXPECT_GT(colours(80)[1], 3 * colours(120)[1]) << "the tags drawn as text";
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// A scrolling container draws its content moved by its scroll, clipped, and hits it where it is drawn.
TEST(render_UiDrawer, ScrolledContentIsDrawnWhereItIsHit)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    // The content is 40 high in a pane of 20, so there are 20 rows to scroll and a position of 15
    // is within reach.
    ASSERT_NE(registry.AddPackageFromBytes("UI/S", R"({"name":"S","components":[{"name":"Form","children":[
        {"kind":"component","name":"Pane","x":10,"y":10,"width":20,"height":20,"overflow":"scroll","children":[
            {"kind":"graph","name":"Top","x":0,"y":0,"width":20,"height":20,"color":"#FF0000"},
            {"kind":"graph","name":"Under","x":0,"y":20,"width":20,"height":20,"color":"#00FF00"}]}]}]})"),
              nullptr);
    auto* pane = root.AddChild(registry.CreateObject("S", "Form"))->asCom()->GetChild("Pane")->asCom();
    ASSERT_TRUE(pane->SetScrollPos(0, 15));
    engine::Canvas canvas(50, 50);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    // Moved up by 15, Top covers the rows -5 to 14 of the canvas and Under the rows 15 to 34. The
    // pane's clip leaves 10 to 14 red and 15 to 29 green.
    ExpectPixels(picture, {Probe{15, 9, Color32::Black()}, Probe{15, 10, red}, Probe{15, 14, red}, Probe{15, 15, green},
                           Probe{15, 29, green}, Probe{15, 30, Color32::Black()}});
    // The two points lie half a pixel either side of the border at row 15, so a hit test that
    // ignored the scroll would return Top for both.
    EXPECT_EQ(uikit::Stage::Instance().HitTest({15, 14.5F}), pane->GetChild("Top"));
    EXPECT_EQ(uikit::Stage::Instance().HitTest({15, 15.5F}), pane->GetChild("Under"));
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// Rotation (clockwise, degrees) and scale turn and stretch an element about its top left corner, its children
// with it.
TEST(render_UiDrawer, RotationAndScaleAreDrawnAboutTheTopLeftCorner)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    // Turned by 90 degrees about (10, 10), the 20 by 10 box covers x 0 to 10 and y 10 to 30. Grown
    // doubles to x 50 to 70 and y 10 to 30. Wide doubles sideways only, so Dot moves from 5 to 10
    // and widens to 10, covering x 10 to 20.
    ASSERT_NE(registry.AddPackageFromBytes("UI/R", R"({"name":"R","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Turned","x":10,"y":10,"width":20,"height":10,"color":"#FF0000"},
        {"kind":"graph","name":"Grown","x":50,"y":10,"width":10,"height":10,"color":"#0000FF"},
        {"kind":"component","name":"Wide","x":0,"y":35,"width":20,"height":5,"children":[
            {"kind":"graph","name":"Dot","x":5,"y":0,"width":5,"height":5,"color":"#00FF00"}]}]}]})"),
              nullptr);
    std::unique_ptr<uikit::Element> form = registry.CreateObject("R", "Form");
    auto* com = form->asCom();
    ASSERT_NE(com, nullptr);
    com->GetChild("Turned")->SetRotation(90);
    com->GetChild("Grown")->SetScale(2, 2);
    com->GetChild("Wide")->SetScale(2, 1);
    // Moving the pointer hands the form over to the root but does not move the form itself, so com
    // and the child pointers taken from it stay usable.
    root.AddChild(std::move(form));
    engine::Canvas canvas(100, 50);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    const Color32 green{0, 255, 0, 255};
    // (15, 12) is where Turned would be without its rotation. (8, 37) is where Dot would be
    // without its parent's scale, and (21, 37) lies just past its scaled end.
    ExpectPixels(picture, {Probe{5, 25, red}, Probe{1, 11, red}, Probe{15, 12, Color32::Black()}, Probe{65, 25, blue},
                           Probe{51, 11, blue}, Probe{71, 15, Color32::Black()}, Probe{17, 37, green},
                           Probe{11, 36, green}, Probe{8, 37, Color32::Black()}, Probe{21, 37, Color32::Black()}});

    // A touch hits what is drawn under it, turned and scaled; its local point is where it lies on the element.
    const uikit::Element* turned = com->GetChild("Turned");
    const uikit::Element* grown = com->GetChild("Grown");
    const uikit::Element* dot = com->GetChild("Wide")->asCom()->GetChild("Dot");
    struct Hit
    {
        uikit::Point at;
        const uikit::Element* element;
    };
    // The points are the middles of the probed pixels, so that drawing and hitting are compared at
    // the same places. Beside Dot the hit falls on Wide, which draws nothing but is 40 wide once
    // scaled; at 41.5 it is passed, and the result is null, not the form.
    const Hit hits[] = {{{5.5F, 25.5F}, turned},
                        {{1.5F, 11.5F}, turned},
                        {{15.5F, 12.5F}, nullptr},
                        {{65.5F, 25.5F}, grown},
                        {{51.5F, 11.5F}, grown},
                        {{71.5F, 15.5F}, nullptr},
                        {{17.5F, 37.5F}, dot},
                        {{11.5F, 36.5F}, dot},
                        {{8.5F, 37.5F}, com->GetChild("Wide")},
                        {{21.5F, 37.5F}, com->GetChild("Wide")},
                        {{41.5F, 37.5F}, nullptr}};
    for (const Hit& hit : hits)
    {
        EXPECT_EQ(uikit::Stage::Instance().HitTest(hit.at), hit.element) << hit.at.x << "," << hit.at.y;
    }
    // From the corner (10, 10) the point lies at (-4.5, 15.5). Turning that back by 90 degrees
    // gives x 15.5 and y 4.5, inside the unturned 20 by 10 box.
    const uikit::Point local = turned->GlobalToLocal({5.5F, 25.5F});
    EXPECT_NEAR(local.x, 15.5F, 1e-4F);
    EXPECT_NEAR(local.y, 4.5F, 1e-4F);
    const uikit::Point back = turned->LocalToGlobal(local);
    EXPECT_NEAR(back.x, 5.5F, 1e-4F);
    EXPECT_NEAR(back.y, 25.5F, 1e-4F);
    // A width scaled by 0 has no inverse, so no local point can be worked out. The point tested is
    // one that hit Grown above.
    com->GetChild("Grown")->SetScale(0, 2);
    EXPECT_EQ(uikit::Stage::Instance().HitTest({51.5F, 11.5F}), nullptr) << "scaled to nothing: hit nowhere";
    root.ResetForTests();
    registry.RemoveAllPackages();
}

} // namespace

namespace
{

// A picture drawn at run time can stand in an image element in place of one from an atlas,
// stretched over the element's rectangle.
TEST(render_UiDrawer, AnImageWithARenderTextureShowsItOverItsRectangle)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/M", R"({"name":"M","components":[{"name":"Map","children":[
        {"kind":"image","name":"ImgMinimap","x":20,"y":10,"width":40,"height":30,"color":"#FFFFFF"}]}]})"),
              nullptr);
    uikit::Component* map = root.AddChild(registry.CreateObject("M", "Map"))->asCom();
    ASSERT_NE(map, nullptr);
    engine::Canvas canvas(100, 60);
    const auto minimap = std::make_shared<engine::RenderTexture>(8, 8);
    // Between these two calls drawing goes to the texture, so the blue fill does not touch the
    // canvas. The target has to be ended before the canvas is cleared to black, or the texture
    // would turn black instead.
    canvas.BeginTarget(minimap);
    canvas.Clear(Color32{0, 0, 255, 255});
    canvas.EndTarget();
    // The cast relies on the child being of kind "image" in the package above. Its white colour
    // leaves the texture's blue unchanged.
    static_cast<uikit::Image*>(map->GetChild("ImgMinimap"))->SetTexture(minimap);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    // The 8 by 8 texture fills all 40 by 30 pixels, from (20, 10) to (59, 39); the columns 19 and
    // 60 beside it stay black.
    ExpectPixels(picture, {{20, 10, Color32{0, 0, 255, 255}},
                           {59, 39, Color32{0, 0, 255, 255}},
                           {19, 10, Color32::Black()},
                           {60, 39, Color32::Black()}});
    root.ResetForTests();
    registry.RemoveAllPackages();
}

} // namespace
