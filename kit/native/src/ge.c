/* SFe10: a >= b, that is b <= a. */
#include "internal.h"

TESSEL_API int32_t SFe10(uint32_t a, uint32_t b)
{
    return SFe7(b, a);
}
