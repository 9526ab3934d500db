/*
 * Implements the two-component vector: arithmetic, lengths, directions, angles and stepping
 * towards a target. Most of the geometry rests on SqrMagnitude, Dot and Normalize, so their
 * treatment of very short vectors carries through: a vector without a usable length normalises to
 * zero instead of being divided. Angles come out in degrees. The components are computed in named
 * steps, x before y, which fixes the sequence of DFloat operations.
 */
#include "kit/math/DVector2.hpp"

#include <stdexcept>

#include "kit/math/VectorSmoothDamp.hpp"

namespace kest::tessel
{

template <KitPolicy P>
DFloat& DVector2T<P>::operator[](int index)
{
    switch (index)
    {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid DVector2 index!");
    }
}

// Reuses the bounds check and the exception of the other overload, and returns a copy.
template <KitPolicy P>
DFloat DVector2T<P>::operator[](int index) const
{
    return const_cast<DVector2T&>(*this)[index];
}

template <KitPolicy P>
void DVector2T<P>::Set(DFloat newX, DFloat newY)
{
    x = newX;
    y = newY;
}

template <KitPolicy P>
DVector2T<P> operator+(const DVector2T<P>& a, const DVector2T<P>& b)
{
    const DFloat rx = a.x + b.x;
    const DFloat ry = a.y + b.y;
    return DVector2T<P>(rx, ry);
}

template <KitPolicy P>
DVector2T<P> operator-(const DVector2T<P>& a, const DVector2T<P>& b)
{
    const DFloat rx = a.x - b.x;
    const DFloat ry = a.y - b.y;
    return DVector2T<P>(rx, ry);
}

template <KitPolicy P>
DVector2T<P> operator-(const DVector2T<P>& a)
{
    const DFloat rx = -a.x;
    const DFloat ry = -a.y;
    return DVector2T<P>(rx, ry);
}

template <KitPolicy P>
DVector2T<P> operator*(const DVector2T<P>& a, DFloat d)
{
    const DFloat rx = a.x * d;
    const DFloat ry = a.y * d;
    return DVector2T<P>(rx, ry);
}

template <KitPolicy P>
DVector2T<P> operator*(DFloat d, const DVector2T<P>& a)
{
    return a * d;
}

// Divides each component rather than multiplying by a reciprocal, which would round twice. There
// is no check for a zero divisor; Normalize and Project do theirs beforehand.
template <KitPolicy P>
DVector2T<P> operator/(const DVector2T<P>& a, DFloat d)
{
    const DFloat rx = a.x / d;
    const DFloat ry = a.y / d;
    return DVector2T<P>(rx, ry);
}

// Equal means closer than a small distance, whose square is Epsilon. The relation is not
// transitive: a can equal b and b equal c while a and c differ.
template <KitPolicy P>
bool operator==(const DVector2T<P>& lhs, const DVector2T<P>& rhs)
{
    return DVector2T<P>::SqrMagnitude(lhs - rhs) < DMathT<P>::Epsilon;
}

template <KitPolicy P>
bool operator!=(const DVector2T<P>& lhs, const DVector2T<P>& rhs)
{
    return !(lhs == rhs);
}

template <KitPolicy P>
DFloat DVector2T<P>::SqrMagnitude(const DVector2T& a)
{
    const DFloat xx = a.x * a.x;
    const DFloat yy = a.y * a.y;
    return xx + yy;
}

template <KitPolicy P>
DFloat DVector2T<P>::sqrMagnitude() const
{
    return SqrMagnitude(*this);
}

template <KitPolicy P>
DFloat DVector2T<P>::SqrMagnitude() const
{
    return SqrMagnitude(*this);
}

template <KitPolicy P>
DFloat DVector2T<P>::magnitude() const
{
    return DMathT<P>::Sqrt(SqrMagnitude(*this));
}

template <KitPolicy P>
DFloat DVector2T<P>::Dot(const DVector2T& lhs, const DVector2T& rhs)
{
    const DFloat xx = lhs.x * rhs.x;
    const DFloat yy = lhs.y * rhs.y;
    return xx + yy;
}

template <KitPolicy P>
DFloat DVector2T<P>::Distance(const DVector2T& a, const DVector2T& b)
{
    return (a - b).magnitude();
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::Normalize(const DVector2T& value)
{
    const DFloat m = value.magnitude();
    // Below this length the division would blow up rounding noise, so the result is zero, not a
    // unit vector, and callers must allow for that. (3, 4) has m = 5 and gives (0.6, 0.8).
    if (m > kEpsilon)
    {
        return value / m;
    }
    return zero;
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::normalized() const
{
    return Normalize(*this);
}

// The argument selects the static overload; a vector that is too short becomes zero in place.
template <KitPolicy P>
void DVector2T<P>::Normalize()
{
    *this = Normalize(*this);
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::ClampMagnitude(const DVector2T& vector, DFloat maxLength)
{
    const DFloat sqr = vector.sqrMagnitude();
    // Comparing squares saves the square root for vectors already within the limit. (6, 8) with
    // limit 5 has 100 > 25 and becomes (3, 4). Squaring hides the sign of maxLength, so it is
    // expected to be zero or more.
    if (sqr > (maxLength * maxLength))
    {
        return vector.normalized() * maxLength;
    }
    return vector;
}

// onNormal need not have unit length, because dividing by its squared length s makes up for it:
// (3, 4) onto (2, 0) has s = 4 and d = 6, giving (3, 0).
template <KitPolicy P>
DVector2T<P> DVector2T<P>::Project(const DVector2T& vector, const DVector2T& onNormal)
{
    const DFloat s = Dot(onNormal, onNormal);
    // Keeps the divisions below away from a zero or tiny s.
    if (s < DMathT<P>::Epsilon)
    {
        return zero;
    }
    const DFloat d = Dot(vector, onNormal);
    const DFloat rx = (onNormal.x * d) / s;
    const DFloat ry = (onNormal.y * d) / s;
    return DVector2T(rx, ry);
}

// Needs a unit inNormal, since nothing divides by its length. (1, −1) against the normal (0, 1)
// has k = 2 and gives (1, 1).
template <KitPolicy P>
DVector2T<P> DVector2T<P>::Reflect(const DVector2T& inDirection, const DVector2T& inNormal)
{
    const DFloat k = -2.0f * Dot(inNormal, inDirection);
    const DFloat rx = (inNormal.x * k) + inDirection.x;
    const DFloat ry = (inNormal.y * k) + inDirection.y;
    return DVector2T(rx, ry);
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::Scale(const DVector2T& a, const DVector2T& b)
{
    const DFloat rx = a.x * b.x;
    const DFloat ry = a.y * b.y;
    return DVector2T(rx, ry);
}

template <KitPolicy P>
void DVector2T<P>::Scale(const DVector2T& scale)
{
    *this = Scale(*this, scale);
}

// Works per component, so the result may be neither input: (1, 5) and (3, 2) give (3, 5).
template <KitPolicy P>
DVector2T<P> DVector2T<P>::Max(const DVector2T& lhs, const DVector2T& rhs)
{
    const DFloat rx = DMathT<P>::Max(lhs.x, rhs.x);
    const DFloat ry = DMathT<P>::Max(lhs.y, rhs.y);
    return DVector2T(rx, ry);
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::Min(const DVector2T& lhs, const DVector2T& rhs)
{
    const DFloat rx = DMathT<P>::Min(lhs.x, rhs.x);
    const DFloat ry = DMathT<P>::Min(lhs.y, rhs.y);
    return DVector2T(rx, ry);
}

// t outside 0 to 1 extrapolates, so t = 2 lands as far beyond b as b is from a. At t = 1 rounding
// can leave the result slightly off b.
template <KitPolicy P>
DVector2T<P> DVector2T<P>::LerpUnclamped(const DVector2T& a, const DVector2T& b, DFloat t)
{
    const DFloat rx = a.x + ((b.x - a.x) * t);
    const DFloat ry = a.y + ((b.y - a.y) * t);
    return DVector2T(rx, ry);
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::Lerp(const DVector2T& a, const DVector2T& b, DFloat t)
{
    return LerpUnclamped(a, b, DMathT<P>::Clamp01(t));
}

// The angle lies between 0 and 180 degrees and ignores the turning direction. A vector too short
// to normalise makes the dot product 0, which reads as 90 degrees.
template <KitPolicy P>
DFloat DVector2T<P>::Angle(const DVector2T& from, const DVector2T& to)
{
    const DVector2T a = from.normalized();
    const DVector2T b = to.normalized();
    // Rounding can push the product of two unit vectors slightly beyond ±1, outside the domain of
    // Acos.
    const DFloat cosine = DMathT<P>::Clamp(Dot(a, b), DFloat::negativeOne, DFloat::one);
    return DMathT<P>::Acos(cosine) * DMathT<P>::Rad2Deg;
}

template <KitPolicy P>
DFloat DVector2T<P>::SignedAngle(const DVector2T& from, const DVector2T& to)
{
    const DVector2T a = from.normalized();
    const DVector2T b = to.normalized();
    const DFloat cosine = DMathT<P>::Clamp(Dot(a, b), DFloat::negativeOne, DFloat::one);
    const DFloat unsignedAngle = DMathT<P>::Acos(cosine) * DMathT<P>::Rad2Deg;
    const DFloat cross = a.x * b.y;
    // The sign of the 2D cross product gives the direction: from (1, 0) to (0, 1) it is 1 − 0, so
    // the result is +90; swapping the arguments gives −90.
    const DFloat sign = DMathT<P>::Sign(cross - (a.y * b.x));
    return unsignedAngle * sign;
}

template <KitPolicy P>
DVector2T<P> DVector2T<P>::MoveTowards(const DVector2T& current, const DVector2T& target, DFloat maxDistanceDelta)
{
    const DVector2T d = target - current;
    const DFloat m = d.magnitude();
    // Returning target itself makes the last step land exactly, without overshoot. The zero test
    // matters for a negative maxDistanceDelta, where the first test fails and m would be a zero
    // divisor.
    if (m <= maxDistanceDelta || m == DFloat::zero)
    {
        return target;
    }
    // Scales the unit direction by the step: from (0, 0) towards (3, 4) with a step of 2, m is 5
    // and the result is (1.2, 1.6).
    const DFloat rx = current.x + ((d.x / m) * maxDistanceDelta);
    const DFloat ry = current.y + ((d.y / m) * maxDistanceDelta);
    return DVector2T(rx, ry);
}

// currentVelocity is passed on by reference, so the caller should keep one variable per damped
// value and hand it in again on the next step.
template <KitPolicy P>
DVector2T<P> DVector2T<P>::SmoothDamp(const DVector2T& current, const DVector2T& target, DVector2T& currentVelocity,
                                      DFloat smoothTime, DFloat maxSpeed, DFloat deltaTime)
{
    return VectorSmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// The shift makes (x, y) and (y, x) hash differently in general. Vectors that are equal only
// within the tolerance of operator== can have different hashes.
template <KitPolicy P>
std::int32_t DVector2T<P>::GetHashCode() const
{
    return static_cast<std::int32_t>(x.u ^ (y.u << 2));
}

// Free operators are not covered by the struct instantiations below, so an operator added above
// needs its line here too.
#define KIT_DVECTOR2_OPERATORS(Policy)                                                                                 \
    template DVector2T<Policy> operator+(const DVector2T<Policy>&, const DVector2T<Policy>&);                          \
    template DVector2T<Policy> operator-(const DVector2T<Policy>&, const DVector2T<Policy>&);                          \
    template DVector2T<Policy> operator-(const DVector2T<Policy>&);                                                    \
    template DVector2T<Policy> operator*(const DVector2T<Policy>&, DFloat);                                            \
    template DVector2T<Policy> operator*(DFloat, const DVector2T<Policy>&);                                            \
    template DVector2T<Policy> operator/(const DVector2T<Policy>&, DFloat);                                            \
    template bool operator==(const DVector2T<Policy>&, const DVector2T<Policy>&);                                      \
    template bool operator!=(const DVector2T<Policy>&, const DVector2T<Policy>&);
KIT_DVECTOR2_OPERATORS(KestPolicy)
KIT_DVECTOR2_OPERATORS(TesselPolicy)
#undef KIT_DVECTOR2_OPERATORS

template struct DVector2T<KestPolicy>;
template struct DVector2T<TesselPolicy>;

} // namespace kest::tessel
