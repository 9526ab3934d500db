/* SF_ceil: exact; keeps the sign of zero (ceil(-0.5) = -0), infinities pass. */
#include "internal.h"

/* Works on the bit pattern, with the biased exponent separating whole, below-one and mixed values. */
TESSEL_API uint32_t SF_ceil(uint32_t a)
{
    if (ts_is_nan(a))
    {
        return TS_NAN;
    }
    uint32_t exp = (a >> 23) & 0xFFU;
    if (exp >= 150)
    {
        return a;
    }
    if (exp < 127)
    {
        return !(a & TS_SIGN) && a != 0 ? TS_ONE : a & TS_SIGN;
    }
    uint32_t mask = (UINT32_C(1) << (150 - exp)) - 1;
    if ((a & mask) == 0)
    {
        return a;
    }
    if (!(a & TS_SIGN))
    {
        /* The carry may run into the exponent: 1.5 (0x3FC00000) becomes 0x40400000, which masks to
           2.0. */
        a += mask + 1;
    }
    return a & ~mask;
}
