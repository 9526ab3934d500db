#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/FrameDriver.hpp"

namespace engine
{

class AudioSource;

enum class AudioOutput : std::uint8_t
{
    // Events by frame and the mixed samples, kept in memory (tests, headless runs).
    Record,
    // The default sound device of SDL (SDL_AUDIODRIVER is honoured); its callback thread mixes.
    Sdl,
    // Nothing is mixed; playheads still move.
    None,
};

enum class AudioEventKind : std::uint8_t
{
    Play,
    Stop,
    End,
    OneShot,
};

struct AudioEvent
{
    std::uint64_t frame = 0;
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;
    std::string source;
    bool operator==(const AudioEvent&) const = default;
};

// What the recorder kept: at most MaxEvents events and MaxRecordedFrames frames of mixed 16-bit stereo
// samples; what came after is counted, not kept.
struct AudioRecording
{
    static constexpr std::size_t MaxEvents = 65536;
    static constexpr std::uint64_t MaxRecordedFrames = 60u * AudioClip::Frequency;

    std::vector<AudioEvent> events;
    std::vector<std::int16_t> samples;
    std::uint64_t droppedEvents = 0;
    std::uint64_t droppedFrames = 0;
};

// One clip as a mixer input: its samples from `position` on, at `gain` (1 << 15 for full volume).
struct MixVoice
{
    const AudioClip* clip = nullptr;
    std::uint64_t position = 0;
    std::int32_t gain = 0;
    bool loop = false;
};

// The one mixer of the process: it knows every live AudioSource, moves their playheads by each frame's time and
// feeds the chosen output. The frame driver calls Advance at the end of every frame once attached. With the SDL
// output the main thread posts the voices of each frame under one mutex and SDL's callback thread mixes from
// them (the only thread the audio layer adds). Main thread only, but for that callback.
class AudioMixer
{
public:
    static constexpr std::int32_t UnitGain = 1 << 15;

    static AudioMixer& Instance();

    // Chooses the output (Record until told). Sdl opens the default device at 44,100 Hz, 16-bit stereo; without
    // one it writes the warning "audio: no device: " + SDL's error and records instead. Gives the output in use.
    AudioOutput Open(AudioOutput output);
    // Closes the device (its thread ends) and returns to recording.
    void Close();
    AudioOutput output() const { return m_output; }

    // Advance at the end of each of the driver's frames, by its frame time.
    void Attach(FrameDriver& driver);
    void Detach();

    // Moves every playhead by `ms`, mixing that stretch into the output first. `frame` stamps the events.
    void Advance(std::uint64_t ms, std::uint64_t frame);

    const AudioRecording& recording() const { return m_recording; }
    void ClearRecording();
    // Frames the SDL callback has mixed so far (any thread).
    std::uint64_t deviceFramesMixed() const;

    // Adds `out.size() / 2` stereo frames of the voices (each from its position, looping or running out),
    // summed and clipped, into `out`, replacing what was there. Positions are not changed. Allocates nothing.
    static void Mix(std::span<const MixVoice> voices, std::span<std::int16_t> out);

    // Tests: forgets every source, the recording and the clock, and closes the device.
    void Reset();

private:
    friend class AudioSource;

    struct OneShot
    {
        AudioSource* owner;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        std::uint64_t playhead;
        std::uint64_t key;
    };
    struct Device;

    AudioMixer();
    ~AudioMixer();

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Note(AudioEventKind kind, const AudioClip& clip, const AudioSource& source);
    void StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    std::uint64_t NextKey() { return ++m_lastKey; }
    void Gather();
    void Record(std::uint64_t frames);
    void Post();

    AudioOutput m_output = AudioOutput::Record;
    std::vector<AudioSource*> m_sources;
    std::vector<OneShot> m_oneShots;
    AudioRecording m_recording;
    std::uint64_t m_frame = 0;
    std::uint64_t m_elapsedMs = 0;
    std::uint64_t m_elapsedFrames = 0;
    std::uint64_t m_lastKey = 0;
    // The voices of this frame, gathered once for the recorder or the device.
    std::vector<MixVoice> m_voices;
    std::vector<std::uint64_t> m_voiceKeys;
    std::vector<std::shared_ptr<const AudioClip>> m_voiceClips;
    std::vector<std::int16_t> m_scratch;
    FrameDriver* m_driver = nullptr;
    HookToken m_hook{};
    std::unique_ptr<Device> m_device;
};

} // namespace engine
