/*
 * Computes the view's vector, rotation and damping maths on plain values, with no shared state;
 * only the velocity that SmoothDamp's caller passes in carries over from one call to the next. The
 * 2D damping runs through the 3D one, and both quaternion interpolations end in Normalize, so
 * their results stay unit length. Near-zero lengths are caught before the division in the
 * normalising methods, while the division operators leave a zero divisor to the caller.
 */
#include "platform/engine/Math.hpp"

#include <cmath>
#include <initializer_list>

namespace engine
{
namespace
{

constexpr float NormalizeThreshold = 1e-5F;
// Keeps 2 / smoothTime finite when the caller passes 0; omega is then at most about 20000.
constexpr float MinSmoothTime = 0.0001F;

// The decay of one critically damped step, grouped as the kit groups it.
float DampingFactor(float omega, float deltaTime)
{
    // With omega 10 and a step of 0.02, k is 0.2 and the result 1 / (1 + 0.2 + 0.0192 + 0.00188),
    // about 0.819, close to exp(-0.2).
    const float k = omega * deltaTime;
    return 1.0F / (1.0F + k + 0.48F * k * k + 0.235F * k * k * k);
}

} // namespace

float Vector2::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    return length > NormalizeThreshold ? *this / length : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    t = Mathf::Clamp01(t);
    return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                            float maxSpeed)
{
    // With z at 0 throughout, maxSpeed limits the length of the 2D move, not each component by
    // itself.
    Vector3 velocity3{velocity.x, velocity.y, 0};
    const Vector3 out = Vector3::SmoothDamp({current.x, current.y, 0}, {target.x, target.y, 0}, velocity3, smoothTime,
                                            deltaTime, maxSpeed);
    velocity = Vector2{velocity3.x, velocity3.y};
    return Vector2{out.x, out.y};
}

float Vector3::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    return length > NormalizeThreshold ? *this / length : zero;
}

// Zero for parallel vectors, and swapping the arguments flips the sign: right x up gives forward,
// up x right gives back.
Vector3 Vector3::Cross(Vector3 a, Vector3 b)
{
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    t = Mathf::Clamp01(t);
    return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength)
{
    // Comparing squares saves the root for vectors that are short enough, and an infinite
    // maxLength never shortens. (3, 4, 0) limited to 2 has square 25 > 4 and is scaled by 2 / 5 to
    // (1.2, 1.6, 0).
    const float square = vector.sqrMagnitude();
    if (square > maxLength * maxLength)
    {
        return vector * (maxLength / std::sqrt(square));
    }
    return vector;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed)
{
    smoothTime = std::fmax(MinSmoothTime, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float decay = DampingFactor(omega, deltaTime);
    // Limiting the vector's length keeps its direction, which a limit on each component would
    // bend.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;
    // A step that would carry past the target stops on it.
    if (Dot(target - current, output - target) > 0)
    {
        // Here `output` lies beyond the plane through the target at right angles to the approach.
        // The test uses the real target, not `goal`, which is nearer when the distance was
        // limited.
        output = target;
        velocity = zero;
    }
    return output;
}

// From 0 to 10 at rest with smoothTime 0.2 and deltaTime 0.02: change is -10, temp -2, velocity
// becomes about 16.4 and the result 10 - 12 * 0.819, about 0.17. A deltaTime of 0 returns
// `current` and leaves the velocity as it was.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    smoothTime = std::fmax(MinSmoothTime, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float decay = DampingFactor(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // The limit pulls the goal closer: from 0 to 10 with maxChange 5, change is -5 and the goal 5.
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // A step that would carry past the target stops on it.
    if ((target - current) * (output - target) > 0.0F)
    {
        output = target;
        velocity = 0;
    }
    return output;
}

Vector2 operator+(Vector2 a, Vector2 b)
{
    return Vector2{a.x + b.x, a.y + b.y};
}
Vector2 operator-(Vector2 a, Vector2 b)
{
    return Vector2{a.x - b.x, a.y - b.y};
}
Vector2 operator-(Vector2 a)
{
    return Vector2{-a.x, -a.y};
}
Vector2 operator*(Vector2 a, float s)
{
    return Vector2{a.x * s, a.y * s};
}
Vector2 operator*(float s, Vector2 a)
{
    return a * s;
}
Vector2 operator/(Vector2 a, float s)
{
    return Vector2{a.x / s, a.y / s};
}

Vector3 operator+(Vector3 a, Vector3 b)
{
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator-(Vector3 a, Vector3 b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator-(Vector3 a)
{
    return Vector3{-a.x, -a.y, -a.z};
}
Vector3 operator*(Vector3 a, float s)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
Vector3 operator*(float s, Vector3 a)
{
    return a * s;
}
Vector3 operator/(Vector3 a, float s)
{
    return Vector3{a.x / s, a.y / s, a.z / s};
}
Vector3 Scale(Vector3 a, Vector3 b)
{
    return Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
}

// The product of the y, x and z half-angle quaternions in that order, written out. Euler(0, 90, 0)
// gives (0, 0.707, 0, 0.707), which turns forward to right.
Quaternion Quaternion::Euler(float ex, float ey, float ez)
{
    const float hx = ex * Mathf::Deg2Rad * 0.5F;
    const float hy = ey * Mathf::Deg2Rad * 0.5F;
    const float hz = ez * Mathf::Deg2Rad * 0.5F;
    const float sx = std::sin(hx);
    const float cx = std::cos(hx);
    const float sy = std::sin(hy);
    const float cy = std::cos(hy);
    const float sz = std::sin(hz);
    const float cz = std::cos(hz);
    return Quaternion{cy * cz * sx + sy * sz * cx, sy * cz * cx - cy * sz * sx, cy * sz * cx - sy * cz * sx,
                      cy * cz * cx + sy * sz * sx};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    // A squared length of 1e-6 is a length of 0.001, well above the threshold of normalized(), so
    // the axis below never comes back as zero.
    if (axis.sqrMagnitude() < 1e-6F)
    {
        return identity;
    }
    const Vector3 n = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5F;
    const float s = std::sin(half);
    return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Expects a unit quaternion. The asin keeps x within 90 degrees of 0, so angles need not read back
// as they were given: Euler(100, 0, 0) reads as about (80, 180, 180), the same rotation.
Vector3 Quaternion::eulerAngles() const
{
    // Rounding can carry the sine slightly past 1, where asin would give NaN.
    const float ex = std::asin(Mathf::Clamp(2.0F * (w * x - y * z), -1.0F, 1.0F)) * Mathf::Rad2Deg;
    const float ey = std::atan2(2.0F * (w * y + z * x), 1.0F - 2.0F * (x * x + y * y)) * Mathf::Rad2Deg;
    const float ez = std::atan2(2.0F * (w * z + x * y), 1.0F - 2.0F * (z * z + x * x)) * Mathf::Rad2Deg;
    // Into [0, 360), with the kit's margin of 0.0001 radian below 0 and 360.
    constexpr float NegativeFlip = -0.0057295779F;
    constexpr float PositiveFlip = 360.0F + NegativeFlip;
    Vector3 angles{ex, ey, ez};
    // The pointers let the loop change the members in place: -90 becomes 270, while -0.003 lies
    // within the margin and stays.
    for (float* c : {&angles.x, &angles.y, &angles.z})
    {
        if (*c < NegativeFlip)
        {
            *c += 360.0F;
        }
        else if (*c > PositiveFlip)
        {
            *c -= 360.0F;
        }
    }
    return angles;
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6F)
    {
        return identity;
    }
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float cosine = Dot(a, b);
    // q and -q are the same rotation; negating one takes the shorter way round.
    if (cosine < 0)
    {
        b = Quaternion{-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Close to parallel, `sine` nears 0 and the divisions below lose their precision; rounding
    // above 1 would even make acos NaN.
    if (cosine > 0.9995F)
    {
        return Lerp(a, b, t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. With an angle of 60 degrees and t =
    // 0.5 both are sin 30 / sin 60, about 0.577.
    const float wa = std::sin((1.0F - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Normalize(Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0)
    {
        b = Quaternion{-b.x, -b.y, -b.z, -b.w};
    }
    return Normalize(
        Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

// The order of the factors matters; two unit quaternions give a unit one, up to rounding.
Quaternion operator*(Quaternion a, Quaternion b)
{
    return Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Applies the rotation matrix that a unit quaternion stands for; with any other length the result
// is not a pure rotation.
Vector3 operator*(Quaternion rotation, Vector3 point)
{
    const float x2 = rotation.x * 2.0F;
    const float y2 = rotation.y * 2.0F;
    const float z2 = rotation.z * 2.0F;
    const float xx = rotation.x * x2;
    const float yy = rotation.y * y2;
    const float zz = rotation.z * z2;
    const float xy = rotation.x * y2;
    const float xz = rotation.x * z2;
    const float yz = rotation.y * z2;
    const float wx = rotation.w * x2;
    const float wy = rotation.w * y2;
    const float wz = rotation.w * z2;
    return Vector3{(1.0F - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                   (xy + wz) * point.x + (1.0F - (xx + zz)) * point.y + (yz - wx) * point.z,
                   (xz - wy) * point.x + (yz + wx) * point.y + (1.0F - (xx + yy)) * point.z};
}

} // namespace engine
