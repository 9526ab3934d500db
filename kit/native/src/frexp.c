/* SF_frexp: a fraction in [0.5, 1) and the exponent (0 for zero, infinity and NaN). */
#include "internal.h"

TESSEL_API uint32_t SF_frexp(uint32_t a, int32_t* exponent)
{
    uint32_t absA = a & 0x7FFFFFFFU;
    int32_t e = 0;
    uint32_t result;
    if (absA > TS_INF)
    {
        result = TS_NAN;
    }
    else if (absA == 0 || absA == TS_INF)
    {
        result = a;
    }
    else
    {
        int32_t exp;
        uint32_t sig = ts_unpack(absA, &exp);
        e = exp - 126;
        result = (a & TS_SIGN) | (UINT32_C(126) << 23) | (sig & 0x7FFFFFU);
    }
    if (exponent != 0)
    {
        *exponent = e;
    }
    return result;
}
