/* Tessel_Initialize: the log priority and callback, the library's only state. */
#include "internal.h"

static int32_t s_priority = 5;
static Tessel_LogCallback s_callback = 0;

TESSEL_API int32_t Tessel_Initialize(int32_t priority, Tessel_LogCallback callback)
{
    if (priority < 0 || priority > 5)
    {
        return 0;
    }
    __atomic_store_n(&s_callback, callback, __ATOMIC_RELEASE);
    __atomic_store_n(&s_priority, priority, __ATOMIC_RELEASE);
    return 1;
}
