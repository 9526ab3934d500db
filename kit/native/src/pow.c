/* SF_pow: f^p = 2^(p log2 f) in 64-bit fixed point, with the special cases of C99 Annex F. */
#include "internal.h"

/* 0: p is not an integer, 1: an even integer, 2: an odd integer (p finite, non-zero). */
static int ts_integer_kind(uint32_t absP)
{
    uint32_t exp = absP >> 23;
    if (exp >= 151)
    {
        return 1;
    }
    if (exp < 127)
    {
        return 0;
    }
    uint32_t shift = 150 - exp;
    uint32_t sig = (absP & 0x7FFFFFU) | 0x800000U;
    if (sig & ((UINT32_C(1) << shift) - 1))
    {
        return 0;
    }
    return ((sig >> shift) & 1U) ? 2 : 1;
}

/* log2 of a finite positive float, with its sign in *negative. */
static ts_xf ts_log2(uint32_t absF, int* negative)
{
    int32_t exp;
    uint32_t sig = ts_unpack(absF, &exp);
    /* f = (m / 2^24) 2^e with m / 2^24 in [sqrt(1/2), sqrt(2)]. */
    int32_t e = exp - 127;
    uint64_t m = (uint64_t)sig << 1;
    if (sig > 0xB504F3U)
    {
        m = sig;
        e += 1;
    }
    /* log2(m) = 2/ln2 atanh(u), u = (m - 1) / (m + 1), |u| < 0.172. */
    ts_xf l;
    l.m = 0;
    l.e = 0;
    int lNegative = m < (UINT64_C(1) << 24);
    uint64_t num = lNegative ? (UINT64_C(1) << 24) - m : m - (UINT64_C(1) << 24);
    if (num != 0)
    {
        ts_xf u = ts_xf_div(ts_xf_make(num, 63), ts_xf_make(m + (UINT64_C(1) << 24), 63));
        uint64_t z = ts_xf_square_q64(u);
        uint64_t t = ts_odd_recip[11];
        for (int k = 10; k >= 0; --k)
        {
            t = ts_odd_recip[k] + ts_mulhi(z, t);
        }
        uint64_t factor = TS_TWO_OVER_LN2_Q62 + ts_mulhi(ts_mulhi(z, t), TS_TWO_OVER_LN2_Q62);
        l = ts_xf_make(ts_mulhi(u.m, factor), u.e + 2);
    }
    if (e == 0)
    {
        *negative = lNegative;
        return l;
    }
    /* e + l with 55 fraction bits; |l| <= 1/2. */
    int64_t fixed = (int64_t)e * (INT64_C(1) << 55);
    if (l.m != 0)
    {
        int64_t part = (int64_t)(l.m >> (8 - l.e));
        fixed += lNegative ? -part : part;
    }
    *negative = fixed < 0;
    return ts_xf_make((uint64_t)(fixed < 0 ? -fixed : fixed), 8);
}

/* 2^y rounded, y = +-v, with the result's sign. */
static uint32_t ts_exp2(uint32_t sign, ts_xf v, int negative)
{
    if (v.m == 0)
    {
        return sign | TS_ONE;
    }
    if (v.e > 7 || (v.e == 7 && v.m >= UINT64_C(0xC800000000000000)))
    {
        return negative ? sign : sign | TS_INF;
    }
    /* y with 55 fraction bits, |y| < 200; y = n + g, |g| <= 1/2. */
    int32_t shift = 8 - v.e;
    int64_t y = shift >= 64 ? 0 : (int64_t)(v.m >> shift);
    if (negative)
    {
        y = -y;
    }
    int64_t n = (y + (INT64_C(1) << 54)) >> 55;
    int64_t g = (y - n * (INT64_C(1) << 55)) * 32;
    /* e^w, w = g ln2, by its series with 60 fraction bits. */
    int64_t w = (int64_t)(((ts_i128)g * TS_LN2_Q60) >> 60);
    int64_t t = ts_exp_coeff[14];
    for (int k = 13; k >= 0; --k)
    {
        t = ts_exp_coeff[k] + (int64_t)(((ts_i128)t * w) >> 60);
    }
    return ts_norm_round_pack64(sign, (int32_t)n + 129, (uint64_t)t);
}

TESSEL_API uint32_t SF_pow(uint32_t f, uint32_t p)
{
    uint32_t absF = f & 0x7FFFFFFFU;
    uint32_t absP = p & 0x7FFFFFFFU;
    if (absP == 0 || f == TS_ONE)
    {
        return TS_ONE;
    }
    if (ts_is_nan(f) || ts_is_nan(p))
    {
        return TS_NAN;
    }
    uint32_t negP = p & TS_SIGN;
    uint32_t negF = f & TS_SIGN;
    if (absP == TS_INF)
    {
        if (absF == TS_ONE)
        {
            return TS_ONE;
        }
        return ((absF < TS_ONE) != (negP != 0)) ? 0 : TS_INF;
    }
    int kind = ts_integer_kind(absP);
    uint32_t oddSign = (negF && kind == 2) ? TS_SIGN : 0;
    if (absF == 0)
    {
        return negP ? oddSign | TS_INF : oddSign;
    }
    if (absF == TS_INF)
    {
        return negP ? oddSign : oddSign | TS_INF;
    }
    if (negF && kind == 0)
    {
        return TS_NAN;
    }
    int logNegative;
    ts_xf l = ts_log2(absF, &logNegative);
    ts_xf y = ts_xf_mul(ts_xf_from_bits(absP), l);
    return ts_exp2(oddSign, y, logNegative != (negP != 0));
}
