// The assets the build generates for the client: every sound of the game by name, the effects with emitters.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/Layers.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/platform/render/Pixels.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Resources;

TEST(render_GeneratedAssets, EverySoundAndEffectLoadsAndEffectsCarryEmitters)
{
    // Made before the first load, so an error logged by a later step reaches the check near the
    // end.
    testing_support::LogCapture logs;
    Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    std::vector<std::string> names;
    for (const auto& clip : Resources::LoadAll<engine::AudioClip>("Audio"))
    {
        EXPECT_GT(clip->frames(), 0U) << clip->name();
        names.push_back(clip->name());
    }
    // Whole vectors are compared, so order and duplicates count as well as the names. The eight
    // clips of the "Audio/Arena" subfolder must not turn up here; they are counted by their own
    // call.
    EXPECT_EQ(names, (std::vector<std::string>{"Bgm_Battle01", "Bgm_Battle02", "Bgm_Lobby", "Sfx_Boost", "Sfx_Death",
                                               "Sfx_Eat", "Sfx_TimeEnd"}));
    EXPECT_EQ(Resources::LoadAll<engine::AudioClip>("Audio/Arena").size(), 8U);

    engine::SceneManager scenes;
    // The list is used again for the effects; without this the sound names would still stand in
    // front of them.
    names.clear();
    for (const auto& effect : Resources::LoadAll<engine::ObjectTemplate>("Effects"))
    {
        names.push_back(effect->name());
        engine::GameObject* made = scenes.Instantiate(*effect);
        ASSERT_NE(made, nullptr) << effect->name();
        const auto* emitter = made->Find("Sparks")->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr) << effect->name();
        // The sprite is tested first, so its texture is asked for only when there is a sprite.
        EXPECT_TRUE(emitter->sprite() && emitter->sprite()->texture()) << effect->name();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Effect_Ouch", "Effect_Perfect", "Effect_ScoreFx", "Effect_TimeIsUp"}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    // The root folder is static and outlives the test, so it is set back to an empty path for the
    // tests that follow.
    Resources::SetRootFolder({});
}

// Every sprite record of the client's resources has its pixels beside it, of its size; the in-match map template
// puts the ground on the minimap's layer only.
TEST(render_GeneratedAssets, EverySpriteHasItsPixelsAndTheMatchMapIsOnTheMinimapLayer)
{
    testing_support::LogCapture logs;
    const std::filesystem::path folder = platform_tests::ClientData() / "Resources";
    Resources::SetRootFolder(folder);
    int sprites = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        // The path is taken relative to the root and with forward slashes, so that it can serve as
        // a resource name on any platform.
        const std::string file = entry.path().lexically_relative(folder).generic_string();
        if (!file.ends_with(".sprite.json"))
        {
            continue;
        }
        ++sprites;
        // For "A/b.sprite.json" this leaves "A/b". The record is then asked for as "A/b.sprite"
        // and the pixels as "A/b", which is how the two files are paired.
        const std::string name = file.substr(0, file.size() - std::string_view(".sprite.json").size());
        const nlohmann::json record = nlohmann::json::parse(*Resources::Load(name + ".sprite"));
        const auto picture = Resources::LoadAs<engine::Image>(name);
        ASSERT_TRUE(picture) << name << " has no pixels";
        // A record without the key makes at() throw, which fails the test instead of comparing
        // against a default.
        EXPECT_EQ(picture->width(), record.at("width").get<int>()) << name;
        EXPECT_EQ(picture->height(), record.at("height").get<int>()) << name;
    }
    // Keeps the test from passing when the folder holds few records or none, since the loop would
    // then have little to check.
    EXPECT_GE(sprites, 40) << "heads, bodies, coins, props, the ground and the effects";

    engine::SceneManager scenes;
    engine::GameObject* map = scenes.Instantiate("Prefabs/Map");
    ASSERT_NE(map, nullptr);
    engine::GameObject* ground = map->Find("MinimapGround");
    ASSERT_NE(ground, nullptr);
    // The number is looked up by name, so the layer may be renumbered without touching this test.
    EXPECT_EQ(uikit::Layers::GetLayer(*ground), uikit::Layers::NameToLayer("Minimap"));
    const auto* renderer = ground->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->sprite() && renderer->sprite()->texture());
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    Resources::SetRootFolder({});
}

// Package "Main" takes the generated atlas: every picture the screens name lies inside it, and a loader shows one.
TEST(render_GeneratedAssets, MainAtlasNamesThePicturesOfTheScreens)
{
    testing_support::LogCapture logs;
    Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    auto& registry = uikit::PackageRegistry::Instance();
    auto& root = uikit::Root::Instance();
    // The registry and the root are singletons, so packages and children left by earlier tests are
    // dropped before this one starts, and its own are dropped again at the end.
    registry.RemoveAllPackages();
    root.ResetForTests();
    const uikit::Package* main = registry.AddPackage("UI/Atlas/Main");
    ASSERT_NE(main, nullptr);
    // The loops below add to these six names: "1" to "6", eight pit buttons and six food buttons,
    // 26 names in all.
    std::vector<std::string> names{"tp", "metamask", "BgLobby", "BgDialog", "Frame", "FrameSelected"};
    for (int i = 1; i <= 6; ++i)
    {
        names.push_back(std::to_string(i));
    }
    for (int i = 0; i <= 7; ++i)
    {
        names.push_back("PitSkinButton-" + std::to_string(i));
    }
    for (int i = 0; i <= 5; ++i)
    {
        names.push_back("FoodSkinButton-" + std::to_string(i));
    }
    for (const std::string& name : names)
    {
        // EXPECT lets the loop go on after a missing picture, so one run names all that are
        // absent.
        EXPECT_TRUE(main->images.contains(name)) << name;
    }
    // Every picture of the package, the generated atlas's and those the package names itself (the skin heads).
    for (const auto& [name, image] : main->images)
    {
        const auto atlas = Resources::LoadAs<engine::Image>(image.atlas);
        ASSERT_TRUE(atlas) << name << ": " << image.atlas;
        // The sum is the column just past the picture, so it may equal the atlas width: 32 pixels
        // at x 96 still fit an atlas 128 wide.
        EXPECT_LE(image.x + image.width, atlas->width()) << name;
        EXPECT_LE(image.y + image.height, atlas->height()) << name;
    }

    auto loader = std::make_unique<uikit::Loader>();
    loader->SetPosition(4, 4);
    // With its corner at 4 and 32 pixels a side, the loader covers pixels 4 to 35 of a 40-pixel
    // canvas. The black margin around it would show any spill, and the bounds below let each side
    // fall short by at most two pixels.
    loader->SetSize(32, 32);
    loader->SetUrl("ui://Main/tp");
    // Ownership moves to the root here; the returned pointer is kept only to change the url later.
    auto* shown = root.AddChild(std::move(loader));
    engine::Canvas canvas(40, 40);
    // Must be the same colour that is handed to Covered, which counts each pixel of another colour
    // as drawn.
    canvas.Clear(engine::Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    // The rounded icon stretched over the loader: inside it, reaching near its edges.
    const std::array<int, 4> box = testing_support::Covered(canvas.ToImage(), engine::Color32::Black());
    EXPECT_GE(box[0], 4);
    EXPECT_LE(box[0], 6);
    EXPECT_GE(box[1], 4);
    EXPECT_LE(box[1], 6);
    EXPECT_LE(box[2], 35);
    EXPECT_GE(box[2], 33);
    EXPECT_LE(box[3], 35);
    EXPECT_GE(box[3], 33);
    static_cast<uikit::Loader*>(shown)->SetUrl("https://example.invalid/a.png");
    // The canvas is used a second time, so the icon of the first draw is wiped before looking for
    // new pixels.
    canvas.Clear(engine::Color32::Black());
    engine::UiDrawer::Draw(root, canvas);
    // Looking at one value is enough, because Covered sets all four together and leaves them at -1
    // only when no pixel differs.
    EXPECT_EQ(testing_support::Covered(canvas.ToImage(), engine::Color32::Black())[0], -1) << "other urls draw nothing";
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();

    // A broken atlas file beside a package is named and adds nothing.
    registry.RemoveAllPackages();
    // Entries are added under the full file name, while AddPackage is given the name without
    // ".json". The package file itself can be read, so a package is still returned and only the
    // atlas picture is left out.
    Resources::AddMemoryEntry("UI/Broken.json", R"({"name":"Broken","components":[]})");
    Resources::AddMemoryEntry("UI/Broken.atlas.json", R"({"images": {"x": {"atlas": ""}}})");
    const uikit::Package* broken = registry.AddPackage("UI/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->images.empty());
    // The capture has been running since the start of the test, so exactly one error also means
    // that the steps above logged none.
    ASSERT_EQ(logs.Errors().size(), 1U);
    EXPECT_NE(logs.Errors()[0].find("UI/Broken.atlas"), std::string::npos) << logs.Errors()[0];
    Resources::ClearMemoryEntries();
    registry.RemoveAllPackages();
    root.ResetForTests();
    Resources::SetRootFolder({});
}

} // namespace
