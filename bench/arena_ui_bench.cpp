// The arena's menu side: building the scenes "Menu" and "Skins" beside an empty scene's load; one menu frame with
// every panel closed beside an empty scene's frame (both with their heap allocations); saving a 50-key settings
// store (temporary file, sync, rename) beside one plain write of the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "arena/coilrun/audio/MusicPlayer.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/scenes/MenuScenes.hpp"
#include "bench/CountingAllocator.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace
{

// The members are built top to bottom and destroyed in reverse, and the order matters: the driver
// takes the clock, and the runtime takes both the driver and the scenes, so each must come after
// what it refers to.
struct World
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frame = 0;

    World()
    {
        // Arena state lives in statics that outlast a World, so it is reset before anything
        // registers. Otherwise one benchmark would start from what the previous one left.
        engine::Log::SetStderrSink(false);
        coilrun::GameController::ResetProcessState();
        coilrun::MenuScenes::ResetProcessState();
        // The preferences keep using settings that belong to this World's driver, which is why the
        // destructor detaches them again.
        coilrun::ArenaPrefs::Use(&driver.GetSettings());
        // A fixed seed gives each World the same random sequence, so runs stay comparable.
        engine::Random::InitState(1);
        coilrun::GameScene::Register(scenes);
        coilrun::MenuScenes::Register(scenes);
        // The empty builder is the baseline: loading it costs the load machinery alone, with no
        // objects made.
        scenes.RegisterSceneBuilder("Empty", [](engine::Scene&) {});
        driver.Start();
        // The launch scene's lasting objects, so the menu does not send the run back to it.
        coilrun::MenuScenes::MakeSurvivors(scenes);
    }
    ~World()
    {
        // The destructor body runs before the members are destroyed, so the preferences let go of
        // the driver's settings while these still exist.
        coilrun::ArenaPrefs::Use(nullptr);
        coilrun::MenuScenes::ResetProcessState();
        coilrun::GameController::ResetProcessState();
    }
    void Frame()
    {
        ++frame;
        // The step is the distance to the frame's ideal time, not a constant 16 ms. The targets
        // are 16, 33 and 50 ms, so the steps are 16, 17 and 17 as long as Step moves the clock by
        // its argument, and the rounding never adds up.
        driver.Step(frame * 1000 / 60 - clock.NowMs());
    }
    // Requests the scene and runs the two frames of its load.
    void Load(const char* name)
    {
        scenes.LoadSceneAsync(name);
        Frame();
        Frame();
    }
};

// One World serves all iterations. Each timed load includes two frames, so the cost of building a
// scene is its figure less that of "Empty".
void BuildScene(benchmark::State& state, const char* name)
{
    World world;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Going back to the empty scene untimed makes each timed load start from the same place
        // and keeps the previous scene from piling up in it.
        world.Load("Empty");
        state.ResumeTiming();
        world.Load(name);
    }
    // Read after the loop, so it counts the objects present after the last load of the named
    // scene.
    state.counters["objects"] = static_cast<double>(world.scenes.ObjectCount());
}

void BM_BuildEmpty(benchmark::State& state)
{
    BuildScene(state, "Empty");
}
BENCHMARK(BM_BuildEmpty)->Unit(benchmark::kMillisecond);

void BM_BuildMenu(benchmark::State& state)
{
    BuildScene(state, "Menu");
}
BENCHMARK(BM_BuildMenu)->Unit(benchmark::kMillisecond);

void BM_BuildSkins(benchmark::State& state)
{
    BuildScene(state, "Skins");
}
BENCHMARK(BM_BuildSkins)->Unit(benchmark::kMillisecond);

void SceneFrame(benchmark::State& state, const char* name)
{
    World world;
    world.Load(name);
    // 120 frames are two seconds of game time at 60 frames a second.
    for (int i = 0; i < 120; ++i)
    {
        world.Frame(); // past the first frames and the closing of panels
    }
    // Taken after the load and the warm-up, so that only the measured frames count.
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        world.Frame();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_FrameEmpty(benchmark::State& state)
{
    SceneFrame(state, "Empty");
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_FrameMenu(benchmark::State& state)
{
    SceneFrame(state, "Menu");
}
BENCHMARK(BM_FrameMenu)->Unit(benchmark::kMicrosecond);

// 50 keys of the arena's kinds.
void Fill(engine::StoredSettings& settings)
{
    // Each pass sets two keys, an integer and a string, so 25 passes give 50. Pass 3 writes
    // "Skin_3_IsPurchased" = 1 and "Text3" = "Name number 3".
    for (int i = 0; i < 25; ++i)
    {
        settings.SetInt("Skin_" + std::to_string(i) + "_IsPurchased", 1);
        settings.SetString("Text" + std::to_string(i), "Name number " + std::to_string(i));
    }
}

void BM_SettingsSave50(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "arena_ui_bench_save";
    // Clears what an interrupted run may have left, so the store starts without an old file.
    std::filesystem::remove_all(folder);
    engine::StoredSettings settings(folder);
    Fill(settings);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(settings.Save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSave50)->Unit(benchmark::kMicrosecond);

void BM_PlainWrite50(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "arena_ui_bench_write";
    std::filesystem::remove_all(folder);
    // O_CREAT makes the file but not its parent folders, so the folder must exist before the first
    // open.
    std::filesystem::create_directories(folder);
    // This store has no folder and is used only to produce the JSON text that the loop writes.
    engine::StoredSettings settings;
    Fill(settings);
    const std::string bytes = settings.ToJson();
    const std::string path = (folder / "settings.json").string();
    for (auto _ : state)
    {
        // O_TRUNC empties the file on each pass, so the same bytes are written from the start each
        // time instead of leaving an older tail.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainWrite50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
