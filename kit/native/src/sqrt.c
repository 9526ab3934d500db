/* SF_sqrt: correctly rounded, from a reciprocal square root estimate and a remainder correction. */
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
    /* a = x * 2^(2k), x = sig / 2^24 in [0.5, 2). */
    int32_t e = exp - 127;
    /* Without a branch on the exponent's parity: an even e doubles sig. */
    int32_t odd = e & 1;
    sig <<= 1 - odd;
    int32_t k = (e + odd) / 2;
    /* s = floor(sqrt(sig 2^32)), sqrt(a) = s 2^(k - 28); the estimate is at most a unit or two short. */
    uint64_t s = ts_sqrt_q62(sig << 38, 2) >> 34;
    uint64_t m = sig << 32;
    while (s * s > m)
    {
        --s;
    }
    s += (uint64_t)((s + 1) * (s + 1) <= m);
    s += (uint64_t)((s + 1) * (s + 1) <= m);
    while ((s + 1) * (s + 1) <= m)
    {
        ++s;
    }
    return ts_norm_round_pack64(0, k + 131, (s | (uint64_t)(s * s != m)) << 30);
}
