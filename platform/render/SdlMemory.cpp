/*
 * Counts SDL's heap requests by putting thin wrappers round the C library's functions. The count
 * is never reset, so a caller compares two readings.
 */
#include "platform/render/SdlMemory.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

namespace engine
{
namespace
{

std::atomic<std::uint64_t> s_allocations{0};

void* CountedMalloc(size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* CountedCalloc(size_t count, size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(count, size);
}

void* CountedRealloc(void* memory, size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(memory, size);
}

void PlainFree(void* memory)
{
    std::free(memory);
}

} // namespace

bool SdlMemory::InstallCounter()
{
    // Belongs before SDL's first allocation: a block from another allocator must not end in
    // PlainFree.
    return SDL_SetMemoryFunctions(&CountedMalloc, &CountedCalloc, &CountedRealloc, &PlainFree) == 0;
}

std::uint64_t SdlMemory::Allocations()
{
    return s_allocations.load(std::memory_order_relaxed);
}

} // namespace engine
