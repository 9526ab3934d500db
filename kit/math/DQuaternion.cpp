/*
 * Builds, combines and applies rotations kept as x, y, z, w of unit length. Degrees come in
 * through AngleAxis or Euler, which turn them into half-angle sines and cosines; the two products
 * then chain rotations or turn a vector, and eulerAngles leads back to degrees. Nothing here
 * renormalises a quaternion, so a long chain of products keeps the length error that rounding
 * adds. The sums are split into steps because floating-point addition is not associative: another
 * grouping can change the low bits.
 */
#include "kit/math/DQuaternion.hpp"

#include <stdexcept>

namespace kest::tessel
{

namespace
{

constexpr DFloat Half = DFloat::FromMem(0x3F000000u);
// 0.0001 radian in degrees, negated: the lower bound of Internal_MakePositive.
constexpr DFloat NegativeFlip = DFloat::FromMem(0xBBBBBF2Fu);

} // namespace

template <KitPolicy P>
DFloat& DQuaternionT<P>::operator[](int index)
{
    switch (index)
    {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Quaternion index!");
    }
}

// Borrows the switch of the non-const overload; the cast does not let a caller write, because the
// component is returned by value.
template <KitPolicy P>
DFloat DQuaternionT<P>::operator[](int index) const
{
    return const_cast<DQuaternionT&>(*this)[index];
}

template <KitPolicy P>
void DQuaternionT<P>::Set(DFloat newX, DFloat newY, DFloat newZ, DFloat newW)
{
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
}

template <KitPolicy P>
DFloat DQuaternionT<P>::Dot(const DQuaternionT& a, const DQuaternionT& b)
{
    const DFloat xx = a.x * b.x;
    const DFloat yy = a.y * b.y;
    const DFloat sum2 = xx + yy;
    const DFloat zz = a.z * b.z;
    const DFloat sum3 = sum2 + zz;
    const DFloat ww = a.w * b.w;
    return sum3 + ww;
}

template <KitPolicy P>
DFloat DQuaternionT<P>::Angle(const DQuaternionT& a, const DQuaternionT& b)
{
    // q and −q are the same rotation, so the sign of the dot product is dropped; Min then keeps a
    // rounded-up product of unit quaternions inside the domain of Acos.
    const DFloat cosine = DMathT<P>::Min(DMathT<P>::Abs(Dot(a, b)), DFloat::one);
    // The dot product is the cosine of half the angle between the rotations, hence the doubling:
    // identity against (0.7071, 0, 0, 0.7071) gives 0.7071, 45 degrees, doubled to 90.
    const DFloat doubled = DMathT<P>::Acos(cosine) * DFloat::two;
    return doubled * DMathT<P>::Rad2Deg;
}

// Expects unit quaternions, since the dot product is compared without dividing by the lengths; an
// all-zero quaternion is not even equal to itself.
template <KitPolicy P>
bool operator==(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs)
{
    const DFloat dot = DQuaternionT<P>::Dot(lhs, rhs);
    return dot > (DFloat::one - DQuaternionT<P>::kEpsilon);
}

template <KitPolicy P>
bool operator!=(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs)
{
    return !(lhs == rhs);
}

// The Hamilton product, which does not commute: the result turns a point by rhs first and then by
// lhs, so (lhs * rhs) * p matches lhs * (rhs * p) up to rounding.
template <KitPolicy P>
DQuaternionT<P> operator*(const DQuaternionT<P>& lhs, const DQuaternionT<P>& rhs)
{
    const DFloat x1 = lhs.x, y1 = lhs.y, z1 = lhs.z, w1 = lhs.w;
    const DFloat x2 = rhs.x, y2 = rhs.y, z2 = rhs.z, w2 = rhs.w;
    DFloat t;
    t = w1 * x2;
    t = t + (x1 * w2);
    t = t + (y1 * z2);
    const DFloat rx = t - (z1 * y2);
    t = w1 * y2;
    t = t + (y1 * w2);
    t = t + (z1 * x2);
    const DFloat ry = t - (x1 * z2);
    t = w1 * z2;
    t = t + (z1 * w2);
    t = t + (x1 * y2);
    const DFloat rz = t - (y1 * x2);
    t = w1 * w2;
    t = t - (x1 * x2);
    t = t - (y1 * y2);
    const DFloat rw = t - (z1 * z2);
    return DQuaternionT<P>(rx, ry, rz, rw);
}

// Applies the rotation matrix of the quaternion row by row, without building it. The matrix is a
// pure rotation only for a unit quaternion. With (0, 0, 0.7071, 0.7071), zz and wz are both 1, so
// the point (1, 0, 0) goes to (0, 1, 0).
template <KitPolicy P>
DVector3T<P> operator*(const DQuaternionT<P>& rotation, const DVector3T<P>& point)
{
    const DFloat one = DFloat::one;
    const DFloat X = rotation.x * DFloat::two;
    const DFloat Y = rotation.y * DFloat::two;
    const DFloat Z = rotation.z * DFloat::two;
    const DFloat xx = rotation.x * X;
    const DFloat yy = rotation.y * Y;
    const DFloat zz = rotation.z * Z;
    const DFloat xy = rotation.x * Y;
    const DFloat xz = rotation.x * Z;
    const DFloat yz = rotation.y * Z;
    const DFloat wx = rotation.w * X;
    const DFloat wy = rotation.w * Y;
    const DFloat wz = rotation.w * Z;
    DFloat t;
    t = (one - (yy + zz)) * point.x;
    t = t + ((xy - wz) * point.y);
    const DFloat rx = t + ((xz + wy) * point.z);
    t = (xy + wz) * point.x;
    t = t + ((one - (xx + zz)) * point.y);
    const DFloat ry = t + ((yz - wx) * point.z);
    t = (xz - wy) * point.x;
    t = t + ((yz + wx) * point.y);
    const DFloat rz = t + ((one - (xx + yy)) * point.z);
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
DQuaternionT<P> DQuaternionT<P>::AngleAxis(DFloat angle, const DVector3T<P>& axis)
{
    // An axis this short has no dependable direction, so the angle is ignored and no rotation
    // results.
    if (axis.sqrMagnitude() < DMathT<P>::Epsilon)
    {
        return identity;
    }
    const DVector3T<P> n = axis.normalized();
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about z gives h =
    // 0.7854 and the result (0, 0, 0.7071, 0.7071).
    const DFloat h = (angle * DMathT<P>::Deg2Rad) * Half;
    const DFloat s = DMathT<P>::Sin(h);
    const DFloat c = DMathT<P>::Cos(h);
    const DFloat rx = n.x * s;
    const DFloat ry = n.y * s;
    const DFloat rz = n.z * s;
    return DQuaternionT(rx, ry, rz, c);
}

// Multiplies out yaw * pitch * roll, so a point is turned about z first, then x, then y. Changing
// a sign or a factor changes that order, and ToEulerAngles, which inverts the same order, would no
// longer match. Euler(90, 0, 0) gives (0.7071, 0, 0, 0.7071).
template <KitPolicy P>
DQuaternionT<P> DQuaternionT<P>::Euler(DFloat ex, DFloat ey, DFloat ez)
{
    const DFloat hx = (ex * DMathT<P>::Deg2Rad) * Half;
    const DFloat hy = (ey * DMathT<P>::Deg2Rad) * Half;
    const DFloat hz = (ez * DMathT<P>::Deg2Rad) * Half;
    const DFloat sx = DMathT<P>::Sin(hx);
    const DFloat cx = DMathT<P>::Cos(hx);
    const DFloat sy = DMathT<P>::Sin(hy);
    const DFloat cy = DMathT<P>::Cos(hy);
    const DFloat sz = DMathT<P>::Sin(hz);
    const DFloat cz = DMathT<P>::Cos(hz);
    DFloat a;
    a = (cy * cz) * sx;
    const DFloat rx = a + ((sy * sz) * cx);
    a = (sy * cz) * cx;
    const DFloat ry = a - ((cy * sz) * sx);
    a = (cy * sz) * cx;
    const DFloat rz = a - ((sy * cz) * sx);
    a = (cy * cz) * cx;
    const DFloat rw = a + ((sy * sz) * sx);
    return DQuaternionT(rx, ry, rz, rw);
}

template <KitPolicy P>
DQuaternionT<P> DQuaternionT<P>::Euler(const DVector3T<P>& euler)
{
    return Euler(euler.x, euler.y, euler.z);
}

template <KitPolicy P>
DVector3T<P> DQuaternionT<P>::ToEulerAngles(const DQuaternionT& rot)
{
    using M = DMathT<P>;
    const DFloat one = DFloat::one;
    const DFloat two = DFloat::two;
    DFloat a = rot.w * rot.x;
    a = a - (rot.y * rot.z);
    // Twice this difference is the sine of the x angle; rounding can carry it just past ±1, where
    // an arcsine has no value. The x angle therefore stays within ±90 degrees.
    a = M::Clamp(two * a, DFloat::negativeOne, one);
    const DFloat ex = M::Asin(a) * M::Rad2Deg;

    a = rot.w * rot.y;
    a = two * (a + (rot.z * rot.x));
    DFloat b = rot.x * rot.x;
    b = b + (rot.y * rot.y);
    b = one - (two * b);
    // Both operands carry the cosine of the x angle as a common factor, which the arctangent
    // cancels while it is above zero; the z angle below works the same way. For (0, 0.7071, 0,
    // 0.7071), a is 1 and b is 0, giving a yaw of 90.
    const DFloat ey = M::Atan2(a, b) * M::Rad2Deg;

    a = rot.w * rot.z;
    a = two * (a + (rot.x * rot.y));
    b = rot.z * rot.z;
    b = b + (rot.x * rot.x);
    b = one - (two * b);
    const DFloat ez = M::Atan2(a, b) * M::Rad2Deg;
    return DVector3T<P>(ex, ey, ez);
}

// Moves each angle by at most one turn, which is enough for the ±180 range of ToEulerAngles: −90
// becomes 270, but −400 would only become −40. Tiny negatives such as −0.001 stay as they are, so
// rounding noise around zero does not jump to almost 360.
template <KitPolicy P>
DVector3T<P> DQuaternionT<P>::Internal_MakePositive(DVector3T<P> euler)
{
    const DFloat positiveFlip = DFloat::v360 + NegativeFlip;
    // The pointers go into the by-value parameter, so the caller's vector is untouched.
    for (DFloat* c : {&euler.x, &euler.y, &euler.z})
    {
        if (*c < NegativeFlip)
        {
            *c = *c + DFloat::v360;
        }
        else if (*c > positiveFlip)
        {
            *c = *c - DFloat::v360;
        }
    }
    return euler;
}

// The angles read back need not be the ones that were set, only the same rotation: setting (100,
// 0, 0) reads back as about (80, 180, 180).
template <KitPolicy P>
DVector3T<P> DQuaternionT<P>::eulerAngles() const
{
    return Internal_MakePositive(ToEulerAngles(*this));
}

template <KitPolicy P>
void DQuaternionT<P>::set_eulerAngles(const DVector3T<P>& value)
{
    *this = Euler(value);
}

// Hashes by component bits, while operator== has a tolerance, so two quaternions that compare
// equal can hash differently. The different shifts keep swapped components from simply cancelling
// in the XOR.
template <KitPolicy P>
std::int32_t DQuaternionT<P>::GetHashCode() const
{
    const std::uint32_t hx = x.u;
    const std::uint32_t hy = y.u << 2;
    const std::uint32_t hz = static_cast<std::uint32_t>(z.GetHashCode() >> 2);
    const std::uint32_t hw = static_cast<std::uint32_t>(w.GetHashCode() >> 1);
    return static_cast<std::int32_t>(hx ^ hy ^ hz ^ hw);
}

// The operators are free function templates, so instantiating the struct does not emit them; a
// further policy needs a line here as well as its struct instantiation.
#define KIT_DQUATERNION_OPERATORS(Policy)                                                                              \
    template DQuaternionT<Policy> operator*(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);                 \
    template DVector3T<Policy> operator*(const DQuaternionT<Policy>&, const DVector3T<Policy>&);                       \
    template bool operator==(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);                                \
    template bool operator!=(const DQuaternionT<Policy>&, const DQuaternionT<Policy>&);
KIT_DQUATERNION_OPERATORS(KestPolicy)
KIT_DQUATERNION_OPERATORS(TesselPolicy)
#undef KIT_DQUATERNION_OPERATORS

template struct DQuaternionT<KestPolicy>;
template struct DQuaternionT<TesselPolicy>;

} // namespace kest::tessel
