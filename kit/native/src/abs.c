/* SF_abs: the sign bit cleared. */
#include "internal.h"

TESSEL_API uint32_t SF_abs(uint32_t a)
{
    return ts_is_nan(a) ? TS_NAN : a & 0x7FFFFFFFU;
}
