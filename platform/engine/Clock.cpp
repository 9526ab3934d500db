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

SteadyClock& SteadyClock::Instance()
{
    static SteadyClock* clock = new SteadyClock();
    return *clock;
}

} // namespace engine
