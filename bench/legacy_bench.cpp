// Costs of the legacy deterministic code. PRDStandard::GetValue with an unchanged expectation (target: at least
// 8 M draws/s) reports its kit-call count (recording kit) and its cost over that many kit multiplies timed in this
// run. EvaluateD of a 90-key curve at its last segment (target: at most 2 us) runs beside the engine's float
// Evaluate of the same curve, which it reports as its peer.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "kit/math/Native.hpp"
#include "legacy/curves/AnimationCurveExtension.hpp"
#include "legacy/prd/PRDStandard.hpp"
#include "platform/engine/AnimationCurve.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using DFloat = ::tessel::DFloat;

template <class Op>
double NsPerCall(Op op, int rounds)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        op(i);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
}

double LoopNs(benchmark::State& state, std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(state.iterations());
}

void BM_PRDStandardGetValue(benchmark::State& state)
{
    std::array<DFloat, 64> draws;
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        draws[i] = DFloat(static_cast<float>((i * 37) % 64) / 64.0f);
    }
    const DFloat expect(0.25f);
    kest::PRDStandard prd;
    prd.GetValue(draws[0], expect, nullptr); // the lookup, once
    std::size_t calls = 0;
    {
        testing_support::RecordingKit kit;
        prd.GetValue(draws[1], expect, nullptr);
        calls = kit.Count();
    }
    std::uint32_t sink = 0x3F800000u;
    const double multiplyNs = NsPerCall(
        [&](int) { benchmark::DoNotOptimize(sink = kest::tessel::NativeApi::SFl3(sink, 0x3F800000u)); }, 1 << 20);

    std::size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(prd.GetValue(draws[next++ & 63u], expect, nullptr));
    }
    const double ns = LoopNs(state, start);
    state.counters["draws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kit_calls"] = static_cast<double>(calls);
    state.counters["kit_multiply_ns"] = multiplyNs;
    state.counters["ratio_to_kit_calls"] = ns / (static_cast<double>(calls) * multiplyNs);
}
BENCHMARK(BM_PRDStandardGetValue);

// 90 keys, one every 1/30 s, with sloped tangents.
engine::AnimationCurve NinetyKeys()
{
    engine::AnimationCurve curve;
    for (int i = 0; i < 90; ++i)
    {
        const float t = static_cast<float>(i) / 30.0f;
        curve.AddKey(engine::Keyframe{t, std::sin(t), std::cos(t), std::cos(t)});
    }
    return curve;
}

// Inside the last segment, between keys 88 and 89.
const float LastSegment = 88.5f / 30.0f;

void BM_EvaluateDLastSegment(benchmark::State& state)
{
    const engine::AnimationCurve curve = NinetyKeys();
    const DFloat time(LastSegment);
    float floatSink = 0;
    const double floatNs =
        NsPerCall([&](int) { benchmark::DoNotOptimize(floatSink = curve.Evaluate(LastSegment)); }, 1 << 18);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(client::AnimationCurveExtension::EvaluateD(curve, time));
    }
    const double ns = LoopNs(state, start);
    state.counters["ns_per_call"] = ns;
    state.counters["float_evaluate_ns"] = floatNs;
    state.counters["ratio_to_float"] = ns / floatNs;
}
BENCHMARK(BM_EvaluateDLastSegment);

void BM_FloatEvaluateLastSegment(benchmark::State& state)
{
    const engine::AnimationCurve curve = NinetyKeys();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.Evaluate(LastSegment));
    }
}
BENCHMARK(BM_FloatEvaluateLastSegment);

} // namespace

BENCHMARK_MAIN();
