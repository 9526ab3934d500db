/* SFl3: a * b. */
#include "internal.h"

TESSEL_API uint32_t SFl3(uint32_t a, uint32_t b)
{
    if (ts_is_nan(a) || ts_is_nan(b))
    {
        return TS_NAN;
    }
    uint32_t sign = (a ^ b) & TS_SIGN;
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t absB = b & 0x7FFFFFFFU;
    if (absA == TS_INF || absB == TS_INF)
    {
        return (absA == 0 || absB == 0) ? TS_NAN : sign | TS_INF;
    }
    if (absA == 0 || absB == 0)
    {
        return sign;
    }
    int32_t expA;
    int32_t expB;
    uint64_t product = (uint64_t)ts_unpack(absA, &expA) * ts_unpack(absB, &expB);
    return ts_norm_round_pack64(sign, expA + expB - 111, product);
}
