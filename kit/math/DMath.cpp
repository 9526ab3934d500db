#include "kit/math/DMath.hpp"

#include "kit/math/DVector3.hpp"

namespace kest::tessel
{

template <KitPolicy P>
DFloat DMathT<P>::Sqrt(DFloat a)
{
    return DFloat::FromMem(entry::Sqrt(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Sin(DFloat a)
{
    return DFloat::FromMem(entry::Sin(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Cos(DFloat a)
{
    return DFloat::FromMem(entry::Cos(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Abs(DFloat a)
{
    return DFloat::FromMem(entry::Abs(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Asin(DFloat a)
{
    return DFloat::FromMem(entry::Asin(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Acos(DFloat a)
{
    return DFloat::FromMem(entry::Acos(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Floor(DFloat a)
{
    return DFloat::FromMem(entry::Floor(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Ceil(DFloat a)
{
    return DFloat::FromMem(entry::Ceil(a.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Atan2(DFloat value1, DFloat value2)
{
    return DFloat::FromMem(entry::Atan2(value1.u, value2.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Pow(DFloat f, DFloat p)
{
    return DFloat::FromMem(entry::Pow(f.u, p.u));
}

template <KitPolicy P>
DFloat DMathT<P>::Max(DFloat a, DFloat b)
{
    if constexpr (P::NanAwareMinMax)
    {
        if (IsNaNBits(a))
        {
            return b;
        }
        if (IsNaNBits(b))
        {
            return a;
        }
    }
    return a <= b ? b : a;
}

template <KitPolicy P>
DFloat DMathT<P>::Min(DFloat a, DFloat b)
{
    if constexpr (P::NanAwareMinMax)
    {
        if (IsNaNBits(a))
        {
            return b;
        }
        if (IsNaNBits(b))
        {
            return a;
        }
    }
    return a >= b ? b : a;
}

template <KitPolicy P>
DFloat DMathT<P>::Max(std::span<const DFloat> values)
{
    if (values.empty())
    {
        return DFloat::zero;
    }
    DFloat best = values[0];
    for (std::size_t i = 1; i < values.size(); ++i)
    {
        if (values[i] > best)
        {
            best = values[i];
        }
    }
    return best;
}

template <KitPolicy P>
DFloat DMathT<P>::Min(std::span<const DFloat> values)
{
    if (values.empty())
    {
        return DFloat::zero;
    }
    DFloat best = values[0];
    for (std::size_t i = 1; i < values.size(); ++i)
    {
        if (values[i] < best)
        {
            best = values[i];
        }
    }
    return best;
}

template <KitPolicy P>
std::int32_t DMathT<P>::ClampInt(std::int32_t value, std::int32_t min, std::int32_t max)
{
    if (value < min)
    {
        return min;
    }
    if (value > max)
    {
        return max;
    }
    return value;
}

template <KitPolicy P>
DFloat DMathT<P>::Clamp(DFloat value, DFloat min, DFloat max)
{
    if (value < min)
    {
        return min;
    }
    if (value > max)
    {
        return max;
    }
    return value;
}

template <KitPolicy P>
DFloat DMathT<P>::Clamp01(DFloat value)
{
    return Clamp(value, DFloat::zero, DFloat::one);
}

template <KitPolicy P>
DFloat DMathT<P>::Sign(DFloat f)
{
    return f < DFloat::zero ? DFloat::negativeOne : DFloat::one;
}

template <KitPolicy P>
bool DMathT<P>::Approximately(DFloat a, DFloat b)
{
    const DFloat diff = Abs(b - a);
    const DFloat absA = Abs(a);
    const DFloat absB = Abs(b);
    const DFloat relative = Epsilon * Max(absA, absB);
    const DFloat floor = Epsilon * 8.0f;
    return diff < Max(relative, floor);
}

template <KitPolicy P>
DFloat DMathT<P>::Lerp(DFloat a, DFloat b, DFloat t)
{
    const DFloat span = b - a;
    return a + (span * Clamp01(t));
}

template <KitPolicy P>
DFloat DMathT<P>::LerpUnclamped(DFloat a, DFloat b, DFloat t)
{
    const DFloat span = b - a;
    return a + (span * t);
}

template <KitPolicy P>
DFloat DMathT<P>::InverseLerp(DFloat a, DFloat b, DFloat value)
{
    if (a != b)
    {
        const DFloat offset = value - a;
        const DFloat span = b - a;
        return Clamp01(offset / span);
    }
    return DFloat::zero;
}

template <KitPolicy P>
DFloat DMathT<P>::Repeat(DFloat t, DFloat length)
{
    const DFloat turns = Floor(t / length);
    return t - (turns * length);
}

template <KitPolicy P>
DFloat DMathT<P>::DeltaAngle(DFloat current, DFloat target)
{
    const DFloat d = Repeat(target - current, DFloat::v360);
    if (d > DFloat::v180)
    {
        return d - DFloat::v360;
    }
    return d;
}

template <KitPolicy P>
DFloat DMathT<P>::LerpAngle(DFloat a, DFloat b, DFloat t)
{
    const DFloat delta = DeltaAngle(a, b);
    return a + (delta * Clamp01(t));
}

template <KitPolicy P>
DFloat DMathT<P>::MoveTowards(DFloat current, DFloat target, DFloat maxDelta)
{
    if (Abs(target - current) <= maxDelta)
    {
        return target;
    }
    const DFloat step = Sign(target - current) * maxDelta;
    return current + step;
}

template <KitPolicy P>
DFloat DMathT<P>::MoveTowardsAngle(DFloat current, DFloat target, DFloat maxDelta)
{
    const DFloat d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta)
    {
        return target;
    }
    return MoveTowards(current, current + d, maxDelta);
}

template <KitPolicy P>
std::int32_t DMathT<P>::Factorial(std::int32_t n)
{
    std::uint32_t product = 1;
    for (std::int32_t k = n; k > 1; --k)
    {
        product *= static_cast<std::uint32_t>(k);
    }
    return static_cast<std::int32_t>(product);
}

template <KitPolicy P>
DVector3T<P> DMathT<P>::ProjectPointOnLine(const DVector3T<P>& orgin, const DVector3T<P>& dir,
                                           const DVector3T<P>& point)
{
    const DFloat along = DVector3T<P>::Dot(point - orgin, dir);
    return orgin + (dir * along);
}

template <KitPolicy P>
std::int32_t DMathT<P>::CheckPointOnWhichSideOfLineSegment(const DVector3T<P>& start, const DVector3T<P>& end,
                                                           const DVector3T<P>& point)
{
    const DVector3T<P> a = point - start;
    const DVector3T<P> b = end - start;
    if (DVector3T<P>::Dot(a, b) <= DFloat::zero)
    {
        return -1;
    }
    const DFloat segment = b.sqrMagnitude();
    return segment <= a.sqrMagnitude() ? 1 : 0;
}

template <KitPolicy P>
std::int32_t DMathT<P>::PointOnWhichSideOfLineSegment(DVector3T<P>& projectPoint, const DVector3T<P>& start,
                                                      const DVector3T<P>& end, const DVector3T<P>& point)
{
    const DVector3T<P> a = point - start;
    const DVector3T<P> b = end - start;
    const DVector3T<P> n = b.normalized();
    const DFloat d = DVector3T<P>::Dot(a, n);
    projectPoint = start + (n * d);
    if (d <= DFloat::zero)
    {
        return -1;
    }
    const DFloat segment = b.sqrMagnitude();
    return segment <= a.sqrMagnitude() ? 1 : 0;
}

template struct DMathT<KestPolicy>;
template struct DMathT<TesselPolicy>;

} // namespace kest::tessel
