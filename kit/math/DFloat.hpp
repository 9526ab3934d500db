#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "kit/math/KitEntries.hpp"

namespace kest::tessel
{

// The number of the simulation: IEEE-754 single-precision bits whose every arithmetic step, comparison and
// integer conversion is one call of the native kit. Floats cross in and out only as bit copies.
struct DFloat
{
    std::uint32_t u = 0;

    constexpr DFloat() = default;
    // Takes the float's bits unchanged.
    constexpr explicit DFloat(float v) : u(std::bit_cast<std::uint32_t>(v)) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, float>) DFloat(T)
    = delete;

    // The bits seen as a float.
    constexpr float f() const { return std::bit_cast<float>(u); }
    constexpr explicit operator float() const { return f(); }

    static constexpr DFloat FromMem(std::uint32_t value)
    {
        DFloat d;
        d.u = value;
        return d;
    }
    static DFloat FromInt(std::int32_t value) { return FromMem(entry::FromInt(value)); }
    std::int32_t ToInt() const { return entry::ToInt(u); }

    // Bitwise: +0 and -0 differ, a NaN equals the same NaN.
    constexpr bool Equals(DFloat other) const { return u == other.u; }
    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(u); }
    std::string ToString() const;

    static const DFloat zero;
    static const DFloat one;
    static const DFloat two;
    static const DFloat three;
    static const DFloat four;
    static const DFloat five;
    static const DFloat six;
    static const DFloat seven;
    static const DFloat eight;
    static const DFloat nine;
    static const DFloat NegativeInfinity;
    static const DFloat PositiveInfinity;
    static const DFloat negativeOne;
    static const DFloat negativeTwo;
    static const DFloat v360;
    static const DFloat v270;
    static const DFloat v180;
    static const DFloat v90;
    static const DFloat v45;
    static const DFloat v30;
    static const DFloat v10;
    static const DFloat v100;
    static const DFloat v1000;

    DFloat& operator+=(DFloat b);
    DFloat& operator-=(DFloat b);
    DFloat& operator*=(DFloat b);
    DFloat& operator/=(DFloat b);
    DFloat& operator+=(float b) { return *this += DFloat(b); }
    DFloat& operator-=(float b) { return *this -= DFloat(b); }
    DFloat& operator*=(float b) { return *this *= DFloat(b); }
    DFloat& operator/=(float b) { return *this /= DFloat(b); }
};

inline constexpr DFloat DFloat::zero = DFloat::FromMem(0x00000000u);
inline constexpr DFloat DFloat::one = DFloat::FromMem(0x3F800000u);
inline constexpr DFloat DFloat::two = DFloat::FromMem(0x40000000u);
inline constexpr DFloat DFloat::three = DFloat::FromMem(0x40400000u);
inline constexpr DFloat DFloat::four = DFloat::FromMem(0x40800000u);
inline constexpr DFloat DFloat::five = DFloat::FromMem(0x40A00000u);
inline constexpr DFloat DFloat::six = DFloat::FromMem(0x40C00000u);
inline constexpr DFloat DFloat::seven = DFloat::FromMem(0x40E00000u);
inline constexpr DFloat DFloat::eight = DFloat::FromMem(0x41000000u);
inline constexpr DFloat DFloat::nine = DFloat::FromMem(0x41100000u);
inline constexpr DFloat DFloat::NegativeInfinity = DFloat::FromMem(0xFF800000u);
inline constexpr DFloat DFloat::PositiveInfinity = DFloat::FromMem(0x7F800000u);
inline constexpr DFloat DFloat::negativeOne = DFloat::FromMem(0xBF800000u);
inline constexpr DFloat DFloat::negativeTwo = DFloat::FromMem(0xC0000000u);
inline constexpr DFloat DFloat::v360 = DFloat::FromMem(0x43B40000u);
inline constexpr DFloat DFloat::v270 = DFloat::FromMem(0x43870000u);
inline constexpr DFloat DFloat::v180 = DFloat::FromMem(0x43340000u);
inline constexpr DFloat DFloat::v90 = DFloat::FromMem(0x42B40000u);
inline constexpr DFloat DFloat::v45 = DFloat::FromMem(0x42340000u);
inline constexpr DFloat DFloat::v30 = DFloat::FromMem(0x41F00000u);
inline constexpr DFloat DFloat::v10 = DFloat::FromMem(0x41200000u);
inline constexpr DFloat DFloat::v100 = DFloat::FromMem(0x42C80000u);
inline constexpr DFloat DFloat::v1000 = DFloat::FromMem(0x447A0000u);

// Arithmetic: one kit call each.
inline DFloat operator+(DFloat a, DFloat b)
{
    return DFloat::FromMem(entry::Add(a.u, b.u));
}
inline DFloat operator-(DFloat a, DFloat b)
{
    return DFloat::FromMem(entry::Sub(a.u, b.u));
}
inline DFloat operator*(DFloat a, DFloat b)
{
    return DFloat::FromMem(entry::Mul(a.u, b.u));
}
inline DFloat operator/(DFloat a, DFloat b)
{
    return DFloat::FromMem(entry::Div(a.u, b.u));
}
inline DFloat operator-(DFloat a)
{
    return DFloat::FromMem(entry::Neg(a.u));
}

// A float operand passes its own bits.
inline DFloat operator+(DFloat a, float b)
{
    return a + DFloat(b);
}
inline DFloat operator-(DFloat a, float b)
{
    return a - DFloat(b);
}
inline DFloat operator*(DFloat a, float b)
{
    return a * DFloat(b);
}
inline DFloat operator/(DFloat a, float b)
{
    return a / DFloat(b);
}
inline DFloat operator+(float a, DFloat b)
{
    return DFloat(a) + b;
}
inline DFloat operator-(float a, DFloat b)
{
    return DFloat(a) - b;
}
inline DFloat operator*(float a, DFloat b)
{
    return DFloat(a) * b;
}
inline DFloat operator/(float a, DFloat b)
{
    return DFloat(a) / b;
}

inline DFloat& DFloat::operator+=(DFloat b)
{
    return *this = *this + b;
}
inline DFloat& DFloat::operator-=(DFloat b)
{
    return *this = *this - b;
}
inline DFloat& DFloat::operator*=(DFloat b)
{
    return *this = *this * b;
}
inline DFloat& DFloat::operator/=(DFloat b)
{
    return *this = *this / b;
}

// Comparisons: the DFloat on the left, a DFloat or a float on the right.
inline bool operator==(DFloat a, DFloat b)
{
    return entry::Eq(a.u, b.u);
}
inline bool operator!=(DFloat a, DFloat b)
{
    return !entry::Eq(a.u, b.u);
}
inline bool operator<(DFloat a, DFloat b)
{
    return entry::Lt(a.u, b.u);
}
inline bool operator<=(DFloat a, DFloat b)
{
    return entry::Le(a.u, b.u);
}
inline bool operator>(DFloat a, DFloat b)
{
    return entry::Gt(a.u, b.u);
}
inline bool operator>=(DFloat a, DFloat b)
{
    return entry::Ge(a.u, b.u);
}
inline bool operator==(DFloat a, float b)
{
    return a == DFloat(b);
}
inline bool operator!=(DFloat a, float b)
{
    return a != DFloat(b);
}
inline bool operator<(DFloat a, float b)
{
    return a < DFloat(b);
}
inline bool operator<=(DFloat a, float b)
{
    return a <= DFloat(b);
}
inline bool operator>(DFloat a, float b)
{
    return a > DFloat(b);
}
inline bool operator>=(DFloat a, float b)
{
    return a >= DFloat(b);
}

// No double or integer operands (x * 0.48 must not compile), and no comparison with the number on the left.
template <class T>
concept NonFloatNumber = std::is_arithmetic_v<T> && !std::same_as<T, float>;
template <class T>
concept PlainNumber = std::is_arithmetic_v<T>;

template <NonFloatNumber T>
DFloat operator+(DFloat, T) = delete;
template <NonFloatNumber T>
DFloat operator-(DFloat, T) = delete;
template <NonFloatNumber T>
DFloat operator*(DFloat, T) = delete;
template <NonFloatNumber T>
DFloat operator/(DFloat, T) = delete;
template <NonFloatNumber T>
DFloat operator+(T, DFloat) = delete;
template <NonFloatNumber T>
DFloat operator-(T, DFloat) = delete;
template <NonFloatNumber T>
DFloat operator*(T, DFloat) = delete;
template <NonFloatNumber T>
DFloat operator/(T, DFloat) = delete;
template <NonFloatNumber T>
bool operator==(DFloat, T) = delete;
template <NonFloatNumber T>
bool operator!=(DFloat, T) = delete;
template <NonFloatNumber T>
bool operator<(DFloat, T) = delete;
template <NonFloatNumber T>
bool operator<=(DFloat, T) = delete;
template <NonFloatNumber T>
bool operator>(DFloat, T) = delete;
template <NonFloatNumber T>
bool operator>=(DFloat, T) = delete;
// A non-template for float, so that it beats the reversed DFloat == float form.
bool operator==(float, DFloat) = delete;
bool operator!=(float, DFloat) = delete;
template <PlainNumber T>
bool operator==(T, DFloat) = delete;
template <PlainNumber T>
bool operator!=(T, DFloat) = delete;
template <PlainNumber T>
bool operator<(T, DFloat) = delete;
template <PlainNumber T>
bool operator<=(T, DFloat) = delete;
template <PlainNumber T>
bool operator>(T, DFloat) = delete;
template <PlainNumber T>
bool operator>=(T, DFloat) = delete;

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::DFloat;
} // namespace tessel
