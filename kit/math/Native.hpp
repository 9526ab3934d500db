#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "kit/native/tessel.h"

namespace kest::tessel
{

// The native kit's library name and the calling convention of its entries (2: the C convention).
struct Native
{
    static constexpr const char* Dll = "tessel";
    static constexpr int Conv = 2;
    // The file the name maps to, found on the executable's RUNPATH.
    static constexpr const char* File = "libtessel.so";
};

// Every entry of the kit once: name, result, parameters, argument names.
#define KEST_TESSEL_ENTRIES(X)                                                                                         \
    X(Tessel_Initialize, std::int32_t, (std::int32_t priority, Tessel_LogCallback callback), (priority, callback))     \
    X(SFd1, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                 \
    X(SFb2, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                 \
    X(SFl3, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                 \
    X(SFv4, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                 \
    X(SFs5, std::uint32_t, (std::uint32_t a), (a))                                                                     \
    X(SFe6, std::int32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                  \
    X(SFe7, std::int32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                  \
    X(SFt8, std::int32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                  \
    X(SFt9, std::int32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                  \
    X(SFe10, std::int32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                                 \
    X(SFf11, std::uint32_t, (std::int32_t n), (n))                                                                     \
    X(SFt12, std::int32_t, (std::uint32_t a), (a))                                                                     \
    X(SF_sqrt, std::uint32_t, (std::uint32_t a), (a))                                                                  \
    X(SF_sin, std::uint32_t, (std::uint32_t a), (a))                                                                   \
    X(SF_cos, std::uint32_t, (std::uint32_t a), (a))                                                                   \
    X(SF_abs, std::uint32_t, (std::uint32_t a), (a))                                                                   \
    X(SF_asin, std::uint32_t, (std::uint32_t a), (a))                                                                  \
    X(SF_acos, std::uint32_t, (std::uint32_t a), (a))                                                                  \
    X(SF_floor, std::uint32_t, (std::uint32_t a), (a))                                                                 \
    X(SF_ceil, std::uint32_t, (std::uint32_t a), (a))                                                                  \
    X(SF_atan2, std::uint32_t, (std::uint32_t y, std::uint32_t x), (y, x))                                             \
    X(SF_pow, std::uint32_t, (std::uint32_t f, std::uint32_t p), (f, p))                                               \
    X(SF_fmod, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                              \
    X(SF_copysign, std::uint32_t, (std::uint32_t a, std::uint32_t b), (a, b))                                          \
    X(SF_ldexp, std::uint32_t, (std::uint32_t a, std::int32_t e), (a, e))                                              \
    X(SF_frexp, std::uint32_t, (std::uint32_t a, std::int32_t * exponent), (a, exponent))                              \
    X(SF_isNan, std::int32_t, (std::uint32_t a), (a))

// One address per entry. A table handed to NativeApi::Install must fill every slot.
struct NativeTable
{
#define KEST_TESSEL_SLOT(name, result, params, args) result(*name) params = nullptr;
    KEST_TESSEL_ENTRIES(KEST_TESSEL_SLOT)
#undef KEST_TESSEL_SLOT
};

// How the binding opens the library and finds an entry; tests replace it to count lookups or to load a
// stand-in file.
struct NativeLoader
{
    void* (*open)(const char* file) = nullptr;
    void* (*symbol)(void* handle, const char* name) = nullptr;
    const char* (*error)() = nullptr;
};

// The binding to the native kit. Each slot starts at a resolver: the first call of an entry opens the library
// (once) and looks the entry up, stores its address in the slot and calls it; later calls go straight to the
// address. A missing library or entry raises mox::Error ("tessel: cannot load libtessel.so",
// "tessel: entry not found: <name>") and logs the loader's text once; there is no other fallback.
class NativeApi
{
public:
    static constexpr std::size_t EntryCount = 28;

#define KEST_TESSEL_CALL(name, result, params, args)                                                                   \
    static result name params                                                                                          \
    {                                                                                                                  \
        return s_active.name.load(std::memory_order_acquire) args;                                                     \
    }
    KEST_TESSEL_ENTRIES(KEST_TESSEL_CALL)
#undef KEST_TESSEL_CALL

    // The table in use now.
    static NativeTable Current();
    // The table that calls into the library (through the resolvers until an entry is resolved).
    static NativeTable Library();

    // Restores the table that was in use when it was made.
    class Installed
    {
    public:
        explicit Installed(const NativeTable& previous) : m_previous(previous) {}
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        NativeTable m_previous;
    };

    // Puts a table in place of the current one (tests, the recording kit) until the guard goes.
    [[nodiscard]] static Installed Install(const NativeTable& table);

    // Tests: forgets the library and every resolved address, and loads through the given loader and file from
    // now on (nullptr: the system loader and Native::File).
    static void ResetForTest(const NativeLoader* loader = nullptr, const char* file = nullptr);

private:
    struct Slots
    {
#define KEST_TESSEL_ATOMIC(name, result, params, args) std::atomic<result(*) params> name;
        KEST_TESSEL_ENTRIES(KEST_TESSEL_ATOMIC)
#undef KEST_TESSEL_ATOMIC
    };
    friend struct NativeResolvers;
    static void Store(const NativeTable& table);
    // The slots in use, and the addresses found so far (null until an entry's first call).
    static Slots s_active;
    static Slots s_resolved;
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::Native;
using kest::tessel::NativeApi;
} // namespace tessel
