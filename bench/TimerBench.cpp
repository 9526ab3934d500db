// A repeating timer firing on every frame, and a tick with nothing due. Heap allocations are counted by the
// counting operator new of this binary and reported as allocs_per_firing; the target is 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/CountingAllocator.hpp"

#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Clock.hpp"

namespace
{

// Drives kest::TimerUtil from a fake clock and counts the allocations made while it ticks.
// RepeatingFiring serves two benchmarks that differ only in the timer's name; the third leaves its
// clock still. The timers are static state, so each run resets them before setting its own clock,
// and again before that local clock goes away.
std::uint64_t g_fired = 0;

void RepeatingFiring(benchmark::State& state, const std::string& name)
{
    engine::FakeClock clock(1000);
    kest::TimerUtil::ResetForTests();
    kest::TimerUtil::SetClock(clock);
    kest::TimerUtil::AddTimer(name, 0, 1, [] { ++g_fired; });
    kest::TimerUtil::AddTimer("later", 1000000, 0, [] {});
    for (int i = 0; i < 16; ++i) // warm up: the queue's slots reach their final size
    {
        clock.Advance(1);
        kest::TimerUtil::Tick();
    }
    // The total carries over from the warm-up and earlier runs, so only the difference counts: 16
    // before and 1016 after means 1000 firings.
    const std::uint64_t firedBefore = g_fired;
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        clock.Advance(1);
        kest::TimerUtil::Tick();
    }
    // Taken before the counters are written, since adding a counter allocates too.
    const std::uint64_t allocations = bench_support::Allocations() - before;
    const std::uint64_t firings = g_fired - firedBefore;
    state.counters["allocs_per_firing"] =
        firings == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(firings);
    // Tells a true 0 in allocs_per_firing from the 0 reported when nothing fired.
    state.counters["firings"] = static_cast<double>(firings);
    kest::TimerUtil::ResetForTests();
}

void BM_RepeatingTimerEachFrame(benchmark::State& state)
{
    RepeatingFiring(state, "login");
}

// At 25 characters the name does not fit the in-place buffer of common std::string
// implementations, so copying it allocates; "login" fits.
void BM_RepeatingTimerEachFrameLongName(benchmark::State& state)
{
    RepeatingFiring(state, "ResultView.RoomSettlement");
}

void BM_TickNothingDue(benchmark::State& state)
{
    engine::FakeClock clock(1000);
    kest::TimerUtil::ResetForTests();
    kest::TimerUtil::SetClock(clock);
    kest::TimerUtil::AddTimer("buy_coin", 100000, 15000, [] {});
    kest::TimerUtil::AddTimer("DeathTimer", 200000, 0, [] {});
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        // The clock is not advanced, so neither timer comes due, however many iterations run.
        kest::TimerUtil::Tick();
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                           benchmark::Counter::kAvgIterations);
    kest::TimerUtil::ResetForTests();
}

BENCHMARK(BM_RepeatingTimerEachFrame);
BENCHMARK(BM_RepeatingTimerEachFrameLongName);
BENCHMARK(BM_TickNothingDue);

} // namespace

BENCHMARK_MAIN();
