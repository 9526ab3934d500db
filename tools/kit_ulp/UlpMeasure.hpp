/*
 * Measures how far a kit function, which takes and returns floats as raw bits, lands from a long
 * double reference. Measure runs one input through both sides of a Function row, turns the two
 * results into an ulp distance and a yes or no on exact rounding, and adds them to a Worst. Sample
 * supplies random inputs from the generator it is handed. Worst has no lock, so each thread fills
 * its own and Merge joins them afterwards.
 */
#pragma once

// Ulp error of the kit's transcendental entries against a long double reference; shared by the kit_ulp tool
// and the unit tests.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "kit/native/tessel.h"

namespace kit_ulp
{

struct Function
{
    const char* name;
    int arity;
    std::uint32_t (*kit1)(std::uint32_t);
    std::uint32_t (*kit2)(std::uint32_t, std::uint32_t);
    long double (*ref1)(long double);
    long double (*ref2)(long double, long double);
};

inline long double RefSin(long double x)
{
    return sinl(x);
}
inline long double RefCos(long double x)
{
    return cosl(x);
}
inline long double RefAsin(long double x)
{
    return asinl(x);
}
inline long double RefAcos(long double x)
{
    return acosl(x);
}
inline long double RefAtan2(long double y, long double x)
{
    return atan2l(y, x);
}
inline long double RefPow(long double f, long double p)
{
    return powl(f, p);
}

// The arity says which pointers are set; the others are null and must not be called. Sample and
// MpfrUlp also choose by name, and MpfrUlp treats a name it does not know as pow, so a new row
// needs a branch there.
inline const Function Functions[] = {
    {"sin", 1, SF_sin, nullptr, RefSin, nullptr},       {"cos", 1, SF_cos, nullptr, RefCos, nullptr},
    {"asin", 1, SF_asin, nullptr, RefAsin, nullptr},    {"acos", 1, SF_acos, nullptr, RefAcos, nullptr},
    {"atan2", 2, nullptr, SF_atan2, nullptr, RefAtan2}, {"pow", 2, nullptr, SF_pow, nullptr, RefPow},
};

// Widening a float to long double is exact, so the reference sees the very operand the kit saw.
inline long double AsLong(std::uint32_t bits)
{
    return static_cast<long double>(std::bit_cast<float>(bits));
}

// The error of a kit result in ulps of the reference (infinite for a wrong NaN, infinity or sign).
inline long double UlpError(std::uint32_t kit, long double ref)
{
    const bool kitNan = (kit & 0x7FFFFFFFu) > 0x7F800000u;
    if (std::isnan(ref) || kitNan)
    {
        // Only the bit pattern 0x7FC00000 counts as the right NaN; one with another payload or
        // sign is infinitely wrong.
        return (std::isnan(ref) && kit == 0x7FC00000u) ? 0.0L : std::numeric_limits<long double>::infinity();
    }
    const long double maxFloat = static_cast<long double>(std::numeric_limits<float>::max());
    const long double overflow = maxFloat + std::ldexp(1.0L, 103); // max + half an ulp rounds to infinity
    const long double k = AsLong(kit);
    if (std::isinf(k))
    {
        return (std::fabs(ref) >= overflow && std::signbit(ref) == std::signbit(k))
                   ? 0.0L
                   : std::numeric_limits<long double>::infinity();
    }
    // The kit result is finite here. A reference between the largest float and the overflow limit
    // still rounds to that float, so the distance counts in ulps of the top binade, 2^(127-23) =
    // 2^104.
    if (std::fabs(ref) > maxFloat)
    {
        return std::fabs(ref) >= overflow ? std::numeric_limits<long double>::infinity()
                                          : std::fabs(k - ref) / std::ldexp(1.0L, 104);
    }
    int exponent = ref == 0 ? -200 : std::ilogb(ref);
    // One ulp is 2^(exponent-23): for a reference of 1.5 the exponent is 0 and the ulp 2^-23. The
    // clamp at -126 gives zero and subnormal references the fixed subnormal spacing of 2^-149.
    long double ulp = std::ldexp(1.0L, std::max(exponent, -126) - 23);
    // Zeros of opposite sign subtract to 0, so they need their own test to count as wrong.
    if (k == 0 && ref == 0 && std::signbit(k) != std::signbit(ref))
    {
        return std::numeric_limits<long double>::infinity();
    }
    return std::fabs(k - ref) / ulp;
}

// Compares bits, not values, so +0 and -0 differ here too.
inline bool CorrectlyRounded(std::uint32_t kit, long double ref)
{
    if (std::isnan(ref))
    {
        return kit == 0x7FC00000u;
    }
    return std::bit_cast<std::uint32_t>(static_cast<float>(ref)) == kit;
}

struct Worst
{
    long double ulp = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint64_t count = 0;
    std::uint64_t notCorrectlyRounded = 0;

    void Add(long double error, bool correct, std::uint32_t x, std::uint32_t y)
    {
        ++count;
        notCorrectlyRounded += correct ? 0u : 1u;
        // A tie keeps the earlier input. An error of 0 never replaces the initial 0, so a and b
        // stay 0 when every result is exact.
        if (!(error <= ulp))
        {
            ulp = error;
            a = x;
            b = y;
        }
    }
    void Merge(const Worst& other)
    {
        if (!(other.ulp <= ulp))
        {
            ulp = other.ulp;
            a = other.a;
            b = other.b;
        }
        count += other.count;
        notCorrectlyRounded += other.notCorrectlyRounded;
    }
};

inline void Measure(const Function& f, Worst& worst, std::uint32_t a, std::uint32_t b = 0)
{
    std::uint32_t kit;
    long double ref;
    if (f.arity == 1)
    {
        kit = f.kit1(a);
        ref = f.ref1(AsLong(a));
    }
    else
    {
        kit = f.kit2(a, b);
        ref = f.ref2(AsLong(a), AsLong(b));
    }
    worst.Add(UlpError(kit, ref), CorrectlyRounded(kit, ref), a, b);
}

// Sampled operands: uniform bits, log-uniform magnitudes in [1e-3, 1e4] and, for asin/acos, the domain [-1, 1].
inline std::uint32_t LogUniform(std::mt19937_64& rng, double low = 1e-3, double high = 1e4)
{
    std::uniform_real_distribution<double> e(std::log(low), std::log(high));
    return std::bit_cast<std::uint32_t>(static_cast<float>(std::exp(e(rng)))) | ((rng() & 1u) ? 0x80000000u : 0u);
}

inline std::uint32_t Sample(const Function& f, std::mt19937_64& rng, int operand)
{
    const std::string name = f.name;
    const std::uint64_t r = rng();
    if (name == "asin" || name == "acos")
    {
        // Every exponent below 1 equally often, and the values near +-1.
        std::uint32_t exponent =
            (r & 1u) ? 126u - static_cast<std::uint32_t>((r >> 1) % 8u) : static_cast<std::uint32_t>((r >> 1) % 127u);
        // Odd draws take exponent fields 119 to 126, magnitudes from 2^-8 up to just below 1; even
        // draws take 0 to 126. Field 126 with a full fraction is the largest float below 1, so +-1
        // itself is not drawn.
        return static_cast<std::uint32_t>(r >> 63) << 31 | exponent << 23 |
               static_cast<std::uint32_t>(r >> 32 & 0x7FFFFFu);
    }
    // Half of the pow exponents lie between -30 and 30, where many results stay finite. The rest
    // fall through and split evenly between raw bits, which can be NaN or infinite, and
    // log-uniform values.
    if (name == "pow" && operand == 1 && (r & 1u))
    {
        std::uniform_real_distribution<double> p(-30.0, 30.0);
        return std::bit_cast<std::uint32_t>(static_cast<float>(p(rng)));
    }
    if (r & 2u)
    {
        return static_cast<std::uint32_t>(r >> 32);
    }
    return LogUniform(rng);
}

} // namespace kit_ulp
