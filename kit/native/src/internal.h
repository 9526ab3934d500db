/* Shared helpers of the kit's entries: bit layout, clz, multiply-high, rounding and packing, and the
 * 64-bit extended values the transcendental entries compute with. Integer code only. */
#ifndef TESSEL_INTERNAL_H
#define TESSEL_INTERNAL_H

#include <stdint.h>

#include "../tessel.h"
#include "constants.h"

#define TS_HIDDEN __attribute__((visibility("hidden")))

__extension__ typedef unsigned __int128 ts_u128;
__extension__ typedef __int128 ts_i128;

#define TS_NAN 0x7FC00000U
#define TS_SIGN 0x80000000U
#define TS_INF 0x7F800000U
#define TS_ONE 0x3F800000U

static inline int ts_is_nan(uint32_t a)
{
    return (a & 0x7FFFFFFFU) > TS_INF;
}

static inline int ts_clz32(uint32_t x)
{
    return __builtin_clz(x);
}

static inline int ts_clz64(uint64_t x)
{
    return __builtin_clzll(x);
}

static inline uint64_t ts_mulhi(uint64_t a, uint64_t b)
{
    return (uint64_t)(((ts_u128)a * b) >> 64);
}

/* a >> dist, with every bit shifted out ORed into bit 0. */
static inline uint32_t ts_shift_right_jam32(uint32_t a, uint32_t dist)
{
    if (dist == 0)
    {
        return a;
    }
    return dist < 32 ? (a >> dist) | (uint32_t)((a << (32 - dist)) != 0) : (uint32_t)(a != 0);
}

/* Rounds to nearest even and packs. sig holds the significand with its leading bit at bit 30 and seven bits
 * below the result's last bit; exp is the result's biased exponent minus one. Handles overflow to infinity
 * and rounding into subnormals. */
static inline uint32_t ts_round_pack(uint32_t sign, int32_t exp, uint32_t sig)
{
    uint32_t roundBits = sig & 0x7FU;
    if ((uint32_t)exp >= 0xFDU)
    {
        if (exp < 0)
        {
            sig = ts_shift_right_jam32(sig, (uint32_t)0 - (uint32_t)exp);
            exp = 0;
            roundBits = sig & 0x7FU;
        }
        else if (exp > 0xFD || sig + 0x40U >= 0x80000000U)
        {
            return sign | TS_INF;
        }
    }
    sig = (sig + 0x40U) >> 7;
    if (roundBits == 0x40U)
    {
        sig &= ~UINT32_C(1);
    }
    if (sig == 0)
    {
        exp = 0;
    }
    return sign | (((uint32_t)exp << 23) + sig);
}

/* Rounds and packs the value s * 2^(e - 189), 0 < s < 2^63: with s's leading bit at bit 62, e is the biased
 * exponent. A sticky bit in s must lie far enough below the leading bit to stay under the rounding bit. */
static inline uint32_t ts_norm_round_pack64(uint32_t sign, int32_t e, uint64_t s)
{
    int shift = ts_clz64(s) - 1;
    s <<= shift;
    e -= shift;
    uint32_t sig = (uint32_t)(s >> 32) | (uint32_t)((uint32_t)s != 0);
    return ts_round_pack(sign, e - 1, sig);
}

/* Both magnitudes are normal numbers (finite, non-zero, not subnormal): the common case, which skips the
 * special-value checks. */
static inline int ts_both_normal(uint32_t absA, uint32_t absB)
{
    return ((absA - 0x00800000U) < 0x7F000000U) & ((absB - 0x00800000U) < 0x7F000000U);
}

/* The significand of a finite non-zero value with its leading bit at bit 23, and its biased exponent (at or
 * below 0 for subnormals): the value is sig * 2^(exp - 150). */
static inline uint32_t ts_unpack(uint32_t a, int32_t* exp)
{
    int32_t field = (int32_t)((a >> 23) & 0xFFU);
    uint32_t frac = a & 0x7FFFFFU;
    if (field == 0)
    {
        int shift = ts_clz32(frac) - 8;
        *exp = 1 - shift;
        return frac << shift;
    }
    *exp = field;
    return frac | 0x800000U;
}

/* 1/x for x = x62 / 2^62 in [0.5, 1): an estimate and Newton steps r (2 - x r), each doubling the good bits
 * (three steps: about 32 bits, four: about 60). The result is r * 2^62, r in (1, 2]. */
static inline uint64_t ts_recip62(uint64_t x62, int steps)
{
    uint64_t r = TS_RECIP_C48 - (uint64_t)(((ts_u128)TS_RECIP_C32 * x62) >> 62);
    for (int i = 0; i < steps; ++i)
    {
        uint64_t xr = (uint64_t)(((ts_u128)x62 * r) >> 62);
        r = (uint64_t)(((ts_u128)r * ((UINT64_C(1) << 63) - xr)) >> 62);
    }
    return r;
}

/* sqrt(x) * 2^62 for x = x62 / 2^62 in [0.5, 2), from below: Goldschmidt steps from a table estimate
 * y0 <= 1/sqrt(x), with s -> sqrt(x) and h -> 1/(2 sqrt(x)); each step r = 1/2 - s h, s += s r, h += h r
 * (two steps: about 34 bits, three: about 60). */
static inline uint64_t ts_sqrt_q62(uint64_t x62, int steps)
{
    uint64_t h = ts_rsqrt_fine_table[(x62 >> 53) - 256];
    uint64_t root = ts_mulhi(x62, h) << 1;
    for (int step = 0; step < steps; ++step)
    {
        uint64_t r = ((UINT64_C(1) << 61) - ts_mulhi(root, h)) << 2;
        uint64_t nextH = h + ts_mulhi(h, r);
        root += ts_mulhi(root, r);
        h = nextH;
    }
    return root;
}

/* A float's bits as a signed key that orders like the value, with -0 and +0 equal (NaN excluded). */
static inline int32_t ts_order_key(uint32_t a)
{
    uint32_t negative = (uint32_t)0 - (a >> 31);
    return (int32_t)(((a & 0x7FFFFFFFU) ^ negative) - negative);
}

static inline int ts_either_nan(uint32_t a, uint32_t b)
{
    return ((a & 0x7FFFFFFFU) > TS_INF) | ((b & 0x7FFFFFFFU) > TS_INF);
}

/* An extended value m * 2^(e - 63): m has bit 63 set, or is 0 for zero. */
typedef struct
{
    uint64_t m;
    int32_t e;
} ts_xf;

static inline ts_xf ts_xf_make(uint64_t m, int32_t e)
{
    ts_xf v;
    if (m == 0)
    {
        v.m = 0;
        v.e = 0;
        return v;
    }
    int shift = ts_clz64(m);
    v.m = m << shift;
    v.e = e - shift;
    return v;
}

/* The magnitude of a finite non-zero float. */
static inline ts_xf ts_xf_from_bits(uint32_t a)
{
    int32_t exp;
    uint32_t sig = ts_unpack(a & 0x7FFFFFFFU, &exp);
    ts_xf v;
    v.m = (uint64_t)sig << 40;
    v.e = exp - 127;
    return v;
}

static inline ts_xf ts_xf_mul(ts_xf a, ts_xf b)
{
    ts_u128 p = (ts_u128)a.m * b.m;
    if (p >> 127)
    {
        return ts_xf_make((uint64_t)(p >> 64), a.e + b.e + 1);
    }
    return ts_xf_make((uint64_t)(p >> 63), a.e + b.e);
}

/* n / d, d non-zero, to about 60 bits: Goldschmidt steps from a table estimate r0 <= 1/d, with
 * e = 1 - d r0 in [0, 2^-9] and n / d = n r0 (1 + e)(1 + e^2)(1 + e^4). */
static inline ts_xf ts_xf_div(ts_xf n, ts_xf d)
{
    uint64_t r0 = ts_recip_table[(d.m >> 54) - 512];
    uint64_t e = ((UINT64_C(1) << 62) - ts_mulhi(d.m, r0)) << 2;
    uint64_t q = ts_mulhi(n.m, r0);
    uint64_t e2 = ts_mulhi(e, e);
    q += ts_mulhi(q, e);
    uint64_t e4 = ts_mulhi(e2, e2);
    q += ts_mulhi(q, e2);
    q += ts_mulhi(q, e4);
    return ts_xf_make(q, n.e - d.e + 1);
}

/* -1, 0 or 1 as a < b, a == b, a > b (both non-negative). */
static inline int ts_xf_compare(ts_xf a, ts_xf b)
{
    if (a.m == 0 || b.m == 0)
    {
        return (a.m != 0) - (b.m != 0);
    }
    if (a.e != b.e)
    {
        return a.e < b.e ? -1 : 1;
    }
    return (a.m > b.m) - (a.m < b.m);
}

/* A value below 4 as fixed point with 62 fraction bits, and back. */
static inline uint64_t ts_xf_to_q62(ts_xf v)
{
    if (v.m == 0 || v.e < -62)
    {
        return 0;
    }
    return v.m >> (1 - v.e);
}

static inline ts_xf ts_xf_from_q62(uint64_t q)
{
    return ts_xf_make(q, 1);
}

/* z = v^2 with 64 fraction bits, for v below 1. */
static inline uint64_t ts_xf_square_q64(ts_xf v)
{
    if (v.m == 0)
    {
        return 0;
    }
    int32_t shift = -(2 * v.e + 2);
    if (shift >= 64)
    {
        return 0;
    }
    return ts_mulhi(v.m, v.m) >> shift;
}

/* r (1 - z (c0 - z (c1 - ...))), z = r^2, for the alternating odd series of sin and atan (|r| below 1). */
static inline ts_xf ts_odd_series(ts_xf r, const uint64_t* coeff, int count)
{
    if (r.m == 0)
    {
        return r;
    }
    uint64_t z = ts_xf_square_q64(r);
    uint64_t t = coeff[count - 1];
    for (int k = count - 2; k >= 0; --k)
    {
        t = coeff[k] - ts_mulhi(z, t);
    }
    return ts_xf_make(r.m - ts_mulhi(r.m, ts_mulhi(z, t)), r.e);
}

/* Rounds an extended value to a float with the given sign. */
static inline uint32_t ts_xf_round(uint32_t sign, ts_xf v)
{
    if (v.m == 0)
    {
        return sign;
    }
    return ts_norm_round_pack64(sign, v.e + 127, (v.m >> 1) | (v.m & 1U));
}

/* Shared kernels of the transcendental entries (trig.c, atan.c). */
typedef struct
{
    ts_xf r;       /* |r| <= pi/4 (a hair above for the float just above pi/4) */
    uint32_t rneg; /* r is negative */
    uint32_t q;    /* quadrant: |x| = q pi/2 + r (mod 2 pi) */
} ts_reduced;

TS_HIDDEN ts_reduced ts_reduce_pio2(uint32_t absx);
TS_HIDDEN uint32_t ts_sin_kernel(uint32_t sign, ts_xf r);
TS_HIDDEN uint32_t ts_cos_kernel(uint32_t sign, ts_xf r);
/* atan(n / d) for 0 <= n <= d, d non-zero. */
TS_HIDDEN ts_xf ts_atan_ratio(ts_xf n, ts_xf d);
/* The angle of (x, y) with x, y >= 0 in [0, pi/2]. */
TS_HIDDEN ts_xf ts_angle(ts_xf x, ts_xf y);
/* sqrt(1 - x^2) for 0 < x < 1 given by its bits. */
TS_HIDDEN ts_xf ts_sqrt_one_minus_square(uint32_t absx);
TS_HIDDEN uint32_t ts_add(uint32_t a, uint32_t b);

#endif
