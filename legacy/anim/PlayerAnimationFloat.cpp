// The queries of PlayerAnimation by time in seconds: the engine's float (kept out of the deterministic file).
#include "legacy/anim/PlayerAnimation.hpp"

namespace basketball::game
{

float PlayerAnimation::PlaybackTime(float time) const
{
    const float end = static_cast<float>(frameCount) / FramePerSecond.f();
    const float t = mSpeed.f() * time;
    if (t < 0.0f)
    {
        return 0.0f;
    }
    return t > end ? end : t;
}

float PlayerAnimation::GetRootYawByTime(float time) const
{
    return yaw.Evaluate(PlaybackTime(time));
}

engine::Vector3 PlayerAnimation::GetRootPositionByTime(float time) const
{
    return position.Evaluate(PlaybackTime(time));
}

engine::Vector3 PlayerAnimation::GetBallPositionByTime(float time) const
{
    return ballPosition.Evaluate(PlaybackTime(time));
}

} // namespace basketball::game
