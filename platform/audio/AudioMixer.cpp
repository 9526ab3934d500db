/*
 * Keeps the playing voices moving with game time and sends their sum to a recording or to an SDL
 * device. Each Advance turns elapsed milliseconds into frames, gathers the voices, records or
 * posts them, and only then moves the playheads, so the output starts where the voices stood. With
 * a device, the callback thread takes the posted list under the mutex and runs on playheads of its
 * own. Mix serves both paths and touches no mixer state. Sources are held as raw pointers, so they
 * must unregister before they die.
 */
#include "platform/audio/AudioMixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

namespace engine
{
namespace
{

// Full volume gives 32768 and 0.5 gives 16384; products above 1 are capped here.
std::int32_t GainOf(float volume)
{
    return static_cast<std::int32_t>(std::lround(std::clamp(volume, 0.0F, 1.0F) * AudioMixer::UnitGain));
}

// Frames in the first `ms` milliseconds.
std::uint64_t FramesIn(std::uint64_t ms)
{
    return ms * static_cast<std::uint64_t>(AudioClip::Frequency) / 1000u;
}

} // namespace

// The SDL device: the voices the main thread posts and the callback's own playheads.
struct AudioMixer::Device
{
    // The shared pointer keeps the clip behind voice.clip alive on the callback thread even if the
    // main thread lets it go.
    struct Posted
    {
        std::uint64_t key;
        std::shared_ptr<const AudioClip> clip;
        MixVoice voice;
    };

    SDL_AudioDeviceID id = 0;
    std::mutex mutex;
    std::vector<Posted> posted; // guarded by mutex
    bool fresh = false;         // guarded by mutex
    // The callback's own, touched only on its thread.
    std::vector<Posted> playing;
    std::vector<Posted> incoming;
    std::vector<MixVoice> voices;
    std::atomic<std::uint64_t> framesMixed{0};

    // SDL gives the length in bytes: 4,096 bytes are 2,048 samples, or 1,024 stereo frames.
    static void Callback(void* self, Uint8* stream, int length)
    {
        static_cast<Device*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(length) / sizeof(std::int16_t));
    }

    void Fill(std::int16_t* out, std::size_t samples)
    {
        bool got = false;
        {
            // Only a swap happens under the lock, so the main thread never waits for a mix. If
            // nothing fresh was posted, the current voices simply play on.
            std::lock_guard lock(mutex);
            if (fresh)
            {
                incoming.swap(posted);
                fresh = false;
                got = true;
            }
        }
        if (got)
        {
            // A voice already playing keeps the callback's playhead; a new or restarted one starts where the
            // main thread has it.
            for (Posted& next : incoming)
            {
                const auto same = std::find_if(playing.begin(), playing.end(),
                                               [&next](const Posted& p) { return p.key == next.key; });
                if (same != playing.end())
                {
                    // The main thread moves in game frames and the callback in device buffers, so
                    // taking the posted position would repeat or skip sound.
                    next.voice.position = same->voice.position;
                }
            }
            playing.swap(incoming);
            incoming.clear();
        }
        voices.clear();
        for (const Posted& p : playing)
        {
            voices.push_back(p.voice);
        }
        AudioMixer::Mix(voices, std::span<std::int16_t>(out, samples));
        const std::uint64_t frames = samples / AudioClip::Channels;
        for (Posted& p : playing)
        {
            // The position may pass the clip's end: Mix wraps it for a looping voice and adds
            // nothing for the others.
            p.voice.position += frames;
        }
        framesMixed.fetch_add(frames, std::memory_order_relaxed);
    }
};

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer s_mixer;
    return s_mixer;
}

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer()
{
    Close();
}

// The result can differ from the request, as a failed Sdl request falls back to Record.
AudioOutput AudioMixer::Open(AudioOutput output)
{
    Close();
    if (output != AudioOutput::Sdl)
    {
        m_output = output;
        return m_output;
    }
    // Stays local until the device has opened, so a failure leaves m_device null and Close has
    // nothing to undo.
    auto device = std::make_unique<Device>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("audio: no device: ") + SDL_GetError());
        m_output = AudioOutput::Record;
        return m_output;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::Frequency;
    want.format = AUDIO_S16SYS;
    want.channels = AudioClip::Channels;
    want.samples = 1024;
    want.callback = &Device::Callback;
    // The callback keeps this raw pointer; moving the unique_ptr later does not change the
    // address.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert for the hardware itself, so the callback can rely on
    // 16-bit stereo at the wanted rate.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id == 0)
    {
        Log::Warning(std::string("audio: no device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_output = AudioOutput::Record;
        return m_output;
    }
    m_device = std::move(device);
    m_output = AudioOutput::Sdl;
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(m_device->id, 0);
    return m_output;
}

void AudioMixer::Close()
{
    if (m_device)
    {
        // Closing waits for the callback to finish, so it must come before the Device is freed.
        SDL_CloseAudioDevice(m_device->id);
        m_device.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_output = AudioOutput::Record;
}

std::uint64_t AudioMixer::deviceFramesMixed() const
{
    return m_device ? m_device->framesMixed.load(std::memory_order_relaxed) : 0u;
}

// Detaches first so that one hook at most drives the clock; a second would advance time twice per
// frame. The driver must outlive the attachment.
void AudioMixer::Attach(FrameDriver& driver)
{
    Detach();
    m_driver = &driver;
    m_hook = driver.AddHook(FramePhase::EndOfFrame,
                            [this, &driver] { Advance(driver.FrameDeltaMs(), driver.FrameCount()); });
}

void AudioMixer::Detach()
{
    if (m_driver != nullptr)
    {
        m_driver->RemoveHook(m_hook);
        m_driver = nullptr;
    }
}

void AudioMixer::Register(AudioSource& source)
{
    m_sources.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source)
{
    std::erase(m_sources, &source);
    // One-shots go too, because Gather reads mute and volume through their owner pointer.
    std::erase_if(m_oneShots, [&source](const OneShot& shot) { return shot.owner == &source; });
}

void AudioMixer::Note(AudioEventKind kind, const AudioClip& clip, const AudioSource& source)
{
    if (m_output != AudioOutput::Record)
    {
        return;
    }
    if (m_recording.events.size() >= AudioRecording::MaxEvents)
    {
        ++m_recording.droppedEvents;
        return;
    }
    // Without a driver, events carry the frame number of the last Advance.
    const std::uint64_t frame = m_driver != nullptr ? m_driver->FrameCount() : m_frame;
    m_recording.events.push_back(AudioEvent{frame, kind, clip.name(), source.gameObject().name()});
}

void AudioMixer::StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    Note(AudioEventKind::OneShot, *clip, source);
    // NaN becomes 0 here because std::clamp in GainOf would let it through.
    m_oneShots.push_back(OneShot{&source, std::move(clip), std::isnan(volumeScale) ? 0.0F : volumeScale, 0, NextKey()});
}

// Fills three parallel lists, where one index names the same voice in each. The clip list keeps
// the raw pointers in m_voices valid until the next Gather.
void AudioMixer::Gather()
{
    m_voices.clear();
    m_voiceKeys.clear();
    m_voiceClips.clear();
    for (const AudioSource* source : m_sources)
    {
        if (source->m_playing && source->m_clip)
        {
            // A muted source is still gathered, at gain 0, so the device's playhead moves on and
            // unmuting resumes at the right place.
            m_voices.push_back(MixVoice{source->m_clip.get(), source->m_playhead,
                                        source->m_mute ? 0 : GainOf(source->m_volume), source->m_loop});
            m_voiceKeys.push_back(source->m_voiceKey);
            m_voiceClips.push_back(source->m_clip);
        }
    }
    for (const OneShot& shot : m_oneShots)
    {
        m_voices.push_back(MixVoice{shot.clip.get(), shot.playhead,
                                    shot.owner->m_mute ? 0 : GainOf(shot.owner->m_volume * shot.volumeScale), false});
        m_voiceKeys.push_back(shot.key);
        m_voiceClips.push_back(shot.clip);
    }
}

void AudioMixer::Record(std::uint64_t frames)
{
    const std::uint64_t kept = m_recording.samples.size() / AudioClip::Channels;
    const std::uint64_t room = AudioRecording::MaxRecordedFrames - std::min(kept, AudioRecording::MaxRecordedFrames);
    // The recording holds 2,646,000 frames. With 2,645,000 kept and 1,470 arriving, 1,000 are
    // taken and 470 counted as dropped.
    const std::uint64_t take = std::min(frames, room);
    m_recording.droppedFrames += frames - take;
    if (take == 0)
    {
        return;
    }
    const std::size_t start = m_recording.samples.size();
    m_recording.samples.resize(start + static_cast<std::size_t>(take) * AudioClip::Channels);
    Mix(m_voices, std::span<std::int16_t>(m_recording.samples).subspan(start));
}

// Replaces the whole list, so the callback sees only the latest one. Needs an open device.
void AudioMixer::Post()
{
    std::lock_guard lock(m_device->mutex);
    m_device->posted.clear();
    for (std::size_t i = 0; i < m_voices.size(); ++i)
    {
        m_device->posted.push_back(Device::Posted{m_voiceKeys[i], m_voiceClips[i], m_voices[i]});
    }
    m_device->fresh = true;
}

void AudioMixer::Advance(std::uint64_t ms, std::uint64_t frame)
{
    m_frame = frame;
    m_elapsedMs += ms;
    // Converts the running total, not each step, so rounding never builds up: three steps of 16 ms
    // give totals of 705, 1411 and 2116, hence 705, 706 and 705 frames.
    const std::uint64_t total = FramesIn(m_elapsedMs);
    const std::uint64_t frames = total - m_elapsedFrames;
    m_elapsedFrames = total;

    if (m_output != AudioOutput::None)
    {
        Gather();
        if (m_output == AudioOutput::Record)
        {
            Record(frames);
        }
        else if (m_device)
        {
            Post();
        }
    }
    for (AudioSource* source : m_sources)
    {
        if (!source->m_playing || !source->m_clip)
        {
            continue;
        }
        const std::uint64_t length = source->m_clip->frames();
        source->m_playhead += frames;
        if (source->m_playhead < length)
        {
            continue;
        }
        // The length test avoids a modulo by zero; an empty looping clip ends instead. At length
        // 1000, a playhead of 1605 wraps to 605.
        if (source->m_loop && length > 0)
        {
            source->m_playhead %= length;
            continue;
        }
        // Rests exactly on the end, so time() reports the clip's full length until the next Play
        // or clip change.
        source->m_playhead = length;
        source->m_playing = false;
        Note(AudioEventKind::End, *source->m_clip, *source);
    }
    for (OneShot& shot : m_oneShots)
    {
        shot.playhead += frames;
    }
    // Removed only after this step was mixed, so the tail is heard. No End event is noted for
    // one-shots.
    std::erase_if(m_oneShots, [](const OneShot& shot) { return shot.playhead >= shot.clip->frames(); });
}

// Works through the output in chunks of up to 512 frames with a fixed stack buffer. Voices are
// summed in 32 bits and clipped once at the end, so loud voices can still cancel each other.
void AudioMixer::Mix(std::span<const MixVoice> voices, std::span<std::int16_t> out)
{
    constexpr std::size_t Chunk = 512 * AudioClip::Channels;
    std::int32_t sum[Chunk];
    const std::size_t frames = out.size() / AudioClip::Channels;
    for (std::size_t done = 0; done < frames;)
    {
        const std::size_t count = std::min<std::size_t>(Chunk / AudioClip::Channels, frames - done);
        std::fill_n(sum, count * AudioClip::Channels, 0);
        for (const MixVoice& voice : voices)
        {
            if (voice.clip == nullptr || voice.gain == 0)
            {
                continue;
            }
            const std::uint64_t length = voice.clip->frames();
            if (length == 0)
            {
                continue;
            }
            const std::int16_t* samples = voice.clip->samples().data();
            std::uint64_t at = voice.position + done;
            if (voice.loop)
            {
                at %= length;
            }
            const std::int32_t gain = voice.gain;
            std::size_t i = 0;
            while (i < count)
            {
                if (at >= length)
                {
                    if (!voice.loop)
                    {
                        break;
                    }
                    at = 0;
                }
                // Copies up to the chunk's or the clip's end, whichever is nearer. A loop of 300
                // frames at 200 fills 512 frames in runs of 100, 300 and 112.
                const std::size_t run = static_cast<std::size_t>(std::min<std::uint64_t>(count - i, length - at));
                const std::int16_t* from = samples + at * AudioClip::Channels;
                std::int32_t* into = sum + i * AudioClip::Channels;
                for (std::size_t s = 0; s < run * AudioClip::Channels; ++s)
                {
                    // Adding half a unit before the shift rounds to nearest: 1001 at gain 16384
                    // gives 501. The product is at most 2^30, which fits 32 bits.
                    into[s] += (from[s] * gain + (1 << 14)) >> 15;
                }
                i += run;
                at += run;
            }
        }
        std::int16_t* target = out.data() + done * AudioClip::Channels;
        for (std::size_t s = 0; s < count * AudioClip::Channels; ++s)
        {
            target[s] = static_cast<std::int16_t>(std::clamp(sum[s], -32768, 32767));
        }
        done += count;
    }
}

void AudioMixer::ClearRecording()
{
    m_recording = AudioRecording{};
}

void AudioMixer::Reset()
{
    Detach();
    Close();
    for (AudioSource* source : m_sources)
    {
        // Keeps these sources from unregistering later, and makes their PlayOneShot do nothing
        // until they register again. m_lastKey is not reset, so keys stay unique.
        source->m_registered = false;
    }
    m_sources.clear();
    m_oneShots.clear();
    ClearRecording();
    m_frame = 0;
    m_elapsedMs = 0;
    m_elapsedFrames = 0;
}

} // namespace engine
