/*
 * Checks the library's float entries bit for bit against what the processor computes from the same
 * operands. The operation tables pair each entry with a reference, the generators build operand
 * lists from a seed, and the check functions run one over the other and return a Report. Parallel
 * splits such a run over threads and merges their reports. Operands and results travel as 32-bit
 * patterns, so signed zeros and NaN payloads stay visible. The arithmetic references obey the
 * running thread's MXCSR, which must hold the default rounding and no flushing; FlushToZeroMul
 * changes it and puts it back.
 */
#pragma once

// The hardware oracle of the kit's exact entries: each operation issued as one SSE instruction through inline
// asm (x86-64 only), the comparator that judges a kit result against it, and the operand sets.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kit/native/tessel.h"

namespace kit_oracle
{

inline float F(std::uint32_t bits)
{
    // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0f, not
    // 1065353216.0f.
    return std::bit_cast<float>(bits);
}
inline std::uint32_t U(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Reads the SSE control and status register, which holds the rounding mode and the flush bits. The
// instruction can only store to memory, hence the "m" operand.
inline std::uint32_t Mxcsr()
{
    std::uint32_t value = 0;
    asm volatile("stmxcsr %0" : "=m"(value));
    return value;
}

inline void SetMxcsr(std::uint32_t value)
{
    asm volatile("ldmxcsr %0" : : "m"(value));
}

// Defines one reference function per instruction. The operand order is AT&T, destination last, so
// x is both the left operand and the result: HwSub gives a - b and HwCmpLt tests a < b. The
// volatile asm keeps the compiler from folding the operation or moving it across a change of
// MXCSR.
#define KIT_ORACLE_BINARY(name, instruction)                                                                           \
    inline std::uint32_t name(std::uint32_t a, std::uint32_t b)                                                        \
    {                                                                                                                  \
        float x = F(a);                                                                                                \
        float y = F(b);                                                                                                \
        asm volatile(instruction " %1, %0" : "+x"(x) : "x"(y));                                                        \
        return U(x);                                                                                                   \
    }
// The compare instructions return a mask, all ones or all zeros, and not a number. Read as a
// float, all ones is a NaN, so a mask has to pass through CompareBit before it reaches Agrees.
KIT_ORACLE_BINARY(HwAdd, "addss")
KIT_ORACLE_BINARY(HwSub, "subss")
KIT_ORACLE_BINARY(HwMul, "mulss")
KIT_ORACLE_BINARY(HwDiv, "divss")
KIT_ORACLE_BINARY(HwCmpEq, "cmpeqss")
KIT_ORACLE_BINARY(HwCmpLt, "cmpltss")
KIT_ORACLE_BINARY(HwCmpLe, "cmpless")
KIT_ORACLE_BINARY(HwAnd, "andps")
KIT_ORACLE_BINARY(HwOr, "orps")
KIT_ORACLE_BINARY(HwXor, "xorps")
#undef KIT_ORACLE_BINARY

inline std::uint32_t HwSqrt(std::uint32_t a)
{
    float x = F(a);
    float r;
    asm volatile("sqrtss %1, %0" : "=x"(r) : "x"(x));
    return U(r);
}

inline std::uint32_t HwFloor(std::uint32_t a)
{
    float x = F(a);
    float r;
    // The immediate 9 is round down (1) plus suppression of the inexact flag (8). It overrides the
    // rounding mode in MXCSR. The instruction needs SSE4.1.
    asm volatile("roundss $9, %1, %0" : "=x"(r) : "x"(x));
    return U(r);
}

inline std::uint32_t HwCeil(std::uint32_t a)
{
    float x = F(a);
    float r;
    // 10 is round up (2) with the same flag bit (8).
    asm volatile("roundss $10, %1, %0" : "=x"(r) : "x"(x));
    return U(r);
}

inline std::uint32_t HwFromInt(std::int32_t n)
{
    float r;
    // The l suffix fixes the source at 32 bits. Integers wider than 24 bits are rounded: 16777217
    // becomes 16777216, the even neighbour.
    asm volatile("cvtsi2ssl %1, %0" : "=x"(r) : "r"(n));
    return U(r);
}

inline std::int32_t HwTruncate(std::uint32_t a)
{
    float x = F(a);
    std::int32_t r;
    // Truncates toward zero. For a NaN or a value outside the int range the instruction gives
    // 0x80000000, so ExpectedTruncate deals with those inputs before calling this.
    asm volatile("cvttss2si %1, %0" : "=r"(r) : "x"(x));
    return r;
}

inline std::int32_t HwIsNan(std::uint32_t a)
{
    float x = F(a);
    std::uint8_t unordered;
    // Comparing a value with itself is unordered only for a NaN, and ucomiss reports that in the
    // parity flag, which setp copies out.
    asm volatile("ucomiss %1, %1\n\tsetp %0" : "=r"(unordered) : "x"(x) : "cc");
    return unordered;
}

inline std::uint32_t HwNeg(std::uint32_t a)
{
    // Flips the sign bit instead of computing 0 - a, which would turn +0 into +0 and not -0.
    return HwXor(a, 0x80000000u);
}
inline std::uint32_t HwAbs(std::uint32_t a)
{
    return HwAnd(a, 0x7FFFFFFFu);
}
inline std::uint32_t HwCopysign(std::uint32_t a, std::uint32_t b)
{
    return HwOr(HwAnd(a, 0x7FFFFFFFu), HwAnd(b, 0x80000000u));
}

// a 2^e as one double product (exact for |e| <= 400), rounded once to single precision.
inline std::uint32_t HwLdexp(std::uint32_t a, std::int32_t e)
{
    // Clamping does not change a result. Even the smallest subnormal, 2^-149, times 2^400
    // overflows a float, and the largest float times 2^-400 rounds to zero. The limit keeps the
    // scale a normal double.
    std::int32_t clamped = std::clamp(e, -400, 400);
    // Builds 2^clamped directly from its biased exponent: for 3 the field is 1026 and the fraction
    // is zero, which is 8.0.
    double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + clamped) << 52);
    float x = F(a);
    float r;
    double wide;
    // The early-clobber mark on wide is needed because wide is written before scale is read;
    // sharing a register would destroy the scale. Only the last conversion rounds, so a subnormal
    // result is not rounded twice.
    asm volatile("cvtss2sd %2, %1\n\tmulsd %3, %1\n\tcvtsd2ss %1, %0" : "=x"(r), "=&x"(wide) : "x"(x), "x"(scale));
    return U(r);
}

// The two deliberately wrong references that show the comparator sees rounding faults.
// Addition rounding ties away from zero (exact sums through a double; normal results).
inline std::uint32_t TiesAwayAdd(std::uint32_t a, std::uint32_t b)
{
    double sum = static_cast<double>(F(a)) + static_cast<double>(F(b));
    std::uint64_t bits = std::bit_cast<std::uint64_t>(sum);
    // A double has 29 more fraction bits than a float. Adding half of that span and clearing it
    // rounds the magnitude with ties upward. For 1 + 2^-24 this gives 1 + 2^-23, where the
    // hardware's ties-to-even gives 1.
    bits = (bits + (1ULL << 28)) & ~((1ULL << 29) - 1);
    return U(static_cast<float>(std::bit_cast<double>(bits)));
}

// Multiplication with flush-to-zero on.
inline std::uint32_t FlushToZeroMul(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t saved = Mxcsr();
    // 0x8000 flushes subnormal results to zero and 0x0040 treats subnormal operands as zero.
    // 2^-126 times 0.5 then gives 0 instead of 0x00400000.
    SetMxcsr(saved | 0x8040u);
    std::uint32_t r = HwMul(a, b);
    SetMxcsr(saved);
    return r;
}

inline bool IsNan(std::uint32_t a)
{
    // Without its sign bit, a pattern above that of infinity has a full exponent and a nonzero
    // fraction. As an integer test it does not depend on the float settings.
    return (a & 0x7FFFFFFFu) > 0x7F800000u;
}

// A kit result is right when it equals the hardware's, or is exactly the canonical NaN where the hardware
// gives a NaN.
inline bool Agrees(std::uint32_t kit, std::uint32_t hw)
{
    // x86 gives 0xFFC00000 for inf - inf and passes on operand payloads, so NaN bits cannot be
    // compared directly. Everything else must match in each bit, and +0 against -0 counts as a
    // mismatch.
    return IsNan(hw) ? kit == 0x7FC00000u : kit == hw;
}

// The saturating truncation the kit promises.
inline std::int32_t ExpectedTruncate(std::uint32_t a)
{
    if (IsNan(a))
    {
        return 0;
    }
    // 0x4F000000 is 2^31, the first magnitude that does not fit. The float just below it,
    // 2147483520, still goes to the instruction; -2^31 itself gives INT32_MIN, which is also its
    // exact value.
    if ((a & 0x7FFFFFFFu) >= 0x4F000000u)
    {
        return (a >> 31) ? INT32_MIN : INT32_MAX;
    }
    return HwTruncate(a);
}

struct Report
{
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    // Describes the earliest mismatch only, so a fault that hits millions of inputs still yields a
    // short message. It stays empty when all agree.
    std::string first;
};

// One entry beside its reference. Both sides have the same bits-in, bits-out signature, so
// CheckPairs can treat arithmetic and comparisons alike.
struct BinaryOp
{
    const char* name;
    std::function<std::uint32_t(std::uint32_t, std::uint32_t)> kit;
    std::function<std::uint32_t(std::uint32_t, std::uint32_t)> hw;
};

inline std::string Hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", v);
    return text;
}

// The exponent the ldexp check takes from a second operand.
inline std::int32_t LdexpExponent(std::uint32_t b)
{
    // The arithmetic shift keeps the top ten bits with their sign, giving -512 to 511: 0x3F800000
    // yields 254 and 0x80000000 yields -512. That reaches past both ends of the float range
    // without wasting operands on huge exponents.
    return static_cast<std::int32_t>(b) >> 22;
}

inline int CompareBit(std::uint32_t mask)
{
    return mask != 0 ? 1 : 0;
}

// The binary entries and their hardware references.
inline std::vector<BinaryOp> BinaryOps()
{
    // Comparison entries return an int; the cast fits them to the common signature.
    auto c = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // The greater-than forms reuse the less-than instructions with swapped operands. These
    // compares are false when either side is a NaN, so the swap stays right there too. The fmod
    // reference comes from the C library; its result is always exact, so rounding plays no part.
    return {
        {"SFd1", [](std::uint32_t a, std::uint32_t b) { return SFd1(a, b); }, HwAdd},
        {"SFb2", [](std::uint32_t a, std::uint32_t b) { return SFb2(a, b); }, HwSub},
        {"SFl3", [](std::uint32_t a, std::uint32_t b) { return SFl3(a, b); }, HwMul},
        {"SFv4", [](std::uint32_t a, std::uint32_t b) { return SFv4(a, b); }, HwDiv},
        {"SFe6", [c](std::uint32_t a, std::uint32_t b) { return c(SFe6(a, b)); },
         [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>(CompareBit(HwCmpEq(a, b))); }},
        {"SFe7", [c](std::uint32_t a, std::uint32_t b) { return c(SFe7(a, b)); },
         [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>(CompareBit(HwCmpLe(a, b))); }},
        {"SFt8", [c](std::uint32_t a, std::uint32_t b) { return c(SFt8(a, b)); },
         [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>(CompareBit(HwCmpLt(a, b))); }},
        {"SFt9", [c](std::uint32_t a, std::uint32_t b) { return c(SFt9(a, b)); },
         [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>(CompareBit(HwCmpLt(b, a))); }},
        {"SFe10", [c](std::uint32_t a, std::uint32_t b) { return c(SFe10(a, b)); },
         [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>(CompareBit(HwCmpLe(b, a))); }},
        {"SF_fmod", [](std::uint32_t a, std::uint32_t b) { return SF_fmod(a, b); },
         [](std::uint32_t a, std::uint32_t b) { return U(std::fmod(F(a), F(b))); }},
        {"SF_copysign", [](std::uint32_t a, std::uint32_t b) { return SF_copysign(a, b); }, HwCopysign},
        {"SF_ldexp", [](std::uint32_t a, std::uint32_t b) { return SF_ldexp(a, LdexpExponent(b)); },
         [](std::uint32_t a, std::uint32_t b) { return HwLdexp(a, LdexpExponent(b)); }},
    };
}

using Pair = std::pair<std::uint32_t, std::uint32_t>;

inline Report CheckPairs(const BinaryOp& op, const std::vector<Pair>& pairs)
{
    Report report;
    for (const auto& [a, b] : pairs)
    {
        std::uint32_t kit = op.kit(a, b);
        std::uint32_t hw = op.hw(a, b);
        ++report.checked;
        if (!Agrees(kit, hw))
        {
            // The increment runs on each mismatch, while the text is built only when the count was
            // still zero.
            if (report.mismatches++ == 0)
            {
                report.first =
                    std::string(op.name) + "(" + Hex(a) + ", " + Hex(b) + ") = " + Hex(kit) + ", hardware " + Hex(hw);
            }
        }
    }
    return report;
}

// Operand sets.
inline std::vector<Pair> UniformPairs(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<Pair> pairs(count);
    for (auto& p : pairs)
    {
        // One 64-bit draw supplies both operands. Uniform bits cover the whole encoding, NaNs and
        // subnormals included, but seldom give operands of similar size.
        std::uint64_t r = rng();
        p = {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(r >> 32)};
    }
    return pairs;
}

inline std::uint32_t LogUniform(std::mt19937_64& rng)
{
    // Drawing the logarithm evenly makes each decade from 0.001 to 10000 equally likely. A uniform
    // draw of the value itself would put about 90 percent above 1000.
    std::uniform_real_distribution<double> exponent(std::log(1e-3), std::log(1e4));
    float v = static_cast<float>(std::exp(exponent(rng)));
    // v is positive, so setting the top bit negates it; one further draw decides the sign.
    return U(v) | ((rng() & 1u) ? 0x80000000u : 0u);
}

inline std::vector<Pair> LogUniformPairs(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<Pair> pairs(count);
    for (auto& p : pairs)
    {
        std::uint32_t a = LogUniform(rng);
        p = {a, LogUniform(rng)};
    }
    return pairs;
}

inline std::vector<std::uint32_t> SpecialValues()
{
    std::vector<std::uint32_t> base = {
        0x00000000u, 0x00000001u, 0x00000002u, 0x007FFFFFu, 0x00400000u, 0x00800000u, 0x00800001u, 0x7F7FFFFFu,
        0x7F7FFFFEu, 0x3F800000u, 0x7F800000u, 0x7FC00000u, 0x7F800001u, 0x7FBFFFFFu, 0x7FC12345u, 0x7FFFFFFFu,
        0x4B7FFFFFu, 0x4B800000u, 0x4B800001u, 0x4EFFFFFFu, 0x4F000000u, 0x4F000001u, 0x3F000000u, 0x3FC00000u,
        0x40200000u, 0x40600000u, 0x4B000001u, 0x3F7FFFFFu, 0x3F800001u, 0x40000000u, 0x34000000u, 0x33800000u,
    };
    std::vector<std::uint32_t> values;
    // Each of the 32 patterns enters with both signs, so SpecialPairs crosses 64 values into 4096
    // pairs.
    for (std::uint32_t v : base)
    {
        values.push_back(v);
        values.push_back(v | 0x80000000u);
    }
    return values;
}

inline std::vector<Pair> SpecialPairs()
{
    std::vector<Pair> pairs;
    const auto values = SpecialValues();
    for (std::uint32_t a : values)
    {
        for (std::uint32_t b : values)
        {
            pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

inline std::uint32_t Make(std::uint32_t sign, std::uint32_t exponent, std::uint32_t fraction)
{
    // Packs raw fields, so the exponent is the biased one: Make(0, 127, 0) is 1.0. Exponent 0
    // gives zero or a subnormal, and 255 an infinity or NaN.
    return (sign << 31) | ((exponent & 0xFFu) << 23) | (fraction & 0x7FFFFFu);
}

// Cancellation at exponent gaps 0..30, the overflow and subnormal boundaries, and exact ties.
inline std::vector<Pair> TargetedPairs(std::size_t perCase, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<Pair> pairs;
    auto frac = [&] { return static_cast<std::uint32_t>(rng()) & 0x7FFFFFu; };
    auto sign = [&] { return static_cast<std::uint32_t>(rng() & 1u); };
    for (std::uint32_t gap = 0; gap <= 30; ++gap)
    {
        for (std::size_t i = 0; i < perCase; ++i)
        {
            // Gives e between 1 + gap and 253, so e - gap is at least 1 and both operands stay
            // normal and finite.
            std::uint32_t e = 1 + gap + static_cast<std::uint32_t>(rng() % (253 - gap));
            std::uint32_t s = sign();
            std::uint32_t a = Make(s, e, frac());
            // Opposite signs for addition, equal signs for subtraction; near-equal fractions too.
            std::uint32_t f = (i & 1u) ? (a + static_cast<std::uint32_t>(rng() % 8)) & 0x7FFFFFu : frac();
            // The pair with opposite signs cancels under addition, the next one under subtraction.
            // At gap 0 with near-equal fractions only the last few bits survive.
            pairs.emplace_back(a, Make(s ^ 1u, e - gap, f));
            pairs.emplace_back(a, Make(s, e - gap, f));
        }
    }
    for (std::size_t i = 0; i < perCase * 8; ++i)
    {
        // Sums and products near the largest finite value.
        pairs.emplace_back(Make(sign(), 253 + static_cast<std::uint32_t>(rng() % 2), frac()),
                           Make(sign(), 250 + static_cast<std::uint32_t>(rng() % 5), frac()));
        std::uint32_t ea = 100 + static_cast<std::uint32_t>(rng() % 154);
        // The biased exponent of a product is about ea + eb - 127, which lands on 252 to 254 here,
        // so the product of the fractions decides whether it overflows.
        std::uint32_t eb = 254 + 127 - ea - static_cast<std::uint32_t>(rng() % 3);
        pairs.emplace_back(Make(sign(), ea, frac()), Make(sign(), std::min<std::uint32_t>(eb, 254), frac()));
        // Quotients near overflow and near the subnormal range.
        pairs.emplace_back(Make(sign(), 200 + static_cast<std::uint32_t>(rng() % 54), frac()),
                           Make(sign(), 70 + static_cast<std::uint32_t>(rng() % 5), frac()));
        // The quotient's biased exponent, ea - eb + 127, runs from -26 to 32, which covers
        // underflow to zero, subnormals and small normal values.
        pairs.emplace_back(Make(sign(), 1 + static_cast<std::uint32_t>(rng() % 30), frac()),
                           Make(sign(), 125 + static_cast<std::uint32_t>(rng() % 30), frac()));
        // Products whose exponent lands in or just above the subnormal range.
        std::uint32_t pa = 1 + static_cast<std::uint32_t>(rng() % 126);
        std::uint32_t pb = 127 - pa + 1 - static_cast<std::uint32_t>(rng() % 26);
        pairs.emplace_back(Make(sign(), pa, frac()), Make(sign(), std::max<std::uint32_t>(pb, 1), frac()));
        // Subnormal with subnormal or tiny normal.
        pairs.emplace_back(Make(sign(), 0, frac()), Make(sign(), static_cast<std::uint32_t>(rng() % 3), frac()));
        // Exact ties: b is half an ulp of a (times an odd factor), and products of two 12-13 bit odd integers.
        std::uint32_t te = 30 + static_cast<std::uint32_t>(rng() % 200);
        // For odd i, b is a bare power of two 24 exponents below a, which is exactly half an ulp
        // of a: with te = 127 the ulp is 2^-23 and b is 2^-24. Since te is at least 30, b stays
        // normal.
        pairs.emplace_back(Make(sign(), te, frac()), Make(sign(), te - 24, (i & 1u) ? 0 : 0x400000u));
        // Odd integers from 4097 to 8191. Their product is odd, so when it takes 25 bits it lies
        // midway between two floats: 4097 * 4097 = 16785409 sits between 16785408 and 16785410.
        std::uint32_t ia = 4097 + 2 * static_cast<std::uint32_t>(rng() % 2048);
        std::uint32_t ib = 4097 + 2 * static_cast<std::uint32_t>(rng() % 2048);
        std::uint32_t ka = HwFromInt(static_cast<std::int32_t>(ia));
        std::uint32_t kb = HwFromInt(static_cast<std::int32_t>(ib));
        std::uint32_t shift = static_cast<std::uint32_t>(rng() % 200) << 23;
        // Moves the exponent of ka by -100 to +99 and leaves the fraction alone, so the tie
        // survives at other magnitudes. The field stays between 39 and 238, so nothing wraps into
        // the sign.
        pairs.emplace_back(ka + shift - (100u << 23), kb);
        // Subnormal results from ties.
        pairs.emplace_back(Make(sign(), 1, frac()), Make(sign(), 1, frac()));
    }
    return pairs;
}

// Runs body(begin, end) over [0, count) in one chunk per core and sums the reports.
inline Report Parallel(std::uint64_t count, const std::function<Report(std::uint64_t, std::uint64_t)>& body)
{
    // hardware_concurrency may return 0 when the count is unknown; one thread is the minimum,
    // which also keeps the division below valid.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Sized before any thread starts, so the slots do not move and each worker writes only its
    // own.
    std::vector<Report> reports(threads);
    std::vector<std::thread> workers;
    // Rounded up so that the chunks cover the whole range: 10 items on 4 threads give 3, 3, 3 and
    // 1. With few items the later ranges clamp to empty ones.
    std::uint64_t chunk = (count + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t)
    {
        std::uint64_t begin = std::min<std::uint64_t>(count, t * chunk);
        std::uint64_t end = std::min<std::uint64_t>(count, begin + chunk);
        // The calls to body overlap, so it must not change shared state without protection. t,
        // begin and end are copied because the loop moves on while the thread runs.
        workers.emplace_back([&, t, begin, end] { reports[t] = body(begin, end); });
    }
    Report total;
    for (unsigned t = 0; t < threads; ++t)
    {
        // The join must come before the slot is read. Going through the threads in order also
        // makes the reported mismatch the one from the lowest range, whichever thread finished
        // first.
        workers[t].join();
        total.checked += reports[t].checked;
        if (reports[t].mismatches != 0 && total.mismatches == 0)
        {
            total.first = reports[t].first;
        }
        total.mismatches += reports[t].mismatches;
    }
    return total;
}

inline Report CheckPairsParallel(const BinaryOp& op, const std::vector<Pair>& pairs)
{
    return Parallel(pairs.size(),
                    [&](std::uint64_t begin, std::uint64_t end)
                    {
                        // Each worker checks its own copy of its slice, so the slices together
                        // need as much memory again as the full list.
                        return CheckPairs(op, std::vector<Pair>(pairs.begin() + static_cast<std::ptrdiff_t>(begin),
                                                                pairs.begin() + static_cast<std::ptrdiff_t>(end)));
                    });
}

// The unary entries with a hardware reference; each returns whether the kit agrees on one input.
struct UnaryOp
{
    const char* name;
    // Returns a verdict and not a value, because these entries differ in result type and one also
    // writes an exponent.
    std::function<bool(std::uint32_t)> agrees;
};

inline std::vector<UnaryOp> UnaryOps()
{
    return {
        {"SFs5", [](std::uint32_t a) { return Agrees(SFs5(a), HwNeg(a)); }},
        {"SF_abs", [](std::uint32_t a) { return Agrees(SF_abs(a), HwAbs(a)); }},
        {"SF_sqrt", [](std::uint32_t a) { return Agrees(SF_sqrt(a), HwSqrt(a)); }},
        {"SF_floor", [](std::uint32_t a) { return Agrees(SF_floor(a), HwFloor(a)); }},
        {"SF_ceil", [](std::uint32_t a) { return Agrees(SF_ceil(a), HwCeil(a)); }},
        {"SF_isNan", [](std::uint32_t a) { return SF_isNan(a) == HwIsNan(a); }},
        {"SFf11",
         [](std::uint32_t a)
         {
             // The input bits are read as a signed integer here, so a sweep over all patterns is a
             // sweep over all ints. The result cannot be a NaN, so plain equality is enough.
             std::int32_t n = static_cast<std::int32_t>(a);
             return SFf11(n) == HwFromInt(n);
         }},
        {"SFt12", [](std::uint32_t a) { return SFt12(a) == ExpectedTruncate(a); }},
        {"SF_frexp",
         [](std::uint32_t a)
         {
             // Starts from an arbitrary nonzero value, so an entry that forgets to write the
             // exponent is caught for inputs where 0 is expected.
             std::int32_t kitExponent = 123;
             std::uint32_t kit = SF_frexp(a, &kitExponent);
             int hwExponent = 0;
             std::uint32_t hw = U(std::frexp(F(a), &hwExponent));
             // The C library leaves the exponent unspecified for infinities and NaNs, so the
             // reference exponent is ignored there and the kit must give 0.
             if (IsNan(a) || (a & 0x7FFFFFFFu) == 0x7F800000u)
             {
                 return Agrees(kit, hw) && kitExponent == 0;
             }
             return kit == hw && kitExponent == hwExponent;
         }},
    };
}

inline Report CheckUnaryRange(const UnaryOp& op, std::uint64_t begin, std::uint64_t end, std::uint64_t stride = 1)
{
    Report report;
    // The 64-bit index lets end be 2^32, one past the last pattern; a 32-bit counter would wrap
    // and never get there. The stride must not be zero, or the loop would not advance.
    for (std::uint64_t i = begin; i < end; i += stride)
    {
        std::uint32_t a = static_cast<std::uint32_t>(i);
        ++report.checked;
        // The right side of && runs only after a disagreement, so the count rises once per failing
        // input and the text is taken from the first.
        if (!op.agrees(a) && report.mismatches++ == 0)
        {
            report.first = std::string(op.name) + "(" + Hex(a) + ")";
        }
    }
    return report;
}

} // namespace kit_oracle
