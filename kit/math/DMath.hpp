#pragma once

#include <cstdint>
#include <span>

#include "kit/math/DFloat.hpp"
#include "kit/math/Policy.hpp"

namespace kest::tessel
{

template <KitPolicy P>
struct DVector3T;

// Scalar maths on DFloat. Every formula keeps its grouping and order: one kit call per step, left to right,
// parenthesised parts first.
template <KitPolicy P>
struct DMathT
{
    static constexpr DFloat PI = DFloat::FromMem(0x40490FDBu);
    static constexpr DFloat Deg2Rad = DFloat::FromMem(0x3C8EFA35u);
    static constexpr DFloat Rad2Deg = DFloat::FromMem(0x42652EE1u);
    static constexpr DFloat Epsilon = DFloat::FromMem(0x358637BDu);

    static DFloat Sqrt(DFloat a);
    static DFloat Sin(DFloat a);
    static DFloat Cos(DFloat a);
    static DFloat Abs(DFloat a);
    static DFloat Asin(DFloat a);
    static DFloat Acos(DFloat a);
    static DFloat Floor(DFloat a);
    static DFloat Ceil(DFloat a);
    // value1 is the y operand, value2 the x operand.
    static DFloat Atan2(DFloat value1, DFloat value2);
    static DFloat Pow(DFloat f, DFloat p);

    static DFloat Max(DFloat a, DFloat b);
    static DFloat Min(DFloat a, DFloat b);
    // zero when empty; the first of equal extremes wins.
    static DFloat Max(std::span<const DFloat> values);
    static DFloat Min(std::span<const DFloat> values);
    static std::int32_t ClampInt(std::int32_t value, std::int32_t min, std::int32_t max);
    static DFloat Clamp(DFloat value, DFloat min, DFloat max);
    static DFloat Clamp01(DFloat value);
    static DFloat Sign(DFloat f);
    static bool Approximately(DFloat a, DFloat b);

    static DFloat Lerp(DFloat a, DFloat b, DFloat t);
    static DFloat LerpUnclamped(DFloat a, DFloat b, DFloat t);
    static DFloat InverseLerp(DFloat a, DFloat b, DFloat value);

    static DFloat Repeat(DFloat t, DFloat length);
    static DFloat DeltaAngle(DFloat current, DFloat target);
    static DFloat LerpAngle(DFloat a, DFloat b, DFloat t);
    static DFloat MoveTowards(DFloat current, DFloat target, DFloat maxDelta);
    static DFloat MoveTowardsAngle(DFloat current, DFloat target, DFloat maxDelta);

    // n × (n − 1) × … × 2 with 32-bit wrap-around; 1 for n below 2.
    static std::int32_t Factorial(std::int32_t n);

    static DVector3T<P> ProjectPointOnLine(const DVector3T<P>& orgin, const DVector3T<P>& dir,
                                           const DVector3T<P>& point);
    static std::int32_t CheckPointOnWhichSideOfLineSegment(const DVector3T<P>& start, const DVector3T<P>& end,
                                                           const DVector3T<P>& point);
    static std::int32_t PointOnWhichSideOfLineSegment(DVector3T<P>& projectPoint, const DVector3T<P>& start,
                                                      const DVector3T<P>& end, const DVector3T<P>& point);
};

// A NaN from the bits alone, without a kit call.
constexpr bool IsNaNBits(DFloat a)
{
    return (a.u & 0x7FFFFFFFu) > 0x7F800000u;
}

extern template struct DMathT<KestPolicy>;
extern template struct DMathT<TesselPolicy>;

} // namespace kest::tessel

namespace kest::tessel
{
using DMath = DMathT<KestPolicy>;
} // namespace kest::tessel

namespace tessel
{
using DMath = kest::tessel::DMathT<kest::tessel::TesselPolicy>;
} // namespace tessel
