#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/SourceFiles.hpp"

namespace arena_test
{

// A scene manager in a frame driver on the client's simulated clock (frame n at n x 1000 / 60 ms), with the
// arena's stored keys in memory and the client's resource folder (the arena's templates).
class ArenaFixture : public ::testing::Test
{
protected:
    ArenaFixture()
    {
        engine::Resources::SetRootFolder(testing_support::ClientResources());
        coilrun::GameController::ResetProcessState();
        coilrun::ArenaPrefs::Use(&driver.GetSettings());
        coilrun::ArenaPrefs::ResetWarnings();
        coilrun::GameScene::HeadlessSfx() = coilrun::RecordingSfx{};
        engine::Random::InitState(3);
        driver.Start();
    }
    ~ArenaFixture() override
    {
        coilrun::ArenaPrefs::Use(nullptr);
        coilrun::GameController::ResetProcessState();
        engine::Resources::SetRootFolder({});
    }

    void Frame()
    {
        ++frame;
        driver.Step(frame * 1000 / 60 - clock.NowMs());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    // The scene "Game", loaded and past its first frame.
    void LoadGame()
    {
        coilrun::GameScene::Register(scenes);
        scenes.LoadSceneAsync("Game");
        Frames(3);
    }

    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    std::uint64_t frame = 0;
};

} // namespace arena_test
