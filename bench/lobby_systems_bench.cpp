// The lobby's effect and audio systems on a playing scene over a fake clock (60 frames a second):
// - PlayEffect of "Effect_ScoreFx" and its destroy at the end of the same frame, beside a bare Instantiate and
//   Destroy of the same template in the same run; after a warm-up the live objects and the resident memory stay
//   flat (counters live_object_growth, rss_growth_kb);
// - PlaySfx of a source that is playing, which allocates nothing (counter allocations, per call).
// build/release/bench/lobby_systems_bench --benchmark_format=json
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "bench/CountingAllocator.hpp"
#include "bench/ResidentMemory.hpp"
#include "framework/core/MoxWorld.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

constexpr int Effects = 10000;
constexpr int WarmUp = 500;
constexpr engine::Vector3 At{1.0F, 2.0F, 0.0F};

using bench_support::RssKb;

// A playing scene with the systems loaded from the client's generated assets.
struct Scene
{
    Scene()
    {
        engine::Log::SetStderrSink(false);
        mox::core::MoxWorld::ResetForTests();
        hotload::Host::SetDriver(&driver);
        engine::Resources::SetRootFolder(testing_support::ClientResources());
        driver.Start();
        mox::core::MoxWorld::GetSystem<client::EffectSystem>().LoadAllEffects();
        mox::core::MoxWorld::GetSystem<client::AudioSystem>().LoadAllAudios();
    }
    ~Scene()
    {
        mox::core::MoxWorld::ResetForTests();
        hotload::Host::ResetForTests();
        engine::Resources::SetRootFolder({});
    }
    void Frame()
    {
        ++frames;
        driver.Step(frames * 1000 / 60 - (frames - 1) * 1000 / 60);
    }

    engine::FakeClock clock{1000};
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes{"Lobby"};
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frames = 0;
};

// Runs `once` (one spawn and its destroy, then a frame) for the warm-up and then as the timed iterations, and
// reports how the live objects and the resident memory moved after the warm-up.
template <class Once>
void SpawnAndDestroy(benchmark::State& state, Scene& scene, Once&& once)
{
    for (int i = 0; i < WarmUp; ++i)
    {
        once();
    }
    const std::size_t live = engine::ObjectRegistry::LiveCount();
    const double rss = RssKb();
    for (auto _ : state)
    {
        once();
    }
    state.counters["live_object_growth"] =
        static_cast<double>(engine::ObjectRegistry::LiveCount()) - static_cast<double>(live);
    state.counters["rss_growth_kb"] = RssKb() - rss;
    static_cast<void>(scene);
}

void BM_BareInstantiateAndDestroy(benchmark::State& state)
{
    Scene scene;
    const auto effect = engine::Resources::LoadAs<engine::ObjectTemplate>("Effects/Effect_ScoreFx");
    SpawnAndDestroy(state, scene,
                    [&]
                    {
                        engine::GameObject* made =
                            scene.scenes.Instantiate(*effect, nullptr, At, engine::Quaternion::identity);
                        scene.scenes.Destroy(made, 0.0F);
                        scene.Frame();
                    });
}
BENCHMARK(BM_BareInstantiateAndDestroy)->Iterations(Effects)->Unit(benchmark::kMicrosecond);

void BM_PlayEffectAndDestroy(benchmark::State& state)
{
    Scene scene;
    auto& effects = mox::core::MoxWorld::GetSystem<client::EffectSystem>();
    SpawnAndDestroy(state, scene,
                    [&]
                    {
                        effects.PlayEffect(client::EffectSystem::Effect_ScoreFx, At, 0.0F);
                        scene.Frame();
                    });
}
BENCHMARK(BM_PlayEffectAndDestroy)->Iterations(Effects)->Unit(benchmark::kMicrosecond);

void BM_PlaySfxWhilePlaying(benchmark::State& state)
{
    Scene scene;
    auto& audio = mox::core::MoxWorld::GetSystem<client::AudioSystem>();
    audio.PlaySfx(client::AudioSystem::SfxBoost, true);
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        audio.PlaySfx(client::AudioSystem::SfxBoost, true);
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaySfxWhilePlaying);

} // namespace

BENCHMARK_MAIN();
