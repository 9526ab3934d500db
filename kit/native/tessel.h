/* The C interface of the native soft-float kit "tessel" (libtessel.so).
 *
 * A single-precision value crosses as its IEEE-754 bit pattern in a uint32_t. Every entry is a pure function
 * of its arguments; the log priority and callback given to Tessel_Initialize are the library's only state.
 * The numeric rules are written down in kit/native/README.md. */
#ifndef TESSEL_H
#define TESSEL_H

#include <stdint.h>

#if defined(TESSEL_BUILD)
#define TESSEL_API __attribute__((visibility("default")))
#else
#define TESSEL_API
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    /* Receives the library's log lines: the priority (0 Debug .. 5 None) and a NUL-terminated text. */
    typedef void (*Tessel_LogCallback)(int32_t priority, const char* text);

    /* Stores the priority and the callback; 1 on success, 0 (and nothing changed) for a priority outside 0..5. */
    TESSEL_API int32_t Tessel_Initialize(int32_t priority, Tessel_LogCallback callback);

    TESSEL_API uint32_t SFd1(uint32_t a, uint32_t b); /* a + b */
    TESSEL_API uint32_t SFb2(uint32_t a, uint32_t b); /* a - b */
    TESSEL_API uint32_t SFl3(uint32_t a, uint32_t b); /* a * b */
    TESSEL_API uint32_t SFv4(uint32_t a, uint32_t b); /* a / b */
    TESSEL_API uint32_t SFs5(uint32_t a);             /* -a */
    TESSEL_API int32_t SFe6(uint32_t a, uint32_t b);  /* a == b */
    TESSEL_API int32_t SFe7(uint32_t a, uint32_t b);  /* a <= b */
    TESSEL_API int32_t SFt8(uint32_t a, uint32_t b);  /* a < b */
    TESSEL_API int32_t SFt9(uint32_t a, uint32_t b);  /* a > b */
    TESSEL_API int32_t SFe10(uint32_t a, uint32_t b); /* a >= b */
    TESSEL_API uint32_t SFf11(int32_t n);             /* n to the nearest value */
    TESSEL_API int32_t SFt12(uint32_t a);             /* a truncated toward zero, saturating, NaN -> 0 */

    TESSEL_API uint32_t SF_sqrt(uint32_t a);
    TESSEL_API uint32_t SF_sin(uint32_t a);
    TESSEL_API uint32_t SF_cos(uint32_t a);
    TESSEL_API uint32_t SF_abs(uint32_t a);
    TESSEL_API uint32_t SF_asin(uint32_t a);
    TESSEL_API uint32_t SF_acos(uint32_t a);
    TESSEL_API uint32_t SF_floor(uint32_t a);
    TESSEL_API uint32_t SF_ceil(uint32_t a);
    TESSEL_API uint32_t SF_atan2(uint32_t y, uint32_t x);
    TESSEL_API uint32_t SF_pow(uint32_t f, uint32_t p);
    TESSEL_API uint32_t SF_fmod(uint32_t a, uint32_t b);
    TESSEL_API uint32_t SF_copysign(uint32_t a, uint32_t b);
    TESSEL_API uint32_t SF_ldexp(uint32_t a, int32_t e);
    TESSEL_API uint32_t SF_frexp(uint32_t a, int32_t* exponent);
    TESSEL_API int32_t SF_isNan(uint32_t a);

#ifdef __cplusplus
}
#endif

#endif
