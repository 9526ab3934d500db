// Cost of the routine phase: 100 routines that each yield "next frame", stepped once per frame, against 100
// plain virtual calls; and the round trip of one awaited wait instruction.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "bench/RecordingReporter.hpp"

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/IEnumeratorAwaitExtensions.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"

namespace
{

// Times a frame of coroutine steps, a loop of equally many virtual calls, and a single wait from
// its start to its callback. The first two share this count, which lets main divide one time by
// the other. The benchmarks play the part of the frame loop themselves: each frame is a BeginFrame
// with a higher number, followed by RunRoutinePhase. RecordingReporter keeps the finished runs, so
// the ratio can be printed after the table.
constexpr int RoutineCount = 100;

class Host : public engine::Component
{
};

// Has no end: each resume adds one and suspends again. The counter is held by reference across
// suspensions, so it must outlive the last resume.
engine::Routine Spin(std::uint64_t& steps)
{
    for (;;)
    {
        ++steps;
        co_yield nullptr;
    }
}

void BM_RoutinePhase(benchmark::State& state)
{
    engine::SceneManager scenes;
    Host* host = scenes.CreateGameObject("host").AddComponent<Host>();
    std::uint64_t steps = 0;
    for (int i = 0; i < RoutineCount; ++i)
    {
        host->StartCoroutine(Spin(steps));
    }
    engine::RoutineScheduler& routines = scenes.Routines();
    std::uint64_t frame = 1;
    routines.BeginFrame(frame, 0);
    routines.RunRoutinePhase(); // warm
    // Read after the warm-up frame, so that allocations made by the first steps are not charged to
    // the measured frames.
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        ++frame;
        routines.BeginFrame(frame, frame * 16);
        routines.RunRoutinePhase();
    }
    const auto allocations = static_cast<double>(bench_support::Allocations() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * RoutineCount,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_RoutinePhase);

// The loop calls Step through this base, which makes each call a virtual one.
struct Stepper
{
    virtual ~Stepper() = default;
    virtual bool Step() = 0;
};
struct Counter final : Stepper
{
    std::uint64_t n = 0;
    bool Step() override { return ++n != 0; }
};

void BM_VirtualCalls(benchmark::State& state)
{
    std::vector<std::unique_ptr<Stepper>> steppers;
    for (int i = 0; i < RoutineCount; ++i)
    {
        steppers.push_back(std::make_unique<Counter>());
    }
    for (auto _ : state)
    {
        for (auto& stepper : steppers)
        {
            benchmark::DoNotOptimize(stepper->Step());
        }
    }
}
BENCHMARK(BM_VirtualCalls);

void BM_AwaiterRoundTrip(benchmark::State& state)
{
    engine::SceneManager scenes;
    // The manager is reached through statics, so it is cleared here and again at the end. Fetching
    // the instance before the loop keeps its first use out of the timing.
    kest::CoroutineManager::ClearDestroy();
    (void)kest::CoroutineManager::Instance();
    engine::RoutineScheduler& routines = scenes.Routines();
    std::uint64_t frame = 1;
    std::uint64_t completed = 0;
    for (auto _ : state)
    {
        auto awaiter = client::IEnumeratorAwaitExtensions::GetAwaiterReturnVoid(engine::Yield());
        awaiter.OnCompleted([&completed] { ++completed; });
        routines.BeginFrame(++frame, 0);
        routines.RunRoutinePhase();
    }
    // Each round runs one frame, so its callback has to arrive within that frame. If callbacks
    // came a frame late, 1000 rounds would count 999 and the run would be reported as an error.
    if (completed != static_cast<std::uint64_t>(state.iterations()))
    {
        state.SkipWithError("an awaiter did not complete");
    }
    kest::CoroutineManager::ClearDestroy();
}
BENCHMARK(BM_AwaiterRoundTrip);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench_support::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looked up by the registered function names, so renaming a benchmark means changing the
    // string here. A command-line filter can leave either run out; Find then gives null and no
    // ratio is printed.
    const auto* routine = reporter.Find("BM_RoutinePhase");
    const auto* virtuals = reporter.Find("BM_VirtualCalls");
    if (routine != nullptr && virtuals != nullptr && virtuals->GetAdjustedRealTime() > 0)
    {
        // Both benchmarks use the default time unit, so their times divide directly. Setting a
        // Unit() on just one of them would distort the ratio.
        std::fprintf(stderr, "routine phase / %d virtual calls: %.2f\n", RoutineCount,
                     routine->GetAdjustedRealTime() / virtuals->GetAdjustedRealTime());
    }
    benchmark::Shutdown();
    return 0;
}
