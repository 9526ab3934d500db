// The match simulation's logic frame: 10 snakes grown to 50 segments, 200 food, 10 props, three scripted humans
// and seven bots, in steady play, with the null seams. Target: at most 0.3 ms a frame (catching up at 100× real
// time). The peer, measured in the same run on the very same frames, decides every distance with the kit's full
// formula (sub, square, add, square root, compare); ratio_to_literal is frame_ms over its literal_frame_ms.
// Counters: kit calls per frame (the recording kit on untimed frames), heap allocations per timed frame, and the
// live snakes at the end. BM_CreateContext: a context with its 400 spaced free positions, 200 food and 10 props
// (target: at most 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "match/sim/GameContext.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/RecordingKit.hpp"
#include "tests/support/SimDriver.hpp"

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int WindowFrames = 60;

testing_support::Scenario Match(std::int32_t seed)
{
    testing_support::Scenario scenario;
    scenario.seed = seed;
    scenario.pvp = true;
    scenario.deathLost = 20;
    scenario.map = 3;
    scenario.food = 2;
    scenario.matchTime = 1 << 20;
    scenario.frames = 1 << 30;
    for (int i = 0; i < 10; ++i)
    {
        scenario.players.push_back({std::to_string(i).insert(0, 1, 'P'), i >= 3, 25});
    }
    return scenario;
}

// A match in play with every snake grown to 50 segments, stepped by a script for the humans.
class Window
{
public:
    Window(std::int32_t seed, bool literal)
    {
        const testing_support::Scenario scenario = Match(seed);
        client::MatchEnvironment environment = scenario.Environment();
        environment.Events = std::make_shared<client::NullMatchEvents>();
        environment.LiteralDistances = literal;
        m_driver = std::make_unique<testing_support::SimDriver>(scenario, environment);
        while (m_driver->Context().FrameId < 92)
        {
            Frame();
        }
        for (client::PlayerComponent* snake : m_driver->Context().Match->Players)
        {
            while (snake->BodyLength < 50)
            {
                snake->Grow();
            }
        }
        for (int i = 0; i < 30; ++i) // the grown segments spread out
        {
            Frame();
        }
    }

    // The humans steer round in turns and boost now and then; then the frame runs.
    void Frame()
    {
        client::GameContext& context = m_driver->Context();
        const int f = context.FrameId + 1;
        m_commands.clear();
        for (int h = 0; h < 3; ++h)
        {
            m_commands.push_back({h, (f / 30 + h * 20) % 72, (f / 45) % 3 == 0 ? 1u : 0u});
        }
        m_driver->Apply(m_commands);
        context.FrameId += 1;
        context.Systems.FixedUpdate(context);
        context.Systems.Cleanup(context);
    }

    client::GameContext& Context() { return m_driver->Context(); }

private:
    std::unique_ptr<testing_support::SimDriver> m_driver;
    std::vector<testing_support::ScriptedCommand> m_commands;
};

double KitCallsPerFrame(bool literal)
{
    Window window(7321, literal);
    testing_support::RecordingKit kit;
    constexpr int Frames = 30;
    std::size_t calls = 0;
    for (int i = 0; i < Frames; ++i)
    {
        kit.Clear();
        window.Frame();
        calls += kit.Count();
    }
    return static_cast<double>(calls) / Frames;
}

void BM_LogicFrame(benchmark::State& state)
{
    testing_support::LogCapture log; // the snakes' start lines
    const double kitCalls = KitCallsPerFrame(false);
    const double literalKitCalls = KitCallsPerFrame(true);
    std::unique_ptr<Window> shortcut;
    std::unique_ptr<Window> literal;
    int inWindow = WindowFrames;
    double shortcutSeconds = 0;
    double literalSeconds = 0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t live = 0;
    for (auto _ : state)
    {
        if (inWindow == WindowFrames)
        {
            if (shortcut != nullptr)
            {
                live += shortcut->Context().GetLivePlayer();
            }
            // Each window another match, the same one for both forms.
            const auto seed = static_cast<std::int32_t>(7321 + frames / WindowFrames);
            shortcut = std::make_unique<Window>(seed, false);
            literal = std::make_unique<Window>(seed, true);
            inWindow = 0;
        }
        ++inWindow;
        const std::uint64_t before = bench_support::Allocations();
        const auto start = Clock::now();
        shortcut->Frame();
        const auto middle = Clock::now();
        allocations += bench_support::Allocations() - before;
        literal->Frame();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        state.SetIterationTime(seconds);
        shortcutSeconds += seconds;
        literalSeconds += std::chrono::duration<double>(end - middle).count();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["frame_ms"] = shortcutSeconds * 1000.0 / n;
    state.counters["literal_frame_ms"] = literalSeconds * 1000.0 / n;
    state.counters["ratio_to_literal"] = shortcutSeconds / literalSeconds;
    state.counters["catch_up_x_real_time"] = (1.0 / 30.0) / (shortcutSeconds / n);
    state.counters["kit_calls_per_frame"] = kitCalls;
    state.counters["literal_kit_calls_per_frame"] = literalKitCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["live_snakes_at_window_end"] =
        live > 0 ? static_cast<double>(live) / static_cast<double>(frames / WindowFrames) : 10.0;
}
BENCHMARK(BM_LogicFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3600);

void BM_CreateContext(benchmark::State& state)
{
    testing_support::LogCapture log;
    const testing_support::Scenario scenario = Match(7321);
    client::MatchEnvironment environment = scenario.Environment();
    environment.Events = std::make_shared<client::NullMatchEvents>();
    for (auto _ : state)
    {
        client::InitGameParameters parameters = scenario.Parameters();
        auto context = client::GameContext::CreateContext(parameters, environment);
        context->Systems.Initialize(*context);
        benchmark::DoNotOptimize(context->Random.Step());
    }
}
BENCHMARK(BM_CreateContext)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
