/*
 * Gives millisecond clocks that count from their own creation, one on the system's monotonic clock
 * and one that scales another clock.
 */
#include "platform/engine/Clock.hpp"

#include <chrono>

namespace engine
{
namespace
{
std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

SteadyClock::SteadyClock() : m_originNs(SteadyNs()) {}

std::uint64_t SteadyClock::NowMs() const
{
    return static_cast<std::uint64_t>((SteadyNs() - m_originNs) / 1'000'000);
}

ScaledClock::ScaledClock(const IClock& base, double scale) : m_base(base), m_scale(scale), m_originMs(base.NowMs()) {}

std::uint64_t ScaledClock::NowMs() const
{
    const std::uint64_t moved = m_base.NowMs() - m_originMs;
    // Scales the whole elapsed time on each call, so rounding does not add up: 3 ms at 0.5 reads
    // 1.
    return static_cast<std::uint64_t>(static_cast<double>(moved) * m_scale);
}

SteadyClock& SteadyClock::Instance()
{
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static SteadyClock* clock = new SteadyClock();
    return *clock;
}

} // namespace engine
