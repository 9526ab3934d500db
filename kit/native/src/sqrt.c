/* SF_sqrt: correctly rounded, from a square root estimate and one exact test of the rounding midpoint. */
#include "internal.h"

TESSEL_API uint32_t SF_sqrt(uint32_t a)
{
    int32_t exp;
    uint64_t sig;
    if (__builtin_expect(a - 0x00800000U < 0x7F000000U, 1))
    {
        exp = (int32_t)(a >> 23);
        sig = (a & 0x7FFFFFU) | 0x800000U;
    }
    else
    {
        if (ts_is_nan(a))
        {
            return TS_NAN;
        }
        if ((a & 0x7FFFFFFFU) == 0 || a == TS_INF)
        {
            return a;
        }
        if (a & TS_SIGN)
        {
            return TS_NAN;
        }
        sig = ts_unpack(a, &exp);
    }
    /* a = (x / 2^24) 2^(2k) with x in [2^23, 2^25): an even exponent doubles sig, without a branch. */
    int32_t e = exp - 127;
    int32_t odd = e & 1;
    uint64_t x = sig << (1 - odd);
    int32_t k = (e + odd) / 2;
    /* root = sqrt(x / 2^24) 2^62 to about 34 bits; its leading bit is bit 61 for an odd exponent, else 62, so
     * the result's 24-bit significand is root >> shift. */
    uint64_t root = ts_sqrt_q62(x << 38, 2);
    int32_t shift = 39 - odd;
    uint64_t c = root >> shift;
    /* root lies within far less than half a unit of the exact root, so the correctly rounded significand is c
     * or c + 1: c + 1 exactly when the root exceeds c + 1/2, that is x 2^(102 - 2 shift) > (2c + 1)^2 (never
     * equal: the left side is even). A carry into bit 24 raises the exponent; the result is always normal. */
    uint64_t mid = 2 * c + 1;
    c += (uint64_t)((x << (102 - 2 * shift)) > mid * mid);
    return ((uint32_t)(k + 126 - odd) << 23) + (uint32_t)c;
}
