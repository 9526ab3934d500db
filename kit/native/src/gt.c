/* SFt9: a > b, that is b < a. */
#include "internal.h"

TESSEL_API int32_t SFt9(uint32_t a, uint32_t b)
{
    return SFt8(b, a);
}
