/*
 * Declares the float 3-vector, which follows Vector2 in its paired by-value and result-writing
 * forms and its free operators, and builds on it for FloatHash and for conversion. The conversions
 * run implicitly both ways, so either type can be passed where the other is expected, at the cost
 * of z. Its two kinds of equality differ: the operator has a tolerance, the member does not.
 * OrthoNormalize stands apart from the other static functions, as its arguments are both input and
 * output.
 */
#pragma once

#include <cstdint>
#include <string>

#include "kit/extend/Vector2.hpp"

namespace kest::tesselextend
{

// A plain 3-vector of hardware floats for presentation and tools; not deterministic. Squared lengths, dot
// products, distances, cross products and the Hermite sums work in double and round to float.
struct Vector3
{
    // 1 / sqrt(2), used to choose a plane when building a perpendicular: a unit vector with |z|
    // above it has more than half of its squared length in z.
    static constexpr float k1OverSqrt2 = 0.7071068f;
    // The shortest length that OrthoNormalize still treats as having a direction. It is compared
    // with lengths, not squared lengths, and Normalize() does not use it.
    static constexpr float epsilon = 1e-5f;

    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 zero;
    static const Vector3 one;
    // The named directions put up on +y, right on +x and forward on +z, with Cross(right, up)
    // equal to forward.
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 right;
    static const Vector3 left;
    static const Vector3 forward;
    static const Vector3 back;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // A Vector2 gets z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // Drops z.
    constexpr operator Vector2() const { return Vector2(x, y); }

    std::string ToString() const;
    // Exact, component by component.
    bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    // Adds the hashes of the components, so vectors with the same components in another order
    // collide.
    std::int32_t GetHashCode() const;

    float Length() const;
    float magnitude() const { return Length(); }
    float LengthSquared() const;
    float sqrMagnitude() const { return LengthSquared(); }
    // Does nothing below a squared length of 1e-5; a zero vector stays zero and does not become
    // NaN.
    void Normalize();
    Vector3 normalized() const;

    static float Distance(Vector3 value1, Vector3 value2);
    // Rounds once more than the by-value form, so the two can differ in the last bit.
    static void Distance(const Vector3& value1, const Vector3& value2, float& result);
    static float DistanceSquared(Vector3 value1, Vector3 value2);
    static void DistanceSquared(const Vector3& value1, const Vector3& value2, float& result);
    static float Dot(Vector3 vector1, Vector3 vector2);
    static void Dot(const Vector3& vector1, const Vector3& vector2, float& result);
    static Vector3 Cross(Vector3 vector1, Vector3 vector2);
    static void Cross(const Vector3& vector1, const Vector3& vector2, Vector3& result);
    static Vector3 Normalize(Vector3 value);
    static void Normalize(const Vector3& value, Vector3& result);
    // Expects a unit normal, whereas Project accepts other lengths too.
    static Vector3 Reflect(Vector3 vector, Vector3 normal);
    static void Reflect(const Vector3& vector, const Vector3& normal, Vector3& result);
    static Vector3 Min(Vector3 value1, Vector3 value2);
    static void Min(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Max(Vector3 value1, Vector3 value2);
    static void Max(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Clamp(Vector3 value1, Vector3 min, Vector3 max);
    static void Clamp(const Vector3& value1, const Vector3& min, const Vector3& max, Vector3& result);
    static Vector3 Lerp(Vector3 value1, Vector3 value2, float amount);
    static void Lerp(const Vector3& value1, const Vector3& value2, float amount, Vector3& result);
    static Vector3 SmoothStep(Vector3 value1, Vector3 value2, float amount);
    static void SmoothStep(const Vector3& value1, const Vector3& value2, float amount, Vector3& result);
    // amount is used as given; outside 0..1 the cubic runs on past the end points.
    static Vector3 Hermite(Vector3 value1, Vector3 tangent1, Vector3 value2, Vector3 tangent2, float amount);
    static void Hermite(const Vector3& value1, const Vector3& tangent1, const Vector3& value2, const Vector3& tangent2,
                        float amount, Vector3& result);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static void Project(const Vector3& vector, const Vector3& onNormal, Vector3& result);
    // Overwrites both arguments with perpendicular unit vectors. The normal keeps its direction
    // and the tangent gives way; a normal too short to use becomes (1, 0, 0).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // Priority falls from left to right: the binormal is bent to fit the other two and is replaced
    // by their cross product when nothing of it is left.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
    static Vector3 Negate(Vector3 value);
    static void Negate(const Vector3& value, Vector3& result);
    static Vector3 Add(Vector3 value1, Vector3 value2);
    static void Add(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Sub(Vector3 value1, Vector3 value2);
    static void Sub(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Multiply(Vector3 value1, Vector3 value2);
    static void Multiply(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Multiply(Vector3 value1, float scaleFactor);
    static void Multiply(const Vector3& value1, float scaleFactor, Vector3& result);
    static Vector3 Divide(Vector3 value1, Vector3 value2);
    static void Divide(const Vector3& value1, const Vector3& value2, Vector3& result);
    static Vector3 Divide(Vector3 value1, float divider);
    static void Divide(const Vector3& value1, float divider, Vector3& result);
};

// Defined after the struct because the type must be complete, and inline so that the header can be
// included in many source files.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// Since the conversions to and from Vector2 are both implicit, a mixed v3 + v2 fits the operators
// of both types equally well and is rejected as ambiguous; convert one side explicitly.
Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a);
Vector3 operator*(Vector3 a, Vector3 b);
Vector3 operator*(Vector3 a, float scaleFactor);
Vector3 operator*(float scaleFactor, Vector3 a);
Vector3 operator/(Vector3 a, Vector3 b);
Vector3 operator/(Vector3 a, float divider);
// Approximate, as for Vector2.
bool operator==(Vector3 a, Vector3 b);
// The negation of ==, not of Equals, so it is false for vectors that differ by less than the
// tolerance.
bool operator!=(Vector3 a, Vector3 b);

} // namespace kest::tesselextend

namespace tesselextend
{
using kest::tesselextend::Vector3;
} // namespace tesselextend
