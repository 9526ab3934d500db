/*
 * Declares the simulation's two-component vector as a template over a policy, so that two
 * namespaces each get a distinct type that converts to the other. Components are DFloat, and a
 * value widens implicitly to the 3-vector of its own policy only. Constants are defined here and
 * usable at compile time, while the larger members and the operators are only declared and rely on
 * one explicit instantiation per policy. A change to a declaration therefore has to be matched in
 * the instantiated definitions.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "kit/math/DFloat.hpp"
#include "kit/math/DMath.hpp"
#include "kit/math/DVector3.hpp"
#include "kit/math/Policy.hpp"
#include "platform/engine/Math.hpp"

namespace kest::tessel
{

// The simulation's 2-vector, fields x then y; formulas as for DVector3 without z.
template <KitPolicy P>
struct DVector2T
{
    // Declared x first, the reverse of DVector3T's storage, so the two structs must be converted
    // by field and never by copying memory from one to the other.
    DFloat x;
    DFloat y;

    // Leaves both fields to DFloat's own default construction; zero is the explicit way to ask for
    // a null vector.
    constexpr DVector2T() = default;
    constexpr DVector2T(DFloat x_, DFloat y_) : x(x_), y(y_) {}
    constexpr DVector2T(float x_, float y_) : x(DFloat(x_)), y(DFloat(y_)) {}
    // From the engine's float 3-vector: the bits of x and y.
    constexpr DVector2T(const engine::Vector3& v) : x(DFloat(v.x)), y(DFloat(v.y)) {}
    // The constraint keeps this to the other policy's vector, so copies within one policy stay
    // with the implicit copy constructor. The conversion is implicit and takes both components as
    // they are.
    template <KitPolicy Q>
    requires(!std::same_as<P, Q>) constexpr DVector2T(const DVector2T<Q>& o) : x(o.x), y(o.y) {}

    // (x, y, zero).
    constexpr operator DVector3T<P>() const { return DVector3T<P>(x, y, DFloat::zero); }

    // 0 x, 1 y; any other index throws std::out_of_range "Invalid DVector2 index!".
    DFloat& operator[](int index);
    // Returns a copy, so a const vector cannot be changed through its indexer.
    DFloat operator[](int index) const;
    void Set(DFloat newX, DFloat newY);

    // Static constants are only declared inside the struct because the type is still incomplete
    // here and cannot hold a constexpr object of itself; the definitions follow the struct.
    static const DFloat kEpsilon;
    static const DVector2T zero;
    static const DVector2T one;
    static const DVector2T up;
    static const DVector2T down;
    static const DVector2T left;
    static const DVector2T right;
    static const DVector2T positiveInfinity;
    static const DVector2T negativeInfinity;

    // Members without arguments work on this vector, while the static overloads further down take
    // it as a parameter. Overloads that share a name, such as Scale and Normalize, are told apart
    // by their argument lists alone.
    DFloat sqrMagnitude() const;
    DFloat SqrMagnitude() const;
    DFloat magnitude() const;
    DVector2T normalized() const;
    // Changes this vector in place, whereas normalized() and the static Normalize return a new
    // one.
    void Normalize();
    void Scale(const DVector2T& scale);

    static DFloat SqrMagnitude(const DVector2T& a);
    static DFloat Dot(const DVector2T& lhs, const DVector2T& rhs);
    static DFloat Distance(const DVector2T& a, const DVector2T& b);
    static DVector2T Normalize(const DVector2T& value);
    static DVector2T ClampMagnitude(const DVector2T& vector, DFloat maxLength);
    static DVector2T Project(const DVector2T& vector, const DVector2T& onNormal);
    static DVector2T Reflect(const DVector2T& inDirection, const DVector2T& inNormal);
    static DVector2T Scale(const DVector2T& a, const DVector2T& b);
    static DVector2T Max(const DVector2T& lhs, const DVector2T& rhs);
    static DVector2T Min(const DVector2T& lhs, const DVector2T& rhs);
    static DVector2T Lerp(const DVector2T& a, const DVector2T& b, DFloat t);
    static DVector2T LerpUnclamped(const DVector2T& a, const DVector2T& b, DFloat t);
    static DFloat Angle(const DVector2T& from, const DVector2T& to);
    static DFloat SignedAngle(const DVector2T& from, const DVector2T& to);
    static DVector2T MoveTowards(const DVector2T& current, const DVector2T& target, DFloat maxDistanceDelta);
    // currentVelocity is a non-const reference: it is state carried from one call to the next, so
    // each damped value needs its own variable.
    static DVector2T SmoothDamp(const DVector2T& current, const DVector2T& target, DVector2T& currentVelocity,
                                DFloat smoothTime, DFloat maxSpeed, DFloat deltaTime);

    // Compares through DFloat::Equals, x first, and skips y once x differs. It does not go through
    // operator==.
    bool Equals(const DVector2T& other) const { return x.Equals(other.x) && y.Equals(other.y); }
    std::int32_t GetHashCode() const;
    std::string ToString() const;
};

// Given as a 32-bit pattern, so no decimal conversion takes part in the value.
template <KitPolicy P>
inline constexpr DFloat DVector2T<P>::kEpsilon = DFloat::FromMem(0x3727C5ACu);
// Being inline, each constant may be defined in a header that many sources include and still be
// one object per policy.
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::zero{DFloat::zero, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::one{DFloat::one, DFloat::one};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::up{DFloat::zero, DFloat::one};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::down{DFloat::zero, DFloat::negativeOne};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::left{DFloat::negativeOne, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::right{DFloat::one, DFloat::zero};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::positiveInfinity{DFloat::PositiveInfinity, DFloat::PositiveInfinity};
template <KitPolicy P>
inline constexpr DVector2T<P> DVector2T<P>::negativeInfinity{DFloat::NegativeInfinity, DFloat::NegativeInfinity};

// The operators are free templates that deduce the policy from their vector arguments. Deduction
// ignores implicit conversions, so adding vectors of two different policies does not compile until
// one of them is converted.
template <KitPolicy P>
DVector2T<P> operator+(const DVector2T<P>& a, const DVector2T<P>& b);
template <KitPolicy P>
DVector2T<P> operator-(const DVector2T<P>& a, const DVector2T<P>& b);
template <KitPolicy P>
DVector2T<P> operator-(const DVector2T<P>& a);
template <KitPolicy P>
DVector2T<P> operator*(const DVector2T<P>& a, DFloat d);
template <KitPolicy P>
DVector2T<P> operator*(DFloat d, const DVector2T<P>& a);
template <KitPolicy P>
DVector2T<P> operator/(const DVector2T<P>& a, DFloat d);
template <KitPolicy P>
bool operator==(const DVector2T<P>& lhs, const DVector2T<P>& rhs);
template <KitPolicy P>
bool operator!=(const DVector2T<P>& lhs, const DVector2T<P>& rhs);

// The extern template of the struct covers its members but not these free functions, so each
// operator is listed separately. An operator added above also belongs in this list and needs a
// matching instantiation.
#define KIT_DVECTOR2_OPERATORS(Policy)                                                                                 \
    extern template DVector2T<Policy> operator+(const DVector2T<Policy>&, const DVector2T<Policy>&);                   \
    extern template DVector2T<Policy> operator-(const DVector2T<Policy>&, const DVector2T<Policy>&);                   \
    extern template DVector2T<Policy> operator-(const DVector2T<Policy>&);                                             \
    extern template DVector2T<Policy> operator*(const DVector2T<Policy>&, DFloat);                                     \
    extern template DVector2T<Policy> operator*(DFloat, const DVector2T<Policy>&);                                     \
    extern template DVector2T<Policy> operator/(const DVector2T<Policy>&, DFloat);                                     \
    extern template bool operator==(const DVector2T<Policy>&, const DVector2T<Policy>&);                               \
    extern template bool operator!=(const DVector2T<Policy>&, const DVector2T<Policy>&);
KIT_DVECTOR2_OPERATORS(KestPolicy)
KIT_DVECTOR2_OPERATORS(TesselPolicy)
#undef KIT_DVECTOR2_OPERATORS

extern template struct DVector2T<KestPolicy>;
// Both policies give the alias DVector2, one in kest::tessel and one in the global tessel. Inside
// namespace kest the name tessel::DVector2 finds the nested namespace first, so the global one has
// to be written ::tessel::DVector2 there.
extern template struct DVector2T<TesselPolicy>;

using DVector2 = DVector2T<KestPolicy>;

} // namespace kest::tessel

namespace tessel
{
using DVector2 = kest::tessel::DVector2T<kest::tessel::TesselPolicy>;
} // namespace tessel
