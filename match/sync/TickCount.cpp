/*
 * Narrows a replaceable clock's milliseconds to 32 bits; an unsigned difference of two readings
 * stays right across one wrap.
 */
#include "match/sync/TickCount.hpp"

namespace client
{
namespace
{
const engine::IClock* s_clock = nullptr;
} // namespace

std::uint32_t TickCount::Now()
{
    const engine::IClock& clock = s_clock != nullptr ? *s_clock : engine::SteadyClock::Instance();
    return static_cast<std::uint32_t>(clock.NowMs());
}

void TickCount::SetClock(const engine::IClock* clock)
{
    s_clock = clock;
}

} // namespace client
