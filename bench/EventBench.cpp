// One broadcast of an int event to N handlers, reported per handler, against N direct std::function calls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/EventSystem.hpp"

namespace
{

// Measures what one handler call costs when it goes through EventSystem, and what the same call
// costs through a std::function. Both benchmarks take the handler count from their argument and
// finish their set-up before the timed loop. Either way the work is Listener::OnPing adding to one
// shared sum, and PerHandler turns the time into a figure per call.
std::int64_t g_sink = 0;

struct Listener
{
    void OnPing(std::int32_t latency) { g_sink += latency; }
};

void PerHandler(benchmark::State& state, std::int64_t handlers)
{
    // The rate is handlers * 1e-9 * iterations / seconds, and kInvert flips it into nanoseconds
    // per handler. One iteration over 10 handlers in 50 ns gives 10e-9 / 50e-9 = 0.2, shown as 5.
    state.counters["ns_per_handler"] =
        benchmark::Counter(static_cast<double>(handlers) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BroadCast(benchmark::State& state)
{
    const auto n = state.range(0);
    mox::events::EventSystem events;
    events.OnInitialize();
    // Sized in full before registration, because each handler is built from the address of its
    // element and growth could move the elements.
    std::vector<Listener> listeners(static_cast<std::size_t>(n));
    for (Listener& listener : listeners)
    {
        events.AddEventListener<std::int32_t>(11,
                                              mox::events::EventHandler<std::int32_t>(&listener, &Listener::OnPing));
    }
    std::int32_t latency = 0;
    for (auto _ : state)
    {
        events.BroadCast<std::int32_t>(11, ++latency);
    }
    benchmark::DoNotOptimize(g_sink);
    PerHandler(state, n);
}

void BM_DirectFunctionCalls(benchmark::State& state)
{
    const auto n = state.range(0);
    std::vector<Listener> listeners(static_cast<std::size_t>(n));
    std::vector<std::function<void(std::int32_t)>> calls;
    for (Listener& listener : listeners)
    {
        calls.emplace_back([&listener](std::int32_t latency) { listener.OnPing(latency); });
    }
    std::int32_t latency = 0;
    for (auto _ : state)
    {
        ++latency;
        for (const auto& call : calls)
        {
            call(latency);
        }
    }
    benchmark::DoNotOptimize(g_sink);
    PerHandler(state, n);
}

BENCHMARK(BM_BroadCast)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_DirectFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
