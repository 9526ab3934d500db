/*
 * Checks how MatchManager starts, refuses, replaces and shuts down matches, and what it reports to
 * the server while one plays. The manager is a singleton living on an engine scene, so the fixture
 * builds a runtime over a fake clock, hands the manager its own frame manager, content and report
 * channel, and undoes it all afterwards. Tests either let time pass with RunFrames or call the
 * reporting methods directly, then read the sent messages and the log. Static settings such as
 * Defines::SyncReportInterval are shared by the tests and restored in TearDown.
 */
#include <gtest/gtest.h>

#include "framework/core/Errors.hpp"

#include <memory>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "match/flow/Game.hpp"
#include "match/flow/MatchGameBuilder_Demo.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sim/Defines.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"
#include "tests/support/RecordingMatchScreens.hpp"

namespace
{
using client::GameStatus;
using client::MatchDataInfo;
using client::MatchManager;

// The demo description of the lobby's single-player start: the human first, then bots.
MatchDataInfo DemoData(int players)
{
    MatchDataInfo data;
    data.GameID = 5;
    for (int i = 0; i < players; ++i)
    {
        kest::proto::MatchPlayerData player;
        player.TeamID = 100 + i;
        player.Name = fmt::format("P{}", i);
        player.IsBot = i > 0;
        player.Coin = 20;
        data.Players.push_back(player);
    }
    return data;
}

// A game that only counts its shutdowns.
class CountingGame final : public client::Game
{
public:
    // The counter belongs to the test and must outlive the game, which writes to it on shutdown.
    explicit CountingGame(int& shutdowns) : m_shutdowns(shutdowns) {}
    void Update(float) override {}
    void Shutdown() override { ++m_shutdowns; }

private:
    int& m_shutdowns;
};

// A builder that makes a counting game and counts its own shutdowns.
class CountingBuilder final : public client::AbstractMatchGameBuilder
{
public:
    CountingBuilder(int& builds, int& gameShutdowns) : m_builds(builds), m_gameShutdowns(gameShutdowns) {}
    // Hands the new game over to the manager through the context. It leaves the manager's mode
    // alone, which is why a match built this way still shows GameMode::None.
    void CreateGame(client::IMatchManagerContext& ctx, bool) override
    {
        ctx.Game(std::make_unique<CountingGame>(m_gameShutdowns));
    }
    void Shutdown() override { ++m_builds; }

private:
    // Raised by Shutdown, not by CreateGame, so it stays at zero while the first match is running.
    int& m_builds;
    int& m_gameShutdowns;
};

// The manager on a scene run by a frame driver over a fake clock (20 ms fixed steps), with the test content, its
// own frame manager and recording screens.
class MatchManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        balance = std::make_unique<testing_support::PoolBalance>();
        // Comes before the manager is fetched, because the manager lives on a scene of this
        // runtime.
        runtime = std::make_unique<engine::EngineRuntime>(driver, scenes);
        hotload::Host::SetDriver(&driver);
        kest::messenger::MessengerClocks::SetRealClock(&real);
        manager = MatchManager::Instance();
        // From here on the singleton points at members of this fixture, so it has to be destroyed
        // before they are.
        manager->SetFrameManager(&frames);
        manager->Content = scenario.Environment().Content;
        manager->EnvironmentTemplate.Presentation = seams.presentation;
        manager->EnvironmentTemplate.Events = seams.events;
        manager->ReportChannel = &reports;
    }
    void TearDown() override
    {
        // The manager is shut down and destroyed while the driver and runtime still work, with one
        // 16 ms frame driven after each of the two. Resetting the runtime first would take the
        // scene away from under it.
        manager->Shutdown();
        driver.Step(16);
        MatchManager::ClearDestroy();
        driver.Step(16);
        runtime.reset();
        // The hooks hold raw pointers to the fixture's driver and clock, which are about to be
        // destroyed.
        hotload::Host::SetDriver(nullptr);
        kest::messenger::MessengerClocks::SetRealClock(nullptr);
        client::MatchGameBuilder_Demo::SetSeedSource(nullptr);
        // Some tests change these statics, so the defaults are put back for whichever test runs
        // next.
        client::Defines::MatchTime = 3600;
        client::Defines::SyncReportInterval = 90;
        reports.ClearSent();
        EXPECT_EQ(balance->Differences(), "");
    }

    // Rendered frames at 60 a second (17 and 16 ms by turns).
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Three frames take 16 + 17 + 17 = 50 ms, exactly 60 a second. The counter is a
            // member, so calling RunFrames(1) in a loop keeps the pattern.
            driver.Step((m_frame++ % 3) == 0 ? 16 : 17);
        }
    }

    // Lists the reported frame ids in the order the channel recorded them; duplicates stay in,
    // which is what the tests for a single report rely on.
    std::vector<std::int32_t> CheckedFrames() const
    {
        std::vector<std::int32_t> ids;
        for (const auto* check : reports.SentOf<kest::proto::CheckFSyncStateACK>())
        {
            ids.push_back(check->FrameID);
        }
        return ids;
    }

    testing_support::Scenario scenario = flow_tests::Players(10, false);
    flow_tests::Seams seams;
    testing_support::LogCapture log;
    testing_support::RecordingMatchScreens screens;
    engine::FakeClock clock{1000};
    engine::FakeClock real{500000};
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    std::unique_ptr<engine::EngineRuntime> runtime;
    client::FrameManager frames;
    testing_support::ScriptedChannel reports;
    // Not owned here: the instance belongs to the singleton and goes away with ClearDestroy.
    MatchManager* manager = nullptr;
    std::unique_ptr<testing_support::PoolBalance> balance;
    int m_frame = 0;
};

TEST_F(MatchManagerTest, ADemoDuringADemoIsRefusedAndLeavesTheGame)
{
    manager->StartDemoMatch(DemoData(10));
    ASSERT_NE(manager->Game(), nullptr);
    EXPECT_EQ(manager->Mode, MatchManager::GameMode::Standard);
    EXPECT_EQ(screens.Count("PushGameView"), 1u);
    client::IGame* running = manager->Game();
    manager->StartDemoMatch(DemoData(3));
    EXPECT_TRUE(log.Contains("StartDemoMatch error,not standby"));
    // The same pointer and the ten players show that the refusal comes before anything is
    // replaced.
    EXPECT_EQ(manager->Game(), running);
    EXPECT_EQ(manager->MatchData().Players.size(), 10u);
}

TEST_F(MatchManagerTest, ANetworkedStartDuringADemoIsRefusedAndEmptiesTheDescription)
{
    manager->StartDemoMatch(DemoData(10));
    client::IGame* running = manager->Game();
    MatchDataInfo pvp = DemoData(4);
    pvp.GameID = 99;
    manager->StartPvpMatch(pvp, false);
    EXPECT_TRUE(log.Contains("StartPVPMatch error,not standby"));
    EXPECT_EQ(manager->Game(), running);
    // Unlike a refused demo, a refused networked start clears the stored match description
    // although the demo keeps running. Code that reads MatchData after such a refusal finds id 0
    // and no players.
    EXPECT_EQ(manager->MatchData().GameID, 0);
    EXPECT_TRUE(manager->MatchData().Players.empty());
}

TEST_F(MatchManagerTest, ANetworkedStartDuringANetworkedMatchShutsTheOldOneDownOnce)
{
    int builderShutdowns = 0;
    int gameShutdowns = 0;
    manager->PvpBuilderFactory = [&] { return std::make_unique<CountingBuilder>(builderShutdowns, gameShutdowns); };
    // Moves the frame manager to frame 1, so that the 0 checked after the second start proves it
    // was reset.
    frames.Start();
    manager->StartPvpMatch(DemoData(2), false);
    EXPECT_TRUE(manager->IsPvp);
    EXPECT_EQ(manager->Mode, MatchManager::GameMode::None);
    // Stands for a value set during the first match; the second start has to bring back 90.
    client::Defines::SyncReportInterval = 45;
    manager->StartPvpMatch(DemoData(3), false);
    EXPECT_EQ(builderShutdowns, 1);
    EXPECT_EQ(gameShutdowns, 1);
    EXPECT_EQ(frames.CurrFrame(), 0);
    EXPECT_EQ(manager->MatchData().Players.size(), 3u);
    EXPECT_EQ(client::Defines::SyncReportInterval, 90);
    // Has to happen inside the test: the game and the builder write to the two local counters,
    // which are gone by the time TearDown shuts the manager down again.
    manager->Shutdown();
    EXPECT_EQ(builderShutdowns, 2);
    EXPECT_EQ(gameShutdowns, 2);
}

TEST_F(MatchManagerTest, ADemoAfterANetworkedMatchReportsAtTheDefaultInterval)
{
    // What a networked match's join reply left behind.
    client::Defines::SyncReportInterval = 45;
    client::Defines::MatchTime = 120;
    manager->StartDemoMatch(DemoData(10));
    EXPECT_EQ(client::Defines::SyncReportInterval, 90);
    EXPECT_EQ(client::Defines::MatchTime, 3600);
}

TEST_F(MatchManagerTest, ShutdownWithoutAGameStillResetsAndEndMatchDoesNothing)
{
    frames.Start();
    manager->Mode = MatchManager::GameMode::Standard;
    // Without a game EndMatch returns with the mode and the frame manager untouched, whereas
    // Shutdown resets both even then.
    manager->EndMatch();
    EXPECT_EQ(manager->Mode, MatchManager::GameMode::Standard);
    EXPECT_EQ(frames.CurrFrame(), 1);
    manager->Shutdown();
    EXPECT_EQ(frames.CurrFrame(), 0);
    EXPECT_EQ(manager->Mode, MatchManager::GameMode::None);
    EXPECT_EQ(manager->Game(), nullptr);
}

TEST_F(MatchManagerTest, TheDemoRunsConsecutiveFramesAtThirtyASecondAndGivesEverythingBack)
{
    manager->StartDemoMatch(DemoData(10));
    auto* game = dynamic_cast<client::StandardGame*>(manager->Game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Context()->Self, 0);
    // The input system's first command starts the local frame clock.
    frames.SendFrame(client::PoolPtr<kest::proto::IProtoMessage>(
                         kest::proto::StableProto::New<kest::proto::PlayerActionACK>().release()),
                     0);
    std::int32_t last = 0;
    bool consecutive = true;
    for (int i = 0; i < 3600; ++i)
    {
        RunFrames(1);
        const std::int32_t now = game->Context()->FrameId;
        // The frame id may stand still or move by up to two in one rendered frame, but must not
        // run backwards or jump further.
        consecutive = consecutive && now >= last && now - last <= 2;
        last = now;
    }
    EXPECT_TRUE(consecutive);
    // 3600 rendered frames last 60 s, which is 1800 match frames at 30 a second. The range leaves
    // room for a late start and for one frame of rounding.
    EXPECT_GE(last, 1790);
    EXPECT_LE(last, 1801);
    manager->Shutdown();
}

// The lower bound can be drawn and the upper one cannot. Repeats among the 20 seeds are allowed;
// only twenty equal ones fail.
TEST_F(MatchManagerTest, DemoSeedsComeFromTheirRangeAndDiffer)
{
    std::set<std::int32_t> seeds;
    for (int i = 0; i < 20; ++i)
    {
        const std::int32_t seed = client::MatchGameBuilder_Demo::NextSeed();
        EXPECT_GE(seed, 1658);
        EXPECT_LT(seed, 9586);
        seeds.insert(seed);
    }
    EXPECT_GT(seeds.size(), 1u);
}

TEST_F(MatchManagerTest, CheckCodesGoOutOncePerReportFrameAndNoneWhileChasing)
{
    manager->StartDemoMatch(DemoData(10));
    auto* game = dynamic_cast<client::StandardGame*>(manager->Game());
    ASSERT_NE(game, nullptr);
    // Marks the demo as networked by hand, so reporting can be tested without a networked builder
    // or a server.
    manager->IsPvp = true;
    game->Status(GameStatus::Local);
    // Each rendered frame reports, as the networked builder does while the match plays.
    while (game->Context()->FrameId < 200)
    {
        RunFrames(1);
        manager->SendCheckCode();
    }
    // The call is made about twice per match frame, yet each multiple of 90 appears once. Frame 0
    // counts as a report frame too.
    EXPECT_EQ(CheckedFrames(), (std::vector<std::int32_t>{0, 90, 180}));
    reports.ClearSent();
    game->ChasingFrameMode(true);
    // Runs past frame 270, the next one due, so an empty list means the report was held back and
    // not merely that none was due.
    while (game->Context()->FrameId < 280)
    {
        RunFrames(1);
        manager->SendCheckCode();
    }
    EXPECT_TRUE(CheckedFrames().empty());
}

TEST_F(MatchManagerTest, AStallOnAReportFrameSendsItsCheckOnce)
{
    manager->StartDemoMatch(DemoData(10));
    auto* game = dynamic_cast<client::StandardGame*>(manager->Game());
    ASSERT_NE(game, nullptr);
    manager->IsPvp = true;
    // Paused, the game stays on frame 90 for all 120 rendered frames, and SendCheckCode meets the
    // same due frame again and again.
    game->Status(GameStatus::Pause);
    game->Context()->FrameId = 90;
    for (int i = 0; i < 120; ++i)
    {
        RunFrames(1);
        manager->SendCheckCode();
    }
    EXPECT_EQ(CheckedFrames(), (std::vector<std::int32_t>{90}));
    // A new match (here a shutdown and a start) reports the frame again.
    manager->Shutdown();
    manager->StartDemoMatch(DemoData(10));
    manager->IsPvp = true;
    manager->Game()->Context()->FrameId = 90;
    manager->SendCheckCode();
    // The sent list was not cleared, so the first 90 is still in it. The second shows that the
    // memory of the last reported frame does not survive a restart.
    EXPECT_EQ(CheckedFrames(), (std::vector<std::int32_t>{90, 90}));
}

TEST_F(MatchManagerTest, TheCheckHashSumsTheInputHashesWrapping)
{
    manager->StartDemoMatch(DemoData(10));
    client::GameContext& context = *manager->Game()->Context();
    context.Random.SetSeed(0x7FFFFFFF, 5);
    for (client::PlayerInput& input : context.Fc->inputs)
    {
        input.enableAI = true;
        input.msgbutton.fill(true);
        input.msgmoveDir = 254;
        // Pins the hash of one input, since the expected sum below is built on it.
        ASSERT_EQ(input.GetHashCode(), 0x013FFF00);
    }
    context.FrameId = 44;
    const client::PoolPtr<kest::proto::CheckFSyncStateACK> check = MatchManager::GenCheckHash(context);
    EXPECT_EQ(check->FrameID, 44);
    // The first value is 0x7FFFFFFF plus one, wrapped to the smallest int; it is written as a
    // subtraction because 2147483648 does not fit an int. The last is ten inputs of 0x013FFF00, so
    // 10 * 20971264 = 209712640.
    EXPECT_EQ(check->CheckSum, (std::vector<std::int32_t>{-2147483647 - 1, 5, 209712640}));
}

TEST_F(MatchManagerTest, TheUploadReportsElapsedWholeSecondsAfterTheInterval)
{
    manager->StartDemoMatch(DemoData(10));
    manager->IsPvp = true;
    client::GameContext& context = *manager->Game()->Context();
    context.Match->MatchRemainTime = 3000;
    // Uploads follow the real clock, not the driver's, so no frame has to run for one to fall due.
    real.Advance(91000);
    manager->UploadGameState();
    const auto uploads = reports.SentOf<kest::proto::UploadClientStateACK>();
    ASSERT_EQ(uploads.size(), 1u);
    // 3600 - 3000 = 600 match frames have passed, and 600 / 30 gives 20 whole seconds.
    EXPECT_EQ(uploads[0]->GameTime, 20);
    EXPECT_EQ(uploads[0]->OvertimeCount, 0);
    real.Advance(89000);
    manager->UploadGameState();
    // Another 89 s is still short of the interval, so the count stays at one.
    EXPECT_EQ(reports.SentOf<kest::proto::UploadClientStateACK>().size(), 1u);
}

TEST_F(MatchManagerTest, AHashMismatchPausesTheRunningGameForGood)
{
    manager->StartDemoMatch(DemoData(10));
    kest::proto::ReportFSyncHashACK report;
    report.AllHash = {5, 5, 0};
    client::StandardGame::OnReportFSyncHashACK(&report);
    EXPECT_EQ(manager->Game()->Status(), GameStatus::Frame);
    // With only zeros there is no hash to agree on, which counts as a mismatch and pauses the
    // game. The handler is static and is given only the report, so it finds the running game by
    // itself.
    report.AllHash = {0, 0, 0};
    client::StandardGame::OnReportFSyncHashACK(&report);
    EXPECT_EQ(manager->Game()->Status(), GameStatus::Pause);
    EXPECT_TRUE(log.Contains("Hash not match"));
}

TEST_F(MatchManagerTest, TheResultRequestIsNotImplemented)
{
    manager->StartDemoMatch(DemoData(2));
    // The call throws rather than failing quietly, so a caller must not reach it in normal play.
    EXPECT_THROW(manager->SendGameResultREQ(*manager->Game()->Context()), mox::NotImplemented);
    EXPECT_TRUE(MatchManager::CheckMemory(*manager->Game()->Context()));
}

} // namespace
