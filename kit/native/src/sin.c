/* SF_sin: sin(q pi/2 + r) from the quadrant and the sin or cos kernel; odd by construction. */
#include "internal.h"

TESSEL_API uint32_t SF_sin(uint32_t a)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    if (absA >= TS_INF)
    {
        return TS_NAN;
    }
    if (absA == 0)
    {
        return a;
    }
    ts_reduced red = ts_reduce_pio2(absA);
    uint32_t sign = a & TS_SIGN;
    if (red.q & 1U)
    {
        return ts_cos_kernel(sign ^ (red.q == 3 ? TS_SIGN : 0), red.r);
    }
    return ts_sin_kernel(sign ^ (red.q == 2 ? TS_SIGN : 0) ^ (red.rneg ? TS_SIGN : 0), red.r);
}
