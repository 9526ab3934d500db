/* Reduction by pi/2 against the bits of 2/pi, exact for every finite float, and the sin and cos kernels. */
#include "internal.h"

/* Bits [pos, pos + 63] of the 192-bit number limb[0..2] (least significant first); bits below 0 are zero. */
static uint64_t ts_bits64(const uint64_t* limb, int32_t pos)
{
    if (pos < 0)
    {
        return limb[0] << (uint32_t)(-pos);
    }
    int32_t index = pos >> 6;
    uint32_t offset = (uint32_t)pos & 63U;
    uint64_t low = limb[index];
    uint64_t high = index + 1 < 3 ? limb[index + 1] : 0;
    return offset == 0 ? low : (low >> offset) | (high << (64 - offset));
}

ts_reduced ts_reduce_pio2(uint32_t absx)
{
    ts_reduced out;
    out.rneg = 0;
    out.q = 0;
    if (absx <= 0x3F490FDAU)
    {
        out.r = ts_xf_from_bits(absx);
        return out;
    }
    /* |x| = sig * 2^e; the product sig * 2/pi is needed from the bit of weight 2 down to 2^-128. Words of 2/pi
     * whose product with sig is a multiple of 4 are skipped; five words after them carry all needed bits. */
    uint32_t sig = (absx & 0x7FFFFFU) | 0x800000U;
    int32_t e = (int32_t)(absx >> 23) - 150;
    int32_t first = e >= 2 ? (e - 2) >> 5 : 0;
    int32_t point = 32 * (first + 5) - e; /* the product's bit of weight 1 */
    uint32_t word[6];
    uint64_t carry = 0;
    for (int j = 0; j < 5; ++j)
    {
        uint64_t t = (uint64_t)sig * ts_two_over_pi[first + 4 - j] + carry;
        word[j] = (uint32_t)t;
        carry = t >> 32;
    }
    word[5] = (uint32_t)carry;
    uint64_t limb[3];
    for (int j = 0; j < 3; ++j)
    {
        limb[j] = (uint64_t)word[2 * j] | ((uint64_t)word[2 * j + 1] << 32);
    }
    uint32_t q = (uint32_t)ts_bits64(limb, point) & 3U;
    ts_u128 frac = ((ts_u128)ts_bits64(limb, point - 64) << 64) | ts_bits64(limb, point - 128);
    if (frac >> 127)
    {
        q = (q + 1) & 3U;
        frac = (ts_u128)0 - frac;
        out.rneg = 1;
    }
    out.q = q;
    if (frac == 0)
    {
        out.r.m = 0;
        out.r.e = 0;
        return out;
    }
    uint64_t high = (uint64_t)(frac >> 64);
    int lz = high != 0 ? ts_clz64(high) : 64 + ts_clz64((uint64_t)frac);
    frac <<= lz;
    ts_xf f;
    f.m = (uint64_t)(frac >> 64);
    f.e = -1 - lz;
    ts_xf pio2;
    pio2.m = TS_PIO2_Q63;
    pio2.e = 0;
    out.r = ts_xf_mul(f, pio2);
    return out;
}

uint32_t ts_sin_kernel(uint32_t sign, ts_xf r)
{
    return ts_xf_round(sign, ts_odd_series(r, ts_sin_coeff, 8));
}

uint32_t ts_cos_kernel(uint32_t sign, ts_xf r)
{
    uint64_t z = ts_xf_square_q64(r);
    uint64_t t = ts_cos_coeff[7];
    for (int k = 6; k >= 0; --k)
    {
        t = ts_cos_coeff[k] - ts_mulhi(z, t);
    }
    uint64_t d = ts_mulhi(z, t);
    if (d == 0)
    {
        return sign | TS_ONE;
    }
    return ts_xf_round(sign, ts_xf_make((uint64_t)0 - d, -1));
}
