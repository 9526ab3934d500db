#pragma once

#include <cstdint>

namespace platform_tests
{

// Heap allocations made through operator new by this test program so far (all threads).
std::uint64_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope
{
public:
    AllocationScope() : m_start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - m_start; }

private:
    std::uint64_t m_start;
};

} // namespace platform_tests
