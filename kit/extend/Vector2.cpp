/*
 * Implements the float 2-vector around a core of by-value static functions. The overloads that
 * write to a result reference mostly hand copies of their inputs to that core and assign last, so
 * result may be one of the inputs; Distance is the exception and has its own arithmetic. The
 * operators forward to the same core, so a + b and Add(a, b) agree. Equality is built from
 * subtraction and the squared length, which makes it a tolerance test.
 */
#include "kit/extend/Vector2.hpp"

#include <bit>
#include <cmath>
#include <stdexcept>

namespace kest::tesselextend
{

namespace
{

// Compared with a squared length, so it amounts to a distance of about 1e-5: (0, 0) equals (5e-6,
// 0), squared 2.5e-11, but not (2e-5, 0), squared 4e-10.
constexpr double EqualityLimit = 9.99999943962493e-11;

} // namespace

// Floats that compare equal must hash alike: 0.0f and -0.0f have different bits, so both are sent
// to 0. NaN has many bit patterns, which are folded into one value.
std::int32_t FloatHash(float value)
{
    if (std::isnan(value))
    {
        return 0x7F800000;
    }
    if (value == 0.0f)
    {
        return 0;
    }
    return std::bit_cast<std::int32_t>(value);
}

float& Vector2::operator[](int index)
{
    switch (index)
    {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::operator[](int index) const
{
    // Reuses the index check of the non-const form; nothing is written through the cast, as the
    // reference is read at once into the returned float.
    return const_cast<Vector2&>(*this)[index];
}

bool Vector2::Equals(const Vector2& other) const
{
    return *this == other;
}

std::int32_t Vector2::GetHashCode() const
{
    // Adds as unsigned because the sum may wrap, which is undefined for signed integers: (2, 2)
    // adds 0x40000000 twice and gives 0x80000000. The order of the components does not matter, so
    // (1, 2) and (2, 1) share a hash.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(FloatHash(x)) +
                                     static_cast<std::uint32_t>(FloatHash(y)));
}

float Vector2::LengthSquared() const
{
    return static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y);
}

float Vector2::Length() const
{
    // Takes the root of the unrounded double sum, so (1e20, 0) gives 1e20 although its square,
    // 1e40, is beyond the float range.
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

void Vector2::Normalize()
{
    const float s = LengthSquared();
    // Tests the squared length, so the cut lies at a length of about 0.00316: (0.003, 0) has s =
    // 9e-6 and is kept, (0.004, 0) has 1.6e-5 and becomes (1, 0). It also keeps a zero vector from
    // reaching the division.
    if (s < 1e-5f)
    {
        return;
    }
    const float k = 1.0f / std::sqrt(s);
    x *= k;
    y *= k;
}

Vector2 Vector2::normalized() const
{
    Vector2 v = *this;
    v.Normalize();
    return v;
}

float Vector2::Distance(Vector2 value1, Vector2 value2)
{
    const float dx = value1.x - value2.x;
    const float dy = value1.y - value2.y;
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

void Vector2::Distance(const Vector2& value1, const Vector2& value2, float& result)
{
    const float dx = value1.x - value2.x;
    const float dy = value1.y - value2.y;
    // Rounds the sum to float before the root, unlike the by-value form, so the last bit may
    // differ and a difference of 1e20 overflows to infinity here.
    const auto sum = static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    result = std::sqrt(sum);
}

float Vector2::DistanceSquared(Vector2 value1, Vector2 value2)
{
    const float dx = value1.x - value2.x;
    const float dy = value1.y - value2.y;
    return static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

void Vector2::DistanceSquared(const Vector2& value1, const Vector2& value2, float& result)
{
    result = DistanceSquared(Vector2(value1), Vector2(value2));
}

float Vector2::Dot(Vector2 value1, Vector2 value2)
{
    return static_cast<float>(static_cast<double>(value1.x) * value2.x + static_cast<double>(value1.y) * value2.y);
}

void Vector2::Dot(const Vector2& value1, const Vector2& value2, float& result)
{
    result = Dot(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Normalize(Vector2 value)
{
    value.Normalize();
    return value;
}

void Vector2::Normalize(const Vector2& value, Vector2& result)
{
    result = Normalize(Vector2(value));
}

Vector2 Vector2::Reflect(Vector2 vector, Vector2 normal)
{
    // Twice the part of vector along normal is taken away: (1, -1) off (0, 1) has d = -1 and gives
    // (1, 1).
    const float d = Dot(vector, normal);
    return vector - normal * (2.0f * d);
}

void Vector2::Reflect(const Vector2& vector, const Vector2& normal, Vector2& result)
{
    result = Reflect(Vector2(vector), Vector2(normal));
}

Vector2 Vector2::Min(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x < value2.x ? value1.x : value2.x, value1.y < value2.y ? value1.y : value2.y);
}

void Vector2::Min(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Min(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Max(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x > value2.x ? value1.x : value2.x, value1.y > value2.y ? value1.y : value2.y);
}

void Vector2::Max(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Max(Vector2(value1), Vector2(value2));
}

namespace
{

float ClampOne(float value, float min, float max)
{
    // min is applied last and so wins when the bounds cross: value 5 with min 10 and max 0 goes to
    // 0, then to 10. A NaN value fails both tests and comes back unchanged.
    float v = value > max ? max : value;
    v = v < min ? min : v;
    return v;
}

} // namespace

Vector2 Vector2::Clamp(Vector2 value1, Vector2 min, Vector2 max)
{
    return Vector2(ClampOne(value1.x, min.x, max.x), ClampOne(value1.y, min.y, max.y));
}

void Vector2::Clamp(const Vector2& value1, const Vector2& min, const Vector2& max, Vector2& result)
{
    result = Clamp(Vector2(value1), Vector2(min), Vector2(max));
}

Vector2 Vector2::Lerp(Vector2 value1, Vector2 value2, float amount)
{
    // An amount of 1 can miss value2 through rounding: from 1e8 to 1 the float difference is -1e8,
    // so the result is 0.
    return Vector2(value1.x + (value2.x - value1.x) * amount, value1.y + (value2.y - value1.y) * amount);
}

void Vector2::Lerp(const Vector2& value1, const Vector2& value2, float amount, Vector2& result)
{
    result = Lerp(Vector2(value1), Vector2(value2), amount);
}

Vector2 Vector2::SmoothStep(Vector2 value1, Vector2 value2, float amount)
{
    const float t = amount > 1.0f ? 1.0f : (amount < 0.0f ? 0.0f : amount);
    // Runs from 0 to 1 with zero slope at both ends: t = 0.25 gives s = 0.15625, so a component
    // going from 0 to 10 is then at 1.5625.
    const auto s = static_cast<float>(static_cast<double>(t) * t * (3.0 - 2.0 * t));
    return Lerp(value1, value2, s);
}

void Vector2::SmoothStep(const Vector2& value1, const Vector2& value2, float amount, Vector2& result)
{
    result = SmoothStep(Vector2(value1), Vector2(value2), amount);
}

Vector2 Vector2::Negate(Vector2 value)
{
    return Vector2(-value.x, -value.y);
}

void Vector2::Negate(const Vector2& value, Vector2& result)
{
    result = Negate(Vector2(value));
}

Vector2 Vector2::Add(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x + value2.x, value1.y + value2.y);
}

void Vector2::Add(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Add(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Sub(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x - value2.x, value1.y - value2.y);
}

void Vector2::Sub(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Sub(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Multiply(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x * value2.x, value1.y * value2.y);
}

void Vector2::Multiply(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Multiply(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Multiply(Vector2 value1, float scaleFactor)
{
    return Vector2(value1.x * scaleFactor, value1.y * scaleFactor);
}

void Vector2::Multiply(const Vector2& value1, float scaleFactor, Vector2& result)
{
    result = Multiply(Vector2(value1), scaleFactor);
}

Vector2 Vector2::Divide(Vector2 value1, Vector2 value2)
{
    return Vector2(value1.x / value2.x, value1.y / value2.y);
}

void Vector2::Divide(const Vector2& value1, const Vector2& value2, Vector2& result)
{
    result = Divide(Vector2(value1), Vector2(value2));
}

Vector2 Vector2::Divide(Vector2 value1, float divider)
{
    const float k = 1.0f / divider;
    return Vector2(value1.x * k, value1.y * k);
}

void Vector2::Divide(const Vector2& value1, float divider, Vector2& result)
{
    result = Divide(Vector2(value1), divider);
}

Vector2 operator+(Vector2 a, Vector2 b)
{
    return Vector2::Add(a, b);
}
Vector2 operator-(Vector2 a, Vector2 b)
{
    return Vector2::Sub(a, b);
}
Vector2 operator-(Vector2 a)
{
    return Vector2::Negate(a);
}
Vector2 operator*(Vector2 a, Vector2 b)
{
    return Vector2::Multiply(a, b);
}
Vector2 operator*(Vector2 a, float scaleFactor)
{
    return Vector2::Multiply(a, scaleFactor);
}
Vector2 operator*(float scaleFactor, Vector2 a)
{
    return Vector2::Multiply(a, scaleFactor);
}
Vector2 operator/(Vector2 a, Vector2 b)
{
    return Vector2::Divide(a, b);
}
Vector2 operator/(Vector2 a, float divider)
{
    return Vector2::Divide(a, divider);
}

bool operator==(Vector2 a, Vector2 b)
{
    // Not transitive: on x, 0 equals 8e-6 and 8e-6 equals 1.6e-5, but 0 does not equal 1.6e-5. A
    // vector with an infinite or NaN component differs even from itself, as the subtraction gives
    // NaN.
    return static_cast<double>((a - b).LengthSquared()) < EqualityLimit;
}

bool operator!=(Vector2 a, Vector2 b)
{
    return !(a == b);
}

} // namespace kest::tesselextend
