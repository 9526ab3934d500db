/*
 * Drives the kit's entries in turn with reproducible operands and boils the resulting bits down to
 * hashes that can be compared as text. Run draws operands from one SplitMix64, calls the entry
 * chosen by the loop counter, and feeds the result to a total hash and to that entry's own hash.
 * Some results become operands of later calls, so one wrong bit can spread to the hashes of other
 * entries. The output depends on the seed, the tables, the entry order and the number of draws per
 * call; changing one of them calls for new reference hashes.
 */
#pragma once

// The golden run of the kit: 2^20 calls spread over every computational entry, with operands from a fixed-seed
// splitmix64 (a quarter uniform bits, a quarter special values, half realistic values) and results chained back
// in. Every result and frexp exponent is hashed (FNV-1a, 64-bit). Shared by kit_golden and the unit tests.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/native/tessel.h"

namespace kit_golden
{

// The state only counts up by a fixed odd step, wrapping at 2^64; the mixing happens in a copy.
// The same seed thus gives the same sequence on every platform.
struct SplitMix64
{
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

struct Fnv
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // Takes the value byte by byte, lowest first, by shifting and not by reading memory, so the
    // hash does not depend on the host's byte order. FNV-1a needs the xor before the
    // multiplication.
    void Add(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (value >> (8 * i)) & 0xFFu;
            hash *= 0x100000001B3ULL;
        }
    }
};

// Holds zeros, subnormals, the largest finite values, infinities, quiet and signalling NaNs, and
// neighbours of 2^24 and 2^31. Values are picked by index, so reordering the table changes the
// hashes as much as adding to it.
constexpr std::uint32_t Specials[] = {
    0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x007FFFFFu, 0x807FFFFFu, 0x00800000u, 0x80800000u,
    0x7F7FFFFFu, 0xFF7FFFFFu, 0x3F800000u, 0xBF800000u, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u,
    0x7F800001u, 0xFFBFFFFFu, 0x7FC12345u, 0x4B7FFFFFu, 0x4B800000u, 0x4B800001u, 0x4F000000u, 0xCF000000u,
    0x4EFFFFFFu, 0xCF000001u, 0x3F000000u, 0xBF000000u, 0x3FC00000u, 0x40200000u, 0xC0200000u, 0x40490FDBu,
    0x3FC90FDBu, 0x3F490FDBu, 0x40C90FDBu, 0x3F7FFFFFu, 0x3F800001u, 0x33800000u, 0x34000000u, 0x42B40000u,
};
constexpr std::uint32_t SpecialCount = sizeof(Specials) / sizeof(Specials[0]);

// An operand: a quarter uniform bits, a quarter special values, half log-uniform in [2^-10, 2^14) with a
// random sign, and now and then the previous result.
inline std::uint32_t Operand(SplitMix64& rng, std::uint32_t previous)
{
    // One draw supplies the whole operand: the low bits choose the kind, the higher ones the
    // value. The number of draws is therefore the same for each kind.
    std::uint64_t r = rng.Next();
    // Tested first, so one operand in eight is the previous result and the shares below apply to
    // the other seven eighths: 7/32 uniform, 7/32 special, 7/16 realistic.
    if ((r & 7u) == 7u)
    {
        return previous;
    }
    switch ((r >> 3) & 3u)
    {
        case 0:
            return static_cast<std::uint32_t>(r >> 32);
        case 1:
            return Specials[(r >> 32) % SpecialCount];
        default:
        {
            // Gives exponent fields 117 to 140. Less the bias of 127 that is -10 to 13, hence
            // magnitudes from 2^-10 up to just below 2^14.
            std::uint32_t exponent = 117u + static_cast<std::uint32_t>((r >> 8) % 24u);
            std::uint32_t fraction = static_cast<std::uint32_t>(r >> 32) & 0x7FFFFFu;
            std::uint32_t sign = static_cast<std::uint32_t>(r >> 63) << 31;
            return sign | (exponent << 23) | fraction;
        }
    }
}

// Four equally likely kinds: any 32-bit value, -2000 to 2000, an edge value, or -300 to 300.
inline std::int32_t IntOperand(SplitMix64& rng)
{
    std::uint64_t r = rng.Next();
    switch (r & 3u)
    {
        case 0:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(r >> 32));
        case 1:
            return static_cast<std::int32_t>((r >> 32) % 4001u) - 2000;
        case 2:
        {
            // 16777217 is 2^24 + 1, the first positive integer a single-precision float can not
            // hold, so it forces the conversion to round.
            constexpr std::int32_t Edges[] = {0, 1, -1, 16777216, 16777217, -16777217, INT32_MAX, INT32_MIN, 360};
            return Edges[(r >> 32) % (sizeof(Edges) / sizeof(Edges[0]))];
        }
        default:
            return static_cast<std::int32_t>((r >> 32) % 601u) - 300;
    }
}

inline std::int32_t ExponentOperand(SplitMix64& rng)
{
    std::uint64_t r = rng.Next();
    switch (r & 3u)
    {
        case 0:
            // Bits 0 and 1 are both zero in this case, so bit 2 is used to choose between the
            // extremes.
            return (r & 4u) ? INT32_MIN : INT32_MAX;
        case 1:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(r >> 32));
        default:
            // Half of the draws land in -300 to 300, wide enough to take the largest finite value
            // down to zero and the smallest subnormal up to infinity.
            return static_cast<std::int32_t>((r >> 32) % 601u) - 300;
    }
}

// The position is the entry's number: it must match the case labels in Run, or hashes are printed
// under the wrong name. The last name belongs to the default case.
constexpr const char* Names[] = {
    "SFd1",     "SFb2",    "SFl3",     "SFv4",    "SFs5",    "SFe6",        "SFe7",     "SFt8",     "SFt9",
    "SFe10",    "SFf11",   "SFt12",    "SF_sqrt", "SF_sin",  "SF_cos",      "SF_abs",   "SF_asin",  "SF_acos",
    "SF_floor", "SF_ceil", "SF_atan2", "SF_pow",  "SF_fmod", "SF_copysign", "SF_ldexp", "SF_frexp", "SF_isNan",
};
constexpr int EntryCount = sizeof(Names) / sizeof(Names[0]);

// The total and one hash per entry, a line each.
inline std::string Run()
{
    SplitMix64 rng{0x7E55E1C0FFEEULL};
    Fnv total;
    Fnv per[EntryCount];
    std::uint32_t previous = 0x3F800000u;
    // 2^20 is 27 * 38836 + 4, so the first four entries get 38837 calls and the others 38836.
    for (std::uint32_t i = 0; i < (1u << 20); ++i)
    {
        int entry = static_cast<int>(i % EntryCount);
        // Both operands are drawn for each entry, even if it uses one or none. Separate statements
        // also fix which is drawn first, which function arguments would leave open.
        std::uint32_t a = Operand(rng, previous);
        std::uint32_t b = Operand(rng, previous);
        std::uint32_t result = 0;
        std::int32_t exponent = 0;
        bool hasExponent = false;
        switch (entry)
        {
            case 0:
                result = SFd1(a, b);
                break;
            case 1:
                result = SFb2(a, b);
                break;
            case 2:
                result = SFl3(a, b);
                break;
            case 3:
                result = SFv4(a, b);
                break;
            case 4:
                result = SFs5(a);
                break;
            case 5:
                result = static_cast<std::uint32_t>(SFe6(a, b));
                break;
            case 6:
                result = static_cast<std::uint32_t>(SFe7(a, b));
                break;
            case 7:
                result = static_cast<std::uint32_t>(SFt8(a, b));
                break;
            case 8:
                result = static_cast<std::uint32_t>(SFt9(a, b));
                break;
            case 9:
                result = static_cast<std::uint32_t>(SFe10(a, b));
                break;
            case 10:
                // Takes a third draw from the generator, as SF_ldexp does below, and so shifts the
                // operands of the calls that follow.
                result = SFf11(IntOperand(rng));
                break;
            case 11:
                result = static_cast<std::uint32_t>(SFt12(a));
                break;
            case 12:
                result = SF_sqrt(a);
                break;
            case 13:
                result = SF_sin(a);
                break;
            case 14:
                result = SF_cos(a);
                break;
            case 15:
                result = SF_abs(a);
                break;
            case 16:
                result = SF_asin(a);
                break;
            case 17:
                result = SF_acos(a);
                break;
            case 18:
                result = SF_floor(a);
                break;
            case 19:
                result = SF_ceil(a);
                break;
            case 20:
                result = SF_atan2(a, b);
                break;
            case 21:
                result = SF_pow(a, b);
                break;
            case 22:
                result = SF_fmod(a, b);
                break;
            case 23:
                result = SF_copysign(a, b);
                break;
            case 24:
                result = SF_ldexp(a, ExponentOperand(rng));
                break;
            case 25:
                result = SF_frexp(a, &exponent);
                hasExponent = true;
                break;
            default:
                result = static_cast<std::uint32_t>(SF_isNan(a));
                break;
        }
        total.Add(result);
        per[entry].Add(result);
        if (hasExponent)
        {
            // The exponent is hashed right after its fraction, so an error in either one shows.
            total.Add(static_cast<std::uint32_t>(exponent));
            per[entry].Add(static_cast<std::uint32_t>(exponent));
        }
        // Comparisons, both conversions, SF_copysign and SF_isNan are not chained. Truth values
        // would make poor operands: a 1 read as a float is the smallest subnormal.
        if (entry < 5 || (entry >= 12 && entry <= 25 && entry != 23))
        {
            previous = result;
        }
    }
    std::string out;
    char line[64];
    std::snprintf(line, sizeof(line), "total %016" PRIx64 "\n", total.hash);
    out += line;
    for (int e = 0; e < EntryCount; ++e)
    {
        // The zero-padded 16 digits give the hashes a fixed width. The longest name has 11
        // characters, so a line takes 30 of the 64 bytes with its terminator.
        std::snprintf(line, sizeof(line), "%s %016" PRIx64 "\n", Names[e], per[e].hash);
        out += line;
    }
    return out;
}

} // namespace kit_golden
