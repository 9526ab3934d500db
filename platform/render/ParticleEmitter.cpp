/*
 * Runs a particle effect on game time. Update turns the scene manager's milliseconds into seconds,
 * and Step ages, moves and drops particles before it emits new ones through Emit, which Play also
 * uses for the burst. Size and colour are not stored but worked out from a particle's age when
 * asked for, so a changed lifetime shows on live particles at once.
 */
#include "platform/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"

namespace engine
{
namespace
{

float NonNegative(float value)
{
    return std::isfinite(value) && value > 0.0F ? value : 0.0F;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

void ParticleEmitter::SetRate(float perSecond)
{
    m_rate = NonNegative(perSecond);
}

void ParticleEmitter::SetLifetime(float seconds)
{
    m_lifetime = NonNegative(seconds);
}

void ParticleEmitter::SetSpeed(float unitsPerSecond)
{
    m_speed = NonNegative(unitsPerSecond);
}

void ParticleEmitter::SetSize(float start, float end)
{
    m_startSize = NonNegative(start);
    m_endSize = NonNegative(end);
}

void ParticleEmitter::SetDuration(float seconds)
{
    m_duration = NonNegative(seconds);
}

void ParticleEmitter::Play()
{
    m_emitting = true;
    m_started = true;
    m_elapsed = 0;
    m_owed = 0;
    Emit(m_burst);
}

void ParticleEmitter::Stop()
{
    m_emitting = false;
}

void ParticleEmitter::Emit(int count)
{
    const Vector3 origin = gameObject().transform().position();
    for (int i = 0; i < count && m_particles.size() < MaxParticles; ++i)
    {
        Vector3 direction = Random::InsideUnitSphere();
        direction.z = 0;
        const float length = direction.magnitude();
        // Flattening can leave almost no length when the random point lies near the z axis; such a
        // particle goes up instead of being divided by nearly zero.
        direction = length > 1e-4F ? direction / length : Vector3::up;
        m_particles.push_back(Particle{origin, direction * m_speed, 0});
    }
}

void ParticleEmitter::Step(float seconds)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0.0F) || !std::isfinite(seconds))
    {
        return;
    }
    for (Particle& particle : m_particles)
    {
        particle.age += seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
    std::erase_if(m_particles, [this](const Particle& particle) { return particle.age >= m_lifetime; });
    if (!m_emitting)
    {
        return;
    }
    float active = seconds;
    if (!m_loop)
    {
        // Only the part of the step inside the duration emits: with duration 1, elapsed 0.9 and a
        // step of 0.25, it is 0.1 seconds.
        active = std::min(seconds, std::max(0.0F, m_duration - m_elapsed));
    }
    m_elapsed += seconds;
    m_owed += active * m_rate;
    const float whole = std::floor(m_owed);
    // The fraction is carried over: a rate of 10 and steps of 0.25 owe 2.5, so 2 are emitted, then
    // 3.
    m_owed -= whole;
    // Limited while still a float, since converting one too large for int is undefined.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(MaxParticles))));
    if (!m_loop && m_elapsed >= m_duration)
    {
        m_emitting = false;
    }
}

float ParticleEmitter::SizeOf(const Particle& particle) const
{
    const float t = m_lifetime > 0.0F ? std::clamp(particle.age / m_lifetime, 0.0F, 1.0F) : 1.0F;
    return Lerp(m_startSize, m_endSize, t);
}

Color ParticleEmitter::ColorOf(const Particle& particle) const
{
    const float t = m_lifetime > 0.0F ? std::clamp(particle.age / m_lifetime, 0.0F, 1.0F) : 1.0F;
    return Color{Lerp(m_startColor.r, m_endColor.r, t), Lerp(m_startColor.g, m_endColor.g, t),
                 Lerp(m_startColor.b, m_endColor.b, t), Lerp(m_startColor.a, m_endColor.a, t)};
}

void ParticleEmitter::Start()
{
    if (SceneManager* scenes = SceneManager::Current())
    {
        m_lastGameTimeMs = scenes->GameTimeMs();
    }
    // A Play called before the first frame is not repeated, which would give a second burst.
    if (m_playOnAwake && !m_started)
    {
        Play();
    }
}

void ParticleEmitter::Update()
{
    SceneManager* scenes = SceneManager::Current();
    if (scenes == nullptr)
    {
        return;
    }
    const std::uint64_t now = scenes->GameTimeMs();
    // A clock that went back gives 0 here instead of wrapping round to a huge unsigned value.
    const std::uint64_t passed = now - std::min(now, m_lastGameTimeMs);
    m_lastGameTimeMs = now;
    Step(static_cast<float>(passed) / 1000.0F);
}

} // namespace engine
