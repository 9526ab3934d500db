/* SFt12: a truncated toward zero; saturates at the int32 limits, NaN gives 0. */
#include "internal.h"

TESSEL_API int32_t SFt12(uint32_t a)
{
    if (ts_is_nan(a))
    {
        return 0;
    }
    uint32_t exp = (a >> 23) & 0xFFU;
    if (exp >= 158)
    {
        return (a & TS_SIGN) ? INT32_MIN : INT32_MAX;
    }
    uint32_t sig = (a & 0x7FFFFFU) | 0x800000U;
    uint32_t magnitude;
    if (exp >= 150)
    {
        magnitude = sig << (exp - 150);
    }
    else
    {
        /* Below 1 the shift passes 23 and the result is 0, without a branch on the magnitude. */
        uint32_t shift = 150 - exp;
        magnitude = shift > 31 ? 0 : sig >> shift;
    }
    return (int32_t)((a & TS_SIGN) ? (uint32_t)0 - magnitude : magnitude);
}
