#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "kit/math/DQuaternion.hpp"
#include "kit/math/DVector3.hpp"
#include "legacy/curves/QuaternionCurve.hpp"
#include "legacy/curves/Vector3Curve.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Transform.hpp"

namespace basketball::game
{

// A ball's recorded flight after a shot (a data asset of the game): position and rotation over time in seconds,
// and events where it hits the hoop, the board or the ground, scores or rebounds. Frame queries are deterministic
// (DFloat); the F forms use the engine's float. Missing events are logged with the asset's name.
class ShootAnimation
{
public:
    using DFloat = ::tessel::DFloat;
    using DVector3 = ::tessel::DVector3;
    using DQuaternion = ::tessel::DQuaternion;

    static constexpr float FramePerSecond = 30.0f;

    static constexpr std::string_view GOAL = "Goal";
    static constexpr std::string_view HIT_GROUND = "HitGround";
    static constexpr std::string_view HIT_HOOP = "HitHoop";
    static constexpr std::string_view HIT_BOARD = "HitBoard";
    static constexpr std::string_view REBOUND = "Rebound";

    struct Event
    {
        std::string name;
        std::int32_t frame = 0;
    };

    // The asset's name, for the error lines.
    std::string name;
    client::Vector3Curve position;
    client::QuaternionCurve rotation;
    // A deque, so that events handed out stay where they are when a derived rebound is added.
    std::deque<Event> events;

    void AddEvent(std::int32_t frame_, std::string name_);
    // Appends a key at time (seconds): the node's local position, each component rounded to 5 decimal places, and
    // its local rotation. Returns the rotation curve's insertion result (-1 when a key held that time).
    std::int32_t AddKey(float time, const engine::Transform& transform);

    const Event* FindEvent(std::string_view eventName) const;
    const Event* FindEventLast(std::string_view eventName) const;
    bool HasGoal() const;

    // The frame of the first "Goal", else "HitHoop", else "Rebound"; without one an error line and 15.
    std::int32_t GetEndFrame() const;
    // The same frame in seconds; without one an error line and 0.5.
    float GetEndTime() const;
    // The first "HitHoop", "HitBoard", "Goal" or "HitGround"; else the last event; without events an error line
    // and null.
    const Event* GetFirstCollisionEvent() const;
    // The last "HitHoop", else the last "Rebound", else the last "Goal", else the first "HitGround"; without one an
    // error line and null.
    const Event* GetLooseEvent() const;
    // The first "Rebound"; without one, derived from the fall through y 3.05 after the last "HitHoop", appended and
    // returned; null when the flight does not cross.
    const Event* GetReboundEvent();

    // The time of position's last key.
    float Length() const;

    // The position key at frame (clamped to the keys); mirrored: x negated.
    DVector3 GetPosition(std::int32_t frame, bool mirror) const;
    DVector3 GetStartPosition(bool mirror) const;
    // The rotation key at frame (clamped); mirrored: rebuilt from its Euler angles with y negated.
    DQuaternion GetRotation(std::int32_t frame, bool mirror) const;
    // The flight from curPos joining the recorded one by the first collision: p + (curPos - start) x (1 - t), t the
    // frame's share of the first collision's frame (0 when that is frame 0 or there is no event).
    DVector3 GetPosition(std::int32_t frame, const DVector3& curPos, bool mirror) const;

    engine::Vector3 GetPositionF(float time, bool mirror) const;
    engine::Vector3 GetStartPositionF(bool mirror) const;
    // The rotation curve at time; mirrored: rebuilt from its Euler angles (degrees) as Euler(x, -y, z).
    engine::Quaternion GetRotationF(float time, bool mirror) const;
    // The blended flight in float: t = time / (first collision frame / 30), clamped to 0 ... 1, 0 when that is 0.
    engine::Vector3 GetPositionF(float time, const engine::Vector3& curPos, bool mirror) const;

    void LogError(std::string_view content) const;

private:
    const Event* EndEvent() const;
    // The first collision's frame, 0 without any event.
    std::int32_t FirstCollisionFrame() const;
};

} // namespace basketball::game
