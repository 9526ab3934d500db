/*
 * Feeds small JSON, PNG and WAV entries to the resource store from memory and checks the typed
 * objects that come back. Each test registers entries under a folder, loads them by type with
 * LoadAll or LoadAs, or builds a template through a scene manager, then compares both the result
 * and the captured error lines. Broken entries sit beside good ones, so a test shows that one bad
 * entry neither stops its neighbours nor goes unreported.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Resources;

class render_TypedResources : public ::testing::Test
{
protected:
    // The memory entries are static and outlive a test. Clearing them on both sides keeps a folder
    // load from picking up entries of another test, which would change the counts checked here.
    void SetUp() override { Resources::ClearMemoryEntries(); }
    void TearDown() override { Resources::ClearMemoryEntries(); }
    testing_support::LogCapture logs;
};

TEST_F(render_TypedResources, SpritesTakeThePixelsBesideThemAndBadBytesGiveNone)
{
    engine::Image red(4, 2);
    red.Fill({255, 0, 0, 255});
    const std::string png = red.EncodePng();
    Resources::AddMemoryEntry("Heads/Red.sprite.json", R"({"width": 4, "height": 2})");
    Resources::AddMemoryEntry("Heads/Red.png", png);
    Resources::AddMemoryEntry("Heads/Cut.sprite.json", R"({"width": 4, "height": 2})");
    // Half of the encoded bytes keep the start of a PNG but not its end, so the picture is found
    // and then fails to decode. That differs from Bare, which has no picture at all.
    Resources::AddMemoryEntry("Heads/Cut.png", png.substr(0, png.size() / 2));
    Resources::AddMemoryEntry("Heads/Bare.sprite.json", R"({"width": 4, "height": 2})");

    const auto sprites = Resources::LoadAll<engine::Sprite>("Heads");
    // A sprite comes from its JSON alone, so a missing or broken picture still gives a sprite,
    // only without a texture.
    ASSERT_EQ(sprites.size(), 3U);
    // Byte order: Bare, Cut, Red.
    EXPECT_FALSE(sprites[0]->texture());
    EXPECT_FALSE(sprites[1]->texture());
    ASSERT_TRUE(sprites[2]->texture());
    EXPECT_EQ(sprites[2]->texture()->GetPixel(3, 1), (engine::Color32{255, 0, 0, 255}));
    // Only the cut picture counts as an error; Bare has none beside it and is quiet.
    ASSERT_EQ(logs.Errors().size(), 1U);
    EXPECT_TRUE(logs.Contains("Heads/Cut.png"));

    // Starting from an empty log makes the count below belong to the two image loads alone: one
    // for Cut, none for Red.
    logs.Clear();
    EXPECT_FALSE(Resources::LoadAs<engine::Image>("Heads/Cut"));
    EXPECT_TRUE(Resources::LoadAs<engine::Image>("Heads/Red"));
    EXPECT_EQ(logs.Errors().size(), 1U);
}

TEST_F(render_TypedResources, SoundsLoadByNameAndABadHeaderIsSkipped)
{
    Resources::AddMemoryEntry("Audio/Sfx_Eat.wav", engine::AudioClip::Tone("x", 880, 0.1, 0.5)->EncodeWav());
    std::string bad = engine::AudioClip::Tone("x", 880, 0.1, 0.5)->EncodeWav();
    // A WAV file opens with the bytes RIFF. Changing just these four leaves the rest as it was, so
    // the header alone is the reason for the clip being skipped.
    bad.replace(0, 4, "RIFX");
    Resources::AddMemoryEntry("Audio/Sfx_Bad.wav", bad);
    const auto clips = Resources::LoadAll<engine::AudioClip>("Audio");
    ASSERT_EQ(clips.size(), 1U);
    // The name comes from the entry's path, not from the "x" given to Tone.
    EXPECT_EQ(clips[0]->name(), "Sfx_Eat");
    // 4410 frames are 0.1 times 44100.
    EXPECT_EQ(clips[0]->frames(), 4410U);
    EXPECT_TRUE(logs.Contains("Audio/Sfx_Bad"));
    EXPECT_TRUE(Resources::LoadAs<engine::AudioClip>("Audio/Sfx_Eat"));
}

TEST_F(render_TypedResources, MaterialsTakeTheirColourAndPictureAndBadOnesAreSkipped)
{
    engine::Image red(2, 2);
    red.Fill({255, 0, 0, 255});
    Resources::AddMemoryEntry("Maps/Floor.png", red.EncodePng());
    Resources::AddMemoryEntry("Materials/Floor.mat.json", R"({"color": "#00FF0080", "texture": "Maps/Floor"})");
    Resources::AddMemoryEntry("Materials/Bad.mat.json", R"({"color": "green"})");
    Resources::AddMemoryEntry("Materials/Cut.mat.json", R"({"color": )");
    const auto materials = Resources::LoadAll<engine::Material>("Materials");
    ASSERT_EQ(materials.size(), 1U);
    EXPECT_EQ(materials[0]->name, "Floor");
    // The last pair of digits is the alpha: 0x80 is 128, so it becomes 128 / 255, while 0xFF in
    // the green place becomes 1.
    EXPECT_EQ(materials[0]->color, (engine::Color{0, 1, 0, 128.0F / 255.0F}));
    ASSERT_TRUE(materials[0]->texture);
    // One line each for Bad and Cut; Floor and its picture add none.
    EXPECT_EQ(logs.Errors().size(), 2U);
    EXPECT_TRUE(logs.Contains("Materials/Bad\": color is not #RRGGBB or #RRGGBBAA"));
    EXPECT_TRUE(logs.Contains("Materials/Cut\": not a JSON object"));
}

TEST_F(render_TypedResources, TemplatesMakeEmittersAndSpritesWithTheirPixels)
{
    engine::Image red(2, 2);
    red.Fill({255, 0, 0, 255});
    Resources::AddMemoryEntry("Effects/Dot.sprite.json", R"({"width": 2, "height": 2})");
    Resources::AddMemoryEntry("Effects/Dot.png", red.EncodePng());
    Resources::AddMemoryEntry("Effects/Effect_Ouch.json", R"({"name": "Effect_Ouch", "children": [
        {"name": "Sparks", "particles": {"burst": 30, "rate": 5, "duration": 2, "lifetime": 0.5, "speed": 3,
         "size": [0.2, 0.05], "colors": ["#FF0000", "#FFFF0000"], "sprite": "Effects/Dot", "sortingOrder": 4}},
        {"name": "Mark", "sprite": {"sprite": "Effects/Dot"}}]})");
    // 1e7 is ten times the upper limit of 1e6, and the whole template is refused for it.
    Resources::AddMemoryEntry("Effects/Bad.json", R"({"name": "Bad", "particles": {"burst": 1e7}})");
    engine::SceneManager scenes;
    engine::GameObject* effect = scenes.Instantiate("Effects/Effect_Ouch");
    // A null result prints the first captured error, which tells why the template was refused.
    ASSERT_NE(effect, nullptr) << (logs.Errors().empty() ? "" : logs.Errors().front());
    const auto* emitter = effect->Find("Sparks")->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->burst(), 30);
    EXPECT_FLOAT_EQ(emitter->rate(), 5);
    // The second value of each pair is the end one: 0.05 of the sizes, and #FFFF0000, which is
    // yellow with alpha 0, of the colours.
    EXPECT_FLOAT_EQ(emitter->endSize(), 0.05F);
    EXPECT_EQ(emitter->endColor(), (engine::Color{1, 1, 0, 0}));
    EXPECT_EQ(emitter->sortingOrder(), 4);
    ASSERT_TRUE(emitter->sprite() && emitter->sprite()->texture());
    const auto* mark = effect->Find("Mark")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(mark->sprite()->texture());
    EXPECT_EQ(scenes.Instantiate("Effects/Bad"), nullptr);
    EXPECT_TRUE(logs.Contains("Bad: particles burst is outside 0 to 1e6"));
}

} // namespace
