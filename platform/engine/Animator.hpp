#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"

namespace engine
{

// The controller asset an animation player runs: only its name so far.
struct RuntimeAnimatorController
{
    std::string name;
};

// An animation player on a scene object. It plays one state at a time by name, from the state's start, and moves
// the state's time by each frame's scaled time x speed while it is enabled and its object is active. There are no
// clips: a state is a generic tween chosen by its name (Pose); the on-screen parts on the object and below it are
// drawn in the pose of an enabled player (ui::Graphic), and nothing else reads it. Every Play is recorded as
// (state, game time) so that code and tests see what was asked when. It also keeps the controller assigned to it, so
// that code may ask whether an object's animation is driven. Main thread only.
class Animator final : public Component
{
public:
    struct Played
    {
        std::string state;
        float time = 0;
    };
    // What a state's tween gives at a time.
    struct Pose
    {
        float scale = 1.0F;
        float alpha = 1.0F;
        float rotationZ = 0.0F;
    };
    // The most Play calls kept; older ones are dropped first.
    static constexpr std::size_t MaxRecorded = 256;

    // The assigned controller, or nullptr when none is.
    const RuntimeAnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
    // Assigns a controller (shared with other players); nullptr clears it.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller)
    {
        m_controller = std::move(controller);
    }

    // Plays the state from its start.
    void Play(std::string_view state);
    bool enabled = true;
    float speed = 1.0F;

    const std::string& state() const { return m_state; }
    // Seconds into the state (scaled by speed).
    float stateTime() const { return m_stateTime; }
    const std::vector<Played>& played() const { return m_played; }
    // The tween of the current state now.
    Pose pose() const { return PoseOf(m_state, m_stateTime); }
    // The generic tweens: "...PopIn" and "...In" scale 0.8 -> 1 and alpha 0 -> 1 over 0.5 s, "...PopOut" and
    // "...Out" back; "WheelFakeRotation" turns 720 degrees a second; "WheelIndicatorPivot" swings +-10 degrees;
    // any other state ("Idle") is the rest pose.
    static Pose PoseOf(std::string_view state, float time);

protected:
    void Update() override;

private:
    std::shared_ptr<const RuntimeAnimatorController> m_controller;
    std::string m_state;
    float m_stateTime = 0;
    std::vector<Played> m_played;
};

} // namespace engine
