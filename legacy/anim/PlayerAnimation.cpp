/*
 * Answers the frame queries on a player's animation and holds the speed that scales them. Playback
 * frames turn into source frames by multiplication in FrameWithSpeed, which the curve getters go
 * through, while Event::Frame goes the other way by division. An event needs a lookup through its
 * record first, because the lookup sets the link that its position queries follow. SetSpeed reads
 * frameCount, so frameCount has to be filled in before it is called.
 */
#include "legacy/anim/PlayerAnimation.hpp"

#include <string>

#include "framework/core/Errors.hpp"
#include "framework/core/Util.hpp"
#include "kit/math/DMath.hpp"
#include "legacy/curves/CurveKeys.hpp"

namespace basketball::game
{

using DFloat = PlayerAnimation::DFloat;
using DVector3 = PlayerAnimation::DVector3;

std::int32_t PlayerAnimation::Event::Frame() const
{
    // A negative mSpeedLength means no speed has taken effect. At speed 2 an event at frame 20
    // plays at frame 10, and FrameWithSpeed(10) leads back to key 20.
    if (anim == nullptr || anim->mSpeedLength < 0)
    {
        return frame;
    }
    return (DFloat::FromInt(frame) / anim->mSpeed).ToInt();
}

DVector3 PlayerAnimation::Event::GetRootPosition() const
{
    if (anim == nullptr)
    {
        throw mox::NullReference();
    }
    return anim->GetRootPosition(Frame());
}

DVector3 PlayerAnimation::Event::GetBallPosition() const
{
    if (anim == nullptr)
    {
        throw mox::NullReference();
    }
    return anim->GetBallPosition(Frame());
}

bool PlayerAnimation::Event::Marshal(client::OutputBitstream& oss) const
{
    return oss.WriteString(name) && oss.WriteInt32(frame);
}

bool PlayerAnimation::Event::Unmarshal(client::InputBitstream& iss)
{
    return iss.ReadString(name) && iss.ReadInt32(frame);
}

std::int32_t PlayerAnimation::Length() const
{
    return mSpeedLength > 0 ? mSpeedLength : frameCount;
}

void PlayerAnimation::SetSpeed(DFloat speed_)
{
    // The test is negated because NaN compares false with everything, so a plain "speed_ <= 0"
    // would let it through.
    if (!(speed_ > DFloat::zero))
    {
        kest::Util::LogError("PlayerAnimation.SetSpeed: refused speed " + speed_.ToString() + " of '" + key +
                             "' (it must be above 0)");
        return;
    }
    mSpeed = speed_;
    // 60 frames at speed 1.5 give 40. The result is stored, so a later change of frameCount does
    // not reach it until the speed is set again.
    mSpeedLength = (DFloat::FromInt(frameCount) / speed_).ToInt();
}

PlayerAnimation::Event* PlayerAnimation::FindEvent(std::string_view name)
{
    for (Event& event : events)
    {
        if (event.name == name)
        {
            event.anim = this;
            return &event;
        }
    }
    return nullptr;
}

PlayerAnimation::Event* PlayerAnimation::FindEventLast(std::string_view name)
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
    {
        if (it->name == name)
        {
            it->anim = this;
            return &*it;
        }
    }
    return nullptr;
}

PlayerAnimation::Event* PlayerAnimation::FireEvent()
{
    // mHasFireEvent starts true, which here means "not yet known to be missing". A failed search
    // clears it, so a fire event added after that is not picked up.
    if (mFireEvent == nullptr && mHasFireEvent)
    {
        mFireEvent = FindEvent(FIRE);
        mHasFireEvent = mFireEvent != nullptr;
    }
    return mFireEvent;
}

std::int32_t PlayerAnimation::FrameWithSpeed(std::int32_t frame) const
{
    if (mSpeed != DFloat::one)
    {
        frame = (DFloat::FromInt(frame) * mSpeed).ToInt();
    }
    // In a 60-frame record at speed 2, frame 40 becomes 80 and is held at 60.
    return ::tessel::DMath::ClampInt(frame, 0, frameCount);
}

DVector3 PlayerAnimation::GetRootPosition(std::int32_t frame) const
{
    return position.GetKeyValue(FrameWithSpeed(frame));
}

DVector3 PlayerAnimation::GetBallPosition(std::int32_t frame) const
{
    return ballPosition.GetKeyValue(FrameWithSpeed(frame));
}

DFloat PlayerAnimation::GetRootYaw(std::int32_t frame) const
{
    return DFloat(client::CurveKey(yaw, FrameWithSpeed(frame)).value);
}

} // namespace basketball::game
