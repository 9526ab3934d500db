/* SFe6: a == b; -0 equals +0, NaN equals nothing. */
#include "internal.h"

TESSEL_API int32_t SFe6(uint32_t a, uint32_t b)
{
    return !ts_either_nan(a, b) & (ts_order_key(a) == ts_order_key(b));
}
