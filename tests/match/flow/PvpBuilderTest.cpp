/*
 * Runs the networked match start, retry and rejoin paths against a scripted server role on
 * loopback. Start wires the role, the engine runtime, the messengers and the match manager
 * together, and StartPvpMatch then sets the builder going. The tests follow its progress through
 * captured log lines, the role's counters and the recorded screens. Sockets move in real time
 * while the game moves on a fake clock, so each wait has to step frames in the way that suits what
 * it waits for. TearDown undoes the process-wide settings, because the next test uses the same
 * statics.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "match/flow/MatchGameBuilder_PVP.hpp"
#include "match/flow/MatchHandlers.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sim/Defines.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"
#include "tests/support/RecordingMatchScreens.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{
using client::MatchManager;
using testing_support::MatchServerRole;

// The networked builder against the loopback match role: a frame driver over a fake clock (20 ms fixed steps)
// runs the scene with the messengers and the match manager; the role's frame clock is the same fake clock.
// Waits on the network step frames without game time, bounded in real time; waits on game time step 16 ms
// frames, bounded in count.
class PvpBuilderTest : public ::testing::Test
{
protected:
    void Start(MatchServerRole::Script script)
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        kest::network::MsgFuncClassAttribute::SetModules({&client::MatchHandlerTable()});
        // The clock goes into the script before the role is built from it. Start has its own copy
        // of the script, so the test's object keeps a FrameClock without this pointer.
        script.FrameClock = &clock;
        role = std::make_unique<MatchServerRole>(kest::network::CipherConstants::Current(), script);
        runtime = std::make_unique<engine::EngineRuntime>(driver, scenes);
        hotload::Host::SetDriver(&driver);
        messengers = scenes.CreateGameObject("Net").AddComponent<kest::messenger::MessengerManager>();
        // The manager and the messengers are held as plain pointers; the fixture does not own
        // them, and TearDown ends each through its own calls.
        manager = MatchManager::Instance();
        manager->SetFrameManager(&frames);
        manager->Content = scenario.Environment().Content;
        manager->EnvironmentTemplate.Presentation = seams.presentation;
        manager->EnvironmentTemplate.Events = seams.events;
        // The id, token and address come from the running role, so the client asks for the match
        // that the role serves. A test that wants another address must change data after Start, as
        // the bad port test does.
        data.GameID = role->GetScript().GameID;
        data.Token = role->GetScript().Token;
        data.PVPAddress = role->Peer().Address();
        // The player list is copied from the scenario in order, so the match has the same names,
        // bots and coins as the scenario's players.
        for (const auto& player : scenario.players)
        {
            kest::proto::MatchPlayerData entry;
            entry.Name = player.name;
            entry.IsBot = player.bot;
            entry.Coin = player.coin;
            data.Players.push_back(entry);
        }
    }

    void TearDown() override
    {
        // Both pointers are still null if a test ends before Start has set them.
        if (manager != nullptr)
        {
            manager->Shutdown();
            // One frame runs between Shutdown and ClearDestroy, so work that the shutdown leaves
            // for the next frame happens while the manager still exists.
            driver.Step(16);
            MatchManager::ClearDestroy();
        }
        if (messengers != nullptr)
        {
            messengers->StopAll();
        }
        driver.Step(16);
        // The runtime refers to driver and scenes, and the role to clock, so both are dropped here
        // while those members still live.
        runtime.reset();
        role.reset();
        // The host holds a pointer to a member of this fixture, which must not stay behind once
        // the fixture is gone.
        hotload::Host::SetDriver(nullptr);
        kest::network::MsgFuncClassAttribute::SetModules({});
        // These two are statics that a match can change; without resetting them, one test's values
        // would reach the next.
        client::Defines::MatchTime = 3600;
        client::Defines::SyncReportInterval = 90;
    }

    // Frames without game time until the condition holds; false after ten seconds of real time (room for a loaded
    // machine under the sanitizers).
    bool Until(const std::function<bool()>& condition)
    {
        // The deadline uses the steady clock, since frames of 0 ms never move the fake one and a
        // wait measured there would not end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            // A step of 0 still runs a frame, so arrived messages are handled while game timers
            // such as connect timeouts stand still.
            driver.Step(0);
        }
        return true;
    }
    // 1 ms frames until the condition holds; false after ten seconds of real time. For waits on both.
    bool UntilSlowly(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            // One millisecond per frame lets game time advance while leaving the sockets many
            // frames in which to deliver.
            driver.Step(1);
        }
        return true;
    }
    // Counts the captured Info lines that contain the text. A line counts once, however often the
    // text occurs in it.
    std::size_t Count(const std::string& text)
    {
        std::size_t n = 0;
        for (const std::string& line : log.Texts(engine::LogLevel::Info))
        {
            n += line.find(text) != std::string::npos ? 1u : 0u;
        }
        return n;
    }
    // One connection attempt to a silent server: accepted, then failed after its 5 s.
    void SilentAttempt(std::size_t k)
    {
        // The counters run over the whole test, so k is the total number of attempts so far and
        // not the number within a round. The accept is awaited first, in slow frames, because it
        // depends on the real socket; the 6000 ms after it leave room for the 5 s timeout. A
        // failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(UntilSlowly([&] { return role->Peer().Accepted() >= k; }));
        ASSERT_TRUE(For(6000, [&] { return Count("Connect failed") >= k; }));
    }
    // 16 ms frames until the condition holds or `limitMs` of game time have passed.
    bool For(
        std::uint64_t limitMs, const std::function<bool()>& condition = [] { return false; })
    {
        // The limit is rounded up to whole frames: 200 ms gives 13 frames, or 208 ms. The
        // condition is tested before each frame and once more after the last, so an event in the
        // final frame still counts. With the default condition the call simply spends the time and
        // returns false.
        for (std::uint64_t t = 0; t < limitMs; t += 16)
        {
            if (condition())
            {
                return true;
            }
            driver.Step(16);
        }
        return condition();
    }
    bool Logged(const std::string& text) { return log.Contains(text); }
    // The error lines that are one of the given texts (or start with one), in order.
    std::vector<std::string> Lines(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> found;
        for (const std::string& line : log.Errors())
        {
            for (const std::string& w : wanted)
            {
                // rfind with position 0 can match only at the start of the line, which makes it a
                // prefix test.
                if (line.rfind(w, 0) == 0)
                {
                    // The wanted text is stored instead of the line, so changing tails such as the
                    // seed do not disturb a comparison. The break keeps a line from being counted
                    // for a second text.
                    found.push_back(w);
                    break;
                }
            }
        }
        return found;
    }

    testing_support::Scenario scenario = flow_tests::Players(1);
    flow_tests::Seams seams;
    testing_support::LogCapture log;
    testing_support::RecordingMatchScreens screens;
    // Declared before driver, which keeps a reference to it; members are destroyed in reverse
    // order, so the clock outlives the driver.
    engine::FakeClock clock{1000};
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    std::unique_ptr<engine::EngineRuntime> runtime;
    std::unique_ptr<MatchServerRole> role;
    // The manager gets a pointer to this object in Start, which lets a test read the frame token
    // that the match has set.
    client::FrameManager frames;
    kest::messenger::MessengerManager* messengers = nullptr;
    MatchManager* manager = nullptr;
    client::MatchDataInfo data;
};

TEST_F(PvpBuilderTest, TheHappyPathJoinsLoadsAndStartsTheFrames)
{
    MatchServerRole::Script script;
    script.MatchTime = 120;
    Start(script);
    manager->StartPvpMatch(data, false);
    ASSERT_TRUE(Until([&] { return Logged("initGameParameters"); }));
    EXPECT_EQ(client::Defines::MatchTime, 3600);
    // This step depends on game time, so it needs For; the 0 ms frames of Until would never reach
    // it. The next wait is for a server reply and goes the other way round.
    ASSERT_TRUE(For(4000, [&] { return Logged("PVPStatus=> Loading"); }));
    ASSERT_TRUE(Until([&] { return Logged("Match.LoadCompletedACK: LoadCompleted,1"); }));
    ASSERT_TRUE(For(200, [&] { return Logged("Send GameReady: seed="); }));
    ASSERT_TRUE(Until([&] { return role->Counts().Ready == 1; }));
    // The same texts serve as filter and as expected result. The comparison therefore fails on a
    // missing line, a repeated line or a changed order, while other error lines are ignored.
    EXPECT_EQ(
        Lines({"try to connect PVP Server,restart=False", "pvp server is connected", "initGameParameters",
               "PVPStatus=> None", "PVPStatus=> Loading", "PVPStatus=> LoadCompleted", "PVPStatus=> WaitReady",
               "Send GameReady: seed="}),
        (std::vector<std::string>{"try to connect PVP Server,restart=False", "pvp server is connected",
                                  "initGameParameters", "PVPStatus=> None", "PVPStatus=> Loading",
                                  "PVPStatus=> LoadCompleted", "PVPStatus=> WaitReady", "Send GameReady: seed="}));
    EXPECT_EQ(role->Counts().Progress, 2u);
    EXPECT_EQ(screens.Count("PushGameView"), 1u);
    EXPECT_EQ(messengers->PVPMsger()->PingDuration, 2);
    EXPECT_EQ(messengers->PVPMsger()->PingTimeout(), 10);
    // The frames run once the role's frame clock has started.
    ASSERT_TRUE(UntilSlowly([&] { return manager->Game()->Context()->FrameId >= 30; }));
    // Frame 0's check code went out, and the role's report of one client's hash keeps the game running.
    ASSERT_TRUE(Until([&] { return !role->Checks().empty(); }));
    EXPECT_EQ(role->Checks()[0].first, 0);
    EXPECT_EQ(role->Checks()[0].second.size(), 3u);
    // Another 30 frames give the role's hash report time to arrive before the absence of a
    // mismatch is checked.
    ASSERT_TRUE(UntilSlowly([&] { return manager->Game()->Context()->FrameId >= 60; }));
    EXPECT_FALSE(Logged("Hash not match"));
    EXPECT_EQ(manager->Game()->Status(), client::GameStatus::Frame);
}

TEST_F(PvpBuilderTest, ASilentServerGetsThreeTriesAndThenTheWindow)
{
    MatchServerRole::Script script;
    script.Silent = true;
    Start(script);
    manager->StartPvpMatch(data, false);
    // Three tries of at most 5 s, 2 s apart (also after the last).
    for (std::size_t k = 1; k <= 3; ++k)
    {
        SilentAttempt(k);
        // Holds after the third failure as well, because the window comes only after the 2 s pause
        // that follows a try.
        EXPECT_EQ(screens.Count("PushReconnectWindow"), 0u);
    }
    ASSERT_TRUE(For(2100, [&] { return screens.Count("PushReconnectWindow") == 1; }));
    EXPECT_EQ(role->Peer().Accepted(), 3u);
    ASSERT_TRUE(screens.Window.has_value());
    // Choosing to reconnect opens a new round of three, seen below as attempts 4 to 6 on the
    // running counters.
    screens.Window->OnReconnect();
    for (std::size_t k = 4; k <= 6; ++k)
    {
        SilentAttempt(k);
    }
    ASSERT_TRUE(For(2100, [&] { return screens.Count("PushReconnectWindow") == 2; }));
    EXPECT_TRUE(Logged("confirm reconnect"));
    EXPECT_EQ(role->Peer().Accepted(), 6u);
    int forcedExits = 0;
    auto& events = mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
    // The handler is a named object because the same one is passed again to remove the listener.
    const mox::events::EventHandler<> onForcedExit([&] { ++forcedExits; });
    events.AddEventListener(kest::Events::EVENT_GAME_FORCE_EXIT, onForcedExit);
    screens.Window->OnDisconnect();
    ASSERT_TRUE(For(200, [&] { return Logged("Exit Game While"); }));
    EXPECT_EQ(forcedExits, 1);
    events.RemoveEventListener(kest::Events::EVENT_GAME_FORCE_EXIT, onForcedExit);
    EXPECT_TRUE(Logged("confirm do not reconnect"));
    EXPECT_EQ(screens.Count("PushLobbyView"), 1u);
    // The builder outlives the exit message and is dropped a little later, which the next wait
    // allows 1200 ms for.
    EXPECT_NE(manager->Builder(), nullptr);
    ASSERT_TRUE(For(1200, [&] { return manager->Builder() == nullptr; }));
}

TEST_F(PvpBuilderTest, AnAddressWithABadPortFailsItsThreeTriesAndShowsTheWindow)
{
    Start(MatchServerRole::Script{});
    // A port ends at 65535, so no connection can be opened. The role accepts nothing, which is why
    // SilentAttempt, which waits for an accept, cannot be used here.
    data.PVPAddress = "127.0.0.1:99999";
    manager->StartPvpMatch(data, false);
    // The wait covers all three tries and their pauses; only the end result is checked, not the
    // timing of each try.
    ASSERT_TRUE(For(30000, [&] { return screens.Count("PushReconnectWindow") == 1; }));
    EXPECT_EQ(role->Peer().Accepted(), 0u);
    EXPECT_EQ(Count("Connect failed"), 3u);
}

TEST_F(PvpBuilderTest, AJoinRefusedWithACodeEndsTheMatch)
{
    MatchServerRole::Script script;
    script.JoinCode = 4;
    Start(script);
    manager->StartPvpMatch(data, false);
    ASSERT_TRUE(Until([&] { return Logged("reconnect error"); }));
    // The name of the error code follows the text without a space. The server did answer, so the
    // match ends here instead of going through further tries.
    EXPECT_TRUE(Logged("reconnect errorCommon_InvalidArgument"));
    ASSERT_TRUE(For(1200, [&] { return manager->Builder() == nullptr; }));
}

TEST_F(PvpBuilderTest, ALoadThatNeverCompletesTimesOutAndReconnects)
{
    MatchServerRole::Script script;
    // The role withholds the confirmation that loading is complete, so the client stays in its
    // loading wait until its own timeout.
    script.NoCompletion = true;
    Start(script);
    manager->StartPvpMatch(data, false);
    ASSERT_TRUE(Until([&] { return Logged("initGameParameters"); }));
    ASSERT_TRUE(For(4000, [&] { return Logged("PVPStatus=> Loading"); }));
    // 125000 ms is an upper bound for the timeout, at most 7813 frames of 16 ms. These cost little
    // real time, as the clock is fake.
    ASSERT_TRUE(For(125000, [&] { return Logged("Enter_PVP_TimeOut"); }));
    ASSERT_TRUE(For(2000, [&] { return Logged("disconnected, try to reconnect PVP Server,restart=False"); }));
}

} // namespace

namespace
{
TEST_F(PvpBuilderTest, ALostConnectionRejoinsAndChasesTheMissedFrames)
{
    // The rejoin's reply names another frame token; the match stays the first join's.
    MatchServerRole::Script script;
    script.RejoinUDPToken = 0x7E57AB1EU;
    // Both tokens are listed for the role: the one used until the connection drops and the one
    // given at the rejoin.
    script.PlayerTokens = {script.UDPToken, script.RejoinUDPToken};
    Start(script);
    manager->StartPvpMatch(data, false);
    ASSERT_TRUE(Until([&] { return Logged("initGameParameters"); }));
    ASSERT_TRUE(For(4000, [&] { return Logged("PVPStatus=> Loading"); }));
    ASSERT_TRUE(Until([&] { return Logged("Match.LoadCompletedACK: LoadCompleted,1"); }));
    ASSERT_TRUE(For(200, [&] { return Logged("Send GameReady: seed="); }));
    // The match first runs 600 frames, so that the rejoin has a real backlog to catch up with.
    ASSERT_TRUE(UntilSlowly([&] { return manager->Game()->Context()->FrameId >= 600; }));
    role->Peer().CloseConnections();
    ASSERT_TRUE(UntilSlowly([&] { return Logged("disconnected, try to reconnect PVP Server,restart=False"); }));
    ASSERT_TRUE(UntilSlowly([&] { return Logged("New Game"); }));
    // The searched texts must equal the logged ones character for character, including the
    // full-width colon here and the spelling of the success line below.
    EXPECT_TRUE(Logged("Start chasing frame： "));
    ASSERT_TRUE(UntilSlowly([&] { return Logged("Exit Chasing frame"); }));
    EXPECT_TRUE(Logged("Chasing frame sucess!"));
    // After the chase the game must be back in normal running, with both catch-up modes off, and
    // at least as far as it was before the break.
    EXPECT_FALSE(manager->Game()->ChasingFrameMode());
    EXPECT_FALSE(manager->Game()->LogicMode());
    EXPECT_GE(manager->Game()->Context()->FrameId, 600);
    // The rejoiner is told the match plays; the line names the match state and the frame it chased to.
    EXPECT_TRUE(Logged("Match.LoadCompletedACK: Playing,1"));
    EXPECT_TRUE(Logged("Rejoin is completed: "));
    // One completed load belongs to the first join and one to the rejoin.
    EXPECT_EQ(role->Counts().Completed, 2u);
    EXPECT_EQ(role->Joined(), 2u);
    EXPECT_EQ(frames.UDPToken, script.RejoinUDPToken);
    // Builder() gives the general builder type, and the parameters checked here belong to the
    // networked one.
    const auto* builder = dynamic_cast<const client::MatchGameBuilder_PVP*>(manager->Builder());
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->InitParameters()->udpToken, script.RejoinUDPToken);
    // The token follows the rejoin but the seed stays that of the first join; the chased frames
    // replay the same match only from the same seed.
    EXPECT_EQ(builder->InitParameters()->seed, script.Seed);
    // The frames with the new token run on.
    const std::int32_t chased = manager->Game()->Context()->FrameId;
    // Counts from the frame reached after the chase, so only newly arriving frames can satisfy it.
    ASSERT_TRUE(UntilSlowly([&] { return manager->Game()->Context()->FrameId >= chased + 60; }));
}
} // namespace
