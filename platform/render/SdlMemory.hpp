#pragma once

#include <cstdint>

namespace engine
{

// Counts SDL's own heap allocations (SDL_SetMemoryFunctions), for the benchmarks that hold steady frames to none.
// Install before the first SDL call of the process; false when SDL refused (it was already in use).
class SdlMemory
{
public:
    static bool InstallCounter();
    // Allocations (malloc, calloc, realloc) SDL made since InstallCounter.
    static std::uint64_t Allocations();
};

} // namespace engine
