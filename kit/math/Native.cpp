#include "kit/math/Native.hpp"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "framework/core/Errors.hpp"
#include "platform/engine/Log.hpp"

namespace kest::tessel
{

namespace
{

void* SystemOpen(const char* file)
{
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

void* SystemSymbol(void* handle, const char* name)
{
    return dlsym(handle, name);
}

const char* SystemError()
{
    return dlerror();
}

constexpr NativeLoader SystemLoader{&SystemOpen, &SystemSymbol, &SystemError};

// The loader, the library handle and the resolved addresses; the resolvers' slow path only.
struct LoaderState
{
    std::mutex mutex;
    NativeLoader loader = SystemLoader;
    std::string file = Native::File;
    void* handle = nullptr;
    bool openFailed = false;
};

LoaderState& State()
{
    static LoaderState state;
    return state;
}

std::string LoaderText(const NativeLoader& loader)
{
    const char* text = loader.error != nullptr ? loader.error() : nullptr;
    return text != nullptr ? std::string(text) : std::string("no loader message");
}

// Opens the library once and looks up one entry; the caller holds the lock.
void* Lookup(LoaderState& state, const char* name)
{
    if (state.handle == nullptr)
    {
        if (state.openFailed)
        {
            throw mox::Error("tessel: cannot load libtessel.so");
        }
        state.handle = state.loader.open(state.file.c_str());
        if (state.handle == nullptr)
        {
            state.openFailed = true;
            engine::Log::Error(LoaderText(state.loader));
            throw mox::Error("tessel: cannot load libtessel.so");
        }
    }
    void* address = state.loader.symbol(state.handle, name);
    if (address == nullptr)
    {
        engine::Log::Error(LoaderText(state.loader));
        throw mox::Error(std::string("tessel: entry not found: ") + name);
    }
    return address;
}

} // namespace

// The first-call resolvers, one per entry: find the address, keep it, put it into the active slot unless a
// test table replaced the resolver meanwhile, and make the call.
struct NativeResolvers
{
#define KEST_TESSEL_RESOLVER(name, result, params, args)                                                               \
    static result name params                                                                                          \
    {                                                                                                                  \
        using Fn = result(*) params;                                                                                   \
        Fn address = NativeApi::s_resolved.name.load(std::memory_order_acquire);                                       \
        if (address == nullptr)                                                                                        \
        {                                                                                                              \
            LoaderState& state = State();                                                                              \
            std::lock_guard lock(state.mutex);                                                                         \
            address = NativeApi::s_resolved.name.load(std::memory_order_acquire);                                      \
            if (address == nullptr)                                                                                    \
            {                                                                                                          \
                address = reinterpret_cast<Fn>(Lookup(state, #name));                                                  \
                NativeApi::s_resolved.name.store(address, std::memory_order_release);                                  \
            }                                                                                                          \
        }                                                                                                              \
        Fn expected = &NativeResolvers::name;                                                                          \
        NativeApi::s_active.name.compare_exchange_strong(expected, address, std::memory_order_acq_rel);                \
        return address args;                                                                                           \
    }
    KEST_TESSEL_ENTRIES(KEST_TESSEL_RESOLVER)
#undef KEST_TESSEL_RESOLVER

    static NativeTable Table()
    {
        NativeTable table;
#define KEST_TESSEL_FILL(name, result, params, args) table.name = &NativeResolvers::name;
        KEST_TESSEL_ENTRIES(KEST_TESSEL_FILL)
#undef KEST_TESSEL_FILL
        return table;
    }
};

NativeApi::Slots NativeApi::s_active{
#define KEST_TESSEL_INIT(name, result, params, args) {&NativeResolvers::name},
    KEST_TESSEL_ENTRIES(KEST_TESSEL_INIT)
#undef KEST_TESSEL_INIT
};

NativeApi::Slots NativeApi::s_resolved{
#define KEST_TESSEL_NULL(name, result, params, args) {nullptr},
    KEST_TESSEL_ENTRIES(KEST_TESSEL_NULL)
#undef KEST_TESSEL_NULL
};

NativeTable NativeApi::Current()
{
    NativeTable table;
#define KEST_TESSEL_READ(name, result, params, args) table.name = s_active.name.load(std::memory_order_acquire);
    KEST_TESSEL_ENTRIES(KEST_TESSEL_READ)
#undef KEST_TESSEL_READ
    return table;
}

NativeTable NativeApi::Library()
{
    NativeTable table = NativeResolvers::Table();
#define KEST_TESSEL_KNOWN(name, result, params, args)                                                                  \
    if (auto known = s_resolved.name.load(std::memory_order_acquire); known != nullptr)                                \
    {                                                                                                                  \
        table.name = known;                                                                                            \
    }
    KEST_TESSEL_ENTRIES(KEST_TESSEL_KNOWN)
#undef KEST_TESSEL_KNOWN
    return table;
}

void NativeApi::Store(const NativeTable& table)
{
#define KEST_TESSEL_WRITE(name, result, params, args) s_active.name.store(table.name, std::memory_order_release);
    KEST_TESSEL_ENTRIES(KEST_TESSEL_WRITE)
#undef KEST_TESSEL_WRITE
}

NativeApi::Installed::~Installed()
{
    NativeApi::Store(m_previous);
}

NativeApi::Installed NativeApi::Install(const NativeTable& table)
{
    const NativeTable previous = Current();
    Store(table);
    return Installed(previous);
}

void NativeApi::ResetForTest(const NativeLoader* loader, const char* file)
{
    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    state.loader = loader != nullptr ? *loader : SystemLoader;
    state.file = file != nullptr ? file : Native::File;
    state.handle = nullptr; // a library opened before stays loaded: its addresses may still be in use
    state.openFailed = false;
#define KEST_TESSEL_FORGET(name, result, params, args) s_resolved.name.store(nullptr, std::memory_order_release);
    KEST_TESSEL_ENTRIES(KEST_TESSEL_FORGET)
#undef KEST_TESSEL_FORGET
    Store(NativeResolvers::Table());
}

} // namespace kest::tessel
