/*
 * Implements the float 3-vector on the same plan as Vector2: by-value static functions do the
 * work, and the operators and nearly all the result-writing overloads forward to them. Sums of
 * squares go through one double helper, and callers differ in whether they round to float before
 * or after the square root. Beyond the 2D set there are the cross product, Hermite curves,
 * projection and orthonormalization. The last of these changes its arguments in place, fixing the
 * normal first, then the tangent against it, then the binormal against both.
 */
#include "kit/extend/Vector3.hpp"

#include <cmath>

namespace kest::tesselextend
{

namespace
{

// Has the same value as the limit in Vector2.cpp; the two must change together for both types to
// keep the same tolerance.
constexpr double EqualityLimit = 9.99999943962493e-11;

// Widening one factor makes the whole product double. A product of two floats fits a double
// exactly, so rounding enters just with the additions.
double SumOfSquares(float a, float b, float c)
{
    return static_cast<double>(a) * a + static_cast<double>(b) * b + static_cast<double>(c) * c;
}

// The squared length rounded to float, then a float square root.
float MagnitudeStatic(const Vector3& v)
{
    return std::sqrt(v.LengthSquared());
}

// A unit vector perpendicular to the unit vector n.
Vector3 OrthoNormalVectorFast(const Vector3& n)
{
    // Picks the plane in which n is long enough to divide by. With |n.z| above 0.7071, y² + z² is
    // at least 0.5; otherwise x² + y² = 1 - z² is at least about 0.5. So (0, 0, 1) gives (0, -1,
    // 0) and (1, 0, 0) gives (0, 1, 0).
    if (std::fabs(n.z) > Vector3::k1OverSqrt2)
    {
        const auto a = static_cast<float>(static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z);
        const float k = 1.0f / std::sqrt(a);
        return Vector3(0.0f, -n.z * k, n.y * k);
    }
    const auto a = static_cast<float>(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y);
    const float k = 1.0f / std::sqrt(a);
    return Vector3(-n.y * k, n.x * k, 0.0f);
}

float ClampOne(float value, float min, float max)
{
    // The upper bound goes first, so min wins when min is above max.
    float v = value > max ? max : value;
    v = v < min ? min : v;
    return v;
}

} // namespace

std::int32_t Vector3::GetHashCode() const
{
    // Unsigned for the same wrap as in Vector2. A z of 0 adds nothing, so (x, y, 0) hashes like
    // the Vector2 (x, y).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(FloatHash(x)) +
                                     static_cast<std::uint32_t>(FloatHash(y)) +
                                     static_cast<std::uint32_t>(FloatHash(z)));
}

float Vector3::LengthSquared() const
{
    return static_cast<float>(SumOfSquares(x, y, z));
}

float Vector3::Length() const
{
    return static_cast<float>(std::sqrt(SumOfSquares(x, y, z)));
}

void Vector3::Normalize()
{
    const float s = LengthSquared();
    // This limit is for the squared length, a cut at about 0.00316, whereas OrthoNormalize
    // compares plain lengths with epsilon. Shorter vectors keep their value.
    if (s < 1e-5f)
    {
        return;
    }
    const float k = 1.0f / std::sqrt(s);
    x *= k;
    y *= k;
    z *= k;
}

Vector3 Vector3::normalized() const
{
    Vector3 v = *this;
    v.Normalize();
    return v;
}

float Vector3::Distance(Vector3 value1, Vector3 value2)
{
    // The differences are taken in float and just the squares in double; the root then works on
    // the unrounded sum.
    return static_cast<float>(std::sqrt(SumOfSquares(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z)));
}

void Vector3::Distance(const Vector3& value1, const Vector3& value2, float& result)
{
    // Rounds before the root, so a distance of 1e20 overflows to infinity here while the by-value
    // form returns 1e20.
    const auto sum = static_cast<float>(SumOfSquares(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z));
    result = std::sqrt(sum);
}

float Vector3::DistanceSquared(Vector3 value1, Vector3 value2)
{
    return static_cast<float>(SumOfSquares(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z));
}

void Vector3::DistanceSquared(const Vector3& value1, const Vector3& value2, float& result)
{
    result = DistanceSquared(Vector3(value1), Vector3(value2));
}

float Vector3::Dot(Vector3 vector1, Vector3 vector2)
{
    return static_cast<float>(static_cast<double>(vector1.x) * vector2.x + static_cast<double>(vector1.y) * vector2.y +
                              static_cast<double>(vector1.z) * vector2.z);
}

void Vector3::Dot(const Vector3& vector1, const Vector3& vector2, float& result)
{
    result = Dot(Vector3(vector1), Vector3(vector2));
}

Vector3 Vector3::Cross(Vector3 vector1, Vector3 vector2)
{
    // Widened first so that the products are exact and nearly equal ones lose less when
    // subtracted. Cross(right, up) has z = 1 * 1 - 0 * 0 = 1, which is forward; swapping the
    // arguments flips the sign.
    const double x1 = vector1.x, y1 = vector1.y, z1 = vector1.z;
    const double x2 = vector2.x, y2 = vector2.y, z2 = vector2.z;
    return Vector3(static_cast<float>(y1 * z2 - z1 * y2), static_cast<float>(z1 * x2 - x1 * z2),
                   static_cast<float>(x1 * y2 - y1 * x2));
}

void Vector3::Cross(const Vector3& vector1, const Vector3& vector2, Vector3& result)
{
    result = Cross(Vector3(vector1), Vector3(vector2));
}

Vector3 Vector3::Normalize(Vector3 value)
{
    // The by-value parameter is the working copy, so the caller's vector stays as it was.
    value.Normalize();
    return value;
}

void Vector3::Normalize(const Vector3& value, Vector3& result)
{
    result = Normalize(Vector3(value));
}

Vector3 Vector3::Reflect(Vector3 vector, Vector3 normal)
{
    const float d = Dot(vector, normal);
    return vector - normal * (2.0f * d);
}

void Vector3::Reflect(const Vector3& vector, const Vector3& normal, Vector3& result)
{
    result = Reflect(Vector3(vector), Vector3(normal));
}

Vector3 Vector3::Min(Vector3 value1, Vector3 value2)
{
    // A comparison with NaN is false and picks value2, so per component Min(NaN, 1) is 1 but
    // Min(1, NaN) is NaN. Max does the same.
    return Vector3(value1.x < value2.x ? value1.x : value2.x, value1.y < value2.y ? value1.y : value2.y,
                   value1.z < value2.z ? value1.z : value2.z);
}

void Vector3::Min(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Min(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Max(Vector3 value1, Vector3 value2)
{
    return Vector3(value1.x > value2.x ? value1.x : value2.x, value1.y > value2.y ? value1.y : value2.y,
                   value1.z > value2.z ? value1.z : value2.z);
}

void Vector3::Max(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Max(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Clamp(Vector3 value1, Vector3 min, Vector3 max)
{
    return Vector3(ClampOne(value1.x, min.x, max.x), ClampOne(value1.y, min.y, max.y),
                   ClampOne(value1.z, min.z, max.z));
}

void Vector3::Clamp(const Vector3& value1, const Vector3& min, const Vector3& max, Vector3& result)
{
    result = Clamp(Vector3(value1), Vector3(min), Vector3(max));
}

Vector3 Vector3::Lerp(Vector3 value1, Vector3 value2, float amount)
{
    return Vector3(value1.x + (value2.x - value1.x) * amount, value1.y + (value2.y - value1.y) * amount,
                   value1.z + (value2.z - value1.z) * amount);
}

void Vector3::Lerp(const Vector3& value1, const Vector3& value2, float amount, Vector3& result)
{
    result = Lerp(Vector3(value1), Vector3(value2), amount);
}

Vector3 Vector3::SmoothStep(Vector3 value1, Vector3 value2, float amount)
{
    // A NaN amount fails both tests and reaches the result as NaN.
    const float t = amount > 1.0f ? 1.0f : (amount < 0.0f ? 0.0f : amount);
    const auto s = static_cast<float>(static_cast<double>(t) * t * (3.0 - 2.0 * t));
    return Lerp(value1, value2, s);
}

void Vector3::SmoothStep(const Vector3& value1, const Vector3& value2, float amount, Vector3& result)
{
    result = SmoothStep(Vector3(value1), Vector3(value2), amount);
}

Vector3 Vector3::Hermite(Vector3 value1, Vector3 tangent1, Vector3 value2, Vector3 tangent2, float amount)
{
    const float t = amount;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights make the curve start at value1 and end at value2: t = 0 gives 1, 0, 0, 0
    // and t = 1 gives 0, 1, 0, 0. At t = 0.5 they are 0.5, 0.5, 0.125 and -0.125, so from 0 to 10
    // with tangents 8 and 0 the result is 5 + 1 = 6.
    const auto h1 = static_cast<float>(2.0 * t3 - 3.0 * t2 + 1.0);
    const auto h2 = static_cast<float>(3.0 * t2 - 2.0 * t3);
    const float h3 = t3 - 2.0f * t2 + t;
    const float h4 = t3 - t2;
    // Takes point, tangent, point, tangent, but h1 and h2 weigh the points and h3 and h4 the
    // tangents; keep the pairing when reordering.
    const auto mix = [&](float v1, float tg1, float v2, float tg2)
    {
        return static_cast<float>(static_cast<double>(v1) * h1 + static_cast<double>(v2) * h2 +
                                  static_cast<double>(tg1) * h3 + static_cast<double>(tg2) * h4);
    };
    return Vector3(mix(value1.x, tangent1.x, value2.x, tangent2.x), mix(value1.y, tangent1.y, value2.y, tangent2.y),
                   mix(value1.z, tangent1.z, value2.z, tangent2.z));
}

void Vector3::Hermite(const Vector3& value1, const Vector3& tangent1, const Vector3& value2, const Vector3& tangent2,
                      float amount, Vector3& result)
{
    result = Hermite(Vector3(value1), Vector3(tangent1), Vector3(value2), Vector3(tangent2), amount);
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal)
{
    const float d = Dot(vector, onNormal);
    const float q = onNormal.LengthSquared();
    // Dividing by the squared length lets onNormal have another length than 1: (3, 4, 0) onto (2,
    // 0, 0) has d = 6 and k = 0.25 and gives (3, 0, 0). A zero onNormal makes k infinite and the
    // result NaN.
    const float k = 1.0f / q;
    return Vector3(onNormal.x * d * k, onNormal.y * d * k, onNormal.z * d * k);
}

void Vector3::Project(const Vector3& vector, const Vector3& onNormal, Vector3& result)
{
    result = Project(Vector3(vector), Vector3(onNormal));
}

namespace
{

// Steps 1 and 2 of both forms: normal made unit (or right), tangent made perpendicular to it.
void NormalAndTangent(Vector3& normal, Vector3& tangent)
{
    const float m = MagnitudeStatic(normal);
    // Written as m > epsilon so that a NaN length also takes the fallback.
    if (m > Vector3::epsilon)
    {
        normal = normal * (1.0f / m);
    }
    else
    {
        normal = Vector3(1.0f, 0.0f, 0.0f);
    }
    // Needs the normal already at unit length, or d would be scaled wrongly. With normal (0, 2, 0)
    // made (0, 1, 0) and tangent (1, 1, 0), d is 1 and the tangent becomes (1, 0, 0).
    const float d = Vector3::Dot(normal, tangent);
    tangent = tangent - normal * d;
}

} // namespace

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent)
{
    NormalAndTangent(normal, tangent);
    const float m = MagnitudeStatic(tangent);
    // A tangent parallel to the normal has almost nothing left and no usable direction, so a
    // perpendicular one is made up. A NaN length fails this test and stays NaN; the three-vector
    // form, testing m > epsilon, replaces it.
    if (m < epsilon)
    {
        tangent = OrthoNormalVectorFast(normal);
    }
    else
    {
        tangent = tangent * (1.0f / m);
    }
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal)
{
    NormalAndTangent(normal, tangent);
    float m = MagnitudeStatic(tangent);
    if (m > epsilon)
    {
        tangent = tangent * (1.0f / m);
    }
    else
    {
        tangent = OrthoNormalVectorFast(normal);
    }
    // Both shares are measured before binormal changes. As tangent and normal are unit and
    // perpendicular by now, a single subtraction removes both.
    const float h = Dot(tangent, binormal);
    const float i = Dot(normal, binormal);
    binormal = binormal - (tangent * h + normal * i);
    m = MagnitudeStatic(binormal);
    if (m > epsilon)
    {
        // Keeps the side the caller's binormal was on: normal (0, 1, 0), tangent (1, 0, 0) and
        // binormal (0, 0, 1) stay as they are, although Cross(normal, tangent) is (0, 0, -1).
        binormal = binormal * (1.0f / m);
    }
    else
    {
        // Already of unit length up to rounding, being the cross product of two perpendicular unit
        // vectors.
        binormal = Cross(normal, tangent);
    }
}

Vector3 Vector3::Negate(Vector3 value)
{
    return Vector3(-value.x, -value.y, -value.z);
}

void Vector3::Negate(const Vector3& value, Vector3& result)
{
    result = Negate(Vector3(value));
}

Vector3 Vector3::Add(Vector3 value1, Vector3 value2)
{
    return Vector3(value1.x + value2.x, value1.y + value2.y, value1.z + value2.z);
}

void Vector3::Add(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Add(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Sub(Vector3 value1, Vector3 value2)
{
    return Vector3(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z);
}

void Vector3::Sub(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Sub(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Multiply(Vector3 value1, Vector3 value2)
{
    return Vector3(value1.x * value2.x, value1.y * value2.y, value1.z * value2.z);
}

void Vector3::Multiply(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Multiply(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Multiply(Vector3 value1, float scaleFactor)
{
    return Vector3(value1.x * scaleFactor, value1.y * scaleFactor, value1.z * scaleFactor);
}

void Vector3::Multiply(const Vector3& value1, float scaleFactor, Vector3& result)
{
    result = Multiply(Vector3(value1), scaleFactor);
}

Vector3 Vector3::Divide(Vector3 value1, Vector3 value2)
{
    return Vector3(value1.x / value2.x, value1.y / value2.y, value1.z / value2.z);
}

void Vector3::Divide(const Vector3& value1, const Vector3& value2, Vector3& result)
{
    result = Divide(Vector3(value1), Vector3(value2));
}

Vector3 Vector3::Divide(Vector3 value1, float divider)
{
    // One reciprocal serves the three components; its extra rounding can change the last bit
    // against a true division. A divider of 0 makes k infinite, so nonzero components become
    // infinite and zero ones NaN.
    const float k = 1.0f / divider;
    return Vector3(value1.x * k, value1.y * k, value1.z * k);
}

void Vector3::Divide(const Vector3& value1, float divider, Vector3& result)
{
    result = Divide(Vector3(value1), divider);
}

Vector3 operator+(Vector3 a, Vector3 b)
{
    return Vector3::Add(a, b);
}
Vector3 operator-(Vector3 a, Vector3 b)
{
    return Vector3::Sub(a, b);
}
Vector3 operator-(Vector3 a)
{
    return Vector3::Negate(a);
}
Vector3 operator*(Vector3 a, Vector3 b)
{
    return Vector3::Multiply(a, b);
}
Vector3 operator*(Vector3 a, float scaleFactor)
{
    return Vector3::Multiply(a, scaleFactor);
}
Vector3 operator*(float scaleFactor, Vector3 a)
{
    return Vector3::Multiply(a, scaleFactor);
}
Vector3 operator/(Vector3 a, Vector3 b)
{
    return Vector3::Divide(a, b);
}
Vector3 operator/(Vector3 a, float divider)
{
    return Vector3::Divide(a, divider);
}

bool operator==(Vector3 a, Vector3 b)
{
    // Looser than Equals, which compares exactly: (0, 0, 0) and (5e-6, 0, 0) are == but not
    // Equals. Infinite components go the other way, as inf - inf is NaN here.
    return static_cast<double>((a - b).LengthSquared()) < EqualityLimit;
}

bool operator!=(Vector3 a, Vector3 b)
{
    return !(a == b);
}

} // namespace kest::tesselextend
