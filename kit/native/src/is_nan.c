/* SF_isNan: 1 exactly for the NaN bit patterns. */
#include "internal.h"

TESSEL_API int32_t SF_isNan(uint32_t a)
{
    return ts_is_nan(a);
}
