#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/support/ClientSkinShop.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace systems_tests
{

// A playing scene on a fake clock, its driver the run's (stored settings in memory), the mixer's recorder on
// the driver's frames, the client's generated assets and SkinShop rows, and a fresh world.
class SystemsFixture : public ::testing::Test
{
protected:
    SystemsFixture()
    {
        Reset();
        hotload::Host::SetDriver(&driver);
        engine::AudioMixer::Instance().Attach(driver);
        engine::Resources::SetRootFolder(testing_support::ClientResources());
        kest::table::GlobalData::Table.SkinShop = testing_support::ClientSkinShop();
        driver.Start();
    }
    ~SystemsFixture() override
    {
        engine::AudioMixer::Instance().Detach();
        Reset();
    }

    static void Reset()
    {
        mox::core::MoxWorld::ResetForTests();
        engine::AudioMixer::Instance().Reset();
        uikit::Root::Instance().ResetForTests();
        hotload::Host::ResetForTests();
        engine::Resources::ClearMemoryEntries();
        engine::Resources::SetRootFolder({});
        engine::ComponentFactories::Clear();
        kest::table::GlobalData::Table.Clear();
    }

    // Frames of the fake clock, 60 a second (16 or 17 ms, as the clock's whole milliseconds fall).
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++m_frames;
            driver.Step(m_frames * 1000 / 60 - (m_frames - 1) * 1000 / 60);
        }
    }
    // Frames until the scene's game time has reached `ms`.
    void RunUntilMs(std::uint64_t ms)
    {
        while (scenes.GameTimeMs() < ms)
        {
            Frames(1);
        }
    }

    // The recorder's events of that kind, by clip.
    static std::vector<std::string> Events(engine::AudioEventKind kind)
    {
        std::vector<std::string> clips;
        for (const engine::AudioEvent& event : engine::AudioMixer::Instance().recording().events)
        {
            if (event.kind == kind)
            {
                clips.push_back(event.clip);
            }
        }
        return clips;
    }

    testing_support::LogCapture log;
    engine::FakeClock clock{1000};
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes{"Lobby"};
    engine::EngineRuntime runtime{driver, scenes};

private:
    std::uint64_t m_frames = 0;
};

} // namespace systems_tests
