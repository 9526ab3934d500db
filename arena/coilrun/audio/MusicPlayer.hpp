#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/HookList.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Scene.hpp"

namespace ui
{
class Image;
}

namespace coilrun
{

// The arena's one background-music object and its audio switches. Made in "Init", it survives every later load;
// a second one made while it lives destroys its own object at once. It plays `main` in every scene but "Game",
// whose track is `loop`, and `loop` after any track ends. The music switch is the mute state of its source; the
// effects switch is globalSoundState, which the sound player reads before every effect. Its scene-loaded
// subscription ends with it.
class MusicPlayer : public engine::Component
{
public:
    static inline engine::ObjectRef<MusicPlayer> instance;
    static inline bool globalSoundState = true;
    static inline bool globalMusicState = true;
    std::shared_ptr<const engine::AudioClip> main;
    std::shared_ptr<const engine::AudioClip> loop;
    engine::ObjectRef<engine::AudioSource> source;
    // How many times a track was started (for inspection).
    int tracksStarted = 0;

    void PlayBgm(const std::shared_ptr<const engine::AudioClip>& clip);
    void ToggleMusic();
    void ToggleSound();
    void OnSceneLoaded(const std::string& sceneName);

    // The two tracks made once for runs without sound files: short tones.
    static std::shared_ptr<const engine::AudioClip> DefaultMain();
    static std::shared_ptr<const engine::AudioClip> DefaultLoop();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
    engine::CallbackList<engine::Scene&, engine::LoadSceneMode>::Token m_sceneLoaded = 0;
};

// A two-state switch button: the on or off sprite, its state stored under prefsCode (1 while the key is missing).
class ButtonStateController : public engine::Component
{
public:
    std::array<std::string, 2> availableStates{"switch_off", "switch_on"};
    engine::ObjectRef<ui::Image> buttonImage;
    int currentState = 1;
    std::string prefsCode;

    void ChangeButtonState();
    void ChangeSoundState();
    void ChangeMusicState();

protected:
    void Start() override;

private:
    void ShowState();
};

} // namespace coilrun
