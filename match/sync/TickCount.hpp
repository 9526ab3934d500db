#pragma once

#include <cstdint>

#include "platform/engine/Clock.hpp"

namespace client
{

// The millisecond tick count of the match: the low 32 bits of a clock's milliseconds (the steady clock unless
// set), wrapping like any 32-bit tick. Input commands carry it in Time, and frame execution measures the own
// command's latency against it. Main thread.
class TickCount
{
public:
    TickCount() = delete;

    static std::uint32_t Now();
    // Null restores the steady clock. The clock must outlive its use.
    static void SetClock(const engine::IClock* clock);
};

} // namespace client
