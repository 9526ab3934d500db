/*
 * Evaluates an engine curve in DFloat arithmetic instead of the engine's float. EvaluateD asks
 * GetIndex which segment holds the time, answers from the first or last key when the time lies
 * outside, and otherwise passes the segment's two keys to GetCustomEvaluate for a cubic Hermite
 * blend. The step number links them: it is the index of the segment's end key, with 0 and -1 kept
 * for the two outside cases.
 */
#include "legacy/curves/AnimationCurveExtension.hpp"

#include "legacy/curves/CurveKeys.hpp"

namespace client
{

using DFloat = AnimationCurveExtension::DFloat;

DFloat AnimationCurveExtension::EvaluateD(const engine::AnimationCurve& curve, DFloat time)
{
    const auto keys = curve.keys();
    if (keys.empty())
    {
        return DFloat::zero;
    }
    if (keys.size() <= 2)
    {
        return DFloat(keys.front().value);
    }
    engine::Keyframe lhs;
    engine::Keyframe rhs;
    const std::int32_t step = GetIndex(curve, time, lhs, rhs);
    if (step == 0)
    {
        return DFloat(keys.front().value);
    }
    if (step == -1)
    {
        return DFloat(keys.back().value);
    }
    return GetCustomEvaluate(curve, CurveKey(curve, step - 1), CurveKey(curve, step), time, step);
}

// Needs at least one key, which EvaluateD ensures, and keys sorted by time. With keys at 0, 1 and
// 2 s, time 0.5 gives 1 and time 2 gives -1.
std::int32_t AnimationCurveExtension::GetIndex(const engine::AnimationCurve& curve, DFloat time, engine::Keyframe& lhs,
                                               engine::Keyframe& rhs)
{
    const std::int32_t count = curve.length();
    if (time <= DFloat::zero)
    {
        lhs = rhs = CurveKey(curve, 0);
        return 0;
    }
    for (std::int32_t i = 1; i < count; ++i)
    {
        const engine::Keyframe& key = CurveKey(curve, i);
        // The comparison is strict, so a time exactly on an inner key belongs to the segment that
        // starts there: time 1 gives 2 in that example.
        if (time < DFloat(key.time))
        {
            lhs = CurveKey(curve, i - 1);
            rhs = key;
            return i;
        }
    }
    lhs = rhs = CurveKey(curve, count - 1);
    return -1;
}

DFloat AnimationCurveExtension::GetCustomEvaluate(const engine::AnimationCurve& curve, const engine::Keyframe& start,
                                                  const engine::Keyframe& end, DFloat time, std::int32_t step)
{
    const DFloat out = DFloat(start.outTangent);
    const DFloat in = DFloat(end.inTangent);
    // An infinite tangent (a stepped key) holds the start value.
    if (step == 0 || out <= DFloat::NegativeInfinity + DFloat::one || out >= DFloat::PositiveInfinity - DFloat::one ||
        in <= DFloat::NegativeInfinity + DFloat::one || in >= DFloat::PositiveInfinity - DFloat::one)
    {
        return DFloat(start.value);
    }
    // One kit call a line, in this order.
    const DFloat dt = DFloat(end.time) - DFloat(start.time);
    // Reads the start time through step, so start has to be key step - 1. The step 0 exit above
    // also keeps this index from becoming -1.
    const DFloat sinceStart = time - DFloat(CurveKey(curve, step - 1).time);
    const DFloat t = sinceStart / dt;
    const DFloat t2 = t * t;
    const DFloat t3 = t * t2;

    const DFloat twoT3 = DFloat::two * t3;
    const DFloat minusThree = -DFloat::three;
    const DFloat minusThreeT2 = minusThree * t2;
    // The four weights h00, h01, h10 and h11 belong to the start value, end value, out tangent and
    // in tangent. At t = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
    const DFloat h00 = (twoT3 + minusThreeT2) + DFloat::one;

    const DFloat minusTwo = -DFloat::two;
    const DFloat minusTwoT3 = minusTwo * t3;
    const DFloat threeT2 = DFloat::three * t2;
    const DFloat h01 = minusTwoT3 + threeT2;

    const DFloat twoT2 = DFloat::two * t2;
    const DFloat h10 = (t3 - twoT2) + t;

    const DFloat h11 = t3 - t2;

    // Tangents are slopes per second, while t runs from 0 to 1 over the segment, so they are
    // scaled by its duration.
    const DFloat m0 = out * dt;
    const DFloat m1 = in * dt;

    // From value 2 to 6 over 2 s, at t = 0.5 with out tangent 1 and in tangent 0, the sum is 1 + 3
    // + 0.125 x 2 = 4.25. Regrouping the additions can change the rounding and so the exact
    // result.
    const DFloat startPart = h00 * DFloat(start.value);
    const DFloat endPart = h01 * DFloat(end.value);
    const DFloat values = startPart + endPart;
    const DFloat outPart = h10 * m0;
    const DFloat withOut = values + outPart;
    const DFloat inPart = h11 * m1;
    return withOut + inPart;
}

} // namespace client
