// The queries of ShootAnimation in seconds: the engine's float (kept out of the deterministic file).
#include "legacy/anim/ShootAnimation.hpp"

namespace basketball::game
{

// Uses the same event as GetEndFrame, divided by the frame rate: frame 45 gives 1.5 s.
float ShootAnimation::GetEndTime() const
{
    if (const Event* event = EndEvent())
    {
        return static_cast<float>(event->frame) / FramePerSecond;
    }
    LogError("GetEndTime() error.  " + name);
    return 0.5f;
}

std::int32_t ShootAnimation::AddKey(float time, const engine::Transform& transform)
{
    // Only the position is rounded. Its own insertion result is dropped, so the caller learns
    // about the rotation key alone.
    position.AddKey(time, transform.localPosition(), 5);
    return rotation.AddKey(time, transform.localRotation());
}

float ShootAnimation::Length() const
{
    return position.Length();
}

engine::Vector3 ShootAnimation::GetPositionF(float time, bool mirror) const
{
    engine::Vector3 value = position.Evaluate(time);
    if (mirror)
    {
        value.x = -value.x;
    }
    return value;
}

engine::Vector3 ShootAnimation::GetStartPositionF(bool mirror) const
{
    // Takes the curve at time 0, where the frame form takes the key with index 0.
    return GetPositionF(0.0f, mirror);
}

engine::Quaternion ShootAnimation::GetRotationF(float time, bool mirror) const
{
    const engine::Quaternion value = rotation.Evaluate(time);
    if (!mirror)
    {
        return value;
    }
    const engine::Vector3 angles = value.eulerAngles();
    return engine::Quaternion::Euler(angles.x, -angles.y, angles.z);
}

engine::Vector3 ShootAnimation::GetPositionF(float time, const engine::Vector3& curPos, bool mirror) const
{
    const engine::Vector3 recorded = GetPositionF(time, mirror);
    const engine::Vector3 start = GetStartPositionF(mirror);
    const float collision = static_cast<float>(FirstCollisionFrame()) / FramePerSecond;
    float t = 0.0f;
    // A collision at frame 0, or no event, would make this a division by zero. t then stays 0 and
    // the whole offset to curPos is kept for the entire flight.
    if (collision != 0.0f)
    {
        t = time / collision;
        // Without the clamp, keep would turn negative after the collision and push the ball past
        // the recorded path to the other side.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    // With a collision at frame 30, which is 1 s, time 0.25 gives keep 0.75, so an x offset of 0.4
    // adds 0.3. From 1 s on the recorded flight is returned as it is.
    const float keep = 1.0f - t;
    return engine::Vector3{recorded.x + (curPos.x - start.x) * keep, recorded.y + (curPos.y - start.y) * keep,
                           recorded.z + (curPos.z - start.z) * keep};
}

} // namespace basketball::game
