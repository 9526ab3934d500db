/* SFd1: a + b. */
#include "internal.h"

uint32_t ts_add(uint32_t a, uint32_t b)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
    if (__builtin_expect(!ts_both_normal(absA, absB), 0))
    {
        if (ts_is_nan(a) || ts_is_nan(b))
        {
            return TS_NAN;
        }
        if (absA == TS_INF)
        {
            return (absB == TS_INF && a != b) ? TS_NAN : a;
        }
        if (absB == TS_INF)
        {
            return b;
        }
        if (absB == 0)
        {
            return absA == 0 ? a & b : a;
        }
        if (absA == 0)
        {
            return b;
        }
    }
    /* The larger magnitude first, without a branch (the order of realistic operands is random). */
    uint32_t swap = ((uint32_t)0 - (uint32_t)(absA < absB)) & (a ^ b);
    a ^= swap;
    b ^= swap;
    int32_t expA;
    int32_t expB;
    uint64_t sigA = (uint64_t)ts_unpack(a & 0x7FFFFFFFU, &expA) << 38;
    uint64_t sigB = (uint64_t)ts_unpack(b & 0x7FFFFFFFU, &expB) << 38;
    uint32_t shift = (uint32_t)(expA - expB);
    if (shift != 0)
    {
        sigB = shift < 63 ? (sigB >> shift) | (uint64_t)((sigB << (64 - shift)) != 0) : 1U;
    }
    /* Unlike signs subtract: sigB is negated under the mask. */
    uint64_t negate = (uint64_t)0 - (uint64_t)((a ^ b) >> 31);
    uint64_t sum = sigA + ((sigB ^ negate) - negate);
    if (sum == 0)
    {
        return 0;
    }
    return ts_norm_round_pack64(a & TS_SIGN, expA + 1, sum);
}

TESSEL_API uint32_t SFd1(uint32_t a, uint32_t b)
{
    return ts_add(a, b);
}
