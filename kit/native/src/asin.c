/* SF_asin: the angle of (sqrt(1 - x^2), x). */
#include "internal.h"

/* Reduces the problem to a first-quadrant angle of the magnitude and puts the sign back while
   rounding. */
TESSEL_API uint32_t SF_asin(uint32_t a)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    uint32_t sign = a & TS_SIGN;
    /* NaN patterns also compare above TS_ONE. */
    if (absA > TS_ONE)
    {
        return TS_NAN;
    }
    if (absA == 0)
    {
        return a;
    }
    if (absA == TS_ONE)
    {
        return ts_xf_round(sign, ts_xf_from_q62(TS_PIO2_Q62));
    }
    return ts_xf_round(sign, ts_angle(ts_sqrt_one_minus_square(absA), ts_xf_from_bits(absA)));
}
