/* SFv4: a / b, from a reciprocal estimate and a remainder correction. */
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
    /* q = floor(sigA 2^31 / sigB), in (2^30, 2^32), by Goldschmidt steps from a table estimate r0 <= 1/b
     * (a = sigA / 2^24, b = sigB / 2^24): e = 1 - b r0 in [0, 2^-9], a / b = a r0 (1 + e)(1 + e^2)(1 + ...).
     * Every product is truncated, so the estimate is at most a unit or two short; the remainder corrects it. */
    uint64_t dividend = sigA << 31;
    uint64_t bq = sigB << 40;
    uint64_t r0 = ts_recip_table[(bq >> 54) - 512];
    uint64_t q0 = ts_mulhi(sigA << 40, r0);
    uint64_t e = ((UINT64_C(1) << 62) - ts_mulhi(bq, r0)) << 2;
    uint64_t q1 = q0 + ts_mulhi(q0, e);
    uint64_t q2 = q1 + ts_mulhi(q1, ts_mulhi(e, e));
    uint64_t q = q2 >> 31;
    uint64_t qb = q * sigB;
    while (qb > dividend)
    {
        --q;
        qb -= sigB;
    }
    uint64_t rem = dividend - qb;
    for (int step = 0; step < 2; ++step)
    {
        uint64_t up = (uint64_t)(rem >= sigB);
        q += up;
        rem -= sigB & ((uint64_t)0 - up);
    }
    while (rem >= sigB)
    {
        ++q;
        rem -= sigB;
    }
    return ts_norm_round_pack64(sign, expA - expB + 158, q | (uint64_t)(rem != 0));
}
