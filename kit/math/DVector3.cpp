/*
 * Computes 3-vector arithmetic, geometry and direction numbering for both policies from single
 * DFloat and DMath operations in a written-out order, because regrouping floating-point steps can
 * change the last bits of a result. The angle and direction code builds on Normalize, which turns
 * a too short vector into exact zero. Rotations by yaw or roll are handed to DQuaternion.
 * ToDirectionID and FromDirectionID form a pair joined by a sector number, where a negative number
 * means no direction. The instantiations at the end supply what the header declares extern.
 */
#include "kit/math/DVector3.hpp"

#include <stdexcept>

#include "kit/math/VectorSmoothDamp.hpp"

#include "kit/math/DQuaternion.hpp"

namespace kest::tessel
{

template <KitPolicy P>
DFloat& DVector3T<P>::operator[](int index)
{
    // Fields are picked by name because storage runs z, y, x; indexing from the address of the
    // first field would return z for index 0.
    switch (index)
    {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid DVector3 index!");
    }
}

template <KitPolicy P>
DFloat DVector3T<P>::operator[](int index) const
{
    // Borrows the mutable overload for its range check. Nothing is written through the cast and
    // the result is copied out, so the const object stays unchanged.
    return const_cast<DVector3T&>(*this)[index];
}

template <KitPolicy P>
void DVector3T<P>::Set(DFloat newX, DFloat newY, DFloat newZ)
{
    x = newX;
    y = newY;
    z = newZ;
}

template <KitPolicy P>
DVector3T<P> operator+(const DVector3T<P>& a, const DVector3T<P>& b)
{
    // Each component gets its own local because C++ leaves the evaluation order of constructor
    // arguments unspecified; the locals fix it as x, y, z.
    const DFloat rx = a.x + b.x;
    const DFloat ry = a.y + b.y;
    const DFloat rz = a.z + b.z;
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> operator-(const DVector3T<P>& a, const DVector3T<P>& b)
{
    const DFloat rx = a.x - b.x;
    const DFloat ry = a.y - b.y;
    const DFloat rz = a.z - b.z;
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> operator-(const DVector3T<P>& a)
{
    const DFloat rx = -a.x;
    const DFloat ry = -a.y;
    const DFloat rz = -a.z;
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> operator*(const DVector3T<P>& a, DFloat d)
{
    const DFloat rx = a.x * d;
    const DFloat ry = a.y * d;
    const DFloat rz = a.z * d;
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> operator*(DFloat d, const DVector3T<P>& a)
{
    // Forwards to the other operand order, so d * a and a * d give identical bits.
    return a * d;
}

template <KitPolicy P>
DVector3T<P> operator/(const DVector3T<P>& a, DFloat d)
{
    // Three real divisions: multiplying by a single reciprocal would round differently. The
    // divisor is not tested here, which is why Normalize checks the length before it divides.
    const DFloat rx = a.x / d;
    const DFloat ry = a.y / d;
    const DFloat rz = a.z / d;
    return DVector3T<P>(rx, ry, rz);
}

template <KitPolicy P>
bool operator==(const DVector3T<P>& lhs, const DVector3T<P>& rhs)
{
    // The limit applies to the squared distance, not to each component. Such equality is not
    // transitive: a may equal b and b equal c while a differs from c.
    return DVector3T<P>::SqrMagnitude(lhs - rhs) < DMathT<P>::Epsilon;
}

template <KitPolicy P>
bool operator!=(const DVector3T<P>& lhs, const DVector3T<P>& rhs)
{
    return !(lhs == rhs);
}

template <KitPolicy P>
DFloat DVector3T<P>::SqrMagnitude(const DVector3T& a)
{
    // The sum is grouped as (xx + yy) + zz, as in Dot and Distance. Adding in another order could
    // change the last bit and make these methods disagree.
    const DFloat xx = a.x * a.x;
    const DFloat yy = a.y * a.y;
    const DFloat sum = xx + yy;
    const DFloat zz = a.z * a.z;
    return sum + zz;
}

template <KitPolicy P>
DFloat DVector3T<P>::sqrMagnitude() const
{
    return SqrMagnitude(*this);
}

template <KitPolicy P>
DFloat DVector3T<P>::Magnitude(const DVector3T& vector)
{
    // For (3, 4, 0) the squares add up to 25 and the length is 5.
    return DMathT<P>::Sqrt(SqrMagnitude(vector));
}

template <KitPolicy P>
DFloat DVector3T<P>::magnitude() const
{
    return Magnitude(*this);
}

template <KitPolicy P>
DFloat DVector3T<P>::Dot(const DVector3T& lhs, const DVector3T& rhs)
{
    const DFloat xx = lhs.x * rhs.x;
    const DFloat yy = lhs.y * rhs.y;
    const DFloat sum = xx + yy;
    const DFloat zz = lhs.z * rhs.z;
    return sum + zz;
}

template <KitPolicy P>
DFloat DVector3T<P>::Distance(const DVector3T& a, const DVector3T& b)
{
    // Performs the same steps as Magnitude(a - b), written out: all three differences, then the
    // squares and their sum.
    const DFloat dx = a.x - b.x;
    const DFloat dy = a.y - b.y;
    const DFloat dz = a.z - b.z;
    const DFloat xx = dx * dx;
    const DFloat yy = dy * dy;
    const DFloat sum = xx + yy;
    const DFloat zz = dz * dz;
    return DMathT<P>::Sqrt(sum + zz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Normalize(const DVector3T& value)
{
    // Compares the length itself, not its square, with kEpsilon. At or below that limit the result
    // is exact zero instead of a quotient of two tiny numbers, and ToDirectionID uses this to
    // detect an unusable direction. (3, 4, 0) becomes (0.6, 0.8, 0).
    const DFloat m = Magnitude(value);
    if (m > kEpsilon)
    {
        return value / m;
    }
    return zero;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::normalized() const
{
    return Normalize(*this);
}

template <KitPolicy P>
void DVector3T<P>::Normalize()
{
    *this = Normalize(*this);
}

template <KitPolicy P>
bool DVector3T<P>::IsZero() const
{
    // kEpsilonZero is a limit on the squared length, unlike the kEpsilon test in Normalize, so the
    // two checks cannot stand in for each other.
    return sqrMagnitude() <= kEpsilonZero;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::ClampMagnitude(const DVector3T& vector, DFloat maxLength)
{
    // Comparing squares saves a square root when the vector is already short enough, and it is
    // then returned unchanged. With (3, 4, 0) and a limit of 2.5, 25 exceeds 6.25 and the result
    // is (1.5, 2, 0). maxLength must not be negative, since squaring loses its sign.
    const DFloat sqr = vector.sqrMagnitude();
    if (sqr > (maxLength * maxLength))
    {
        return vector.normalized() * maxLength;
    }
    return vector;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Cross(const DVector3T& lhs, const DVector3T& rhs)
{
    // Swapping the operands negates the result, and SignedAngle takes its sign from this order.
    // right cross up gives (0, 0, 1), which is forward.
    const DFloat x1 = lhs.y * rhs.z;
    const DFloat x2 = lhs.z * rhs.y;
    const DFloat rx = x1 - x2;
    const DFloat y1 = lhs.z * rhs.x;
    const DFloat y2 = lhs.x * rhs.z;
    const DFloat ry = y1 - y2;
    const DFloat z1 = lhs.x * rhs.y;
    const DFloat z2 = lhs.y * rhs.x;
    const DFloat rz = z1 - z2;
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Project(const DVector3T& vector, const DVector3T& onNormal)
{
    // Dividing by the squared length lets onNormal have any length above the limit; below it there
    // is no direction to project on and the result is zero. Projecting (2, 3, 0) on (0, 2, 0) has
    // s = 4 and d = 6, so y is 2 * 6 / 4 = 3.
    const DFloat s = Dot(onNormal, onNormal);
    if (s < DMathT<P>::Epsilon)
    {
        return zero;
    }
    const DFloat d = Dot(vector, onNormal);
    // Multiplies before dividing; working out d / s once and reusing it would round differently.
    const DFloat rx = (onNormal.x * d) / s;
    const DFloat ry = (onNormal.y * d) / s;
    const DFloat rz = (onNormal.z * d) / s;
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::ProjectOnPlane(const DVector3T& vector, const DVector3T& planeNormal)
{
    // When the normal is too short, Project returns zero and the vector comes back as it was.
    return vector - Project(vector, planeNormal);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Reflect(const DVector3T& inDirection, const DVector3T& inNormal)
{
    // inNormal has to be of unit length, as nothing here divides by its length. For direction (1,
    // -1, 0) and normal (0, 1, 0) the dot product is -1, k is 2 and the result is (1, 1, 0).
    const DFloat k = DFloat::negativeTwo * Dot(inNormal, inDirection);
    const DFloat rx = (inNormal.x * k) + inDirection.x;
    const DFloat ry = (inNormal.y * k) + inDirection.y;
    const DFloat rz = (inNormal.z * k) + inDirection.z;
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Scale(const DVector3T& a, const DVector3T& b)
{
    const DFloat rx = a.x * b.x;
    const DFloat ry = a.y * b.y;
    const DFloat rz = a.z * b.z;
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
void DVector3T<P>::Scale(const DVector3T& scale)
{
    *this = Scale(*this, scale);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Max(const DVector3T& lhs, const DVector3T& rhs)
{
    // Works per component, so the result can equal neither input: (1, 5, 0) and (3, 2, 0) give (3,
    // 5, 0).
    const DFloat rx = DMathT<P>::Max(lhs.x, rhs.x);
    const DFloat ry = DMathT<P>::Max(lhs.y, rhs.y);
    const DFloat rz = DMathT<P>::Max(lhs.z, rhs.z);
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Min(const DVector3T& lhs, const DVector3T& rhs)
{
    const DFloat rx = DMathT<P>::Min(lhs.x, rhs.x);
    const DFloat ry = DMathT<P>::Min(lhs.y, rhs.y);
    const DFloat rz = DMathT<P>::Min(lhs.z, rhs.z);
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::LerpUnclamped(const DVector3T& a, const DVector3T& b, DFloat t)
{
    // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8. At t = 1
    // rounding can leave the result slightly off b.
    const DFloat rx = a.x + ((b.x - a.x) * t);
    const DFloat ry = a.y + ((b.y - a.y) * t);
    const DFloat rz = a.z + ((b.z - a.z) * t);
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::Lerp(const DVector3T& a, const DVector3T& b, DFloat t)
{
    // Limits t first, so a t of 1.5 acts as 1 and the result stays between a and b.
    return LerpUnclamped(a, b, DMathT<P>::Clamp01(t));
}

template <KitPolicy P>
DFloat DVector3T<P>::Angle(const DVector3T& from, const DVector3T& to)
{
    const DVector3T a = from.normalized();
    const DVector3T b = to.normalized();
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where the arccosine
    // is undefined, hence the clamp. An input too short to normalise gives a cosine of 0 and so an
    // angle of about 90 degrees.
    const DFloat cosine = DMathT<P>::Clamp(Dot(a, b), DFloat::negativeOne, DFloat::one);
    return DMathT<P>::Acos(cosine) * DMathT<P>::Rad2Deg;
}

template <KitPolicy P>
DFloat DVector3T<P>::SignedAngle(const DVector3T& from, const DVector3T& to, const DVector3T& axis)
{
    const DVector3T a = from.normalized();
    const DVector3T b = to.normalized();
    const DFloat cosine = DMathT<P>::Clamp(Dot(a, b), DFloat::negativeOne, DFloat::one);
    const DFloat unsignedAngle = DMathT<P>::Acos(cosine) * DMathT<P>::Rad2Deg;
    // The cross product points along axis for a positive turn and against it for a negative one.
    // From forward to right about up it is (0, 1, 0), so the angle is +90; towards left it is -90.
    // For parallel or opposite vectors it vanishes, and the result then depends on what DMath's
    // Sign gives for zero.
    const DFloat sign = DMathT<P>::Sign(Dot(axis, Cross(a, b)));
    return unsignedAngle * sign;
}

template <KitPolicy P>
DFloat DVector3T<P>::Yaw() const
{
    // The y component takes part in the angle; apply YZero first when only the horizontal heading
    // is wanted. SignedAngle normalises its input again, and dropping either pass could alter the
    // last bits.
    return SignedAngle(forward, normalized(), up);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::YZero() const
{
    return DVector3T(x, DFloat::zero, z);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::MoveTowards(const DVector3T& current, const DVector3T& target, DFloat maxDistanceDelta)
{
    const DVector3T d = target - current;
    const DFloat m = d.magnitude();
    // A target within reach is returned exactly, so repeated calls arrive without overshooting.
    // The second test keeps a vanishing distance away from the divisions below even when
    // maxDistanceDelta is negative.
    if (m <= maxDistanceDelta || m < _moveTowardsValue)
    {
        return target;
    }
    // From the origin towards (3, 4, 0) with a step of 2.5, the distance is 5 and the result is
    // (1.5, 2, 0).
    const DFloat rx = current.x + ((d.x / m) * maxDistanceDelta);
    const DFloat ry = current.y + ((d.y / m) * maxDistanceDelta);
    const DFloat rz = current.z + ((d.z / m) * maxDistanceDelta);
    return DVector3T(rx, ry, rz);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::SmoothDamp(const DVector3T& current, const DVector3T& target, DVector3T& currentVelocity,
                                      DFloat smoothTime, DFloat maxSpeed, DFloat deltaTime)
{
    // The algorithm is the shared VectorSmoothDamp template; currentVelocity is passed on by
    // reference as the state between steps.
    return VectorSmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::FromYaw(DFloat yaw)
{
    return DQuaternionT<P>::Euler(DFloat::zero, yaw, DFloat::zero) * forward;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::FromRoll(DFloat roll) requires(P::RollDirections)
{
    return DQuaternionT<P>::Euler(DFloat::zero, DFloat::zero, roll) * up;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::LocalToWorldVector(DFloat yaw, const DVector3T& root)
{
    // Rotates only; LocalToWorldPoint also adds an origin.
    return DQuaternionT<P>::Euler(DFloat::zero, yaw, DFloat::zero) * root;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::LocalToWorldPoint(const DVector3T& point, DFloat yaw, const DVector3T& root)
{
    // root is the local offset and point is the origin it is added to. Rotation comes first, so
    // the origin itself is not turned.
    const DVector3T rotated = DQuaternionT<P>::Euler(DFloat::zero, yaw, DFloat::zero) * root;
    return rotated + point;
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::WorldToLocalPoint(const DVector3T& point, DFloat yaw, const DVector3T& root)
{
    // Undoes LocalToWorldPoint in reverse order: subtract the origin, then turn by the opposite
    // yaw. At yaw 0 with origin (10, 0, 0), world (11, 0, 2) gives local (1, 0, 2). A round trip
    // is exact only up to rounding.
    const DQuaternionT<P> rotation = DQuaternionT<P>::Euler(DFloat::zero, -yaw, DFloat::zero);
    return rotation * (root - point);
}

namespace
{

// q truncated toward zero from its bits, without a kit call; -1 unless 0 <= q < 2^31 - 1, so that the sector
// number q + 1 is a valid id.
std::int32_t SectorFromQuotient(DFloat q)
{
    const std::uint32_t bits = q.u;
    // The sign bit rejects every negative value, negative zero included, and leaves the shift
    // below with the biased exponent alone.
    if ((bits & 0x80000000u) != 0)
    {
        return -1;
    }
    const std::uint32_t exponent = bits >> 23;
    // 158 is the bias 127 plus 31, meaning 2^31 or more. Infinity and NaN have exponent 255 and
    // end here too.
    if (exponent >= 158)
    {
        return -1;
    }
    // Below 1 the whole part is 0, so the sector is 1. Leaving early also keeps the right shift
    // below at 23 or less; a shift of 32 or more would be undefined.
    if (exponent < 127)
    {
        return 1;
    }
    // Restores the leading 1 that the float format leaves implicit.
    const std::uint32_t mantissa = (bits & 0x007FFFFFu) | 0x00800000u;
    // At exponent 150, which is 127 + 23, the mantissa is itself the integer; larger exponents
    // shift left by at most 7, smaller ones drop fraction bits. For 2.5 the exponent is 128, the
    // mantissa 0xA00000 shifted right by 22 is 2, and the sector is 3.
    const std::uint32_t whole = exponent >= 150 ? mantissa << (exponent - 150) : mantissa >> (150 - exponent);
    return static_cast<std::int32_t>(whole + 1);
}

} // namespace

template <KitPolicy P>
std::int32_t DVector3T<P>::ToDirectionID(const DVector3T& input, DFloat halfDivAngle)
{
    const DVector3T n = input.normalized();
    // Normalize returns exact zero for a too short input, which has no sector.
    if (!(n.sqrMagnitude() > DFloat::zero))
    {
        return -1;
    }
    DFloat a;
    // The policy picks the plane: roll is measured from up about forward, yaw from forward about
    // up. FromDirectionID must branch the same way, or ids would not lead back to their
    // directions.
    if constexpr (P::RollDirections)
    {
        a = SignedAngle(up, n, forward);
    }
    else
    {
        a = SignedAngle(forward, n, up);
    }
    // Moves the signed angle into a full turn, so -90 becomes 270.
    if (a < DFloat::zero)
    {
        a = DFloat::v360 + a;
    }
    // Sector 0 straddles the wrap point, so it needs a test at both ends. With halfDivAngle 45,
    // the angles 30 and 330 both belong to it.
    if (a <= halfDivAngle || a > (DFloat::v360 - halfDivAngle))
    {
        return 0;
    }
    // Measures from the end of sector 0 in units of a full sector. With halfDivAngle 45 and an
    // angle of 200, 155 / 90 is about 1.72, which truncates to 1 and gives sector 2.
    const DFloat offset = a - halfDivAngle;
    const DFloat width = halfDivAngle + halfDivAngle;
    return SectorFromQuotient(offset / width);
}

template <KitPolicy P>
DVector3T<P> DVector3T<P>::FromDirectionID(std::int32_t dir, DFloat divAngle)
{
    // Turns the -1 of ToDirectionID into the zero vector.
    if (dir < 0)
    {
        return zero;
    }
    // divAngle is the full sector width, twice the halfDivAngle of ToDirectionID: sector 3 at 90
    // degrees gives 270.
    const DFloat r = DFloat::FromInt(dir) * divAngle;
    // The branch must be if constexpr: FromRoll does not exist for a policy without
    // RollDirections, and only a discarded branch avoids naming it.
    if constexpr (P::RollDirections)
    {
        return FromRoll(r).normalized();
    }
    else
    {
        return FromYaw(r).normalized();
    }
}

template <KitPolicy P>
std::int32_t DVector3T<P>::GetHashCode() const
{
    // Built from component bits, so vectors that operator== accepts as equal can still hash
    // differently. The shifts give the components different roles, so swapping two of them usually
    // changes the hash.
    const std::uint32_t hx = x.u;
    const std::uint32_t hy = y.u << 2;
    // The shift runs on GetHashCode's own return type before the cast; casting first would change
    // the result for a negative signed hash.
    const std::uint32_t hz = static_cast<std::uint32_t>(z.GetHashCode() >> 2);
    return static_cast<std::int32_t>(hx ^ hy ^ hz);
}

// Mirrors the extern list in the header. An operator declared there but left out here would fail
// at link time.
#define KIT_DVECTOR3_OPERATORS(Policy)                                                                                 \
    template DVector3T<Policy> operator+(const DVector3T<Policy>&, const DVector3T<Policy>&);                          \
    template DVector3T<Policy> operator-(const DVector3T<Policy>&, const DVector3T<Policy>&);                          \
    template DVector3T<Policy> operator-(const DVector3T<Policy>&);                                                    \
    template DVector3T<Policy> operator*(const DVector3T<Policy>&, DFloat);                                            \
    template DVector3T<Policy> operator*(DFloat, const DVector3T<Policy>&);                                            \
    template DVector3T<Policy> operator/(const DVector3T<Policy>&, DFloat);                                            \
    template bool operator==(const DVector3T<Policy>&, const DVector3T<Policy>&);                                      \
    template bool operator!=(const DVector3T<Policy>&, const DVector3T<Policy>&);
KIT_DVECTOR3_OPERATORS(KestPolicy)
KIT_DVECTOR3_OPERATORS(TesselPolicy)
#undef KIT_DVECTOR3_OPERATORS

template struct DVector3T<KestPolicy>;
// Instantiates the members whose definitions appear above this point, so new ones belong before
// it. Members whose constraint the policy does not meet, such as FromRoll, are skipped.
template struct DVector3T<TesselPolicy>;

} // namespace kest::tessel
