/* SFv4: a / b, from a reciprocal estimate and a remainder correction. */
#include "internal.h"

TESSEL_API uint32_t SFv4(uint32_t a, uint32_t b)
{
    if (ts_is_nan(a) || ts_is_nan(b))
    {
        return TS_NAN;
    }
    uint32_t sign = (a ^ b) & TS_SIGN;
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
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
    int32_t expA;
    int32_t expB;
    uint64_t sigA = ts_unpack(absA, &expA);
    uint64_t sigB = ts_unpack(absB, &expB);
    /* q = floor(sigA 2^31 / sigB), in (2^30, 2^32). The estimate is at most one short; the correction steps
     * are there for the proof, not for the usual case. */
    uint64_t r = ts_recip62_fine(sigB << 40, 2);
    uint64_t dividend = sigA << 31;
    uint64_t q = (uint64_t)(((ts_u128)sigA * r) >> 55);
    uint64_t qb = q * sigB;
    while (qb > dividend)
    {
        --q;
        qb -= sigB;
    }
    uint64_t rem = dividend - qb;
    uint64_t up = (uint64_t)(rem >= sigB);
    q += up;
    rem -= sigB & ((uint64_t)0 - up);
    while (rem >= sigB)
    {
        ++q;
        rem -= sigB;
    }
    return ts_norm_round_pack64(sign, expA - expB + 158, q | (uint64_t)(rem != 0));
}
