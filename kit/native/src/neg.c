/* SFs5: -a, the sign bit flipped. */
#include "internal.h"

TESSEL_API uint32_t SFs5(uint32_t a)
{
    return ts_is_nan(a) ? TS_NAN : a ^ TS_SIGN;
}
