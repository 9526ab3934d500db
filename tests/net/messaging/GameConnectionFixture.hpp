#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/LobbyServices.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"

namespace messaging_tests
{

// How many log lines contain the text.
inline std::size_t LinesWith(const testing_support::LogCapture& log, std::string_view text)
{
    std::size_t count = 0;
    for (const engine::LogEntry& entry : log.Entries())
    {
        count += entry.text.find(text) != std::string::npos ? 1U : 0U;
    }
    return count;
}

// A game connection of its own, its routines hosted by the manager, the frame time stepped by the test and the
// real clock a fake that stays put (no ping falls due unless the test moves it). The lobby's loading view is a
// flag with counters; tests add the other seams. OnFrame and OnReconnected let a test watch each frame and the
// reconnected event.
class GameConnectionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::network::MsgFuncClassAttribute::SetModules({});
        kest::messenger::MessengerClocks::SetRealClock(&real);
        kest::messenger::LobbyServices& services = kest::messenger::LobbyServices::Current();
        services.ShowLoadingView = [this]
        {
            ++shows;
            loadingShown = true;
        };
        services.HideLoadingView = [this]
        {
            ++hides;
            loadingShown = false;
        };
        scenes.SetPlaying(false);
        manager = scenes.CreateGameObject("Net").AddComponent<kest::messenger::MessengerManager>();
    }
    void TearDown() override
    {
        manager->StopAll();
        game.Stop();
        kest::messenger::LobbyServices::Current() = kest::messenger::LobbyServices{};
        kest::messenger::MessengerClocks::SetRealClock(nullptr);
    }

    virtual void OnFrame() {}
    virtual void OnReconnected() {}

    // One frame, stepMs later.
    void Frame(std::uint64_t stepMs)
    {
        gameMs += stepMs;
        scenes.BeginFrame(gameMs);
        scenes.RunUpdate();
        scenes.RunEndOfFrame();
        OnFrame();
    }
    // Frames without time passing until the condition holds (bytes on loopback; bounded).
    bool StillFramesUntil(const std::function<bool()>& done)
    {
        return wire_tests::WaitFor(
            [&]
            {
                Frame(0);
                return done();
            },
            std::chrono::milliseconds(5000));
    }
    // 100 ms frames until the condition holds, at most `frames` of them.
    bool TimedFramesUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames && !done(); ++i)
        {
            Frame(100);
        }
        return done();
    }

    testing_support::LogCapture log;
    engine::FakeClock real{100000};
    std::uint64_t gameMs = 1000;
    int shows = 0;
    int hides = 0;
    bool loadingShown = false;
    int reconnected = 0;
    // Before the scenes: the routines that use it go first.
    kest::messenger::GameMessenger game{"", [this](kest::messenger::GameMessenger&)
                                        {
                                            ++reconnected;
                                            OnReconnected();
                                        }};
    engine::SceneManager scenes;
    kest::messenger::MessengerManager* manager = nullptr;
};

} // namespace messaging_tests
