/*
 * Tests the audio path from WAV bytes to mixed samples. AudioClip decodes to 16-bit stereo at
 * 44100 frames a second, AudioSource starts and stops clips, and the single AudioMixer sums the
 * voices into a recording or an SDL device. The source tests move time by hand through RunUntil,
 * so positions, events and samples can be checked by number. As the mixer is shared by the whole
 * process, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioMixer;
using engine::AudioSource;

// A WAV file of unsigned 8-bit samples.
std::string Wav8(int rate, int channels, const std::vector<std::uint8_t>& samples)
{
    std::string out;
    // Writes the lowest byte first, as WAV requires: put(16, 4) gives 16, 0, 0, 0.
    const auto put = [&out](std::uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
        }
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    put(36u + static_cast<std::uint32_t>(samples.size()), 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second and, below, bytes per frame. A sample is one byte, so no further factor is
    // needed.
    put(static_cast<std::uint32_t>(rate * channels), 4);
    put(static_cast<std::uint32_t>(channels), 2);
    put(8, 2);
    out += "data";
    put(static_cast<std::uint32_t>(samples.size()), 4);
    out.append(samples.begin(), samples.end());
    return out;
}

TEST(audio_Clip, WavIsConvertedOnceTo44100StereoAndRoundTrips)
{
    std::string error;
    const auto clip = AudioClip::DecodeWav("Low", Wav8(22050, 1, std::vector<std::uint8_t>(22050, 200)), error);
    ASSERT_TRUE(clip) << error;
    // 22050 mono samples at 22050 a second last one second, which is 44100 frames after
    // conversion. The tolerance leaves room for the resampler's edges.
    EXPECT_NEAR(static_cast<double>(clip->frames()), 44100.0, 64.0);
    EXPECT_NEAR(clip->length(), 1.0F, 0.002F);
    // Unsigned 8-bit samples are centred on 128, so 200 becomes about (200 - 128) * 256 = 18432.
    // Samples are interleaved: 2000 and 2001 are the left and right of frame 1000, equal because
    // the source was mono.
    EXPECT_GT(clip->samples()[2000], 10000);
    EXPECT_EQ(clip->samples()[2000], clip->samples()[2001]);

    const auto tone = AudioClip::Tone("A", 440, 0.25, 0.5);
    // The tone already has the target format, so decoding must return it sample for sample.
    const auto back = AudioClip::DecodeWav("A", tone->EncodeWav(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(
        std::equal(back->samples().begin(), back->samples().end(), tone->samples().begin(), tone->samples().end()));
}

TEST(audio_Clip, BadBytesGiveNoClipAndSayWhy)
{
    const std::string good = Wav8(8000, 1, std::vector<std::uint8_t>(800, 128));
    std::string badHeader = good;
    badHeader.replace(8, 4, "WAVX");
    std::string random(1000, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
    {
        // A fixed multiplier gives scattered bytes that are the same on every run.
        random[i] = static_cast<char>((i * 2654435761u) >> 11);
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The cut at 30 bytes falls inside the format chunk. The 100-a-second file is only about 40
    // KB, but 40000 * 1764 = 70,560,000 bytes is over 64 MiB, so the limit has to hold for the
    // converted size as well as for the input.
    const std::vector<Case> cases = {
        {"empty", "", "not a WAV"},
        {"bad header", badHeader, "not a WAV"},
        {"cut in the header", good.substr(0, 30), "not a WAV"},
        {"random", random, "not a WAV"},
        // 8-bit mono at 100 frames a second grows 1764 times when converted.
        {"converts too big", Wav8(100, 1, std::vector<std::uint8_t>(40000, 1)), "more than the limit"},
        {"over 64 MiB", good + std::string(AudioClip::MaxBytes, '\0'), "more than the limit"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(AudioClip::DecodeWav(c.name, c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(audio_Mixer, VoicesAreSummedByGainAndClipped)
{
    const auto a = std::make_shared<const AudioClip>("a", std::vector<std::int16_t>{1000, -1000, 30000, -30000, 7});
    const auto b = std::make_shared<const AudioClip>("b", std::vector<std::int16_t>{3000, -3001, 30000, -30000});
    // Filled with 99 to show that Mix overwrites the buffer, including the part after the clips
    // have ended.
    std::vector<std::int16_t> out(6, 99);
    const engine::MixVoice half[2] = {{a.get(), 0, AudioMixer::UnitGain / 2, false},
                                      {b.get(), 0, AudioMixer::UnitGain / 2, false}};
    AudioMixer::Mix(half, out);
    // At half gain 1000 and 3000 give 2000, and -1000 and -3001 give -2000.5, which ends as -2000.
    // The fifth sample of a is half a frame and is never played.
    EXPECT_EQ(out, (std::vector<std::int16_t>{2000, -2000, 30000, -30000, 0, 0}));
    const engine::MixVoice full[2] = {{a.get(), 1, AudioMixer::UnitGain, true},
                                      {b.get(), 0, AudioMixer::UnitGain, false}};
    // The first frame sums to 33000 and -33001, which is held to the 16-bit range instead of
    // wrapping round.
    AudioMixer::Mix(full, out);
    // a from its second frame, looping: (30000,-30000), (1000,-1000), (30000,-30000); b runs out after two.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 31000, -31000, 30000, -30000}));
}

class audio_Source : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AudioMixer::Instance().Reset();
        manager.SetPlaying(true);
    }
    void TearDown() override { AudioMixer::Instance().Reset(); }

    AudioSource& MakeSource(const char* name) { return *manager.CreateGameObject(name).AddComponent<AudioSource>(); }
    // Frames of 60 a second (16 or 17 ms) until `seconds`, numbering them.
    void RunUntil(double seconds)
    {
        while (static_cast<double>(elapsedMs) < seconds * 1000.0)
        {
            // Computed from the frame number, not by adding a rounded step, so the error does not
            // build up: frames end at 16, 33, 50 ms and frame 30 at exactly 500.
            const std::uint64_t next = (frame + 1) * 1000 / 60;
            ++frame;
            AudioMixer::Instance().Advance(next - elapsedMs, frame);
            elapsedMs = next;
        }
    }

    engine::SceneManager manager;
    // Both counters carry on between calls to RunUntil, so its argument is the time since the test
    // began, not a duration.
    std::uint64_t frame = 0;
    std::uint64_t elapsedMs = 0;
};

TEST_F(audio_Source, MutingDoesNotStopThePlayhead)
{
    AudioSource& source = MakeSource("Music");
    source.SetClip(AudioClip::Tone("Bgm", 220, 1.0, 0.5));
    source.Play();
    RunUntil(0.5);
    source.SetMute(true);
    RunUntil(0.9);
    EXPECT_TRUE(source.isPlaying());
    // The playhead kept moving for 0.4 s while muted, so the one-second clip also ends on time.
    EXPECT_NEAR(source.time(), 0.9F, 0.02F);
    RunUntil(1.02);
    EXPECT_FALSE(source.isPlaying());
    // What was recorded after the mute is silence.
    const auto& samples = AudioMixer::Instance().recording().samples;
    ASSERT_GE(samples.size(), 2u * 44100u * 9u / 10u);
    // Two samples make a frame, so this is frame 11000, about 0.25 s in and before the mute. The
    // next check looks at 0.7 s, after it.
    EXPECT_NE(samples[2 * 11000], 0);
    EXPECT_EQ(samples[2 * 44100 * 7 / 10], 0);
}

TEST_F(audio_Source, RecorderSeesEachStartAndStopByFrame)
{
    AudioSource& boost = MakeSource("Sfx_Boost");
    boost.SetClip(AudioClip::Tone("Sfx_Boost", 660, 0.2, 0.5));
    boost.SetLoop(true);
    RunUntil(0.1);
    boost.Play();
    RunUntil(0.5);
    EXPECT_TRUE(boost.isPlaying());
    boost.Stop();
    // The source is already stopped, so this second call must not record another event.
    boost.Stop();
    AudioSource& eat = MakeSource("Sfx_Eat");
    eat.PlayOneShot(AudioClip::Tone("Sfx_Eat", 880, 0.05, 0.5), 0.5F);
    eat.SetClip(AudioClip::Tone("Sfx_Eat", 880, 0.05, 0.5));
    eat.Play();
    RunUntil(0.7);
    // The 0.2 s loop wraps between frames 6 and 30 without adding events. The one-shot and the
    // played clip both last 0.05 s, yet there is a single End, at frame 33, which is 550 ms.
    const std::vector<AudioEvent> expected = {
        {6, AudioEventKind::Play, "Sfx_Boost", "Sfx_Boost"}, {30, AudioEventKind::Stop, "Sfx_Boost", "Sfx_Boost"},
        {30, AudioEventKind::OneShot, "Sfx_Eat", "Sfx_Eat"}, {30, AudioEventKind::Play, "Sfx_Eat", "Sfx_Eat"},
        {33, AudioEventKind::End, "Sfx_Eat", "Sfx_Eat"},
    };
    EXPECT_EQ(AudioMixer::Instance().recording().events, expected);
}

TEST_F(audio_Source, VolumeScalesAndDestroyedSourcesGoSilent)
{
    AudioSource& source = MakeSource("S");
    const auto loud = std::make_shared<const AudioClip>("Loud", std::vector<std::int16_t>(2 * 44100, 20000));
    source.SetClip(loud);
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.0F) << "not a number is silence";
    source.SetVolume(0.25F);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(loud, 2.0F);
    RunUntil(0.1);
    // The source's volume applies to both voices: 20000 * 0.25 = 5000 for the loop, and twice that
    // for the one-shot with its own scale of 2.
    EXPECT_EQ(AudioMixer::Instance().recording().samples.at(10), 5000 + 10000);
    // The reference to the source is dead from here on. Clearing the recording next leaves only
    // samples mixed after the destruction to be checked.
    manager.DestroyImmediate(&source.gameObject());
    AudioMixer::Instance().ClearRecording();
    RunUntil(0.2);
    for (const std::int16_t sample : AudioMixer::Instance().recording().samples)
    {
        ASSERT_EQ(sample, 0);
    }
}

TEST_F(audio_Source, SdlOutputMixesOnItsThreadAndClosesClean)
{
    // The dummy driver is set without overwriting, so a driver already chosen in the environment
    // is kept.
    testing_support::LogCapture log;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSource& source = MakeSource("Tone");
    source.SetClip(AudioClip::Tone("Tone", 440, 3.0, 0.5));
    source.Play();
    ASSERT_EQ(AudioMixer::Instance().Open(engine::AudioOutput::Sdl), engine::AudioOutput::Sdl) << log.Contains("");
    // The device's thread mixes at its own pace; the main thread posts a frame's voices every 1/60 s of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for two seconds of device audio, within the 3 s tone. If the device stalls, the
    // deadline ends the loop and the check after it fails instead of hanging.
    while (AudioMixer::Instance().deviceFramesMixed() < 2u * 44100u && std::chrono::steady_clock::now() < deadline)
    {
        // Asking for 17 ms more runs one or two frames: from 0 the target is 17, so the frames
        // ending at 16 and 33 both run.
        RunUntil(static_cast<double>(elapsedMs + 17) / 1000.0);
        std::this_thread::yield();
    }
    EXPECT_GE(AudioMixer::Instance().deviceFramesMixed(), 2u * 44100u);
    AudioMixer::Instance().Close();
    EXPECT_EQ(AudioMixer::Instance().output(), engine::AudioOutput::Record);
}

TEST_F(audio_Source, NoDeviceFallsBackToTheRecorderWithAWarning)
{
    testing_support::LogCapture log;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A missing device is not fatal: Open reports the output it really uses and logs one warning.
    EXPECT_EQ(AudioMixer::Instance().Open(engine::AudioOutput::Sdl), engine::AudioOutput::Record);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("audio: no device: "));
    // An unset variable is removed again rather than set to an empty text, so later tests find the
    // environment as it was.
    if (before != nullptr)
    {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    else
    {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

} // namespace
