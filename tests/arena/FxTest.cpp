/*
 * Checks that numbered sounds reach the audio mixer and that numbered particles become objects in
 * the scene. Clips and one effect template are put into the resource memory under the paths the
 * arena looks up. Sounds are read back from the mixer's recording, particles by searching the
 * scene for FastDestroy objects. The mixer and the memory entries are shared by the whole process,
 * so the fixture resets the mixer before and after each test and clears the entries at the end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "tests/arena/ArenaFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

class FxTest : public arena_test::ArenaFixture
{
protected:
    FxTest()
    {
        engine::AudioMixer::Instance().Reset();
        // Clips 3 and 8 get a tone; 5 is left out because the sound test uses it as the missing
        // clip.
        for (const int clip : {3, 8})
        {
            engine::Resources::AddMemoryEntry(coilrun::AudioSfx::ClipPath(clip) + ".wav",
                                              engine::AudioClip::Tone("t", 440.0, 0.2, 0.3)->EncodeWav());
        }
    }
    ~FxTest() override
    {
        engine::Resources::ClearMemoryEntries();
        engine::AudioMixer::Instance().Reset();
    }

    // "kind clip" for every event of the sources on the object "SfxPlayer".
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> out;
        for (const auto& event : engine::AudioMixer::Instance().recording().events)
        {
            // Sounds from other objects in the scene would otherwise upset the exact count and
            // order the test relies on.
            if (event.source == "SfxPlayer")
            {
                out.push_back(std::to_string(static_cast<int>(event.kind)) + " " + event.clip);
            }
        }
        return out;
    }
};

TEST_F(FxTest, NumberedSoundsPlayThroughTheSourcesAndAMissingClipIsNamedOnce)
{
    LoadGame();
    testing_support::LogCapture log;
    // Capture and clearing come after the load, so sounds and warnings from the loading scene do
    // not count.
    engine::AudioMixer::Instance().ClearRecording();
    auto* player = coilrun::SfxPlayer::instance.Get();
    ASSERT_NE(player, nullptr);
    player->PlaySfx(3, 1.0F);
    player->PlaySfxLooped(8);
    player->PlaySfxLooped(8); // already looping: not restarted
    player->PlaySfx(5, 1.0F);
    player->PlaySfx(5, 1.0F);
    player->StopLoopedSfx(8);
    const std::string oneShot = std::to_string(static_cast<int>(engine::AudioEventKind::OneShot));
    const std::string play = std::to_string(static_cast<int>(engine::AudioEventKind::Play));
    const std::string stop = std::to_string(static_cast<int>(engine::AudioEventKind::Stop));
    const std::vector<std::string> heard = Heard();
    // Six calls leave three events: the one-shot of 3, the start of loop 8 and its stop. The
    // second loop call and both calls for clip 5 leave none.
    ASSERT_EQ(heard.size(), 3U) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0].substr(0, oneShot.size()), oneShot);
    EXPECT_NE(heard[0].find("Sfx_3"), std::string::npos) << heard[0];
    EXPECT_EQ(heard[1].substr(0, play.size()), play);
    EXPECT_EQ(heard[2].substr(0, stop.size()), stop);
    EXPECT_NE(heard[2].find("Sfx_8"), std::string::npos) << heard[2];
    const auto& warnings = log.Texts(engine::LogLevel::Warning);
    // Clip 5 was asked for twice, but the warning comes once.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("Sfx_5") != std::string::npos; }),
              1);
    EXPECT_EQ(coilrun::GameScene::HeadlessSfx().Count(5), 2) << "still counted";
}

TEST_F(FxTest, ANumberedParticleIsACopyOfItsEffectOrABareObjectWithoutOne)
{
    // The template has one child with particles, which is how a copy is told from the bare object
    // further down.
    engine::Resources::AddMemoryEntry(
        std::string(coilrun::NxParticleManager::EffectPath(3)) + ".json",
        R"({"name": "Fx", "children": [{"name": "Sparks", "particles": {"burst": 5, "lifetime": 0.8}}]})");
    LoadGame();
    auto* particles = coilrun::NxParticleManager::instance.Get();
    ASSERT_NE(particles, nullptr);
    // The effects read again without the client's folder: only the one in memory is found.
    engine::Resources::SetRootFolder({});
    // Drops the effects read during the scene's load, so that LoadParticles looks them up again
    // under the emptied root folder.
    coilrun::NxParticleManager::ClearLoaded();
    particles->LoadParticles();
    particles->CreateParticle(3, {4, 5, 0});
    particles->CreateParticle(2, {6, 7, 0}); // no template of its own here
    // The checks below rely on the search returning the objects in the order they were created:
    // effect 3 first, then 2.
    std::vector<engine::GameObject*> made;
    for (auto* short_lived : scenes.FindObjectsOfType<coilrun::FastDestroy>())
    {
        made.push_back(&short_lived->gameObject());
    }
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0]->name(), "Particle");
    EXPECT_FLOAT_EQ(made[0]->transform().position().x, 4);
    EXPECT_FLOAT_EQ(made[0]->transform().position().y, 5);
    EXPECT_EQ(made[0]->transform().childCount(), 1U);
    EXPECT_FALSE(scenes.FindObjectsOfType<engine::ParticleEmitter>().empty());
    EXPECT_EQ(made[1]->name(), "Particle");
    EXPECT_EQ(made[1]->transform().childCount(), 0U);
    // Forty frames are about 0.67 s. The pointers in made must not be used after this, since their
    // objects are destroyed.
    Frames(40); // FastDestroy: gone after half a second
    EXPECT_TRUE(scenes.FindObjectsOfType<coilrun::FastDestroy>().empty());
}

} // namespace
