/* SF_copysign: a's magnitude with b's sign bit (also when b is NaN). */
#include "internal.h"

TESSEL_API uint32_t SF_copysign(uint32_t a, uint32_t b)
{
    return ts_is_nan(a) ? TS_NAN : (a & 0x7FFFFFFFU) | (b & TS_SIGN);
}
