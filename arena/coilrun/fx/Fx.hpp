#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "arena/coilrun/audio/MusicPlayer.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace coilrun
{

// Keeps the orthographic camera over the player's head; zooms out at the end; carries the unzoom value.
class CameraController : public engine::Component
{
public:
    static inline engine::ObjectRef<CameraController> instance;
    static inline float currentUnzoomValue = 0;
    static constexpr float unzoomExtraFov = 6;
    engine::ObjectRef<engine::GameObject> targetToFollow;
    float currentDistanceToTarget = 0;
    engine::ObjectRef<engine::Camera> myCamera;
    float baseFov = 15;
    float additionalFov = 0;
    float endZoom = 0;
    float curVelX = 0;
    float curVelY = 0;
    float smoothAmount = 0.3F;

    void FollowPlayer();
    // The view size: baseFov + additionalFov + currentUnzoomValue + the end zoom.
    void UpdateFOV();
    void Fadeout(float d);
    void StartUnzoom() { StartUnzoomCo(0, 6); }
    void EndUnzoom() { StartUnzoomCo(6, 0); }
    void StartUnzoomCo(float from, float to);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

// Shakes its object (a child of the follow object) in local space.
class CameraShaker : public engine::Component
{
public:
    static inline engine::ObjectRef<CameraShaker> instance;
    float decreaseFactor = 1;
    engine::Vector3 originalPos;
    float p = 0;
    bool isShaking = false;

    void PublicShake(float d, float power) { ShakeCo(d, power); }
    // Stops a running shake (its offset undone) and starts a new one.
    void ForceShake(float d, float power);
    void ShakeCo(float duration, float power);

protected:
    void Awake() override;

private:
    engine::Coroutine m_shake;
};

// Where sounds go: the window layer's audio sources, or a recorder in headless runs.
class SfxOutput
{
public:
    virtual ~SfxOutput() = default;
    virtual void PlayOneShot(int clip, float volume) = 0;
    virtual void PlayLooped(int clip, float volume) = 0;
    virtual void StopLooped() = 0;
    virtual bool LoopedPlaying() const = 0;
};

// Counts what would be heard.
class RecordingSfx final : public SfxOutput
{
public:
    struct Played
    {
        int clip;
        float volume;
    };
    std::vector<Played> played;
    int loopedClip = -1;

    void PlayOneShot(int clip, float volume) override { played.push_back({clip, volume}); }
    void PlayLooped(int clip, float) override { loopedClip = clip; }
    void StopLooped() override { loopedClip = -1; }
    bool LoopedPlaying() const override { return loopedClip >= 0; }
    int Count(int clip) const;
};

// The numbered sound effects, gated by the global sound switch.
class SfxPlayer : public engine::Component
{
public:
    static inline engine::ObjectRef<SfxPlayer> instance;
    static constexpr int ClipCount = 20;
    SfxOutput* output = nullptr;

    void PlaySfx(int sfxID, float vol);
    void PlayAnnounce(int sfxID, float vol) { PlaySfx(sfxID, vol); }
    void PlaySfxLooped(int sfxID);
    void StopLoopedSfx(int sfxID);

protected:
    void Awake() override;
};

// Plays the numbered clips "Audio/Arena/Sfx_<n>" through two audio sources on its object: one for one-shots, one
// for the looped effect. Each clip is loaded once; one that does not load is named once and then stays silent.
// What is played is also told to `record` when set (headless runs count it).
class AudioSfx final : public engine::Component, public SfxOutput
{
public:
    static constexpr int ClipCount = 20;
    RecordingSfx* record = nullptr;

    static std::string ClipPath(int clip);
    void PlayOneShot(int clip, float volume) override;
    void PlayLooped(int clip, float volume) override;
    void StopLooped() override;
    bool LoopedPlaying() const override;

protected:
    void Awake() override;

private:
    std::shared_ptr<const engine::AudioClip> Clip(int clip);

    std::array<std::shared_ptr<const engine::AudioClip>, ClipCount> m_clips{};
    std::array<bool, ClipCount> m_tried{};
    engine::ObjectRef<engine::AudioSource> m_shots;
    engine::ObjectRef<engine::AudioSource> m_loop;
    // The looped effect asked for, heard or not (a clip that does not load still counts as playing).
    bool m_looping = false;
};

// Numbered particle effects: a short-lived object named "Particle" at a point.
class NxParticleManager : public engine::Component
{
public:
    static inline engine::ObjectRef<NxParticleManager> instance;
    static constexpr int ParticleCount = 8;
    // The effect template of each number (from EffectPath); a number without one makes a bare object.
    std::array<std::shared_ptr<const engine::ObjectTemplate>, ParticleCount> availableParticles{};
    // Effects made (for inspection).
    int created = 0;
    // The effect resource shown for a number: food and growth sparkle, a death hurts, the end is the time-up burst.
    static const char* EffectPath(int pID);
    // Takes every number's template, each loaded once a process (one error line for one that does not load).
    void LoadParticles();
    // Forgets the loaded templates.
    static void ClearLoaded() { Loaded().clear(); }
    void CreateParticle(int pID, engine::Vector3 pos);

protected:
    void Awake() override;

private:
    static std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& Loaded();
};

// Keeps its object over the player's head.
class SimpleFollow : public engine::Component
{
public:
    engine::ObjectRef<engine::GameObject> targetToFollow;

protected:
    void Start() override;
    void LateUpdate() override;
};

// Removes its object after `delay` seconds.
class FastDestroy : public engine::Component
{
public:
    float delay = 0.5F;

protected:
    void Start() override;
};

// Sound and particle helpers that do nothing while their player is missing.
void PlaySfx(int sfxID, float vol);
void CreateParticle(int pID, engine::Vector3 pos);

} // namespace coilrun
