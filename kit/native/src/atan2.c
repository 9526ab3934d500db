/* SF_atan2: the angle of (x, y) in [-pi, pi], with the special cases of C99 Annex F. */
#include "internal.h"

/* Settles the axes and infinities with constant angles, sends finite non-zero pairs through
   ts_angle, and applies y's sign only at the final rounding. */
TESSEL_API uint32_t SF_atan2(uint32_t y, uint32_t x)
{
    if (ts_is_nan(y) || ts_is_nan(x))
    {
        return TS_NAN;
    }
    uint32_t sign = y & TS_SIGN;
    uint32_t absY = y & 0x7FFFFFFFU;
    uint32_t absX = x & 0x7FFFFFFFU;
    uint32_t negX = x & TS_SIGN;
    uint64_t angle;
    if (absY == 0)
    {
        angle = negX ? TS_PI_Q62 : 0;
    }
    else if (absY == TS_INF)
    {
        if (absX == TS_INF)
        {
            /* Both infinite: pi/4, or 3 pi/4 built as pi/2 plus its half when x is negative. */
            angle = negX ? TS_PIO2_Q62 + (TS_PIO2_Q62 >> 1) : TS_PIO2_Q62 >> 1;
        }
        else
        {
            angle = TS_PIO2_Q62;
        }
    }
    else if (absX == 0)
    {
        angle = TS_PIO2_Q62;
    }
    else if (absX == TS_INF)
    {
        angle = negX ? TS_PI_Q62 : 0;
    }
    else
    {
        ts_xf a = ts_angle(ts_xf_from_bits(absX), ts_xf_from_bits(absY));
        if (!negX)
        {
            return ts_xf_round(sign, a);
        }
        /* ts_angle saw only magnitudes, so a negative x mirrors the angle: y = 1, x = -1 gives pi
           - pi/4. */
        angle = TS_PI_Q62 - ts_xf_to_q62(a);
    }
    return ts_xf_round(sign, ts_xf_from_q62(angle));
}
