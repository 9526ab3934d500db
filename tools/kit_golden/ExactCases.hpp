/*
 * Runs the kit's entries on chosen operands and pairs each result with the bits it must have.
 * Operands and results travel as raw IEEE-754 single-precision patterns in 32-bit integers, so the
 * host's own floating point plays no part. ExactCases makes the calls while it builds the list;
 * comparing got with expected is left to the caller. The frexp calls come first because they
 * return a second value through a pointer, and the list then holds both values as separate cases.
 */
#pragma once

// The exact results the kit promises for special operands: C99 Annex F cases of the transcendental entries,
// the conversions and the sign operations. Shared by the plain kit_exact program (cross builds) and the unit
// tests.

#include <cstdint>
#include <vector>

#include "kit/native/tessel.h"

namespace kit_exact
{

// Both values are compared as integers, not as floats. That tells -0 from +0, which are equal as
// floats, and lets a NaN match itself, which it never does as a float.
struct ExactCase
{
    // Points to a string literal in the list below, so it needs no owner and stays valid after the
    // list is gone.
    const char* what;
    // Integer and truth results are stored here too, converted to unsigned: -1 appears as
    // 0xFFFFFFFF.
    std::uint32_t got;
    std::uint32_t expected;
};

// Each call runs the kit again and returns a fresh list. A new case needs only a new row, unless
// the entry also writes through a pointer.
inline std::vector<ExactCase> ExactCases()
{
    // Patterns are read as one sign bit, eight exponent bits biased by 127 and 23 fraction bits.
    // Both zeros are needed because the sign decides results: 1 / +0 is +inf and 1 / -0 is -inf.
    constexpr std::uint32_t PZero = 0x00000000u, NZero = 0x80000000u, PInf = 0x7F800000u, NInf = 0xFF800000u;
    // PayloadNaN has its sign set, its quiet bit clear and a nonzero payload. An entry that merely
    // hands its operand back would show those bits instead of QNaN, so it is the sharper operand
    // for the cases that demand the canonical NaN. One has the exponent field 127, hence 2^0.
    constexpr std::uint32_t QNaN = 0x7FC00000u, PayloadNaN = 0xFF812345u, One = 0x3F800000u;
    // The halves separate rounding down from rounding up: floor(-0.5) is -1, while ceil(-0.5) is
    // -0 and must keep its sign. As exponents of pow they stand for non-integers, so pow(-2, 0.5)
    // is NaN.
    constexpr std::uint32_t NOne = 0xBF800000u, Two = 0x40000000u, Half = 0x3F000000u, NHalf = 0xBF000000u;
    // pow treats odd and even exponents differently for negative bases and zeros, so both are
    // here: pow(-0, -3) is -inf, but pow(-0, -2) is +inf.
    constexpr std::uint32_t Three = 0x40400000u, NThree = 0xC0400000u, NTwo = 0xC0000000u, OnePointFive = 0x3FC00000u;
    // Shows that conversion to integer cuts toward zero: -1.5 gives -1, where floor would give -2.
    // It also lies outside the domain of acos.
    constexpr std::uint32_t NOnePointFive = 0xBFC00000u;
    // Each is the single-precision value nearest to its multiple of pi. Halving only lowers the
    // exponent field by one, so Pi, PiHalf and PiQuarter share their fraction bits and differ by
    // 0x00800000 from one to the next.
    constexpr std::uint32_t Pi = 0x40490FDBu, PiHalf = 0x3FC90FDBu, PiQuarter = 0x3F490FDBu,
                            ThreeQuarterPi = 0x4016CBE4u;
    // The sign bit alone. Or-ing it onto a positive constant negates it: S | PiHalf is 0xBFC90FDB,
    // the result of asin(-1).
    constexpr std::uint32_t S = 0x80000000u;
    // Conversion to unsigned is modulo 2^32, so negative results keep their two's complement bits
    // and fit the common field type.
    auto i = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // Starts at 99 because 0 is expected: an entry that never wrote the exponent would leave 99
    // and fail the case.
    std::int32_t exponent = 99;
    std::uint32_t frexpZero = SF_frexp(NZero, &exponent);
    // C leaves the exponent for an infinity unspecified; the kit fixes it at 0 and hands the
    // infinity back with its sign.
    std::int32_t exponentInf = 99;
    std::uint32_t frexpInf = SF_frexp(NInf, &exponentInf);
    // For a NaN the exponent is fixed at 0 as well, and the fraction must be the canonical NaN and
    // not the operand.
    std::int32_t exponentNaN = 99;
    std::uint32_t frexpNaN = SF_frexp(PayloadNaN, &exponentNaN);
    // 0 is enough as a start here, since the expected exponent is -148.
    std::int32_t exponentSub = 0;
    // The smallest subnormal, 2^-149, has no implicit leading one, so frexp has to normalise it:
    // 0.5 * 2^-148.
    std::uint32_t frexpSub = SF_frexp(0x00000001u, &exponentSub);
    // Ties round to even. 2^24 + 1 lies midway between two floats and goes down to 2^24, while
    // 2^24 + 3 goes up to 2^24 + 4. The same holds among subnormals: 1.5 * 2^-149 becomes 2 *
    // 2^-149, and 2^-150 becomes 0. SFt12 clamps to the int32 range, so 3e9 gives 2147483647, and
    // it turns NaN into 0.
    return {
        // Conversions.
        {"SFt12(360 / 5)", i(SFt12(SFv4(0x43B40000u, 0x40A00000u))), 72},
        {"SFt12(NaN)", i(SFt12(PayloadNaN)), 0},
        {"SFt12(3e9)", i(SFt12(0x4F32D05Eu)), 2147483647u},
        {"SFt12(-3e9)", i(SFt12(0xCF32D05Eu)), 0x80000000u},
        {"SFt12(+inf)", i(SFt12(PInf)), 2147483647u},
        {"SFt12(-inf)", i(SFt12(NInf)), 0x80000000u},
        {"SFt12(-2^31)", i(SFt12(0xCF000000u)), 0x80000000u},
        {"SFt12(-1.5)", i(SFt12(NOnePointFive)), i(-1)},
        {"SFt12(0.99999994)", i(SFt12(0x3F7FFFFFu)), 0},
        {"SFf11(2^24 + 1)", SFf11(16777217), 0x4B800000u},
        {"SFf11(2^24 + 3)", SFf11(16777219), 0x4B800002u},
        {"SFf11(INT32_MIN)", SFf11(INT32_MIN), 0xCF000000u},
        {"SFf11(INT32_MAX)", SFf11(INT32_MAX), 0x4F000000u},
        {"SFf11(-7)", SFf11(-7), 0xC0E00000u},
        // Infinities as IEEE-754 gives them.
        {"-inf + 1", SFd1(NInf, One), NInf},
        {"+inf - 1", SFb2(PInf, One), PInf},
        {"+inf - +inf", SFb2(PInf, PInf), QNaN},
        {"1 / +0", SFv4(One, PZero), PInf},
        {"-1 / +0", SFv4(NOne, PZero), NInf},
        {"1 / -0", SFv4(One, NZero), NInf},
        {"0 / 0", SFv4(PZero, NZero), QNaN},
        {"0 * inf", SFl3(PZero, NInf), QNaN},
        {"max * 2", SFl3(0x7F7FFFFFu, Two), PInf},
        {"-0 + -0", SFd1(NZero, NZero), NZero},
        {"-0 + +0", SFd1(NZero, PZero), PZero},
        {"1 - 1", SFb2(One, One), PZero},
        // NaN results are the canonical quiet NaN.
        {"NaN + 1", SFd1(PayloadNaN, One), QNaN},
        {"-NaN", SFs5(PayloadNaN), QNaN},
        {"abs(NaN)", SF_abs(PayloadNaN), QNaN},
        {"copysign(NaN, 1)", SF_copysign(PayloadNaN, One), QNaN},
        {"floor(NaN)", SF_floor(PayloadNaN), QNaN},
        {"ceil(NaN)", SF_ceil(PayloadNaN), QNaN},
        {"ldexp(NaN, 3)", SF_ldexp(PayloadNaN, 3), QNaN},
        {"frexp(NaN)", frexpNaN, QNaN},
        {"frexp(NaN) exponent", i(exponentNaN), 0},
        {"isNan(0x7F800001)", i(SF_isNan(0x7F800001u)), 1},
        {"isNan(+inf)", i(SF_isNan(PInf)), 0},
        {"isNan(0xFFFFFFFF)", i(SF_isNan(0xFFFFFFFFu)), 1},
        // Sign operations.
        {"-(+0)", SFs5(PZero), NZero},
        {"abs(-0)", SF_abs(NZero), PZero},
        {"copysign(1, -NaN)", SF_copysign(One, 0xFFC00000u), NOne},
        {"copysign(-2, +0)", SF_copysign(NTwo, PZero), Two},
        // Comparisons.
        {"-0 == +0", i(SFe6(NZero, PZero)), 1},
        {"-0 < +0", i(SFt8(NZero, PZero)), 0},
        {"-0 <= +0", i(SFe7(NZero, PZero)), 1},
        {"NaN == NaN", i(SFe6(QNaN, QNaN)), 0},
        {"NaN >= 1", i(SFe10(QNaN, One)), 0},
        {"-inf < -max", i(SFt8(NInf, 0xFF7FFFFFu)), 1},
        {"1 > -1", i(SFt9(One, NOne)), 1},
        // Square root, floor, ceil, fmod, ldexp, frexp.
        {"sqrt(-0)", SF_sqrt(NZero), NZero},
        {"sqrt(-1)", SF_sqrt(NOne), QNaN},
        {"sqrt(+inf)", SF_sqrt(PInf), PInf},
        {"sqrt(-inf)", SF_sqrt(NInf), QNaN},
        {"floor(-0)", SF_floor(NZero), NZero},
        {"floor(-0.5)", SF_floor(NHalf), NOne},
        {"floor(0.5)", SF_floor(Half), PZero},
        {"floor(-inf)", SF_floor(NInf), NInf},
        {"ceil(-0.5)", SF_ceil(NHalf), NZero},
        {"ceil(0.5)", SF_ceil(Half), One},
        {"ceil(-1.5)", SF_ceil(NOnePointFive), NOne},
        {"ceil(+inf)", SF_ceil(PInf), PInf},
        {"fmod(-0, 3)", SF_fmod(NZero, Three), NZero},
        {"fmod(inf, 3)", SF_fmod(PInf, Three), QNaN},
        {"fmod(3, 0)", SF_fmod(Three, NZero), QNaN},
        {"fmod(3, -inf)", SF_fmod(Three, NInf), Three},
        {"fmod(-3, 2)", SF_fmod(NThree, Two), NOne},
        {"fmod(-4, 2)", SF_fmod(0xC0800000u, Two), NZero},
        {"ldexp(1, INT32_MAX)", SF_ldexp(One, INT32_MAX), PInf},
        {"ldexp(-1, INT32_MIN)", SF_ldexp(NOne, INT32_MIN), NZero},
        {"ldexp(1, -149)", SF_ldexp(One, -149), 0x00000001u},
        {"ldexp(1.5, -149)", SF_ldexp(OnePointFive, -149), 0x00000002u},
        {"ldexp(0x1.8p-126, -1)", SF_ldexp(0x00C00000u, -1), 0x00600000u},
        {"ldexp(max, -400)", SF_ldexp(0x7F7FFFFFu, -400), PZero},
        {"ldexp(-inf, -5)", SF_ldexp(NInf, -5), NInf},
        {"frexp(-0)", frexpZero, NZero},
        {"frexp(-0) exponent", i(exponent), 0},
        {"frexp(-inf)", frexpInf, NInf},
        {"frexp(-inf) exponent", i(exponentInf), 0},
        {"frexp(2^-149)", frexpSub, Half},
        {"frexp(2^-149) exponent", i(exponentSub), i(-148)},
        // sin and cos.
        {"sin(-0)", SF_sin(NZero), NZero},
        {"sin(+inf)", SF_sin(PInf), QNaN},
        {"cos(-0)", SF_cos(NZero), One},
        {"cos(-inf)", SF_cos(NInf), QNaN},
        // asin and acos.
        {"asin(-0)", SF_asin(NZero), NZero},
        {"asin(1)", SF_asin(One), PiHalf},
        {"asin(-1)", SF_asin(NOne), S | PiHalf},
        {"asin(1.5)", SF_asin(OnePointFive), QNaN},
        {"asin(-inf)", SF_asin(NInf), QNaN},
        {"acos(1)", SF_acos(One), PZero},
        {"acos(-1)", SF_acos(NOne), Pi},
        {"acos(0)", SF_acos(PZero), PiHalf},
        {"acos(-1.5)", SF_acos(NOnePointFive), QNaN},
        // atan2.
        {"atan2(+0, -0)", SF_atan2(PZero, NZero), Pi},
        {"atan2(-0, -0)", SF_atan2(NZero, NZero), S | Pi},
        {"atan2(+0, +0)", SF_atan2(PZero, PZero), PZero},
        {"atan2(-0, +0)", SF_atan2(NZero, PZero), NZero},
        {"atan2(+0, -1)", SF_atan2(PZero, NOne), Pi},
        {"atan2(-0, -1)", SF_atan2(NZero, NOne), S | Pi},
        {"atan2(-0, 1)", SF_atan2(NZero, One), NZero},
        {"atan2(-1, +0)", SF_atan2(NOne, PZero), S | PiHalf},
        {"atan2(1, -0)", SF_atan2(One, NZero), PiHalf},
        {"atan2(1, -inf)", SF_atan2(One, NInf), Pi},
        {"atan2(-1, -inf)", SF_atan2(NOne, NInf), S | Pi},
        {"atan2(-1, +inf)", SF_atan2(NOne, PInf), NZero},
        {"atan2(+inf, 1)", SF_atan2(PInf, One), PiHalf},
        {"atan2(-inf, -1)", SF_atan2(NInf, NOne), S | PiHalf},
        {"atan2(+inf, -inf)", SF_atan2(PInf, NInf), ThreeQuarterPi},
        {"atan2(-inf, +inf)", SF_atan2(NInf, PInf), S | PiQuarter},
        {"atan2(1, 1)", SF_atan2(One, One), PiQuarter},
        {"atan2(NaN, 1)", SF_atan2(PayloadNaN, One), QNaN},
        // pow.
        {"pow(NaN, +0)", SF_pow(PayloadNaN, PZero), One},
        {"pow(NaN, -0)", SF_pow(QNaN, NZero), One},
        {"pow(1, NaN)", SF_pow(One, PayloadNaN), One},
        {"pow(-1, NaN)", SF_pow(NOne, QNaN), QNaN},
        {"pow(2, NaN)", SF_pow(Two, QNaN), QNaN},
        {"pow(+0, -3)", SF_pow(PZero, NThree), PInf},
        {"pow(-0, -3)", SF_pow(NZero, NThree), NInf},
        {"pow(-0, -2)", SF_pow(NZero, NTwo), PInf},
        {"pow(-0, -0.5)", SF_pow(NZero, NHalf), PInf},
        {"pow(-0, -inf)", SF_pow(NZero, NInf), PInf},
        {"pow(-0, 3)", SF_pow(NZero, Three), NZero},
        {"pow(+0, 3)", SF_pow(PZero, Three), PZero},
        {"pow(-0, 2)", SF_pow(NZero, Two), PZero},
        {"pow(-0, 0.5)", SF_pow(NZero, Half), PZero},
        {"pow(-0, +inf)", SF_pow(NZero, PInf), PZero},
        {"pow(-1, +inf)", SF_pow(NOne, PInf), One},
        {"pow(-1, -inf)", SF_pow(NOne, NInf), One},
        {"pow(0.5, -inf)", SF_pow(Half, NInf), PInf},
        {"pow(-2, -inf)", SF_pow(NTwo, NInf), PZero},
        {"pow(-0.5, +inf)", SF_pow(NHalf, PInf), PZero},
        {"pow(2, +inf)", SF_pow(Two, PInf), PInf},
        {"pow(-inf, -3)", SF_pow(NInf, NThree), NZero},
        {"pow(-inf, -2)", SF_pow(NInf, NTwo), PZero},
        {"pow(-inf, 3)", SF_pow(NInf, Three), NInf},
        {"pow(-inf, 0.5)", SF_pow(NInf, Half), PInf},
        {"pow(+inf, -0.5)", SF_pow(PInf, NHalf), PZero},
        {"pow(+inf, 2)", SF_pow(PInf, Two), PInf},
        {"pow(-2, 0.5)", SF_pow(NTwo, Half), QNaN},
        {"pow(-2, 3)", SF_pow(NTwo, Three), 0xC1000000u},
        {"pow(-2, -2)", SF_pow(NTwo, NTwo), 0x3E800000u},
        {"pow(2, 10)", SF_pow(Two, 0x41200000u), 0x44800000u},
        {"pow(4, 0.5)", SF_pow(0x40800000u, Half), Two},
        {"pow(2, 128)", SF_pow(Two, 0x43000000u), PInf},
        {"pow(2, -149)", SF_pow(Two, 0xC3150000u), 0x00000001u},
        {"pow(2, -150)", SF_pow(Two, 0xC3160000u), PZero},
    };
}

} // namespace kit_exact
