// One frame of the client's application object on the frame driver: the queue pump, the fixed steps that fall
// due, the world's update over the boot's systems and ten idle ones, the two timer ticks of a frame with two
// pending timers not yet due, and the late walk. The peer is the same driver with no application object, run in
// the same process. Each frame advances a fake clock by one frame time; the timers read a clock of their own
// that never moves, so nothing falls due however long the run.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/client/App.hpp"
#include "bench/CountingAllocator.hpp"
#include "bench/IdleSystems.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"

namespace
{

constexpr std::uint64_t FrameMs = 16;

using bench_support::CreateIdleSystems;

// The sample UI package beside this source, for the login view the application object pushes.
std::string SampleUiPackage()
{
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "data/ui/Main.json";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ResetProcessState()
{
    mox::core::MoxWorld::ResetForTests();
    kest::TimerUtil::ResetForTests();
    uikit::PackageRegistry::Instance().RemoveAllPackages();
    uikit::Root::Instance().ResetForTests();
    engine::Resources::ClearMemoryEntries();
    hotload::Host::ResetForTests();
    mox::core::App::ResetConfigLoader();
}

void Report(benchmark::State& state, std::uint64_t frames, std::uint64_t allocations)
{
    state.counters["allocs_per_frame"] =
        frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_AppFrame(benchmark::State& state)
{
    ResetProcessState();
    engine::FakeClock clock(1000);
    engine::FakeClock timerClock(1000);
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", SampleUiPackage());
    hotload::Host::SetDriver(&driver);
    kest::TimerUtil::SetClock(timerClock);
    mox::core::App::SetConfigLoader([] {});
    driver.Start();
    scenes.CreateGameObject("App").AddComponent<mox::core::App>();
    if (!hotload::Host::Started())
    {
        state.SkipWithError("the application object did not start");
        ResetProcessState();
        return;
    }
    CreateIdleSystems(std::make_integer_sequence<int, 10>{});
    kest::TimerUtil::AddTimer("a", 60'000, 0, [] {});
    kest::TimerUtil::AddTimer("b", 90'000, 1000, [] {});
    // The first frames start the component and settle the view; they are not measured.
    for (int i = 0; i < 3; ++i)
    {
        driver.Step(FrameMs);
    }

    std::uint64_t frames = 0;
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(driver.Step(FrameMs));
        ++frames;
    }
    Report(state, frames, bench_support::Allocations() - before);

    // The same number of frames of an idle driver, timed here too, for the ratio in one counter.
    engine::FakeClock peerClock(1000);
    engine::FrameDriver peer(peerClock);
    peer.Start();
    const auto appStart = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < frames; ++i)
    {
        driver.Step(FrameMs);
    }
    const auto peerStart = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < frames; ++i)
    {
        peer.Step(FrameMs);
    }
    const auto peerEnd = std::chrono::steady_clock::now();
    state.counters["ratio_to_empty_frame"] =
        std::chrono::duration<double>(peerStart - appStart).count() /
        std::max(std::chrono::duration<double>(peerEnd - peerStart).count(), 1e-12);

    hotload::Host::SetDriver(nullptr);
    ResetProcessState();
}
BENCHMARK(BM_AppFrame)->Unit(benchmark::kMicrosecond);

// The peer: a frame of the driver with no application object and no hooks.
void BM_EmptyFrameDriver(benchmark::State& state)
{
    engine::FakeClock clock(1000);
    engine::FrameDriver driver(clock);
    driver.Start();
    std::uint64_t frames = 0;
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(driver.Step(FrameMs));
        ++frames;
    }
    Report(state, frames, bench_support::Allocations() - before);
}
BENCHMARK(BM_EmptyFrameDriver)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
