/*
 * Gives request timeouts their millisecond time, from a replaceable clock or, when none is set,
 * the steady one.
 */
#include "net/messaging/classic/RequestClock.hpp"

#include <atomic>

#include "platform/engine/Clock.hpp"

namespace kest
{

namespace
{
std::atomic<const engine::IClock*> g_clock{nullptr};
}

void RequestClock::SetClock(const engine::IClock* clock)
{
    g_clock.store(clock);
}

std::uint64_t RequestClock::NowMs()
{
    // Loaded once, so the null test and the call see the same pointer.
    const engine::IClock* clock = g_clock.load();
    return clock != nullptr ? clock->NowMs() : engine::SteadyClock::Instance().NowMs();
}

} // namespace kest
