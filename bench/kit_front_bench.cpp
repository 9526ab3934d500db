// Costs of the deterministic front over the native kit. Each compound operation reports how many kit calls it
// makes (counted by the recording kit), the summed single-call cost of those entries measured in this run, and
// its own cost over that sum (target: at most 1.2). The random generator is compared with a bare LCG loop
// (target: at most 1.5) and the component cursor reports its cost per element (target: at most 2 ns).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ecs/Context.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DRandom.hpp"
#include "kit/math/DVector3.hpp"
#include "kit/math/Native.hpp"
// The recording kit is built here as well until the benchmarks link the shared test support.
#include "tests/support/RecordingKit.cpp"

namespace
{

using kest::tessel::DFloat;
using kest::tessel::DQuaternion;
using kest::tessel::DRandom;
using kest::tessel::DVector3;
using kest::tessel::NativeApi;

// Varied operands, so that no entry sees one value only.
std::vector<std::uint32_t> Operands()
{
    std::vector<std::uint32_t> values;
    std::uint32_t x = 12345;
    for (int i = 0; i < 1024; ++i)
    {
        x = x * 1103515245u + 12345u;
        values.push_back(DFloat::FromMem(0x3F000000u + (x >> 9 & 0xFFFFFu)).u); // 0.5 .. 1
    }
    return values;
}

double NsPerCall(const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& call)
{
    static const std::vector<std::uint32_t> values = Operands();
    constexpr int Rounds = 400;
    std::uint32_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < Rounds; ++r)
    {
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
        {
            sink ^= call(values[i], values[i + 1]);
        }
    }
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(stop - start).count() / (Rounds * (values.size() - 1));
}

// The single-call cost of every entry the front uses, measured once per run.
const std::map<std::string, double>& EntryCosts()
{
    static const std::map<std::string, double> costs = []
    {
        std::map<std::string, double> c;
        c["SFd1"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return NativeApi::SFd1(a, b); });
        c["SFb2"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return NativeApi::SFb2(a, b); });
        c["SFl3"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return NativeApi::SFl3(a, b); });
        c["SFv4"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return NativeApi::SFv4(a, b); });
        c["SFs5"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SFs5(a); });
        c["SFe6"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return std::uint32_t(NativeApi::SFe6(a, b)); });
        c["SFe7"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return std::uint32_t(NativeApi::SFe7(a, b)); });
        c["SFt8"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return std::uint32_t(NativeApi::SFt8(a, b)); });
        c["SFt9"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return std::uint32_t(NativeApi::SFt9(a, b)); });
        c["SFe10"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return std::uint32_t(NativeApi::SFe10(a, b)); });
        c["SFf11"] =
            NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SFf11(std::int32_t(a & 0xFFFF)); });
        c["SFt12"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return std::uint32_t(NativeApi::SFt12(a)); });
        c["SF_sqrt"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_sqrt(a); });
        c["SF_sin"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_sin(a); });
        c["SF_cos"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_cos(a); });
        c["SF_abs"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_abs(a); });
        c["SF_asin"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_asin(a); });
        c["SF_acos"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_acos(a); });
        c["SF_floor"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_floor(a); });
        c["SF_ceil"] = NsPerCall([](std::uint32_t a, std::uint32_t) { return NativeApi::SF_ceil(a); });
        c["SF_atan2"] = NsPerCall([](std::uint32_t a, std::uint32_t b) { return NativeApi::SF_atan2(a, b); });
        return c;
    }();
    return costs;
}

// Runs the operation once under the recording kit: its number of kit calls and their summed single-call cost.
std::pair<std::size_t, double> KitCost(const std::function<void()>& op)
{
    const auto& costs = EntryCosts();
    std::vector<std::string> entries;
    {
        testing_support::RecordingKit kit;
        op();
        entries = kit.Entries();
    }
    double sum = 0;
    for (const auto& e : entries)
    {
        const auto it = costs.find(e);
        sum += it == costs.end() ? 0.0 : it->second;
    }
    return {entries.size(), sum};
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
