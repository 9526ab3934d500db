// One steady frame of the client: the world's update over ten systems with nothing to do, the two timer ticks of
// a frame with two pending timers not yet due, and an empty drain of the main thread queue.
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.hpp"
#include "bench/IdleSystems.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/MainThreadQueue.hpp"

namespace
{

using bench_support::CreateIdleSystems;
using bench_support::IdleSystem;

template <int... N>
std::vector<std::unique_ptr<mox::core::IUpdate>> MakeSystems(std::integer_sequence<int, N...>)
{
    std::vector<std::unique_ptr<mox::core::IUpdate>> systems;
    (systems.push_back(std::make_unique<IdleSystem<N>>()), ...);
    return systems;
}

std::vector<std::unique_ptr<mox::core::IUpdate>> TenSystems()
{
    return MakeSystems(std::make_integer_sequence<int, 10>{});
}

void BM_SteadyFrame(benchmark::State& state)
{
    engine::FakeClock clock(1000);
    mox::core::MoxWorld::ResetForTests();
    mox::core::MoxWorld::Awake();
    CreateIdleSystems(std::make_integer_sequence<int, 10>{});
    kest::TimerUtil::ResetForTests();
    kest::TimerUtil::SetClock(clock);
    kest::TimerUtil::AddTimer("a", 60'000, 0, [] {});
    kest::TimerUtil::AddTimer("b", 90'000, 1000, [] {});
    engine::MainThreadQueue queue;

    std::uint64_t frames = 0;
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        queue.Drain();
        mox::core::MoxWorld::Update(0.016f);
        kest::TimerUtil::Tick();
        ++frames;
    }
    const std::uint64_t allocations = bench_support::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);

    // The ratio to the peer, measured in the same run: as many rounds of ten direct virtual calls.
    const auto frameStart = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < frames; ++i)
    {
        queue.Drain();
        mox::core::MoxWorld::Update(0.016f);
        kest::TimerUtil::Tick();
    }
    const auto peerStart = std::chrono::steady_clock::now();
    const auto peers = TenSystems();
    for (std::uint64_t i = 0; i < frames; ++i)
    {
        for (const auto& system : peers)
        {
            system->OnUpdate(0.016f);
        }
    }
    const auto peerEnd = std::chrono::steady_clock::now();
    state.counters["ratio_to_10_virtual_calls"] =
        std::chrono::duration<double>(peerStart - frameStart).count() /
        std::max(std::chrono::duration<double>(peerEnd - peerStart).count(), 1e-12);

    kest::TimerUtil::ResetForTests();
    mox::core::MoxWorld::ResetForTests();
}
BENCHMARK(BM_SteadyFrame);

// The peer: the ten update calls alone, as direct virtual calls.
void BM_TenVirtualCalls(benchmark::State& state)
{
    const auto systems = TenSystems();
    for (auto _ : state)
    {
        for (const auto& system : systems)
        {
            system->OnUpdate(0.016f);
        }
    }
}
BENCHMARK(BM_TenVirtualCalls);

} // namespace

BENCHMARK_MAIN();
