#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"
#include "platform/engine/AnimationCurve.hpp"

namespace client
{

// Evaluates an engine curve in DFloat, so that every client computes the same bits: each key's time, value and
// tangents are taken bit for bit and every step is one kit call, in a fixed order.
class AnimationCurveExtension
{
public:
    using DFloat = ::tessel::DFloat;

    // Zero without keys; the first key's value for one or two keys (two keys are not interpolated here); else the
    // first key's value at time <= 0, the last key's at or after the last time, and the segment's value between.
    static DFloat EvaluateD(const engine::AnimationCurve& curve, DFloat time);

    // The segment of time, searched from the first key: 0 with lhs = rhs = key 0 when time <= 0; i with lhs = key
    // i - 1, rhs = key i for the first key i whose time is above time; -1 with lhs = rhs = the last key when there is
    // none. mox::ArgumentOutOfRange for a curve without keys.
    static std::int32_t GetIndex(const engine::AnimationCurve& curve, DFloat time, engine::Keyframe& lhs,
                                 engine::Keyframe& rhs);

    // The cubic Hermite value of the segment from start to end at time; start's value for step 0 or an infinite
    // tangent. t is measured from the time of key step - 1 (mox::ArgumentOutOfRange when there is no such key).
    static DFloat GetCustomEvaluate(const engine::AnimationCurve& curve, const engine::Keyframe& start,
                                    const engine::Keyframe& end, DFloat time, std::int32_t step);
};

} // namespace client
