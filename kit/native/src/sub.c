/* SFb2: a - b, the sum with b's sign flipped. */
#include "internal.h"

TESSEL_API uint32_t SFb2(uint32_t a, uint32_t b)
{
    return ts_add(a, b ^ TS_SIGN);
}
