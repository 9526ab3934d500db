// Counts this test program's allocations per thread, so a test can check that a path allocates nothing.
#include "tests/net/CountingNew.hpp"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::uint64_t t_allocations = 0;

void* Allocate(std::size_t size)
{
    ++t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

std::uint64_t net_tests::ThreadAllocations()
{
    return t_allocations;
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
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
