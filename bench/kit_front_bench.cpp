// Costs of the deterministic front over the native kit. Each compound operation reports how many kit calls it
// makes (counted by the recording kit), the summed single-call cost of those entries measured in this run, and
// its own cost over that sum (target: at most 1.2). The random generator is compared with a bare LCG loop
// (target: at most 1.5) and the component cursor reports its cost per element (target: at most 2 ns).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ecs/Context.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DRandom.hpp"
#include "kit/math/DVector3.hpp"
#include "kit/math/Native.hpp"
// The recording kit is built here as well until the benchmarks link the shared test support.
#include "tests/support/RecordingKit.hpp"

namespace
{

using kest::tessel::DFloat;
using kest::tessel::DQuaternion;
using kest::tessel::DRandom;
using kest::tessel::DVector3;
using kest::tessel::NativeApi;

// The cost of one recorded call, replayed alone with its own operands.
double ReplayNs(const testing_support::KitCall& call)
{
    const std::uint32_t a = call.operands.empty() ? 0u : call.operands[0];
    const std::uint32_t b = call.operands.size() < 2 ? 0u : call.operands[1];
    std::function<std::uint32_t()> entry;
#define KIT_BENCH_TWO(name)                                                                                            \
    if (call.entry == #name)                                                                                           \
        entry = [a, b] { return static_cast<std::uint32_t>(NativeApi::name(a, b)); };
#define KIT_BENCH_ONE(name)                                                                                            \
    if (call.entry == #name)                                                                                           \
        entry = [a] { return static_cast<std::uint32_t>(NativeApi::name(a)); };
    KIT_BENCH_TWO(SFd1)
    KIT_BENCH_TWO(SFb2)
    KIT_BENCH_TWO(SFl3)
    KIT_BENCH_TWO(SFv4)
    KIT_BENCH_ONE(SFs5)
    KIT_BENCH_TWO(SFe6)
    KIT_BENCH_TWO(SFe7)
    KIT_BENCH_TWO(SFt8)
    KIT_BENCH_TWO(SFt9)
    KIT_BENCH_TWO(SFe10)
    KIT_BENCH_ONE(SFt12)
    KIT_BENCH_ONE(SF_sqrt)
    KIT_BENCH_ONE(SF_sin)
    KIT_BENCH_ONE(SF_cos)
    KIT_BENCH_ONE(SF_abs)
    KIT_BENCH_ONE(SF_asin)
    KIT_BENCH_ONE(SF_acos)
    KIT_BENCH_ONE(SF_floor)
    KIT_BENCH_ONE(SF_ceil)
    KIT_BENCH_TWO(SF_atan2)
#undef KIT_BENCH_TWO
#undef KIT_BENCH_ONE
    if (call.entry == "SFf11")
    {
        entry = [a] { return NativeApi::SFf11(static_cast<std::int32_t>(a)); };
    }
    if (!entry)
    {
        return 0.0;
    }
    constexpr int Rounds = 4000;
    std::uint32_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i)
    {
        sink ^= entry();
        benchmark::DoNotOptimize(sink);
    }
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count() / Rounds;
}

// Runs the operation once under the recording kit: its number of kit calls and the summed cost of replaying
// each of those calls alone (same entry, same operands), measured in this run.
std::pair<std::size_t, double> KitCost(const std::function<void()>& op)
{
    std::vector<testing_support::KitCall> calls;
    {
        testing_support::RecordingKit kit;
        op();
        calls = kit.Calls();
    }
    double sum = 0;
    for (const auto& call : calls)
    {
        sum += ReplayNs(call);
    }
    return {calls.size(), sum};
}

// Times `op` per iteration and reports the kit-call count and the ratio to the entries' summed cost.
template <class Op>
void Compound(benchmark::State& state, Op op)
{
    const auto [calls, sum] = KitCost([&] { op(); });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        op();
    }
    const auto stop = std::chrono::steady_clock::now();
    const double ns =
        std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(state.iterations());
    state.counters["kit_calls"] = static_cast<double>(calls);
    state.counters["entries_ns"] = sum;
    state.counters["ratio_to_entries"] = sum > 0 ? ns / sum : 0.0;
}

void BM_Normalize(benchmark::State& state)
{
    DVector3 v(3.0f, 1.0f, 4.0f);
    Compound(state, [&] { benchmark::DoNotOptimize(v.normalized()); });
}
BENCHMARK(BM_Normalize);

void BM_Dot(benchmark::State& state)
{
    const DVector3 a(3.0f, 1.0f, 4.0f);
    const DVector3 b(1.0f, 5.0f, 9.0f);
    Compound(state, [&] { benchmark::DoNotOptimize(DVector3::Dot(a, b)); });
}
BENCHMARK(BM_Dot);

void BM_RotatePoint(benchmark::State& state)
{
    const DQuaternion q = DQuaternion::Euler(10.0f, 20.0f, 30.0f);
    const DVector3 p(1.0f, 2.0f, 3.0f);
    Compound(state, [&] { benchmark::DoNotOptimize(q * p); });
}
BENCHMARK(BM_RotatePoint);

void BM_Euler(benchmark::State& state)
{
    Compound(state, [&] { benchmark::DoNotOptimize(DQuaternion::Euler(10.0f, 20.0f, 30.0f)); });
}
BENCHMARK(BM_Euler);

void BM_SmoothDamp(benchmark::State& state)
{
    DVector3 velocity(0.5f, 0.0f, 0.25f);
    const DVector3 target(1.0f, 2.0f, 3.0f);
    Compound(state,
             [&]
             {
                 DVector3 v = velocity;
                 benchmark::DoNotOptimize(
                     DVector3::SmoothDamp(DVector3::zero, target, v, DFloat(0.3f), DFloat::v100, DFloat(0.02f)));
             });
}
BENCHMARK(BM_SmoothDamp);

void BM_ToDirectionID(benchmark::State& state)
{
    const DVector3 direction(0.3f, 0.8f, 0.0f);
    Compound(state, [&] { benchmark::DoNotOptimize(DVector3::ToDirectionID(direction, DFloat(2.5f))); });
}
BENCHMARK(BM_ToDirectionID);

void BM_DRandomIntValue(benchmark::State& state)
{
    DRandom random;
    random.SetSeed(7, 0);
    std::uint32_t bare = 7;
    constexpr int Calls = 1 << 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Calls; ++i)
    {
        bare = (bare * 1103515245u + 12345u) & 0x7FFFFFFFu;
        benchmark::DoNotOptimize(bare);
    }
    const double bareNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / Calls;
    const auto loop = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(random.IntValue());
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - loop).count() /
                      static_cast<double>(state.iterations());
    state.counters["bare_lcg_ns"] = bareNs;
    state.counters["ratio_to_bare"] = bareNs > 0 ? ns / bareNs : 0.0;
}
BENCHMARK(BM_DRandomIntValue);

struct Marker : kest::tessel::ecs::Component
{
    int value = 1;
};

void BM_MoveNextPerElement(benchmark::State& state)
{
    kest::tessel::ecs::Context ctx;
    constexpr int Count = 10000;
    for (int i = 0; i < Count; ++i)
    {
        ctx.CreateEntity().AddComponent(ctx.Create<Marker>());
    }
    auto& e = ctx.GetComponentEnumerator<Marker>();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        e.Reset();
        int sum = 0;
        while (e.MoveNext())
        {
            sum += static_cast<Marker*>(e.Current())->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["ns_per_element"] = ns / Count;
}
BENCHMARK(BM_MoveNextPerElement);

} // namespace

BENCHMARK_MAIN();
