/* SFe7: a <= b. */
#include "internal.h"

TESSEL_API int32_t SFe7(uint32_t a, uint32_t b)
{
    return !ts_either_nan(a, b) & (ts_order_key(a) <= ts_order_key(b));
}
