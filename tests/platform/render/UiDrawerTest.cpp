#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/engine/Resources.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/platform/render/Pixels.hpp"

namespace
{

using engine::Color32;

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
        EXPECT_EQ(picture.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

TEST(render_UiDrawer, FillsTextsGreyAndTheContentScale)
{
    engine::Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/D", R"({"name":"D","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Fill","x":10,"y":10,"width":20,"height":10,"color":"#FF0000"},
        {"kind":"graph","name":"Gone","x":40,"y":10,"width":20,"height":10,"color":"#00FF00","visible":false},
        {"kind":"graph","name":"Grey","x":70,"y":10,"width":20,"height":10,"color":"#FF0000","grayed":true},
        {"kind":"text","name":"Words","x":0,"y":40,"width":200,"height":40,"text":"Hello","color":"#FFFFFF"},
        {"kind":"image","name":"Blank","x":0,"y":90,"width":10,"height":10}]}]})"),
              nullptr);
    root.AddChild(registry.CreateObject("D", "Form"));
    engine::Canvas canvas(200, 120);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    engine::Image picture = canvas.ToImage();
    EXPECT_EQ(picture.GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(29, 19), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(30, 10), Color32::Black());
    EXPECT_EQ(picture.GetPixel(45, 15), Color32::Black()) << "hidden";
    EXPECT_EQ(picture.GetPixel(75, 15), Color32::Gray({255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(5, 95), Color32::Black()) << "an image without colour or picture draws nothing";
    engine::Image words(200, 40);
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            words.SetPixel(x, y, picture.GetPixel(x, 40 + y));
        }
    }
    const auto box = testing_support::Covered(words, Color32::Black());
    EXPECT_GT(box[0], 60) << "the text is centred in its field";
    EXPECT_LT(box[2], 140);

    // At a content scale of 2 the root's (10, 10) is the canvas's (20, 20).
    root.SetContentScaleFactor(2);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    picture = canvas.ToImage();
    EXPECT_EQ(picture.GetPixel(19, 19), Color32::Black());
    EXPECT_EQ(picture.GetPixel(20, 20), (Color32{255, 0, 0, 255}));
    root.ResetForTests();
    registry.RemoveAllPackages();
    engine::Resources::SetRootFolder({});
}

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
    ExpectPixels(picture, {Probe{10, 10, blue}, Probe{29, 20, blue}, Probe{12, 12, red}, Probe{27, 27, red},
                           Probe{70, 20, red}, Probe{70, 10, blue}, Probe{51, 20, blue}, Probe{70, 13, red},
                           Probe{51, 11, Color32::Black()}, Probe{88, 28, Color32::Black()}});
    EXPECT_EQ(registry.AddPackageFromBytes("UI/H", R"({"name":"H","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Star","width":4,"height":4,"shape":"star"}]}]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
}

// The box of the pixels one text field of 200 by 60 at the origin draws, with the given extra fields.
std::array<int, 4> TextBox(const std::string& fields, const std::string& text = "Hello")
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    const std::string package = R"({"name":"T","components":[{"name":"Form","children":[{"kind":"text","name":"W",)"
                                R"("width":200,"height":60,"color":"#FFFFFF","text":")" +
                                text + "\"" + fields + "}]}]}";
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
    EXPECT_NEAR((centred[0] + centred[2]) / 2, 100, 4);
    EXPECT_NEAR((centred[1] + centred[3]) / 2, 30, 4);
    EXPECT_LT(TextBox(R"(,"align":"left")")[0], 4);
    EXPECT_GT(TextBox(R"(,"align":"right")")[2], 194);
    EXPECT_LT(TextBox(R"(,"valign":"top")")[1], 8);
    EXPECT_GT(TextBox(R"(,"valign":"bottom")")[3], 50);
    const auto large = TextBox(R"(,"fontSize":40)");
    EXPECT_GT(large[3] - large[1], (centred[3] - centred[1]) * 3 / 2);
    const std::string words = "one two three four five six seven";
    const auto wrapped = TextBox("", words);
    const auto single = TextBox(R"(,"singleLine":true,"align":"left")", words);
    EXPECT_LT(single[3] - single[1], wrapped[3] - wrapped[1]) << "one line, not wrapped at the field";

    auto& registry = uikit::PackageRegistry::Instance();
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
    engine::Image atlas(4, 2);
    for (int y = 0; y < 2; ++y)
    {
        atlas.SetPixel(0, y, {255, 0, 0, 255});
        atlas.SetPixel(1, y, {255, 0, 0, 255});
        atlas.SetPixel(2, y, {0, 255, 0, 255});
        atlas.SetPixel(3, y, {0, 255, 0, 255});
    }
    engine::Resources::AddMemoryEntry("UI/Atlas/TestAtlas.png", atlas.EncodePng());
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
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
    EXPECT_EQ(picture.GetPixel(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel(9, 9), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel(25, 5), (Color32{128, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(45, 5), Color32::Black());
    EXPECT_EQ(picture.GetPixel(65, 5), Color32::Black());
    EXPECT_EQ(registry.AddPackageFromBytes(
                  "UI/Z", R"({"name":"Z","images":{"Empty":{"atlas":"UI/Atlas/TestAtlas","width":0,"height":2}},
                  "components":[]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
    engine::Resources::ClearMemoryEntries();
}

// A container with overflow hidden (or scroll) clips its children to its rectangle, nested clips to both.
TEST(render_UiDrawer, HiddenOverflowClipsChildrenToTheContainer)
{
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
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
    ExpectPixels(picture, {Probe{9, 9, Color32::Black()}, Probe{10, 10, red}, Probe{24, 24, red}, Probe{25, 25, green},
                           Probe{29, 29, green}, Probe{30, 30, Color32::Black()}, Probe{31, 20, Color32::Black()},
                           Probe{75, 12, blue}});
    EXPECT_FALSE(canvas.clip()) << "the clip is given back";
    EXPECT_EQ(registry.AddPackageFromBytes("UI/P", R"({"name":"P","components":[{"name":"F","children":[
        {"kind":"graph","name":"G","overflow":"hidden"}]}]})"),
              nullptr);
    EXPECT_EQ(registry.AddPackageFromBytes("UI/Q", R"({"name":"Q","components":[{"name":"F","overflow":"auto"}]})"),
              nullptr);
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
    root.AddChild(std::move(form));
    engine::Canvas canvas(100, 50);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    const Color32 green{0, 255, 0, 255};
    ExpectPixels(picture, {Probe{5, 25, red}, Probe{1, 11, red}, Probe{15, 12, Color32::Black()}, Probe{65, 25, blue},
                           Probe{51, 11, blue}, Probe{71, 15, Color32::Black()}, Probe{17, 37, green},
                           Probe{11, 36, green}, Probe{8, 37, Color32::Black()}, Probe{21, 37, Color32::Black()}});
    root.ResetForTests();
    registry.RemoveAllPackages();
}

} // namespace

namespace
{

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
    canvas.BeginTarget(minimap);
    canvas.Clear(Color32{0, 0, 255, 255});
    canvas.EndTarget();
    static_cast<uikit::Image*>(map->GetChild("ImgMinimap"))->SetTexture(minimap);
    canvas.Clear(Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    const engine::Image picture = canvas.ToImage();
    ExpectPixels(picture, {{20, 10, Color32{0, 0, 255, 255}},
                           {59, 39, Color32{0, 0, 255, 255}},
                           {19, 10, Color32::Black()},
                           {60, 39, Color32::Black()}});
    root.ResetForTests();
    registry.RemoveAllPackages();
}

} // namespace
