#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"

namespace client
{

// Whether Distance(a, b) < range, decided exactly as the kit's formula decides it (sub, square, add, square
// root, compare), with fewer kit calls: when |a.x - b.x| >= range, or |a.y - b.y| >= range, the distance cannot
// be below range, and the answer is false without the rest of the formula.
//
// Why that gives the same bits: for a range whose square r² is a float exactly, |dx| >= r gives dx² >= r²
// after rounding (rounding is monotone), adding the other non-negative squares never makes the sum smaller, and
// the square root is monotone with sqrt(r²) = r, so Distance >= r. A NaN or infinite dx has magnitude bits at or
// above the infinity's and is refused here, as the formula refuses it (NaN < r and +inf < r are false). The
// magnitudes are compared as bits: for non-negative floats the bit order is the value order. Otherwise the whole
// formula runs. The differential tests compare both forms over random and near-boundary pairs.
class SimDistance
{
public:
    // A positive finite range whose square is exact: at most 12 significant bits and no overflow.
    static constexpr bool ExactSquare(std::uint32_t bits)
    {
        const std::uint32_t exponent = (bits >> 23) & 0xFFu;
        if ((bits >> 31) != 0 || exponent == 0 || exponent >= 0xBEu)
        {
            return false;
        }
        std::uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
        int significant = 24;
        while ((mantissa & 1u) == 0)
        {
            mantissa >>= 1;
            --significant;
        }
        return significant <= 12;
    }

    template <std::uint32_t RangeBits>
    static bool Within(const kest::tessel::DVector3& a, const kest::tessel::DVector3& b, bool literal)
    {
        static_assert(ExactSquare(RangeBits), "the shortcut needs a range whose square is exact");
        constexpr kest::tessel::DFloat range = kest::tessel::DFloat::FromMem(RangeBits);
        if (!literal)
        {
            const kest::tessel::DFloat dx = a.x - b.x;
            if ((dx.u & 0x7FFFFFFFu) >= RangeBits)
            {
                return false;
            }
            const kest::tessel::DFloat dy = a.y - b.y;
            if ((dy.u & 0x7FFFFFFFu) >= RangeBits)
            {
                return false;
            }
        }
        return kest::tessel::DVector3::Distance(a, b) < range;
    }
};

} // namespace client
