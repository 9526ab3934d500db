#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Renderer.hpp"
#include "platform/engine/Sprite.hpp"

namespace engine
{

// One live particle, in world units and seconds.
struct Particle
{
    Vector3 position;
    Vector3 velocity;
    float age = 0;
};

// A simple particle effect on a scene object: a burst when it starts playing and a steady rate after it, each
// particle leaving the object's position in a random direction at `speed`, living `lifetime` seconds, its size
// and colour going from the start value to the end value over its life. Drawn as squares (the sprite's picture
// when one is set) facing the camera; sorted with the other renderers. Directions come from the engine's shared
// random generator, never the simulation's. Stepped once a frame by the game time that passed (Update). At most
// MaxParticles live at once; more are not made. Main thread only.
class ParticleEmitter : public Renderer
{
public:
    static constexpr std::size_t MaxParticles = 4096;

    ParticleEmitter() = default;

    // What it emits. Negative or non-finite values count as 0.
    int burst() const { return m_burst; }
    void SetBurst(int count) { m_burst = count < 0 ? 0 : count; }
    float rate() const { return m_rate; }
    void SetRate(float perSecond);
    float lifetime() const { return m_lifetime; }
    void SetLifetime(float seconds);
    float speed() const { return m_speed; }
    void SetSpeed(float unitsPerSecond);
    float startSize() const { return m_startSize; }
    float endSize() const { return m_endSize; }
    void SetSize(float start, float end);
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetColors(Color start, Color end)
    {
        m_startColor = start;
        m_endColor = end;
    }
    // Seconds it emits at `rate` after starting; with loop it emits for ever. 0: only the burst.
    float duration() const { return m_duration; }
    void SetDuration(float seconds);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // Starts playing on its first frame unless turned off before.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    // Optional picture of each particle (a white square without one).
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    // Starts from the beginning: the burst is emitted at once.
    void Play();
    // Emits no more; live particles run out.
    void Stop();
    // Drops every live particle.
    void Clear() { m_particles.clear(); }
    // Emitting, or particles still alive.
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    bool isEmitting() const { return m_emitting; }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Moves time on by `seconds` (ages and moves particles, drops dead ones, emits by rate). Update calls it with
    // the game time of the frame; tests may call it directly.
    void Step(float seconds);

    // A particle's size and colour now.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Emit(int count);

    int m_burst = 10;
    float m_rate = 0;
    float m_lifetime = 1;
    float m_speed = 1;
    float m_startSize = 0.1F;
    float m_endSize = 0.1F;
    Color m_startColor = Color::white;
    Color m_endColor{1, 1, 1, 0};
    float m_duration = 0;
    bool m_loop = false;
    bool m_playOnAwake = true;
    std::shared_ptr<const Sprite> m_sprite;

    bool m_emitting = false;
    bool m_started = false;
    float m_elapsed = 0;
    float m_owed = 0;
    std::uint64_t m_lastGameTimeMs = 0;
    std::vector<Particle> m_particles;
};

} // namespace engine
