/*
 * Keeps keyframes in strictly rising time order and interpolates between neighbours with a cubic
 * Hermite curve. AddKey guards that order, which the binary search and the division in Evaluate
 * depend on. Outside the keys the end values hold.
 */
#include "platform/engine/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine
{

int AnimationCurve::AddKey(const Keyframe& key)
{
    // NaN has no place in the sort order.
    if (std::isnan(key.time))
    {
        return -1;
    }
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& held, float time) { return held.time < time; });
    if (at != m_keys.end() && at->time == key.time)
    {
        return -1;
    }
    // Taken before the insert, which invalidates the iterator.
    const auto index = std::distance(m_keys.begin(), at);
    m_keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
    {
        return 0.0f;
    }
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // Written negated so that a NaN time gives the first value too.
    if (!(time > first.time))
    {
        return first.value;
    }
    if (time >= last.time)
    {
        return last.value;
    }
    // The first key after time ends the segment; first.time < time < last.time, so it is an inner or the last key.
    const auto end = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                      [](float t, const Keyframe& held) { return t < held.time; });
    const Keyframe& to = *end;
    const Keyframe& from = *std::prev(end);
    // An infinite tangent makes the segment a step.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent))
    {
        return from.value;
    }
    const float dt = to.time - from.time;
    const float t = (time - from.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are per unit of time, hence the dt. From (0, 0) to (2, 10) with flat tangents, time
    // 0.5 gives t = 0.25, h01 = 0.15625 and 1.5625.
    return h00 * from.value + h10 * (from.outTangent * dt) + h01 * to.value + h11 * (to.inTangent * dt);
}

} // namespace engine
