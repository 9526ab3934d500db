#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/flow/StandardGame.hpp"
#include "match/input/GameInputSystem.hpp"
#include "match/input/GameUtility.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/view/CameraSystem.hpp"
#include "match/view/VisualSystem.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"

namespace
{
using client::GameStatus;
using flow_tests::GameLoopFixture;

class GameLoopTest : public GameLoopFixture
{
protected:
    bool ViewSystemsOn()
    {
        const auto& systems = C().Systems;
        return systems.IsSystemEnable<client::VisualSystem>() && systems.IsSystemEnable<client::CameraSystem>() &&
               systems.IsSystemEnable<client::GameInputSystem>();
    }
    bool ViewSystemsOff()
    {
        const auto& systems = C().Systems;
        return !systems.IsSystemEnable<client::VisualSystem>() && !systems.IsSystemEnable<client::CameraSystem>() &&
               !systems.IsSystemEnable<client::GameInputSystem>();
    }
    std::vector<client::RedrawMessage*> PendingRedraws()
    {
        std::vector<client::RedrawMessage*> found;
        for (client::GameMessage* message : C().Fc->queue.Pending())
        {
            if (auto* redraw = dynamic_cast<client::RedrawMessage*>(message))
            {
                found.push_back(redraw);
            }
        }
        return found;
    }
};

TEST_F(GameLoopTest, OneReadyFrameRunsAtOnce)
{
    Feed(1, 1);
    game->FixedUpdate(T);
    EXPECT_EQ(C().FrameId, 1);
    EXPECT_EQ(frames.CacheCount(), 0);
}

TEST_F(GameLoopTest, FortyReadyFramesRunThreeInOneStep)
{
    Feed(1, 40);
    game->FixedUpdate(T);
    EXPECT_EQ(C().FrameId, 3);
    EXPECT_EQ(frames.CacheCount(), 37);
}

TEST_F(GameLoopTest, MoreThanAHundredWaitingSwitchTheViewOffAndAHundredSwitchItOnWithOneRedraw)
{
    ASSERT_TRUE(ViewSystemsOn());
    Feed(1, 101);
    // One frame runs: with 101 waiting the interval of the first is that of 100.
    game->FixedUpdate(client::GameUtility::CalcChaseFrameInterval(100));
    EXPECT_TRUE(game->LogicMode());
    EXPECT_TRUE(ViewSystemsOff());
    EXPECT_EQ(C().FrameId, 1);
    EXPECT_TRUE(PendingRedraws().empty());
    // 100 waiting: the view comes back with one redraw; no time, no frame.
    game->FixedUpdate(0.0f);
    EXPECT_FALSE(game->LogicMode());
    EXPECT_TRUE(ViewSystemsOn());
    EXPECT_EQ(C().FrameId, 1);
    const std::vector<client::RedrawMessage*> redraws = PendingRedraws();
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_TRUE(redraws[0]->ballVisible);
    EXPECT_TRUE(redraws[0]->replayAudio);
    game->FixedUpdate(0.0f);
    EXPECT_EQ(PendingRedraws().size(), 1u);
}

TEST_F(GameLoopTest, ChasingFramesLeavesLogicModeToTheRejoin)
{
    game->ChasingFrameMode(true);
    game->LogicMode(true);
    Feed(1, 5);
    game->FixedUpdate(T);
    EXPECT_TRUE(game->LogicMode());
    game->LogicMode(false);
    Feed(6, 120);
    game->FixedUpdate(T);
    EXPECT_FALSE(game->LogicMode());
    EXPECT_TRUE(ViewSystemsOn());
}

TEST_F(GameLoopTest, AFrameThatSkipsAheadIsDroppedAndTheExpectedIdRestored)
{
    C().FrameId = 10;
    frames.Reset(13);
    Feed(13, 13);
    game->FixedUpdate(T);
    EXPECT_EQ(C().FrameId, 10);
    EXPECT_EQ(frames.CurrFrame(), 11);
    EXPECT_TRUE(log.Contains("frame error. expect frameId: 11, msg=13"));
    EXPECT_TRUE(log.Contains("Revert frame: 11"));
}

TEST_F(GameLoopTest, AnOlderFrameIsOnlyDropped)
{
    C().FrameId = 10;
    frames.Reset(9);
    Feed(9, 9);
    game->FixedUpdate(T);
    EXPECT_EQ(C().FrameId, 10);
    EXPECT_TRUE(log.Contains("frame error. expect frameId: 11, msg=9"));
    EXPECT_FALSE(log.Contains("Revert frame"));
}

TEST_F(GameLoopTest, LocalStatusRunsOnItsOwnClockWithoutInputs)
{
    game->Status(GameStatus::Local);
    Feed(1, 50);
    for (int i = 0; i < 100; ++i)
    {
        game->FixedUpdate(0.02f);
    }
    EXPECT_GE(C().FrameId, 59);
    EXPECT_LE(C().FrameId, 60);
    // The frame manager was not stepped: nothing received, no input applied.
    EXPECT_EQ(channel.Pending(), 1u);
    EXPECT_TRUE(std::all_of(C().Fc->inputs.begin(), C().Fc->inputs.end(),
                            [](const client::PlayerInput& input) { return input.frame == 0; }));
}

TEST_F(GameLoopTest, PauseAndTheUnusedStatusesRunNoFrame)
{
    Feed(1, 10);
    for (GameStatus status : {GameStatus::Pause, GameStatus::Replay, GameStatus::Break})
    {
        game->Status(status);
        game->FixedUpdate(T);
        EXPECT_EQ(C().FrameId, 0);
    }
    EXPECT_TRUE(log.Contains("game****Break"));
    EXPECT_TRUE(log.Contains("GameStatus = Replay"));
}

TEST(FrameHashTest, OnlyOneDistinctNonZeroHashAgrees)
{
    struct Case
    {
        std::vector<std::int32_t> hashes;
        bool agree;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, false}, {{}, false}, {{5, 6}, false}, {{5, 5, 0}, true}, {{0, -3}, true}, {{7, 0, 7, 8}, false},
    };
    for (const Case& c : cases)
    {
        kest::proto::ReportFSyncHashACK report;
        report.AllHash = c.hashes;
        EXPECT_EQ(client::StandardGame::HashesAgree(report), c.agree) << ::testing::PrintToString(c.hashes);
    }
}

} // namespace
