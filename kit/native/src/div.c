/* SFv4: a / b, from the processor's exact integer divide of the significands. */
#include "internal.h"

TESSEL_API uint32_t SFv4(uint32_t a, uint32_t b)
{
    uint32_t sign = (a ^ b) & TS_SIGN;
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
    int32_t expA;
    int32_t expB;
    uint64_t sigA;
    uint64_t sigB;
    if (__builtin_expect(ts_both_normal(absA, absB), 1))
    {
        expA = (int32_t)(absA >> 23);
        expB = (int32_t)(absB >> 23);
        sigA = (absA & 0x7FFFFFU) | 0x800000U;
        sigB = (absB & 0x7FFFFFU) | 0x800000U;
    }
    else
    {
        if (ts_is_nan(a) || ts_is_nan(b))
        {
            return TS_NAN;
        }
        if (absA == TS_INF)
        {
            return absB == TS_INF ? TS_NAN : sign | TS_INF;
        }
        if (absB == TS_INF)
        {
            return sign;
        }
        if (absB == 0)
        {
            return absA == 0 ? TS_NAN : sign | TS_INF;
        }
        if (absA == 0)
        {
            return sign;
        }
        sigA = ts_unpack(absA, &expA);
        sigB = ts_unpack(absB, &expB);
    }
    /* Both significands have their leading bit at bit 23, so q = floor(sigA 2^31 / sigB) lies in (2^30, 2^32):
     * 24 bits of quotient, the rounding bit and six more, with the remainder as the sticky bit. The integer
     * divide is exact on every processor. */
    uint64_t dividend = sigA << 31;
    uint64_t q = dividend / sigB;
    uint64_t rem = dividend - q * sigB;
    return ts_norm_round_pack64(sign, expA - expB + 158, q | (uint64_t)(rem != 0));
}
