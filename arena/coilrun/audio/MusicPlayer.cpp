/*
 * Plays the arena's background music and drives its on/off buttons. Awake settles which copy
 * lives, fills in a missing source and missing tracks, and applies the stored switches; Start then
 * plays the main track, and from there Update and the scene-loaded callback choose what follows.
 * The buttons reach the player through the static instance and do nothing to it when there is
 * none.
 */
#include "arena/coilrun/audio/MusicPlayer.hpp"

#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/Lasting.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Graphics.hpp"

namespace coilrun
{

std::shared_ptr<const engine::AudioClip> MusicPlayer::DefaultMain()
{
    static const auto s_clip = engine::AudioClip::Tone("main", 440.0, 6.0, 0.1);
    return s_clip;
}

std::shared_ptr<const engine::AudioClip> MusicPlayer::DefaultLoop()
{
    static const auto s_clip = engine::AudioClip::Tone("loop", 330.0, 4.0, 0.1);
    return s_clip;
}

void MusicPlayer::Awake()
{
    // One music player per process: a new copy goes at once, before it subscribes or plays.
    if (!KeepFirstInstance(*this, instance))
    {
        // The later callbacks of a rejected copy test this flag, so it neither subscribes nor
        // plays.
        m_duplicate = true;
        return;
    }
    if (source.Get() == nullptr)
    {
        source = GetComponent<engine::AudioSource>();
    }
    if (source.Get() == nullptr)
    {
        source = gameObject().AddComponent<engine::AudioSource>();
    }
    if (!main)
    {
        main = DefaultMain();
    }
    if (!loop)
    {
        loop = DefaultLoop();
    }
    if (!ArenaPrefs::HasKey("Inited"))
    {
        const ArenaPrefs::OneSave oneSave;
        ArenaPrefs::SetInt("Inited", 1);
        ArenaPrefs::SetInt("SoundState", 1);
        ArenaPrefs::SetInt("MusicState", 1);
    }
    globalSoundState = ArenaPrefs::GetInt("SoundState") == 1;
    // ToggleMusic flips the mute state instead of setting it, so this relies on the source being
    // unmuted at this point.
    if (ArenaPrefs::GetInt("MusicState") == 0)
    {
        ToggleMusic();
    }
}

void MusicPlayer::OnEnable()
{
    // A nonzero token means already subscribed, so enabling the object again doesn't add a second
    // callback.
    if (m_duplicate || m_sceneLoaded != 0)
    {
        return;
    }
    m_sceneLoaded = gameObject().manager().AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode)
                                                          { OnSceneLoaded(scene.name()); });
}

void MusicPlayer::Start()
{
    if (!m_duplicate)
    {
        PlayBgm(main);
    }
}

void MusicPlayer::Update()
{
    engine::AudioSource* own = source.Get();
    if (!m_duplicate && own != nullptr && !own->isPlaying())
    {
        PlayBgm(loop);
    }
}

void MusicPlayer::OnDestroy()
{
    if (m_sceneLoaded != 0)
    {
        gameObject().manager().RemoveSceneLoaded(m_sceneLoaded);
        m_sceneLoaded = 0;
    }
    // A rejected copy also gets here, and it must not clear the reference to the surviving player.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

void MusicPlayer::PlayBgm(const std::shared_ptr<const engine::AudioClip>& clip)
{
    if (engine::AudioSource* own = source.Get())
    {
        own->SetClip(clip);
        own->Play();
        ++tracksStarted;
    }
}

void MusicPlayer::ToggleMusic()
{
    if (engine::AudioSource* own = source.Get())
    {
        // Muting doesn't stop track changes: PlayBgm still sets and starts clips on a muted
        // source.
        own->SetMute(!own->mute());
        globalMusicState = !own->mute();
    }
}

void MusicPlayer::ToggleSound()
{
    globalSoundState = !globalSoundState;
}

void MusicPlayer::OnSceneLoaded(const std::string& sceneName)
{
    const auto& wanted = sceneName == "Game" ? loop : main;
    engine::AudioSource* own = source.Get();
    // The comparison is by clip pointer, so going between two scenes that share a track doesn't
    // restart it. If `loop` has followed `main` outside "Game", the next such load switches back
    // to `main`.
    if (own != nullptr && own->clip() != wanted)
    {
        PlayBgm(wanted);
    }
}

void ButtonStateController::Start()
{
    currentState = ArenaPrefs::HasKey(prefsCode) ? ArenaPrefs::GetInt(prefsCode) : 1;
    // Any stored value but 0 counts as on, so 7 becomes 1, which keeps the index into the two
    // sprites in range.
    currentState = currentState == 0 ? 0 : 1;
    ShowState();
}

void ButtonStateController::ChangeButtonState()
{
    currentState = currentState == 0 ? 1 : 0;
    ArenaPrefs::SetInt(prefsCode, currentState);
    ShowState();
}

// Flips the live switch only; the stored state is written by ChangeButtonState.
void ButtonStateController::ChangeSoundState()
{
    if (auto* player = MusicPlayer::instance.Get())
    {
        player->ToggleSound();
    }
}

void ButtonStateController::ChangeMusicState()
{
    if (auto* player = MusicPlayer::instance.Get())
    {
        player->ToggleMusic();
    }
}

void ButtonStateController::ShowState()
{
    if (auto* image = buttonImage.Get())
    {
        image->sprite = availableStates[static_cast<std::size_t>(currentState)];
    }
}

} // namespace coilrun
