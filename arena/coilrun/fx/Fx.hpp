#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "arena/coilrun/audio/MusicPlayer.hpp"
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

// Numbered particle effects: a short-lived object named "Particle" at a point.
class NxParticleManager : public engine::Component
{
public:
    static inline engine::ObjectRef<NxParticleManager> instance;
    static constexpr int ParticleCount = 8;
    // Effects made (for inspection).
    int created = 0;
    void CreateParticle(int pID, engine::Vector3 pos);

protected:
    void Awake() override;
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
