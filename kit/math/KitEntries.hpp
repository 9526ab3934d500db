#pragma once

#include <cstdint>

#include "kit/math/Native.hpp"

// The front's one door into the native kit: every arithmetic step, comparison and conversion of the number
// types is one of these calls, with the values as raw bits, through the resolved entries of NativeApi.
namespace kest::tessel::entry
{

inline std::uint32_t Add(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFd1(a, b);
}
inline std::uint32_t Sub(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFb2(a, b);
}
inline std::uint32_t Mul(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFl3(a, b);
}
inline std::uint32_t Div(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFv4(a, b);
}
inline std::uint32_t Neg(std::uint32_t a)
{
    return NativeApi::SFs5(a);
}
inline bool Eq(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFe6(a, b) != 0;
}
inline bool Le(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFe7(a, b) != 0;
}
inline bool Lt(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFt8(a, b) != 0;
}
inline bool Gt(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFt9(a, b) != 0;
}
inline bool Ge(std::uint32_t a, std::uint32_t b)
{
    return NativeApi::SFe10(a, b) != 0;
}
inline std::uint32_t FromInt(std::int32_t n)
{
    return NativeApi::SFf11(n);
}
inline std::int32_t ToInt(std::uint32_t a)
{
    return NativeApi::SFt12(a);
}
inline std::uint32_t Sqrt(std::uint32_t a)
{
    return NativeApi::SF_sqrt(a);
}
inline std::uint32_t Sin(std::uint32_t a)
{
    return NativeApi::SF_sin(a);
}
inline std::uint32_t Cos(std::uint32_t a)
{
    return NativeApi::SF_cos(a);
}
inline std::uint32_t Abs(std::uint32_t a)
{
    return NativeApi::SF_abs(a);
}
inline std::uint32_t Asin(std::uint32_t a)
{
    return NativeApi::SF_asin(a);
}
inline std::uint32_t Acos(std::uint32_t a)
{
    return NativeApi::SF_acos(a);
}
inline std::uint32_t Floor(std::uint32_t a)
{
    return NativeApi::SF_floor(a);
}
inline std::uint32_t Ceil(std::uint32_t a)
{
    return NativeApi::SF_ceil(a);
}
inline std::uint32_t Atan2(std::uint32_t y, std::uint32_t x)
{
    return NativeApi::SF_atan2(y, x);
}
inline std::uint32_t Pow(std::uint32_t f, std::uint32_t p)
{
    return NativeApi::SF_pow(f, p);
}

} // namespace kest::tessel::entry
