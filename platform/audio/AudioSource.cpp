/*
 * Holds the play state of one source and reports its changes to the mixer. Awake registers it,
 * Release unregisters it once, and in between AudioMixer::Advance moves the playhead and ends
 * playback.
 */
#include "platform/audio/AudioSource.hpp"

#include <cmath>

#include "platform/audio/AudioMixer.hpp"

namespace engine
{

AudioSource::~AudioSource()
{
    Release();
}

void AudioSource::Awake()
{
    AudioMixer::Instance().Register(*this);
    m_registered = true;
}

void AudioSource::OnDestroy()
{
    Release();
}

void AudioSource::Release()
{
    if (m_registered)
    {
        m_registered = false;
        AudioMixer::Instance().Unregister(*this);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again leaves it playing; a change stops it without a Stop event.
    if (clip != m_clip)
    {
        m_playing = false;
        m_playhead = 0;
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
}

void AudioSource::Play()
{
    if (!m_clip)
    {
        return;
    }
    m_playing = true;
    m_playhead = 0;
    // A fresh key makes the device start at 0 instead of carrying on the old playhead.
    m_voiceKey = AudioMixer::Instance().NextKey();
    AudioMixer::Instance().Note(AudioEventKind::Play, *m_clip, *this);
}

void AudioSource::Stop()
{
    // Playing implies a clip, so the dereference below holds.
    if (!m_playing)
    {
        return;
    }
    m_playing = false;
    AudioMixer::Instance().Note(AudioEventKind::Stop, *m_clip, *this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    // An unregistered source would never have its one-shots removed by Release.
    if (!clip || !m_registered)
    {
        return;
    }
    AudioMixer::Instance().StartOneShot(*this, std::move(clip), volumeScale);
}

float AudioSource::time() const
{
    return static_cast<float>(m_playhead) / static_cast<float>(AudioClip::Frequency);
}

} // namespace engine
