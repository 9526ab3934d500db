#include "arena/coilrun/fx/Fx.hpp"

#include <algorithm>

#include "arena/coilrun/game/GameController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace coilrun
{
namespace
{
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
    if (auto* camera = myCamera.Get())
    {
        baseFov = camera->orthographicSize();
    }
    additionalFov = 0;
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
    at.x = engine::Mathf::SmoothDamp(at.x, to.x, curVelX, smoothAmount, dt);
    at.y = engine::Mathf::SmoothDamp(at.y, to.y, curVelY, smoothAmount, dt);
    transform.SetPosition(at);
}

void CameraController::UpdateFOV()
{
    if (auto* camera = myCamera.Get())
    {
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
                           t += duration > 0 ? engine::Time::deltaTime() / duration : 1.0F;
                           self.endZoom = 3.5F * engine::Mathf::Clamp01(t);
                           self.UpdateFOV();
                           co_yield nullptr;
                       }
                   }(*this, d));
}

void CameraController::StartUnzoomCo(float from, float to)
{
    StopCoroutine("StartUnzoomCo");
    StartCoroutine("StartUnzoomCo",
                   [](float start, float end) -> engine::Routine
                   {
                       float t = 0;
                       while (t < 1.0F)
                       {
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
            while (t < length)
            {
                t += engine::Time::deltaTime() * self.decreaseFactor;
                const float k = Smooth(engine::Mathf::Clamp01(t / length));
                self.p = strength + (0.01F - strength) * k;
                const float a = engine::Random::InsideUnitSphere().x;
                const float b = engine::Random::InsideUnitSphere().y;
                const float z = transform.localPosition().z;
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
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [clip](const Played& p) { return p.clip == clip; }));
}

void SfxPlayer::Awake()
{
    instance = this;
}

void SfxPlayer::PlaySfx(int sfxID, float vol)
{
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
    if (output != nullptr && MusicPlayer::globalSoundState && !output->LoopedPlaying())
    {
        output->PlayLooped(sfxID, 0.5F);
    }
}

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

void NxParticleManager::CreateParticle(int pID, engine::Vector3 pos)
{
    if (pID == -1)
    {
        pID = engine::Random::Range(0, ParticleCount);
    }
    if (pID < 0 || pID >= ParticleCount)
    {
        return;
    }
    engine::GameObject& particle = gameObject().manager().CreateGameObject("Particle");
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
    if (engine::GameObject* target = targetToFollow.Get())
    {
        const engine::Vector3 to = target->transform().position();
        const engine::Vector3 at = gameObject().transform().position();
        gameObject().transform().SetPosition({to.x, to.y, at.z});
    }
}

void FastDestroy::Start()
{
    gameObject().manager().Destroy(&gameObject(), delay);
}

} // namespace coilrun
