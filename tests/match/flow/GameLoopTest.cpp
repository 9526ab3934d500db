/*
 * Steps a StandardGame by hand over scripted frame packets and checks how many frames one step
 * runs, when a backlog switches the view off, and what happens to frames whose id is not the
 * expected one. A test feeds the fixture's channel, calls FixedUpdate with a chosen time, then
 * reads the context's FrameId, the frame manager and the log. The last part plays the same 3600
 * steered frames through two games, one frame per step and as one backlog, and compares the check
 * hashes that a probe system recorded in each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/flow/MatchManager.hpp"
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
    // Not the negation of ViewSystemsOn: with one of the three systems still enabled both helpers
    // return false, so a partial switch fails either check.
    bool ViewSystemsOff()
    {
        const auto& systems = C().Systems;
        return !systems.IsSystemEnable<client::VisualSystem>() && !systems.IsSystemEnable<client::CameraSystem>() &&
               !systems.IsSystemEnable<client::GameInputSystem>();
    }
    // Looks into the message queue without draining it, so calling it again still sees the same
    // messages. The pointers are borrowed from the queue.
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

// One frame at a time would take 40 steps to catch up; the backlog shortens the interval, so a
// single step of T runs three frames and leaves 40 - 3 = 37 cached.
TEST_F(GameLoopTest, FortyReadyFramesRunThreeInOneStep)
{
    Feed(1, 40);
    game->FixedUpdate(T);
    EXPECT_EQ(C().FrameId, 3);
    EXPECT_EQ(frames.CacheCount(), 37);
}

// The threshold lies between 100 and 101 waiting frames. The first step sees 101 and enters logic
// mode, and running frame 1 leaves 100, so the next step leaves logic mode again.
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
    // A further step in normal mode must not post another redraw: the message belongs to the
    // switch, not to the state.
    game->FixedUpdate(0.0f);
    EXPECT_EQ(PendingRedraws().size(), 1u);
}

// With chasing mode set, the frame count no longer decides: 5 waiting frames do not end logic
// mode, and well over 100 do not start it.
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
    // Moves the frame manager past the game: it hands out 13 while the context, at 10, expects 11.
    // The game drops 13 and sets the manager back to 11, so the missing frames can still arrive.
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
    // Frame 9 lies behind the expected 11. It is logged and dropped like one that skips ahead, but
    // the manager is not reverted.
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
    // 100 steps of 0.02 s are 2 s, or 60 frames at 30 a second; 59 is accepted because the float
    // sum may fall just short of the last frame.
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

// Zeros are ignored, and exactly one distinct value must remain. {5, 5, 0} leaves only 5 and
// agrees, {7, 0, 7, 8} leaves 7 and 8 and does not, and a list that is empty or all zeros leaves
// nothing and does not agree either.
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

namespace
{
// Records the check hash of every executed frame, after the simulation's systems.
class HashProbe final : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override
    {
        auto& context = static_cast<client::GameContext&>(ctx);
        const client::PoolPtr<kest::proto::CheckFSyncStateACK> check = client::MatchManager::GenCheckHash(context);
        // Copies the values out, because the pooled message goes back to its pool when check
        // leaves scope.
        Hashes.push_back({check->FrameID, check->CheckSum});
    }
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> Hashes;
};

// A packet of frames first … last whose commands steer the three humans round and boost now and then.
client::PoolPtr<kest::proto::FrameDataACK> Steering(std::int32_t first, std::int32_t last, std::uint32_t token)
{
    client::PoolPtr<kest::proto::FrameDataACK> packet = flow_tests::Frames(first, last, token);
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < packet->FrameCount; ++i)
    {
        kest::proto::FrameRecord& frame = *packet->Buffer[static_cast<std::size_t>(i)];
        for (int h = 0; h < 3; ++h)
        {
            client::PoolPtr<kest::proto::PlayerActionACK> cmd(
                client::SafeObjectPool2<kest::proto::PlayerActionACK>::Get());
            cmd->PlayerIndex = static_cast<std::uint8_t>(h);
            // The direction moves on by one every 30 frames and the players start 20 apart. For
            // frame 1000 and h = 2 this gives (33 + 40) % 72 = 1.
            cmd->Dir = static_cast<std::int8_t>((frame.FrameID / 30 + h * 20) % 72);
            // Pressed for 45 frames out of every 135, for example in frames 135 to 179.
            cmd->Button = (frame.FrameID / 45) % 3 == 0 ? 1 : 0;
            // Summed as unsigned so that an overflow wraps instead of being undefined. It must
            // come before the release below, which leaves cmd empty.
            sum += static_cast<std::uint32_t>(kest::proto::CommandCheckSumGen::GenCheckSum(cmd.get()));
            frame.Msg[static_cast<std::size_t>(h)] = client::PoolPtr<kest::proto::IProtoMessage>(cmd.release());
        }
        frame.MsgCount = 3;
    }
    packet->CheckSum = static_cast<std::int32_t>(sum);
    return packet;
}

class StreamTest : public GameLoopFixture
{
protected:
    // A second game of the same match on its own frame manager and channel.
    struct Second
    {
        client::FrameManager frames;
        testing_support::ScriptedChannel channel;
        client::InitGameParameters parameters;
        // Declared last and so destroyed first, while the frame manager it was given still exists.
        std::unique_ptr<client::StandardGame> game;
    };
};

TEST_F(StreamTest, AStreamFedStepByStepAndAsOneBacklogHashesAlike)
{
    constexpr std::int32_t Frames = 3600;
    auto stepwise = std::make_shared<HashProbe>();
    C().Systems.Add(stepwise);
    for (std::int32_t id = 1; id <= Frames; ++id)
    {
        channel.Feed(Steering(id, id, Token));
        game->FixedUpdate(T);
    }
    ASSERT_EQ(C().FrameId, Frames);
    EXPECT_FALSE(game->LogicMode());

    Second backlog;
    backlog.game = std::make_unique<client::StandardGame>(0, &backlog.frames);
    backlog.game->SetEnvironment(seams.Environment(scenario));
    backlog.parameters = scenario.Parameters();
    ASSERT_TRUE(backlog.game->Initialize(backlog.parameters));
    backlog.frames.UDPChan = &backlog.channel;
    backlog.frames.UDPToken = Token;
    auto whole = std::make_shared<HashProbe>();
    backlog.game->Context()->Systems.Add(whole);
    // 3600 frames make 58 packets: 57 full ones of 63 frames, and a last one from 3592 to 3600,
    // cut short by the min.
    for (std::int32_t from = 1; from <= Frames; from += 63)
    {
        backlog.channel.Feed(Steering(from, std::min(Frames, from + 62), Token));
    }
    bool sawLogicMode = false;
    // 2000 steps of 0.02 s are 40 s, enough for only 1200 frames at the normal rate, so the loop
    // reaches 3600 only if the game chases. The limit also ends the test when the game stalls.
    for (int step = 0; step < 2000 && backlog.game->Context()->FrameId < Frames; ++step)
    {
        backlog.game->FixedUpdate(0.02f);
        sawLogicMode = sawLogicMode || backlog.game->LogicMode();
    }
    EXPECT_TRUE(sawLogicMode);
    ASSERT_EQ(backlog.game->Context()->FrameId, Frames);
    EXPECT_EQ(whole->Hashes, stepwise->Hashes);
    // The fixture's TearDown shuts down only its own game, so this one must give its pooled
    // objects back here, before the balance is compared.
    backlog.game->Shutdown();
}
} // namespace
