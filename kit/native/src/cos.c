/* SF_cos: cos(q pi/2 + r) from the quadrant and the sin or cos kernel; even by construction. */
#include "internal.h"

TESSEL_API uint32_t SF_cos(uint32_t a)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    if (absA >= TS_INF)
    {
        return TS_NAN;
    }
    if (absA == 0)
    {
        return TS_ONE;
    }
    ts_reduced red = ts_reduce_pio2(absA);
    if (red.q & 1U)
    {
        return ts_sin_kernel((red.q == 1 ? TS_SIGN : 0) ^ (red.rneg ? TS_SIGN : 0), red.r);
    }
    return ts_cos_kernel(red.q == 2 ? TS_SIGN : 0, red.r);
}
