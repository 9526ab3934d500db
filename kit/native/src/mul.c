/* SFl3: a * b. */
#include "internal.h"

/* Multiplies the 24-bit significands exactly in 64 bits, so ts_norm_round_pack64 does the only
   rounding. */
TESSEL_API uint32_t SFl3(uint32_t a, uint32_t b)
{
    uint32_t sign = (a ^ b) & TS_SIGN;
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
    int32_t expA;
    int32_t expB;
    uint64_t product;
    if (__builtin_expect(ts_both_normal(absA, absB), 1))
    {
        expA = (int32_t)(absA >> 23);
        expB = (int32_t)(absB >> 23);
        product = (uint64_t)((absA & 0x7FFFFFU) | 0x800000U) * ((absB & 0x7FFFFFU) | 0x800000U);
    }
    else
    {
        if (ts_is_nan(a) || ts_is_nan(b))
        {
            return TS_NAN;
        }
        /* Tested before the zero case so that infinity times zero gives NaN. */
        if (absA == TS_INF || absB == TS_INF)
        {
            return (absA == 0 || absB == 0) ? TS_NAN : sign | TS_INF;
        }
        if (absA == 0 || absB == 0)
        {
            return sign;
        }
        product = (uint64_t)ts_unpack(absA, &expA) * ts_unpack(absB, &expB);
    }
    /* The value is product * 2^(expA + expB - 300) and the packer scales by 2^(e - 189), hence
       -111: 1 * 1 passes e = 143, and normalising 2^46 by 16 bits brings it to 127. */
    return ts_norm_round_pack64(sign, expA + expB - 111, product);
}
