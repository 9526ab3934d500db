/* SF_fmod: the exact remainder of a / b with the sign of a. */
#include "internal.h"

/* x mod d for x below 2^63 and a 24-bit d, from d's reciprocal r (ts_recip62 of d 2^38). */
static uint64_t ts_mod24(uint64_t x, uint64_t d, uint64_t r)
{
    uint64_t q = (uint64_t)(((ts_u128)x * r) >> 86);
    uint64_t qd = q * d;
    while (qd > x)
    {
        qd -= d;
    }
    uint64_t rem = x - qd;
    while (rem >= d)
    {
        rem -= d;
    }
    return rem;
}

TESSEL_API uint32_t SF_fmod(uint32_t a, uint32_t b)
{
    if (ts_is_nan(a) || ts_is_nan(b))
    {
        return TS_NAN;
    }
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
    if (absA == TS_INF || absB == 0)
    {
        return TS_NAN;
    }
    if (absB == TS_INF || absA < absB)
    {
        return a;
    }
    uint32_t sign = a & TS_SIGN;
    int32_t expA;
    int32_t expB;
    uint64_t rem = ts_unpack(absA, &expA);
    uint64_t d = ts_unpack(absB, &expB);
    if (rem >= d)
    {
        rem -= d;
    }
    uint64_t r = ts_recip62(d << 38, 4);
    for (int32_t left = expA - expB; left > 0;)
    {
        int32_t step = left < 39 ? left : 39;
        rem = ts_mod24(rem << step, d, r);
        left -= step;
    }
    if (rem == 0)
    {
        return sign;
    }
    return ts_norm_round_pack64(sign, expB + 39, rem);
}
