#pragma once

#include <cstdint>

namespace engine
{
class IClock;
}

namespace kest
{

// The unscaled time the older message system measures its requests in (the steady clock unless a test sets a
// fake one). Main thread.
class RequestClock
{
public:
    static constexpr std::uint64_t TimeoutMs = 20000;

    // Null restores the steady clock. The clock must outlive its use.
    static void SetClock(const engine::IClock* clock);
    static std::uint64_t NowMs();
    // True once more than TimeoutMs have passed since startMs.
    static bool TimedOut(std::uint64_t startMs) { return NowMs() - startMs > TimeoutMs; }
};

} // namespace kest
