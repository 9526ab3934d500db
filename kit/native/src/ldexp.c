/* SF_ldexp: a * 2^e rounded once; e is clamped to +-400 first. */
#include "internal.h"

TESSEL_API uint32_t SF_ldexp(uint32_t a, int32_t e)
{
    if (ts_is_nan(a))
    {
        return TS_NAN;
    }
    uint32_t absA = a & 0x7FFFFFFFU;
    if (absA == 0 || absA == TS_INF)
    {
        return a;
    }
    int32_t clamped = e > 400 ? 400 : (e < -400 ? -400 : e);
    int32_t exp;
    uint64_t sig = ts_unpack(absA, &exp);
    return ts_norm_round_pack64(a & TS_SIGN, exp + clamped, sig << 39);
}
