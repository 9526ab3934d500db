/* The arctangent core of atan2, asin and acos, and sqrt(1 - x^2) for the last two. */
#include "internal.h"

ts_xf ts_atan_ratio(ts_xf n, ts_xf d)
{
    if (n.m == 0)
    {
        return n;
    }
    ts_xf t = ts_xf_div(n, d);
    if (t.e <= -5)
    {
        return ts_odd_series(t, ts_odd_recip, 8);
    }
    /* atan t = atan c + atan u, c = i/8 the nearest eighth, u = (t - c) / (1 + t c), |u| <= 1/16. */
    uint64_t tq = ts_xf_to_q62(t);
    uint64_t i = (tq + (UINT64_C(1) << 58)) >> 59;
    uint64_t c = i << 59;
    uint64_t den = (UINT64_C(1) << 62) + (uint64_t)(((ts_u128)tq * c) >> 62);
    int negative = tq < c;
    uint64_t num = negative ? c - tq : tq - c;
    uint64_t angle = ts_atan_table[i];
    if (num != 0)
    {
        ts_xf u = ts_odd_series(ts_xf_div(ts_xf_from_q62(num), ts_xf_from_q62(den)), ts_odd_recip, 8);
        uint64_t uq = ts_xf_to_q62(u);
        angle = negative ? angle - uq : angle + uq;
    }
    return ts_xf_from_q62(angle);
}

ts_xf ts_angle(ts_xf x, ts_xf y)
{
    if (ts_xf_compare(y, x) <= 0)
    {
        return ts_atan_ratio(y, x);
    }
    return ts_xf_from_q62(TS_PIO2_Q62 - ts_xf_to_q62(ts_atan_ratio(x, y)));
}

ts_xf ts_sqrt_one_minus_square(uint32_t absx)
{
    /* x = sig * 2^-k; 1 - x^2 = (2^k - sig)(2^k + sig) / 2^2k exactly. Below 2^-39, 1 - x^2 rounds to 1 at the
     * precision used here. */
    int32_t exp;
    uint32_t sig = ts_unpack(absx, &exp);
    int32_t k = 150 - exp;
    ts_xf one;
    one.m = UINT64_C(1) << 63;
    one.e = 0;
    if (k > 62)
    {
        return one;
    }
    uint64_t power = UINT64_C(1) << k;
    ts_u128 n = (ts_u128)(power - sig) * (power + sig);
    uint64_t high = (uint64_t)(n >> 64);
    int lz = high != 0 ? ts_clz64(high) : 64 + ts_clz64((uint64_t)n);
    n <<= lz;
    ts_xf v;
    v.m = (uint64_t)(n >> 64);
    v.e = 127 - lz - 2 * k;
    /* sqrt(v): v = x * 2^(2h) with x in [0.5, 2). */
    int32_t scaled = v.e + 1;
    uint64_t x62;
    int32_t half;
    if ((scaled & 1) == 0)
    {
        x62 = v.m >> 2;
        half = scaled / 2;
    }
    else
    {
        x62 = v.m >> 1;
        half = (scaled - 1) / 2;
    }
    return ts_xf_make(ts_sqrt_q62(x62, 3), 1 + half);
}
