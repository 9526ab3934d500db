#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

namespace client
{

// Plays the game's sounds by clip name: one sound source per name, made on first play under the object
// "AudioRoot" and kept for the life of the client (music and sound effects share them), and keeps the player's
// music and sound-effect switches in the stored settings ("SnakeMusic", "SnameSfx": 1 on, 0 off, missing = on).
// A name without a loaded clip is ignored. A world system; main thread only.
class AudioSystem final : public mox::core::ISystem
{
    MOX_TYPE_NAME(AudioSystem, "AudioSystem")

public:
    static constexpr std::string_view Music = "SnakeMusic";
    static constexpr std::string_view Sfx = "SnameSfx";
    static constexpr std::string_view BgmLobby = "Bgm_Lobby";
    static constexpr std::string_view BgmBattle01 = "Bgm_Battle01";
    static constexpr std::string_view BgmBattle02 = "Bgm_Battle02";
    static constexpr std::string_view SfxEat = "Sfx_Eat";
    static constexpr std::string_view SfxDeath = "Sfx_Death";
    static constexpr std::string_view SfxBoost = "Sfx_Boost";
    static constexpr std::string_view SfxTimeEnd = "Sfx_TimeEnd";
    // The resource folder of the clips.
    static constexpr std::string_view AudioFolder = "Audio";

    AudioSystem();
    ~AudioSystem() override;

    // "AudioRoot", the two switches, and the button-sound volume (1 with sound effects on, else 0).
    void OnInitialize() override;
    void OnDeInitialize() override {}

    // Adds every non-empty clip of the folder "Audio" under its name. A name already loaded keeps its first clip
    // and is logged once ("duplicate asset: <name>"); the load goes on.
    void LoadAllAudios();

    // With sound effects on: starts the source of that name unless it plays (its loop flag stays as first set),
    // or makes it from the loaded clip.
    void PlaySfx(std::string_view name, bool loop);
    void StopSfx(std::string_view name);
    // With music on: as PlaySfx, always looping; the source becomes the current music.
    void PlayMusic(std::string_view name);
    void StopMusic(std::string_view name);
    // Stops every source made so far, sound effects included.
    void StopAllMusic();
    void StopCurrentBgm();

    // Stores the switch; switching music off stops every source, switching it on plays nothing.
    void SetMusicEnable(bool enable);
    // Stores the switch and sets the button-sound volume; playing sources play on.
    void SetSfxEnable(bool enable);

    bool SfxEnabled = true;
    bool MusicEnabled = true;

    const std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>& loadedAudioClips() const
    {
        return m_loadedAudioClips;
    }
    // The source made for that name, or nullptr.
    engine::AudioSource* Source(std::string_view name) const;
    engine::GameObject* audioRoot() const { return m_audioRoot.Get(); }

private:
    void Play(std::string_view name, bool loop, bool music);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> m_loadedAudioClips;
    std::map<std::string, engine::ObjectRef<engine::AudioSource>, std::less<>> m_audioSources;
    engine::ObjectRef<engine::GameObject> m_audioRoot;
    engine::ObjectRef<engine::AudioSource> m_currentBgm;
};

} // namespace client
