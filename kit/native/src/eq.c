/* SFe6: a == b; -0 equals +0, NaN equals nothing. */
#include "internal.h"

TESSEL_API int32_t SFe6(uint32_t a, uint32_t b)
{
    if (ts_is_nan(a) || ts_is_nan(b))
    {
        return 0;
    }
    return a == b || ((a | b) & 0x7FFFFFFFU) == 0;
}
