#include <gtest/gtest.h>

#include "platform/engine/Resources.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/platform/render/Pixels.hpp"

namespace
{

using engine::Color32;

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

} // namespace
