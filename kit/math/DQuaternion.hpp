/*
 * Declares the rotation type, parameterised by a policy that also selects the matching DMathT and
 * DVector3T. Values enter as components, engine quaternions or angles in degrees, are combined
 * through the free operators, and leave as angles, rotated vectors or engine quaternions. The
 * larger bodies are instantiated once for the two policies, and the extern declarations at the end
 * make including code link to those. The two aliases give each namespace its own policy under one
 * name.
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

// The simulation's rotation: four DFloat components, Euler angles in degrees (x, then the yaw y, then the
// roll z), every formula a fixed sequence of kit calls.
template <KitPolicy P>
struct DQuaternionT
{
    DFloat x;
    DFloat y;
    DFloat z;
    DFloat w;

    // Leaves the components at DFloat's own default; for "no rotation" use identity, whose w is
    // one.
    constexpr DQuaternionT() = default;
    constexpr DQuaternionT(DFloat x_, DFloat y_, DFloat z_, DFloat w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr DQuaternionT(float x_, float y_, float z_, float w_)
        : x(DFloat(x_)), y(DFloat(y_)), z(DFloat(z_)), w(DFloat(w_))
    {
    }
    // Explicit, like the conversion back to the engine type, so a crossing between simulation and
    // engine values shows at the call.
    constexpr explicit DQuaternionT(const engine::Quaternion& q)
        : x(DFloat(q.x)), y(DFloat(q.y)), z(DFloat(q.z)), w(DFloat(q.w))
    {
    }
    // Implicit change of policy that copies the components as they are. It does not help the free
    // operators: they deduce P from both operands, so mixed policies need a conversion first.
    template <KitPolicy Q>
    requires(!std::same_as<P, Q>) constexpr DQuaternionT(const DQuaternionT<Q>& o) : x(o.x), y(o.y), z(o.z), w(o.w) {}

    constexpr explicit operator engine::Quaternion() const { return engine::Quaternion{x.f(), y.f(), z.f(), w.f()}; }

    // 0 x, 1 y, 2 z, 3 w; any other index throws std::out_of_range "Invalid Quaternion index!".
    DFloat& operator[](int index);
    DFloat operator[](int index) const;
    void Set(DFloat newX, DFloat newY, DFloat newZ, DFloat newW);

    // Only declared here, because the struct is still incomplete at this point and cannot hold a
    // constexpr member of its own type; the definition follows the struct.
    static const DQuaternionT identity;
    // The slack that operator== allows below a dot product of one.
    static const DFloat kEpsilon;

    static DFloat Dot(const DQuaternionT& a, const DQuaternionT& b);
    static DFloat Angle(const DQuaternionT& a, const DQuaternionT& b);
    static DQuaternionT AngleAxis(DFloat angle, const DVector3T<P>& axis);
    static DQuaternionT Euler(DFloat x, DFloat y, DFloat z);
    static DQuaternionT Euler(float x, float y, float z) { return Euler(DFloat(x), DFloat(y), DFloat(z)); }
    static DQuaternionT Euler(const DVector3T<P>& euler);
    static DVector3T<P> ToEulerAngles(const DQuaternionT& rot);
    // Expects angles no more than about one turn out of range, as ToEulerAngles returns them.
    static DVector3T<P> Internal_MakePositive(DVector3T<P> euler);

    DVector3T<P> eulerAngles() const;
    void set_eulerAngles(const DVector3T<P>& value);

    // Compares component by component with no tolerance of its own, so quaternions that operator==
    // accepts as equal can fail here.
    bool Equals(const DQuaternionT& other) const
    {
        return x.Equals(other.x) && y.Equals(other.y) && z.Equals(other.z) && w.Equals(other.w);
    }
    std::int32_t GetHashCode() const;
    std::string ToString() const;
};

template <KitPolicy P>
inline constexpr DQuaternionT<P> DQuaternionT<P>::identity{DFloat::zero, DFloat::zero, DFloat::zero, DFloat::one};
template <KitPolicy P>
inline constexpr DFloat DQuaternionT<P>::kEpsilon = DFloat::FromMem(0x358637BDu);

template <KitPolicy P>
DQuaternionT<P> operator*(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs);
template <KitPolicy P>
DVector3T<P> operator*(const DQuaternionT<P>& rotation, const DVector3T<P>& point);
// Dot(lhs, rhs) > one − kEpsilon: a quaternion and its negation are unequal.
template <KitPolicy P>
bool operator==(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs);
template <KitPolicy P>
bool operator!=(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs);

// Must list the same operators as the macro of that name in the source file; an extern declaration
// without its instantiation ends in a link error.
#define KIT_DQUATERNION_OPERATORS(Policy)                                                                              \
    extern template DQuaternionT<Policy> operator*(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);          \
    extern template DVector3T<Policy> operator*(const DQuaternionT<Policy>&, const DVector3T<Policy>&);                \
    extern template bool operator==(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);                         \
    extern template bool operator!=(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);
KIT_DQUATERNION_OPERATORS(KestPolicy)
KIT_DQUATERNION_OPERATORS(TesselPolicy)
#undef KIT_DQUATERNION_OPERATORS

extern template struct DQuaternionT<KestPolicy>;
extern template struct DQuaternionT<TesselPolicy>;

using DQuaternion = DQuaternionT<KestPolicy>;

} // namespace kest::tessel

namespace tessel
{
using DQuaternion = kest::tessel::DQuaternionT<kest::tessel::TesselPolicy>;
} // namespace tessel
