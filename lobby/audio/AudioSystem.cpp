/*
 * Turns requests by clip name into playing sources. OnInitialize empties the maps and reads the
 * switches, LoadAllAudios then fills the clip map, and PlaySfx and PlayMusic each check their
 * switch before handing over to Play. Play first looks for a source of that name and falls back on
 * the clip map to build one. Music and effects share one source map, so stopping by name works the
 * same for both. Sources and root are held by handles that can turn null when a scene is torn
 * down, so each is tested before use.
 */
#include "lobby/audio/AudioSystem.hpp"

#include "lobby/effects/KeptRoot.hpp"
#include "lobby/main/ClientControl.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/uikit/Root.hpp"

namespace client
{
namespace
{

bool Switch(std::string_view key)
{
    return StoredSettingsOfRun().GetInt(key, 1) != 0;
}

} // namespace

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

// Empties the clip map, so LoadAllAudios has to run after it; until then a name finds no clip and
// stays silent.
void AudioSystem::OnInitialize()
{
    m_loadedAudioClips.clear();
    m_audioSources.clear();
    KeptRoot(m_audioRoot, "AudioRoot");
    MusicEnabled = Switch(Music);
    SfxEnabled = Switch(Sfx);
    uikit::Root::Instance().SetButtonSoundVolumeScale(SfxEnabled ? 1.0F : 0.0F);
}

void AudioSystem::LoadAllAudios()
{
    for (auto& clip : engine::Resources::LoadAll<engine::AudioClip>(AudioFolder))
    {
        if (!clip || clip->frames() == 0)
        {
            continue;
        }
        // Copied out first: emplace may already have taken the clip when it reports a duplicate,
        // and the warning still needs the name.
        const std::string name = clip->name();
        if (!m_loadedAudioClips.emplace(name, std::move(clip)).second)
        {
            engine::Log::Warning("duplicate asset: " + name);
        }
    }
}

engine::AudioSource* AudioSystem::Source(std::string_view name) const
{
    const auto found = m_audioSources.find(name);
    return found != m_audioSources.end() ? found->second.Get() : nullptr;
}

void AudioSystem::Play(std::string_view name, bool loop, bool music)
{
    if (const auto found = m_audioSources.find(name); found != m_audioSources.end())
    {
        if (engine::AudioSource* source = found->second.Get())
        {
            if (!source->isPlaying())
            {
                source->Play();
                if (music)
                {
                    m_currentBgm = source;
                }
            }
            return;
        }
        // A source that went (with its root, when a scene was torn down) is made again.
        m_audioSources.erase(found);
    }
    const auto clip = m_loadedAudioClips.find(name);
    // Asked for again on each new source, since the root may have gone since OnInitialize; without
    // one the request is dropped.
    engine::GameObject* root = KeptRoot(m_audioRoot, "AudioRoot");
    if (clip == m_loadedAudioClips.end() || root == nullptr)
    {
        return;
    }
    engine::GameObject& holder = root->manager().CreateGameObject(std::string(name), root);
    engine::AudioSource* source = holder.AddComponent<engine::AudioSource>();
    if (source == nullptr)
    {
        return;
    }
    source->SetClip(clip->second);
    source->SetLoop(loop);
    source->Play();
    m_audioSources.emplace(std::string(name), source);
    if (music)
    {
        m_currentBgm = source;
    }
}

void AudioSystem::PlaySfx(std::string_view name, bool loop)
{
    if (SfxEnabled)
    {
        Play(name, loop, false);
    }
}

void AudioSystem::PlayMusic(std::string_view name)
{
    // A request made while music is off is dropped, not remembered, so after switching it on the
    // caller has to ask again.
    if (MusicEnabled)
    {
        Play(name, true, true);
    }
}

void AudioSystem::StopSfx(std::string_view name)
{
    if (engine::AudioSource* source = Source(name))
    {
        source->Stop();
    }
}

void AudioSystem::StopMusic(std::string_view name)
{
    StopSfx(name);
}

void AudioSystem::StopAllMusic()
{
    for (const auto& [name, source] : m_audioSources)
    {
        if (engine::AudioSource* live = source.Get())
        {
            live->Stop();
        }
    }
}

void AudioSystem::StopCurrentBgm()
{
    if (engine::AudioSource* source = m_currentBgm.Get())
    {
        source->Stop();
    }
}

void AudioSystem::SetMusicEnable(bool enable)
{
    MusicEnabled = enable;
    if (!enable)
    {
        StopAllMusic();
    }
    StoredSettingsOfRun().SetInt(Music, enable ? 1 : 0);
}

void AudioSystem::SetSfxEnable(bool enable)
{
    SfxEnabled = enable;
    StoredSettingsOfRun().SetInt(Sfx, enable ? 1 : 0);
    uikit::Root::Instance().SetButtonSoundVolumeScale(enable ? 1.0F : 0.0F);
}

} // namespace client
