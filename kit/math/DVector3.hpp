/*
 * Declares the simulation's three-component vector as a template over a policy, which yields one
 * type for each of two namespaces and lets the policy switch direction ids between yaw and roll.
 * Conversion between the two policies is implicit, while crossing to or from the engine's float
 * vector must be spelt out. Constants are complete here and usable at compile time. The larger
 * members and the operators are declared extern for both policies, so including sources do not
 * instantiate them again.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "kit/math/DFloat.hpp"
#include "kit/math/DMath.hpp"
#include "kit/math/Policy.hpp"
#include "platform/engine/Math.hpp"

namespace kest::tessel
{

// The simulation's 3-vector. Stored z, y, x; constructors, indexer, texts and the byte format go by x, y, z.
// Every formula is a fixed sequence of kit calls; "per component" formulas run x fully, then y, then z.
template <KitPolicy P>
struct DVector3T
{
    // The order of these three fields fixes the memory layout; code that reads the struct as raw
    // memory sees z first. The constructors' initialiser lists follow the same order because C++
    // initialises members as declared.
    DFloat z;
    DFloat y;
    DFloat x;

    // Leaves the fields to DFloat's default construction; use the constant zero for an explicit
    // null vector.
    constexpr DVector3T() = default;
    // Two components always mean x and y, with z set to zero; DVector2T widens through this same
    // rule.
    constexpr DVector3T(DFloat x_, DFloat y_) : z(DFloat::zero), y(y_), x(x_) {}
    constexpr DVector3T(DFloat x_, DFloat y_, DFloat z_) : z(z_), y(y_), x(x_) {}
    // The float overloads wrap each argument in DFloat and then delegate, so both ways in share
    // one path.
    constexpr DVector3T(float x_, float y_) : DVector3T(DFloat(x_), DFloat(y_)) {}
    constexpr DVector3T(float x_, float y_, float z_) : DVector3T(DFloat(x_), DFloat(y_), DFloat(z_)) {}
    // Explicit, unlike the matching constructor of DVector2T, so engine floats do not slip into
    // simulation values unnoticed.
    constexpr explicit DVector3T(const engine::Vector3& v) : DVector3T(DFloat(v.x), DFloat(v.y), DFloat(v.z)) {}
    // The twin of the other namespace converts by bit copy.
    template <KitPolicy Q>
    requires(!std::same_as<P, Q>) constexpr DVector3T(const DVector3T<Q>& o) : z(o.z), y(o.y), x(o.x) {}

    // Explicit for the same reason in the other direction: leaving DFloat for plain floats has to
    // be visible at the call.
    constexpr explicit operator engine::Vector3() const { return engine::Vector3{x.f(), y.f(), z.f()}; }

    // 0 x, 1 y, 2 z; any other index throws std::out_of_range "Invalid DVector3 index!".
    DFloat& operator[](int index);
    // Returns by value, so writing through the indexer needs a non-const vector.
    DFloat operator[](int index) const;
    void Set(DFloat newX, DFloat newY, DFloat newZ);

    // Length at or below which Normalize gives zero.
    static const DFloat kEpsilon;
    // Limit for IsZero, compared with the squared length.
    static const DFloat kEpsilonZero;
    // Distance below which MoveTowards jumps straight to the target instead of dividing by it.
    static const DFloat _moveTowardsValue;
    // Holds the same bits as kEpsilonZero but is a constant of its own, so changing one leaves the
    // other alone.
    static const DFloat _smoothDampValue;
    // Declared const and defined after the struct, because a constexpr member of the enclosing
    // type needs that type to be complete.
    static const DVector3T zero;
    static const DVector3T one;
    static const DVector3T up;
    static const DVector3T down;
    static const DVector3T right;
    static const DVector3T left;
    // The zero point of yaw: Yaw measures from it and FromYaw rotates it. In roll mode, up plays
    // this part and forward is the axis.
    static const DVector3T forward;
    static const DVector3T back;
    static const DVector3T positiveInfinity;
    static const DVector3T negativeInfinity;

    // The forms without arguments forward to the static ones below, so both spellings give the
    // same bits.
    DFloat sqrMagnitude() const;
    DFloat magnitude() const;
    DVector3T normalized() const;
    // Overwrites this vector, and a too short one becomes zero rather than staying as it was.
    void Normalize();
    bool IsZero() const;
    DFloat Yaw() const;
    // Returns a copy with y cleared; the length is not restored, so a unit vector usually comes
    // out shorter.
    DVector3T YZero() const;
    void Scale(const DVector3T& scale);

    static DFloat SqrMagnitude(const DVector3T& a);
    static DFloat Magnitude(const DVector3T& vector);
    static DFloat Dot(const DVector3T& lhs, const DVector3T& rhs);
    static DFloat Distance(const DVector3T& a, const DVector3T& b);
    static DVector3T Normalize(const DVector3T& value);
    static DVector3T ClampMagnitude(const DVector3T& vector, DFloat maxLength);
    static DVector3T Cross(const DVector3T& lhs, const DVector3T& rhs);
    static DVector3T Project(const DVector3T& vector, const DVector3T& onNormal);
    static DVector3T ProjectOnPlane(const DVector3T& vector, const DVector3T& planeNormal);
    static DVector3T Reflect(const DVector3T& inDirection, const DVector3T& inNormal);
    static DVector3T Scale(const DVector3T& a, const DVector3T& b);
    static DVector3T Max(const DVector3T& lhs, const DVector3T& rhs);
    // Picks the smaller value per component, so the result is the low corner of the box that spans
    // both points.
    static DVector3T Min(const DVector3T& lhs, const DVector3T& rhs);
    static DVector3T Lerp(const DVector3T& a, const DVector3T& b, DFloat t);
    static DVector3T LerpUnclamped(const DVector3T& a, const DVector3T& b, DFloat t);
    static DFloat Angle(const DVector3T& from, const DVector3T& to);
    // axis only decides the sign; the size of the angle is the same as from Angle.
    static DFloat SignedAngle(const DVector3T& from, const DVector3T& to, const DVector3T& axis);
    static DVector3T MoveTowards(const DVector3T& current, const DVector3T& target, DFloat maxDistanceDelta);
    // Updates through currentVelocity, so the caller keeps that variable between steps and does
    // not share it among several damped values.
    static DVector3T SmoothDamp(const DVector3T& current, const DVector3T& target, DVector3T& currentVelocity,
                                DFloat smoothTime, DFloat maxSpeed, DFloat deltaTime);

    // Rotations by Euler angles in degrees (yaw about up, roll about forward).
    static DVector3T FromYaw(DFloat yaw);
    // Exists only for policies with RollDirections; a call under another policy is rejected at
    // compile time.
    static DVector3T FromRoll(DFloat roll) requires(P::RollDirections);
    static DVector3T LocalToWorldVector(DFloat yaw, const DVector3T& root);
    // point is the world position of the local origin and root is the offset to be turned by yaw.
    static DVector3T LocalToWorldPoint(const DVector3T& point, DFloat yaw, const DVector3T& root);
    // Here root is the world position to convert and point is again the origin, so the same point
    // and yaw undo LocalToWorldPoint.
    static DVector3T WorldToLocalPoint(const DVector3T& point, DFloat yaw, const DVector3T& root);
    // The sector of a direction, sectors 2 × halfDivAngle wide with sector 0 centred on the reference
    // direction; -1 for a direction too short to normalise, and for a non-positive halfDivAngle whose
    // quotient is not a sector number.
    static std::int32_t ToDirectionID(const DVector3T& input, DFloat halfDivAngle);
    // Gives the unit vector at the centre of a sector, or zero for a negative dir. Pass the full
    // sector width, so ids made with halfDivAngle 45 are read back with divAngle 90.
    static DVector3T FromDirectionID(std::int32_t dir, DFloat divAngle);

    // Goes component by component through DFloat::Equals and stops at the first difference. It
    // applies no limit to the combined distance, so it can disagree with operator==.
    bool Equals(const DVector3T& other) const { return x.Equals(other.x) && y.Equals(other.y) && z.Equals(other.z); }
    std::int32_t GetHashCode() const;
    std::string ToString() const;
};

// The limits are written as 32-bit patterns, which keeps decimal parsing out of their values.
template <KitPolicy P>
inline constexpr DFloat DVector3T<P>::kEpsilon = DFloat::FromMem(0x3727C5ACu);
template <KitPolicy P>
inline constexpr DFloat DVector3T<P>::kEpsilonZero = DFloat::FromMem(0x38D1B717u);
template <KitPolicy P>
inline constexpr DFloat DVector3T<P>::_moveTowardsValue = DFloat::FromMem(0x00000001u);
template <KitPolicy P>
inline constexpr DFloat DVector3T<P>::_smoothDampValue = DFloat::FromMem(0x38D1B717u);
// The braces call the constructor, so the values read x, y, z here despite the reversed storage.
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::zero{DFloat::zero, DFloat::zero, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::one{DFloat::one, DFloat::one, DFloat::one};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::up{DFloat::zero, DFloat::one, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::down{DFloat::zero, DFloat::negativeOne, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::right{DFloat::one, DFloat::zero, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::left{DFloat::negativeOne, DFloat::zero, DFloat::zero};
// forward is +z, up is +y and right is +x; the signs of Yaw and SignedAngle follow from these
// axes.
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::forward{DFloat::zero, DFloat::zero, DFloat::one};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::back{DFloat::zero, DFloat::zero, DFloat::negativeOne};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::positiveInfinity{DFloat::PositiveInfinity, DFloat::PositiveInfinity,
                                                             DFloat::PositiveInfinity};
template <KitPolicy P>
inline constexpr DVector3T<P> DVector3T<P>::negativeInfinity{DFloat::NegativeInfinity, DFloat::NegativeInfinity,
                                                             DFloat::NegativeInfinity};

// As free templates these deduce the policy from their vector operands, and deduction does not
// apply conversions: mixing the two policies, or a 2-vector with a 3-vector, needs an explicit
// conversion first.
template <KitPolicy P>
DVector3T<P> operator+(const DVector3T<P>& a, const DVector3T<P>& b);
template <KitPolicy P>
DVector3T<P> operator-(const DVector3T<P>& a, const DVector3T<P>& b);
template <KitPolicy P>
DVector3T<P> operator-(const DVector3T<P>& a);
template <KitPolicy P>
DVector3T<P> operator*(const DVector3T<P>& a, DFloat d);
template <KitPolicy P>
DVector3T<P> operator*(DFloat d, const DVector3T<P>& a);
template <KitPolicy P>
DVector3T<P> operator/(const DVector3T<P>& a, DFloat d);
// Tolerant: the squared length of the difference is below DMath.Epsilon.
template <KitPolicy P>
bool operator==(const DVector3T<P>& lhs, const DVector3T<P>& rhs);
// Exact negation of ==, so it shares the tolerance and tiny differences do not count.
template <KitPolicy P>
bool operator!=(const DVector3T<P>& lhs, const DVector3T<P>& rhs);

// Lists the operators apart from the struct because its extern template does not reach free
// functions. It must stay in step with the instantiating list in the source file.
#define KIT_DVECTOR3_OPERATORS(Policy)                                                                                 \
    extern template DVector3T<Policy> operator+(const DVector3T<Policy>&, const DVector3T<Policy>&);                   \
    extern template DVector3T<Policy> operator-(const DVector3T<Policy>&, const DVector3T<Policy>&);                   \
    extern template DVector3T<Policy> operator-(const DVector3T<Policy>&);                                             \
    extern template DVector3T<Policy> operator*(const DVector3T<Policy>&, DFloat);                                     \
    extern template DVector3T<Policy> operator*(DFloat, const DVector3T<Policy>&);                                     \
    extern template DVector3T<Policy> operator/(const DVector3T<Policy>&, DFloat);                                     \
    extern template bool operator==(const DVector3T<Policy>&, const DVector3T<Policy>&);                               \
    extern template bool operator!=(const DVector3T<Policy>&, const DVector3T<Policy>&);
KIT_DVECTOR3_OPERATORS(KestPolicy)
KIT_DVECTOR3_OPERATORS(TesselPolicy)
#undef KIT_DVECTOR3_OPERATORS

extern template struct DVector3T<KestPolicy>;
// Pairs with the explicit instantiation in the source file. A third policy would need its own
// lines in both places, because the member definitions are not visible from this header.
extern template struct DVector3T<TesselPolicy>;

using DVector3 = DVector3T<KestPolicy>;

} // namespace kest::tessel

namespace tessel
{
using DVector3 = kest::tessel::DVector3T<kest::tessel::TesselPolicy>;
} // namespace tessel
