/*
 * Plays the game's sound and particle effects and moves, zooms and shakes the camera. The free
 * helpers pass calls to the instance that registered itself in Awake, so calls made earlier have
 * no effect. A sound goes through SfxPlayer, which checks the global switch, to an SfxOutput such
 * as AudioSfx, which loads and plays the clip. The camera adds up its view size each frame from
 * separate parts, which coroutines change over time. LoadParticles has to run before
 * CreateParticle for templates to appear instead of bare objects.
 */
#include "arena/coilrun/fx/Fx.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "arena/coilrun/game/GameController.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace coilrun
{
namespace
{
// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.15625 and 0.5 gives 0.5. The input
// must lie within 0 to 1, so callers clamp it first.
float Smooth(float c)
{
    return 3 * c * c - 2 * c * c * c;
}
} // namespace

void PlaySfx(int sfxID, float vol)
{
    if (auto* player = SfxPlayer::instance.Get())
    {
        player->PlaySfx(sfxID, vol);
    }
}

void CreateParticle(int pID, engine::Vector3 pos)
{
    if (auto* particles = NxParticleManager::instance.Get())
    {
        particles->CreateParticle(pID, pos);
    }
}

// --- camera

void CameraController::Awake()
{
    instance = this;
    myCamera = GetComponent<engine::Camera>();
    // The camera's own size becomes the base for zooming; without a camera the default baseFov
    // stays.
    if (auto* camera = myCamera.Get())
    {
        baseFov = camera->orthographicSize();
    }
    additionalFov = 0;
    // This value is static and would otherwise carry an unfinished zoom over from an earlier
    // camera.
    currentUnzoomValue = 0;
}

void CameraController::Start()
{
    targetToFollow = gameObject().manager().FindWithTag("PlayerHead");
}

void CameraController::LateUpdate()
{
    FollowPlayer();
    UpdateFOV();
}

void CameraController::FollowPlayer()
{
    // The search by tag in Start may come before the player exists, so an empty reference is
    // filled from the game controller on a later frame.
    if (!targetToFollow)
    {
        targetToFollow = GameController::mainPlayerObject;
    }
    engine::GameObject* target = targetToFollow.Get();
    if (target == nullptr)
    {
        return;
    }
    engine::Transform& transform = gameObject().transform();
    const engine::Vector3 to = target->transform().position();
    engine::Vector3 at = transform.position();
    currentDistanceToTarget = engine::Vector3::Distance(at, to);
    const float dt = engine::Time::deltaTime();
    // Each axis keeps its own velocity between frames, which the damping needs to stay smooth. The
    // camera's z is left alone.
    at.x = engine::Mathf::SmoothDamp(at.x, to.x, curVelX, smoothAmount, dt);
    at.y = engine::Mathf::SmoothDamp(at.y, to.y, curVelY, smoothAmount, dt);
    transform.SetPosition(at);
}

void CameraController::UpdateFOV()
{
    if (auto* camera = myCamera.Get())
    {
        // With a base of 15, a full unzoom of 6 and a finished end zoom of 3.5, the size is 24.5.
        camera->SetOrthographicSize(baseFov + additionalFov + currentUnzoomValue + endZoom);
    }
}

void CameraController::Fadeout(float d)
{
    StartCoroutine("FadeoutCo",
                   [](CameraController& self, float duration) -> engine::Routine
                   {
                       float t = 0;
                       while (t < 1.0F)
                       {
                           // t is the share of the duration that has passed. A duration of zero or
                           // less jumps straight to the end, which also avoids dividing by zero.
                           t += duration > 0 ? engine::Time::deltaTime() / duration : 1.0F;
                           self.endZoom = 3.5F * engine::Mathf::Clamp01(t);
                           self.UpdateFOV();
                           co_yield nullptr;
                       }
                   }(*this, d));
}

void CameraController::StartUnzoomCo(float from, float to)
{
    // A running zoom is stopped first, or two coroutines would write currentUnzoomValue in turn.
    StopCoroutine("StartUnzoomCo");
    StartCoroutine("StartUnzoomCo",
                   [](float start, float end) -> engine::Routine
                   {
                       float t = 0;
                       while (t < 1.0F)
                       {
                           // The factor 0.5 makes the zoom last 2 seconds. Going from 0 to 6, the
                           // value is 3 after one second.
                           t += engine::Time::deltaTime() * 0.5F;
                           currentUnzoomValue = start + (end - start) * Smooth(engine::Mathf::Clamp01(t));
                           co_yield nullptr;
                       }
                   }(from, to));
}

// --- shake

void CameraShaker::Awake()
{
    instance = this;
}

void CameraShaker::ForceShake(float d, float power)
{
    if (isShaking)
    {
        StopCoroutine(m_shake);
        // The rest position has to be restored before ShakeCo, which records the current position
        // as the new one; otherwise each forced shake would shift the camera for good. The flag is
        // cleared because ShakeCo refuses to start while it is set.
        engine::Vector3 local = gameObject().transform().localPosition();
        gameObject().transform().SetLocalPosition({originalPos.x, originalPos.y, local.z});
        isShaking = false;
    }
    ShakeCo(d, power);
}

void CameraShaker::ShakeCo(float duration, float power)
{
    if (isShaking)
    {
        return;
    }
    isShaking = true;
    originalPos = gameObject().transform().localPosition();
    m_shake = StartCoroutine(
        [](CameraShaker& self, float length, float strength) -> engine::Routine
        {
            float t = 0;
            engine::Transform& transform = self.gameObject().transform();
            // A length of zero or less skips the loop, so the division by length below is never by
            // zero. A decreaseFactor of 2 would halve the duration.
            while (t < length)
            {
                t += engine::Time::deltaTime() * self.decreaseFactor;
                const float k = Smooth(engine::Mathf::Clamp01(t / length));
                // The strength eases down to 0.01: starting from 1, it is 1 + (0.01 - 1) * 0.5 =
                // 0.505 halfway through.
                self.p = strength + (0.01F - strength) * k;
                const float a = engine::Random::InsideUnitSphere().x;
                const float b = engine::Random::InsideUnitSphere().y;
                const float z = transform.localPosition().z;
                // Offsets are taken from the rest position, not the last shaken one, so they do
                // not add up. z is read afresh each frame and kept.
                transform.SetLocalPosition({self.originalPos.x + a * self.p, self.originalPos.y + b * self.p, z});
                co_yield nullptr;
            }
            transform.SetLocalPosition({self.originalPos.x, self.originalPos.y, transform.localPosition().z});
            self.isShaking = false;
        }(*this, duration, power));
}

// --- sound

int RecordingSfx::Count(int clip) const
{
    // Covers one-shots; looped effects are not stored in `played`.
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [clip](const Played& p) { return p.clip == clip; }));
}

std::string AudioSfx::ClipPath(int clip)
{
    return fmt::format("Audio/Arena/Sfx_{}", clip);
}

void AudioSfx::Awake()
{
    // Separate sources let the looped effect stop without cutting off one-shots.
    m_shots = gameObject().AddComponent<engine::AudioSource>();
    m_loop = gameObject().AddComponent<engine::AudioSource>();
    if (auto* loop = m_loop.Get())
    {
        loop->SetLoop(true);
    }
}

std::shared_ptr<const engine::AudioClip> AudioSfx::Clip(int clip)
{
    if (clip < 0 || clip >= ClipCount)
    {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(clip);
    // A null clip alone could mean "not tried" or "failed", so m_tried is kept beside it and a
    // failed load is neither repeated nor reported again.
    if (!m_tried[index])
    {
        m_tried[index] = true;
        m_clips[index] = engine::Resources::LoadAs<engine::AudioClip>(ClipPath(clip));
        if (!m_clips[index])
        {
            engine::Log::Warning(fmt::format("sound: {} does not load; it stays silent", ClipPath(clip)));
        }
    }
    return m_clips[index];
}

void AudioSfx::PlayOneShot(int clip, float volume)
{
    // The recorder hears of the request before loading, so it also counts clips that stay silent.
    if (record != nullptr)
    {
        record->PlayOneShot(clip, volume);
    }
    auto sound = Clip(clip);
    if (auto* shots = m_shots.Get(); shots != nullptr && sound)
    {
        shots->PlayOneShot(std::move(sound), volume);
    }
}

void AudioSfx::PlayLooped(int clip, float volume)
{
    if (record != nullptr)
    {
        record->PlayLooped(clip, volume);
    }
    // Set even if the clip turns out to be missing, so that SfxPlayer sees a loop as running and
    // does not ask again on each call.
    m_looping = true;
    auto sound = Clip(clip);
    if (auto* loop = m_loop.Get(); loop != nullptr && sound)
    {
        loop->SetClip(std::move(sound));
        loop->SetVolume(volume);
        loop->Play();
    }
}

void AudioSfx::StopLooped()
{
    if (record != nullptr)
    {
        record->StopLooped();
    }
    m_looping = false;
    if (auto* loop = m_loop.Get())
    {
        loop->Stop();
    }
}

bool AudioSfx::LoopedPlaying() const
{
    return m_looping;
}

void SfxPlayer::Awake()
{
    instance = this;
}

void SfxPlayer::PlaySfx(int sfxID, float vol)
{
    // -1 asks for a random clip and is replaced before the range check, which drops other numbers
    // outside 0 to 19.
    if (sfxID == -1)
    {
        sfxID = engine::Random::Range(0, ClipCount);
    }
    if (output != nullptr && MusicPlayer::globalSoundState && sfxID >= 0 && sfxID < ClipCount)
    {
        output->PlayOneShot(sfxID, vol);
    }
}

void SfxPlayer::PlaySfxLooped(int sfxID)
{
    // A loop that is already running wins, even when another sfxID is asked for.
    if (output != nullptr && MusicPlayer::globalSoundState && !output->LoopedPlaying())
    {
        output->PlayLooped(sfxID, 0.5F);
    }
}

// Stops whatever loop is running, whichever number is given. The sound switch is not checked, so a
// loop can still be ended after sound was turned off.
void SfxPlayer::StopLoopedSfx(int sfxID)
{
    static_cast<void>(sfxID);
    if (output != nullptr)
    {
        output->StopLooped();
    }
}

// --- particles

void NxParticleManager::Awake()
{
    instance = this;
}

const char* NxParticleManager::EffectPath(int pID)
{
    static constexpr const char* Paths[ParticleCount] = {
        "Effects/Effect_Perfect", "Effects/Effect_Ouch",    "Effects/Effect_Ouch",    "Effects/Effect_ScoreFx",
        "Effects/Effect_Perfect", "Effects/Effect_ScoreFx", "Effects/Effect_Perfect", "Effects/Effect_TimeIsUp"};
    return pID >= 0 && pID < ParticleCount ? Paths[pID] : "";
}

// The map is shared by all managers and outlives them, so a new manager finds the templates
// already loaded.
std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& NxParticleManager::Loaded()
{
    static std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>> s_loaded;
    return s_loaded;
}

void NxParticleManager::LoadParticles()
{
    for (int i = 0; i < ParticleCount; ++i)
    {
        const std::string path = EffectPath(i);
        auto found = Loaded().find(path);
        // Numbers can share a path, so eight numbers need just four loads. A failed load is stored
        // as null and is not tried again until ClearLoaded.
        if (found == Loaded().end())
        {
            found = Loaded().emplace(path, engine::Resources::LoadAs<engine::ObjectTemplate>(path)).first;
        }
        availableParticles[static_cast<std::size_t>(i)] = found->second;
    }
}

void NxParticleManager::CreateParticle(int pID, engine::Vector3 pos)
{
    // As with sounds, -1 picks a random effect; other numbers out of range make nothing.
    if (pID == -1)
    {
        pID = engine::Random::Range(0, ParticleCount);
    }
    if (pID < 0 || pID >= ParticleCount)
    {
        return;
    }
    engine::SceneManager& scenes = gameObject().manager();
    const auto& effect = availableParticles[static_cast<std::size_t>(pID)];
    engine::GameObject* made = effect ? scenes.Instantiate(*effect, nullptr, pos) : nullptr;
    engine::GameObject& particle = made != nullptr ? *made : scenes.CreateGameObject("Particle");
    particle.SetName("Particle");
    // Needed for the bare object, which is created without a position.
    particle.transform().SetPosition(pos);
    particle.AddComponent<FastDestroy>();
    ++created;
}

void SimpleFollow::Start()
{
    targetToFollow = gameObject().manager().FindWithTag("PlayerHead");
}

void SimpleFollow::LateUpdate()
{
    // If the player's head is gone, the object stays at its last place. Its own z is kept while
    // following.
    if (engine::GameObject* target = targetToFollow.Get())
    {
        const engine::Vector3 to = target->transform().position();
        const engine::Vector3 at = gameObject().transform().position();
        gameObject().transform().SetPosition({to.x, to.y, at.z});
    }
}

void FastDestroy::Start()
{
    // The delay is read once here; changing it afterwards has no effect.
    gameObject().manager().Destroy(&gameObject(), delay);
}

} // namespace coilrun
