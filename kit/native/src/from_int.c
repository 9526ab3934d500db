/* SFf11: n to the nearest float (exact up to 2^24). */
#include "internal.h"

TESSEL_API uint32_t SFf11(int32_t n)
{
    if (n == 0)
    {
        return 0;
    }
    uint32_t sign = n < 0 ? TS_SIGN : 0;
    uint32_t magnitude = n < 0 ? (uint32_t)0 - (uint32_t)n : (uint32_t)n;
    return ts_norm_round_pack64(sign, 159, (uint64_t)magnitude << 30);
}
