/* SFt8: a < b. */
#include "internal.h"

/* Compares bit patterns as integers once NaN and differing signs are settled. */
TESSEL_API int32_t SFt8(uint32_t a, uint32_t b)
{
    if (ts_is_nan(a) || ts_is_nan(b))
    {
        return 0;
    }
    uint32_t signA = a >> 31;
    if (signA != (b >> 31))
    {
        return signA != 0 && ((a | b) & 0x7FFFFFFFU) != 0;
    }
    /* Among negatives the larger pattern is the smaller value, hence the flip; a != b excludes
       equal negatives. */
    return a != b && (signA ^ (uint32_t)(a < b));
}
