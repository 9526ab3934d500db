// Mixing sixteen voices into one device buffer, beside a plain copy of the same buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace
{

// Each frame holds two samples, so a buffer is 2,048 values of 16 bits, or 4,096 bytes.
constexpr std::size_t Frames = 1024;

void BM_PlainCopy(benchmark::State& state)
{
    std::vector<std::int16_t> from(Frames * 2, 1234);
    std::vector<std::int16_t> to(Frames * 2);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::int16_t));
        // Nothing reads the copy, so without these two calls the compiler could drop the memcpy
        // altogether.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

void BM_Mix16Voices(benchmark::State& state)
{
    // The voices hold raw pointers into these clips, so this vector must live as long as they do.
    // Its growth moves only the shared pointers, not the clips.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    std::vector<engine::MixVoice> voices;
    for (int i = 0; i < 16; ++i)
    {
        // The second argument runs from 200 to 950 in steps of 50, so no two clips are alike.
        clips.push_back(engine::AudioClip::Tone("v", 200.0 + 50.0 * i, 0.5, 0.3));
        // The second field also differs per voice, from 0 to 15 * 997 = 14,955, and the last flag
        // is true for the eight even voices.
        voices.push_back(engine::MixVoice{clips.back().get(), static_cast<std::uint64_t>(i) * 997u,
                                          engine::AudioMixer::UnitGain / 2, i % 2 == 0});
    }
    std::vector<std::int16_t> out(Frames * 2);
    // Counting starts once the clips and both buffers exist, so their allocations stay out of the
    // figure.
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        engine::AudioMixer::Mix(voices, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
