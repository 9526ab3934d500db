// The offline arena's costs: one logic frame of a full elimination game (80 snakes of 50 parts, 500 food, no
// drawing) beside an empty frame; one physics step of that scene (81 heads, the magnet, 80 sensor rays, 64
// spawn-point checks) on the grid beside brute force; 20,000 following parts with 600 pulsing foods; the build
// of the scene "Game".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics2d/Physics2D.hpp"

namespace
{

// A scene on the simulated 60 Hz clock.
struct World
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frame = 0;

    World()
    {
        coilrun::GameController::ResetProcessState();
        coilrun::ArenaPrefs::Use(&driver.GetSettings());
        engine::Random::InitState(1);
        driver.Start();
    }
    ~World()
    {
        coilrun::ArenaPrefs::Use(nullptr);
        coilrun::GameController::ResetProcessState();
    }
    void Frame()
    {
        ++frame;
        driver.Step(frame * 1000 / 60 - clock.NowMs());
    }
    // The elimination game at its start: 80 computer snakes of 50 parts and 500 food.
    void LoadElimination()
    {
        driver.GetSettings().SetInt("GameModeID", 4);
        coilrun::GameScene::Register(scenes);
        scenes.LoadSceneAsync("Game");
        // Held still while the spawner works, so that nothing dies before the count is full.
        for (int i = 0; i < 300; ++i)
        {
            Frame();
            coilrun::GameController::isGameStarted = false;
        }
        auto* spawner = coilrun::BotSpawner::instance.Get();
        while (spawner->GetAvailableBotsCount() < 80)
        {
            spawner->SpawnBotAt(coilrun::GameController::GetRandomPositionInMap());
        }
        coilrun::GameController::isGameStarted = true;
        for (auto* bot : scenes.FindObjectsOfType<coilrun::BotController>())
        {
            const int missing = 50 - bot->GetBodypartsCount();
            if (missing > 0)
            {
                bot->AddBodypartCo(missing);
            }
            while (bot->GetBodypartsCount() > 50)
            {
                bot->RemoveBodypart();
            }
        }
        Frame();
    }
};

void BM_ArenaLogicFrame(benchmark::State& state)
{
    World world;
    world.LoadElimination();
    state.counters["snakesAtStart"] = static_cast<double>(coilrun::BotSpawner::instance->GetAvailableBotsCount());
    for (auto _ : state)
    {
        world.Frame();
    }
    state.counters["snakes"] = static_cast<double>(coilrun::BotSpawner::instance->GetAvailableBotsCount());
    state.counters["food"] = static_cast<double>(coilrun::FoodSpawner::instance->GetFoodsInScene());
}
BENCHMARK(BM_ArenaLogicFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_EmptyFrame(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        world.Frame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The physics work of one fixed step: the contact step, every sensor ray and every spawn-point check.
void PhysicsStep(benchmark::State& state, bool grid)
{
    World world;
    world.LoadElimination();
    physics2d::Physics2D::SetUseGrid(grid);
    std::vector<engine::Vector3> heads;
    for (auto* bot : world.scenes.FindObjectsOfType<coilrun::BotController>())
    {
        heads.push_back(bot->gameObject().transform().position());
    }
    if (auto* player = coilrun::GameController::mainPlayerObject.Get())
    {
        player->GetComponent<coilrun::Snake>()->EnableMagnetCircle(true);
    }
    const auto& points = coilrun::BotSpawner::instance->availableSpawnPoints;
    std::size_t found = 0;
    for (auto _ : state)
    {
        physics2d::Physics2D::Step();
        for (std::size_t i = 0; i < heads.size() && i < 80; ++i)
        {
            found += physics2d::Physics2D::Raycast({heads[i].x, heads[i].y}, {1, 0}, 6.5F, 1U << 8) ? 1U : 0U;
        }
        for (const engine::Vector3& point : points)
        {
            found += physics2d::Physics2D::OverlapCircleAll({point.x, point.y}, 8.5F, 1U << 8).size();
        }
    }
    physics2d::Physics2D::SetUseGrid(true);
    benchmark::DoNotOptimize(found);
    state.counters["colliders"] = static_cast<double>(physics2d::Physics2D::ColliderCount());
}

void BM_PhysicsStepGrid(benchmark::State& state)
{
    PhysicsStep(state, true);
}
BENCHMARK(BM_PhysicsStepGrid)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBruteForce(benchmark::State& state)
{
    PhysicsStep(state, false);
}
BENCHMARK(BM_PhysicsStepBruteForce)->Unit(benchmark::kMicrosecond);

// 20,000 parts following in chains of 100 and 600 pulsing foods, a frame each, beside an empty frame.
void BM_FollowAndPulseFrame(benchmark::State& state)
{
    World world;
    for (int chain = 0; chain < 200; ++chain)
    {
        engine::GameObject* previous = &world.scenes.CreateGameObject("Head");
        for (int i = 0; i < 100; ++i)
        {
            engine::GameObject& part = coilrun::GameScene::MakeBodyPart(world.scenes, "BotBody", {0, 0, 0});
            part.GetComponent<coilrun::BodypartController>()->target = previous;
            previous = &part;
        }
    }
    for (int i = 0; i < 600; ++i)
    {
        coilrun::GameScene::MakeFood(world.scenes, nullptr,
                                     {static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    }
    world.Frame();
    for (auto _ : state)
    {
        world.Frame();
    }
}
BENCHMARK(BM_FollowAndPulseFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneBuild(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        coilrun::GameScene::Register(world->scenes);
        world->scenes.LoadSceneAsync("Game");
        world->Frame(); // the load's first frame reports progress only
        state.ResumeTiming();
        world->Frame(); // the build and the first frame of the game
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
