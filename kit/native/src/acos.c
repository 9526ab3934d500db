/* SF_acos: the angle of (x, sqrt(1 - x^2)). */
#include "internal.h"

TESSEL_API uint32_t SF_acos(uint32_t a)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    if (absA > TS_ONE)
    {
        return TS_NAN;
    }
    if (absA == 0)
    {
        return ts_xf_round(0, ts_xf_from_q62(TS_PIO2_Q62));
    }
    if (a == TS_ONE)
    {
        return 0;
    }
    if (absA == TS_ONE)
    {
        return ts_xf_round(0, ts_xf_from_q62(TS_PI_Q62));
    }
    ts_xf angle = ts_angle(ts_xf_from_bits(absA), ts_sqrt_one_minus_square(absA));
    if (a & TS_SIGN)
    {
        angle = ts_xf_from_q62(TS_PI_Q62 - ts_xf_to_q62(angle));
    }
    return ts_xf_round(0, angle);
}
