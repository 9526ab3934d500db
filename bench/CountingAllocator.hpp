#pragma once

// Replaces the global allocation functions of a benchmark binary with counting ones. Include it from exactly one
// source file of the binary (each benchmark is one file).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_support
{
inline std::atomic<std::uint64_t> g_allocations{0};

// Heap allocations made so far by this process.
inline std::uint64_t Allocations()
{
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace bench_support

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop
