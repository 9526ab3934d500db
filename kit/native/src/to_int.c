/* SFt12: a truncated toward zero; saturates at the int32 limits, NaN gives 0. */
#include "internal.h"

TESSEL_API int32_t SFt12(uint32_t a)
{
    if (ts_is_nan(a))
    {
        return 0;
    }
    uint32_t exp = (a >> 23) & 0xFFU;
    if (exp < 127)
    {
        return 0;
    }
    if (exp >= 158)
    {
        return (a & TS_SIGN) ? INT32_MIN : INT32_MAX;
    }
    uint32_t sig = (a & 0x7FFFFFU) | 0x800000U;
    uint32_t magnitude = exp >= 150 ? sig << (exp - 150) : sig >> (150 - exp);
    return (int32_t)((a & TS_SIGN) ? (uint32_t)0 - magnitude : magnitude);
}
