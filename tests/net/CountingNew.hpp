#pragma once

#include <cstdint>

namespace net_tests
{

// Heap allocations made through operator new on the calling thread so far.
std::uint64_t ThreadAllocations();

} // namespace net_tests
