#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Component.hpp"

namespace engine
{

// A sound source on a scene object: one clip played from a playhead, plus one-shot clips laid over it. The
// playhead moves by each frame's time (AudioMixer::Advance); a clip that is not looping stops playing when the
// playhead reaches its end. Muting silences the source but does not stop it: isPlaying follows the playhead
// only. One-shots do not count as playing and stop with the source's object. Main thread only.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float volume() const { return m_volume; }
    // Clamped to [0, 1]; not a number counts as 0.
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }

    // Plays the clip from its start (nothing without a clip).
    void Play();
    void Stop();
    // Plays the clip once over whatever plays, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0F);

    bool isPlaying() const { return m_playing; }
    // The playhead in seconds, and in sample frames.
    float time() const;
    std::uint64_t timeSamples() const { return m_playhead; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;

    void Release();

    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0F;
    bool m_mute = false;
    bool m_playing = false;
    bool m_registered = false;
    std::uint64_t m_playhead = 0;
    // Changes with each Play, so that an output knows a restart from a playhead that moved on.
    std::uint64_t m_voiceKey = 0;
};

} // namespace engine
