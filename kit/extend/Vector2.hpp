/*
 * Declares the float 2-vector, whose static operations come in pairs: one form takes values and
 * returns the result, the other takes const references and writes the result through a reference.
 * The member Normalize() changes the vector in place, while normalized() and the static form work
 * on a copy. The operators and FloatHash stand outside the struct; FloatHash also serves the hash
 * of Vector3. The using declaration at the end makes the type reachable as tesselextend::Vector2
 * from the global namespace.
 */
#pragma once

#include <cstdint>
#include <string>

namespace kest::tesselextend
{

// A plain 2-vector of hardware floats for presentation and tools; not deterministic. Squared lengths, dot
// products and distances sum in double and round to float.
struct Vector2
{
    float x = 0;
    float y = 0;

    // Just declared here: the struct is still incomplete inside its own body, so a constexpr
    // constant of its own type has to be defined after it.
    static const Vector2 zero;
    static const Vector2 one;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so that v + 1.0f does not compile; otherwise a bare number would silently turn
    // into the vector (1, 1).
    constexpr explicit Vector2(float value) : x(value), y(value) {}

    // 0 x, 1 y; any other index throws std::out_of_range "Invalid Vector2 index!".
    float& operator[](int index);
    // Returns a copy, so a component of a const vector cannot be assigned through it.
    float operator[](int index) const;

    std::string ToString() const;
    // Approximate, as ==.
    bool Equals(const Vector2& other) const;
    std::int32_t GetHashCode() const;

    float Length() const;
    float magnitude() const { return Length(); }
    float LengthSquared() const;
    float sqrMagnitude() const { return LengthSquared(); }
    // Leaves a vector unchanged when its squared length is below 1e-5, so callers cannot count on
    // a unit result.
    void Normalize();
    Vector2 normalized() const;

    static float Distance(Vector2 value1, Vector2 value2);
    static void Distance(const Vector2& value1, const Vector2& value2, float& result);
    static float DistanceSquared(Vector2 value1, Vector2 value2);
    static void DistanceSquared(const Vector2& value1, const Vector2& value2, float& result);
    static float Dot(Vector2 value1, Vector2 value2);
    static void Dot(const Vector2& value1, const Vector2& value2, float& result);
    static Vector2 Normalize(Vector2 value);
    static void Normalize(const Vector2& value, Vector2& result);
    // normal must have unit length; a longer one is not corrected and makes the reflected part too
    // large.
    static Vector2 Reflect(Vector2 vector, Vector2 normal);
    static void Reflect(const Vector2& vector, const Vector2& normal, Vector2& result);
    static Vector2 Min(Vector2 value1, Vector2 value2);
    static void Min(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Max(Vector2 value1, Vector2 value2);
    static void Max(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Clamp(Vector2 value1, Vector2 min, Vector2 max);
    static void Clamp(const Vector2& value1, const Vector2& min, const Vector2& max, Vector2& result);
    // amount is not limited, so values outside 0..1 extrapolate along the line; SmoothStep limits
    // it first.
    static Vector2 Lerp(Vector2 value1, Vector2 value2, float amount);
    static void Lerp(const Vector2& value1, const Vector2& value2, float amount, Vector2& result);
    static Vector2 SmoothStep(Vector2 value1, Vector2 value2, float amount);
    static void SmoothStep(const Vector2& value1, const Vector2& value2, float amount, Vector2& result);
    static Vector2 Negate(Vector2 value);
    static void Negate(const Vector2& value, Vector2& result);
    static Vector2 Add(Vector2 value1, Vector2 value2);
    static void Add(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Sub(Vector2 value1, Vector2 value2);
    static void Sub(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Multiply(Vector2 value1, Vector2 value2);
    static void Multiply(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Multiply(Vector2 value1, float scaleFactor);
    static void Multiply(const Vector2& value1, float scaleFactor, Vector2& result);
    // Has no check for zero: IEEE division gives infinity, or NaN for 0 / 0.
    static Vector2 Divide(Vector2 value1, Vector2 value2);
    static void Divide(const Vector2& value1, const Vector2& value2, Vector2& result);
    static Vector2 Divide(Vector2 value1, float divider);
    static void Divide(const Vector2& value1, float divider, Vector2& result);
};

// inline lets many source files include this definition without a duplicate symbol, and constexpr
// fixes the value at compile time, so initialisers of other globals can use it.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};

Vector2 operator+(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a);
Vector2 operator*(Vector2 a, Vector2 b);
Vector2 operator*(Vector2 a, float scaleFactor);
Vector2 operator*(float scaleFactor, Vector2 a);
Vector2 operator/(Vector2 a, Vector2 b);
Vector2 operator/(Vector2 a, float divider);
// Approximate: the squared length of the difference, widened to double, is below 9.99999943962493e-11.
bool operator==(Vector2 a, Vector2 b);
bool operator!=(Vector2 a, Vector2 b);

// A component's hash: its bits, 0 for both zeros, 0x7F800000 for every NaN.
std::int32_t FloatHash(float value);

} // namespace kest::tesselextend

namespace tesselextend
{
using kest::tesselextend::Vector2;
} // namespace tesselextend
