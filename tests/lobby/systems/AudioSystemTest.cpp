/*
 * Checks how the lobby's audio system turns stored switches into sound: which clips it loads, when
 * a source starts or stops, and what it writes back to the settings. Sounds go to the audio mixer,
 * whose recorder keeps the Play, Stop and End events that the tests read by clip name. Time passes
 * only through Frames() on the fake clock, so clip lengths can be checked to the frame. The tests
 * share no state, because the fixture resets the world, the mixer and the UI root around each of
 * them.
 */
#include <string>
#include <vector>

#include "lobby/audio/AudioSystem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/lobby/systems/SystemsFixture.hpp"

namespace
{

using client::AudioSystem;
using engine::AudioEventKind;
using mox::core::MoxWorld;

class AudioSystemTest : public systems_tests::SystemsFixture
{
protected:
    // Loads the clips only while the map is empty. A repeated load logs a duplicate warning for
    // each clip, which would spoil the tests that expect a clean log.
    AudioSystem& Audio()
    {
        AudioSystem& audio = MoxWorld::GetSystem<AudioSystem>();
        if (audio.loadedAudioClips().empty())
        {
            audio.LoadAllAudios();
        }
        return audio;
    }
    engine::StoredSettings& Settings() { return driver.GetSettings(); }
};

// Runs four sets of stored values against a new system each. With nothing stored both switches are
// on; a stored 0 turns off its own switch alone, and the sound effects switch also sets the button
// volume, for example SnameSfx = 0 gives 0.0.
TEST_F(AudioSystemTest, TheStoredSwitchesAndTheButtonVolumeAtStart)
{
    struct Case
    {
        std::vector<std::pair<std::string, int>> stored;
        bool music;
        bool sfx;
        float buttonVolume;
    };
    const std::vector<Case> cases = {
        {{}, true, true, 1.0F},
        {{{"SnakeMusic", 0}}, false, true, 1.0F},
        {{{"SnameSfx", 0}}, true, false, 0.0F},
        {{{"SnakeMusic", 1}, {"SnameSfx", 1}}, true, true, 1.0F},
    };
    for (const Case& c : cases)
    {
        // The world goes first, then the settings are written, and only then is the system asked
        // for. A system kept from the row before would still hold that row's switches.
        MoxWorld::ResetForTests();
        Settings().DeleteAll();
        for (const auto& [key, value] : c.stored)
        {
            Settings().SetInt(key, value);
        }
        AudioSystem& audio = MoxWorld::GetSystem<AudioSystem>();
        EXPECT_EQ(audio.MusicEnabled, c.music) << c.stored.size();
        EXPECT_EQ(audio.SfxEnabled, c.sfx) << c.stored.size();
        EXPECT_EQ(uikit::Root::Instance().buttonSoundVolumeScale(), c.buttonVolume) << c.stored.size();
        ASSERT_NE(audio.audioRoot(), nullptr);
        EXPECT_EQ(audio.audioRoot()->name(), "AudioRoot");
    }
}

TEST_F(AudioSystemTest, LoadsTheSevenClipsAndKeepsTheFirstOfADuplicate)
{
    AudioSystem& audio = Audio();
    // Listed in alphabetical order, since the loaded clips are walked by key and compared with
    // this list element by element.
    const std::vector<std::string> names = {"Bgm_Battle01", "Bgm_Battle02", "Bgm_Lobby",  "Sfx_Boost",
                                            "Sfx_Death",    "Sfx_Eat",      "Sfx_TimeEnd"};
    std::vector<std::string> loaded;
    for (const auto& [name, clip] : audio.loadedAudioClips())
    {
        loaded.push_back(name);
    }
    EXPECT_EQ(loaded, names);
    const auto first = audio.loadedAudioClips().at("Sfx_Boost");

    // Called directly, because Audio() would skip the load now that the map is filled. The count
    // stays at seven and the entry taken above must still be the same one.
    audio.LoadAllAudios();
    EXPECT_EQ(audio.loadedAudioClips().size(), 7U);
    EXPECT_EQ(audio.loadedAudioClips().at("Sfx_Boost"), first) << "the first clip is kept";
    std::vector<std::string> expected;
    for (const std::string& name : names)
    {
        expected.push_back("duplicate asset: " + name);
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), expected) << "each duplicate once";
}

// A name owns one source, and a play request for a name that already sounds is dropped whole. The
// third call passes false for the loop flag, yet loop() stays true and the recorder holds a single
// Play event.
TEST_F(AudioSystemTest, OneSourcePerNameStartedOnceAndStoppedByAnyCaller)
{
    AudioSystem& audio = Audio();
    audio.PlaySfx(AudioSystem::SfxBoost, true);
    audio.PlaySfx(AudioSystem::SfxBoost, true);
    Frames(3);
    audio.PlaySfx(AudioSystem::SfxBoost, false);
    EXPECT_EQ(Events(AudioEventKind::Play), std::vector<std::string>{"Sfx_Boost"}) << "no second start";
    // Kept across the stop and the restart below, to show that stopping leaves the source in place
    // and the next play takes it up again. The root therefore still has one child at the end.
    engine::AudioSource* boost = audio.Source("Sfx_Boost");
    ASSERT_NE(boost, nullptr);
    EXPECT_TRUE(boost->loop()) << "the loop flag as first set";
    EXPECT_EQ(boost->gameObject().name(), "Sfx_Boost");
    EXPECT_EQ(boost->gameObject().parent(), audio.audioRoot());

    audio.StopSfx(AudioSystem::SfxBoost);
    EXPECT_FALSE(boost->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Stop), std::vector<std::string>{"Sfx_Boost"});
    audio.PlaySfx(AudioSystem::SfxBoost, false);
    EXPECT_EQ(audio.Source("Sfx_Boost"), boost) << "kept, and started again";
    EXPECT_TRUE(boost->isPlaying());
    EXPECT_EQ(audio.audioRoot()->children().size(), 1U);
}

TEST_F(AudioSystemTest, ASoundStopsPlayingWithItsClipAndAnUnloadedNameDoesNothing)
{
    AudioSystem& audio = Audio();
    audio.PlaySfx(AudioSystem::SfxEat, false); // 0.08 s
    engine::AudioSource* eat = audio.Source("Sfx_Eat");
    ASSERT_NE(eat, nullptr);
    // Three frames are 16 + 17 + 17 = 50 ms, short of the clip's 80 ms. Three more bring it to 100
    // ms, by which time the source has stopped and an End event, not a Stop, is recorded.
    Frames(3);
    EXPECT_TRUE(eat->isPlaying());
    Frames(3);
    EXPECT_FALSE(eat->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::End), std::vector<std::string>{"Sfx_Eat"});

    // A name without a clip is ignored before a source is made: the root keeps its one child from
    // Sfx_Eat, no Play event is added and nothing is logged.
    audio.PlaySfx("Sfx_Missing", true);
    audio.PlayMusic("Bgm_Missing");
    audio.StopSfx("Sfx_Missing");
    EXPECT_EQ(audio.Source("Sfx_Missing"), nullptr);
    EXPECT_EQ(audio.audioRoot()->children().size(), 1U);
    EXPECT_EQ(Events(AudioEventKind::Play), std::vector<std::string>{"Sfx_Eat"});
    EXPECT_TRUE(log.Entries().empty());
}

// The music switch is wider than its name when turned off, as it stops sound effects too. Turning
// it on stores the value and restarts nothing, so a caller has to ask for its music again.
TEST_F(AudioSystemTest, MusicOffStopsEverySourceAndOnAgainPlaysNothingUntilAsked)
{
    AudioSystem& audio = Audio();
    audio.PlayMusic(AudioSystem::BgmLobby);
    audio.PlaySfx(AudioSystem::SfxBoost, true);
    audio.SetMusicEnable(false);
    EXPECT_FALSE(audio.Source("Sfx_Boost")->isPlaying()) << "the boost sound too";
    EXPECT_FALSE(audio.Source("Bgm_Lobby")->isPlaying());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Settings().GetInt("SnakeMusic", -1), 0);
    audio.PlayMusic(AudioSystem::BgmLobby);
    EXPECT_FALSE(audio.Source("Bgm_Lobby")->isPlaying()) << "music is off";

    audio.SetMusicEnable(true);
    EXPECT_EQ(Settings().GetInt("SnakeMusic", -1), 1);
    Frames(2);
    EXPECT_FALSE(audio.Source("Bgm_Lobby")->isPlaying());
    EXPECT_FALSE(audio.Source("Sfx_Boost")->isPlaying());
    audio.PlayMusic(AudioSystem::BgmLobby);
    EXPECT_TRUE(audio.Source("Bgm_Lobby")->isPlaying());
    EXPECT_TRUE(audio.Source("Bgm_Lobby")->loop());
    // Three starts for four requests: the PlayMusic made while music was off left no event.
    EXPECT_EQ(Events(AudioEventKind::Play), (std::vector<std::string>{"Bgm_Lobby", "Sfx_Boost", "Bgm_Lobby"}));
}

// The sound effects switch blocks new starts but does not cut off what already plays, unlike the
// music switch. It also moves the button volume between 0 and 1.
TEST_F(AudioSystemTest, SoundEffectsOffKeepWhatPlaysAndStartNothing)
{
    AudioSystem& audio = Audio();
    audio.PlaySfx(AudioSystem::SfxBoost, true);
    audio.SetSfxEnable(false);
    EXPECT_EQ(Settings().GetInt("SnameSfx", -1), 0);
    EXPECT_EQ(uikit::Root::Instance().buttonSoundVolumeScale(), 0.0F);
    Frames(2);
    EXPECT_TRUE(audio.Source("Sfx_Boost")->isPlaying()) << "a playing source plays on";
    audio.PlaySfx(AudioSystem::SfxDeath, false);
    // The refused sound does not even get a source, so the lookup gives null and not a silent
    // source.
    EXPECT_EQ(audio.Source("Sfx_Death"), nullptr);
    audio.PlayMusic(AudioSystem::BgmLobby);
    EXPECT_TRUE(audio.Source("Bgm_Lobby")->isPlaying()) << "music has its own switch";

    audio.SetSfxEnable(true);
    EXPECT_EQ(Settings().GetInt("SnameSfx", -1), 1);
    EXPECT_EQ(uikit::Root::Instance().buttonSoundVolumeScale(), 1.0F);
    // Stops the looping effect along with the music, whatever the switches say.
    audio.StopAllMusic();
    EXPECT_FALSE(audio.Source("Sfx_Boost")->isPlaying());
    EXPECT_FALSE(audio.Source("Bgm_Lobby")->isPlaying());
}

} // namespace
