/*
 * Finds the notable events of a recorded shot and samples its flight by frame. The event getters
 * search in list order, not by frame number, and each ranks the event names in its own way.
 * GetReboundEvent may append an event to the record, which later searches then see. The blended
 * GetPosition builds on the plain one and uses the first collision to decide how quickly a ball
 * released elsewhere merges into the recorded path.
 */
#include "legacy/anim/ShootAnimation.hpp"

#include <string>
#include <utility>

#include "framework/core/Util.hpp"
#include "kit/math/DMath.hpp"

namespace basketball::game
{

using DFloat = ShootAnimation::DFloat;
using DVector3 = ShootAnimation::DVector3;
using DQuaternion = ShootAnimation::DQuaternion;

namespace
{

// The height the ball falls through for a derived rebound.
constexpr DFloat ReboundHeight = DFloat(3.05f);

bool IsCollision(std::string_view name)
{
    return name == ShootAnimation::HIT_HOOP || name == ShootAnimation::HIT_BOARD || name == ShootAnimation::GOAL ||
           name == ShootAnimation::HIT_GROUND;
}

} // namespace

// The event goes to the end of the list whatever its frame, so the order of the calls decides what
// the first and last searches return.
void ShootAnimation::AddEvent(std::int32_t frame_, std::string name_)
{
    events.push_back(Event{std::move(name_), frame_});
}

const ShootAnimation::Event* ShootAnimation::FindEvent(std::string_view eventName) const
{
    for (const Event& event : events)
    {
        if (event.name == eventName)
        {
            return &event;
        }
    }
    return nullptr;
}

const ShootAnimation::Event* ShootAnimation::FindEventLast(std::string_view eventName) const
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
    {
        if (it->name == eventName)
        {
            return &*it;
        }
    }
    return nullptr;
}

bool ShootAnimation::HasGoal() const
{
    return FindEvent(GOAL) != nullptr;
}

// The outer loop runs over the names, so rank beats position in the list: a "Goal" listed after a
// "HitHoop" still wins. GetEndFrame and GetEndTime share this choice and so agree on the event.
const ShootAnimation::Event* ShootAnimation::EndEvent() const
{
    for (std::string_view candidate : {GOAL, HIT_HOOP, REBOUND})
    {
        if (const Event* event = FindEvent(candidate))
        {
            return event;
        }
    }
    return nullptr;
}

std::int32_t ShootAnimation::GetEndFrame() const
{
    if (const Event* event = EndEvent())
    {
        return event->frame;
    }
    LogError("GetEndFrame() error.  " + name);
    // 15 frames at 30 per second are the 0.5 s that GetEndTime falls back to, so the two must
    // change together.
    return 15;
}

const ShootAnimation::Event* ShootAnimation::GetFirstCollisionEvent() const
{
    for (const Event& event : events)
    {
        if (IsCollision(event.name))
        {
            return &event;
        }
    }
    // With no collision in the list, its last entry stands in, which may be a rebound that
    // GetReboundEvent appended.
    if (!events.empty())
    {
        return &events.back();
    }
    LogError("collision event is not exists.");
    return nullptr;
}

const ShootAnimation::Event* ShootAnimation::GetLooseEvent() const
{
    // These names are searched from the back, so of several hoop hits the final one counts; the
    // ground hit below is searched from the front.
    for (std::string_view candidate : {HIT_HOOP, REBOUND, GOAL})
    {
        if (const Event* event = FindEventLast(candidate))
        {
            return event;
        }
    }
    if (const Event* event = FindEvent(HIT_GROUND))
    {
        return event;
    }
    LogError("loose event is not exists.");
    return nullptr;
}

// Not const, because a derived rebound is stored in the list. The next call finds it in the first
// search and does not append a second one.
const ShootAnimation::Event* ShootAnimation::GetReboundEvent()
{
    if (const Event* event = FindEvent(REBOUND))
    {
        return event;
    }
    // Zero lets the scan start at the first key when the ball never hit the hoop. Otherwise a hit
    // at frame 30 gives 1 s, and earlier crossings, such as the fall into the hoop, are skipped.
    DFloat after = DFloat::zero;
    if (const Event* hoop = FindEventLast(HIT_HOOP))
    {
        after = DFloat::FromInt(hoop->frame) / DFloat::v30;
    }
    for (std::int32_t i = 1; i < position.KeyCount(); ++i)
    {
        const DFloat time = DFloat(position.GetKeyTime(i - 1));
        if (time < after)
        {
            continue;
        }
        const DFloat above = position.GetKeyValue(i - 1).y;
        const DFloat below = position.GetKeyValue(i).y;
        // Only a downward crossing matches, and a key exactly at the height counts as above. With
        // y 3.2 at 1.5 s and 3.0 at the next key, the event gets the earlier key's time: 1.5 x 30
        // = frame 45.
        if (above >= ReboundHeight && below < ReboundHeight)
        {
            events.push_back(Event{std::string(REBOUND), (time * DFloat::v30).ToInt()});
            return &events.back();
        }
    }
    return nullptr;
}

DVector3 ShootAnimation::GetPosition(std::int32_t frame, bool mirror) const
{
    const std::int32_t at = ::tessel::DMath::ClampInt(frame, 0, position.KeyCount() - 1);
    DVector3 value = position.GetKeyValue(at);
    if (mirror)
    {
        value.x = -value.x;
    }
    return value;
}

DVector3 ShootAnimation::GetStartPosition(bool mirror) const
{
    return GetPosition(0, mirror);
}

DQuaternion ShootAnimation::GetRotation(std::int32_t frame, bool mirror) const
{
    const std::int32_t at = ::tessel::DMath::ClampInt(frame, 0, rotation.KeyCount() - 1);
    const DQuaternion value = rotation.GetKeyValue(at);
    if (!mirror)
    {
        return value;
    }
    // A rotation has no single component to flip as a position has, so it is taken apart into
    // angles and rebuilt.
    const DVector3 euler = value.eulerAngles();
    const DFloat yaw = -euler.y;
    return DQuaternion::Euler(euler.x, yaw, euler.z);
}

std::int32_t ShootAnimation::FirstCollisionFrame() const
{
    const Event* collision = GetFirstCollisionEvent();
    return collision == nullptr ? 0 : collision->frame;
}

DVector3 ShootAnimation::GetPosition(std::int32_t frame, const DVector3& curPos, bool mirror) const
{
    // The frame is clamped before t is derived from it, so the recorded position and the blend
    // weight belong to the same key.
    const std::int32_t at = ::tessel::DMath::ClampInt(frame, 0, position.KeyCount() - 1);
    const DVector3 recorded = GetPosition(at, mirror);
    // The start is mirrored before the subtraction, so curPos has to be given in the mirrored
    // court space when mirror is set.
    const DVector3 start = GetStartPosition(mirror);
    const DFloat collision = DFloat::FromInt(FirstCollisionFrame());
    const DFloat t = ::tessel::DMath::InverseLerp(DFloat::zero, collision, DFloat::FromInt(at));
    const DVector3 offset = curPos - start;
    // The offset fades linearly. With a collision at frame 20 and curPos 0.4 off in x, frame 5
    // gives t = 0.25 and adds 0.3, and frame 20 adds nothing.
    return recorded + DVector3::Lerp(offset, DVector3::zero, t);
}

void ShootAnimation::LogError(std::string_view content) const
{
    kest::Util::LogError(std::string(content));
}

} // namespace basketball::game
