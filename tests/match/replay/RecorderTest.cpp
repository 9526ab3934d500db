// The recorder on the game loop: what the game executed, run again without a view, gives the recorded hashes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "match/flow/FrameObservers.hpp"
#include "match/replay/ReplayRecorder.hpp"
#include "match/replay/ReplayRun.hpp"
#include "net/proto/StableProto.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

// Record() must run before FeedSteering(), because it makes the game anew and connects the channel
// and token again. FixedUpdate() then works through the fed frames while the recorder, registered
// as an observer, writes them, and File() hands the bytes to RunLogicOnly() for comparison.
class RecorderTest : public flow_tests::GameLoopFixture
{
protected:
    void TearDown() override
    {
        // The observer list is static and shares ownership of the recorder, so without this the
        // recorder would stay registered into the next test.
        client::FrameObservers::Clear();
        GameLoopFixture::TearDown();
    }

    // The game made again with the recorder watching.
    void Record()
    {
        recorder = client::ReplayRecorder::Open(folder / "match.snkr");
        ASSERT_NE(recorder, nullptr);
        client::FrameObservers::Add(recorder);
        // The recorder is added before this restart so that it sees the new game from Initialize()
        // on, not a match already under way.
        game->Shutdown();
        parameters = scenario.Parameters();
        ASSERT_TRUE(game->Initialize(parameters));
        frames.UDPChan = &channel;
        frames.UDPToken = Token;
    }

    // Frames first … last, each with a steering command of player `who`.
    void FeedSteering(std::int32_t first, std::int32_t last, std::uint8_t who)
    {
        auto packet = flow_tests::Frames(first, last, Token);
        // Unsigned, so that adding up the command checksums wraps around instead of overflowing a
        // signed integer.
        std::uint32_t sum = 0;
        for (std::int32_t i = 0; i < packet->FrameCount; ++i)
        {
            auto command = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
            command->PlayerIndex = who;
            // With first = 41 and i = 3 this is frame 44 and direction 44; from frame 72 on the
            // directions would start again at 0.
            command->Dir = static_cast<std::int8_t>((first + i) % 72);
            command->Button = static_cast<std::uint8_t>(i % 3 == 0 ? 1 : 0);
            command->Combo = -1;
            sum += static_cast<std::uint32_t>(kest::proto::CommandCheckSumGen::GenCheckSum(command.get()));
            // release() gives up the command's ownership so that the PoolPtr in the frame becomes
            // its only owner.
            packet->Buffer[static_cast<std::size_t>(i)]->Msg[0] =
                client::PoolPtr<kest::proto::IProtoMessage>(command.release());
            packet->Buffer[static_cast<std::size_t>(i)]->MsgCount = 1;
        }
        packet->CheckSum = static_cast<std::int32_t>(sum);
        channel.Feed(std::move(packet));
    }

    std::vector<std::uint8_t> File() const
    {
        std::ifstream in(folder / "match.snkr", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before recorder and therefore destroyed after it.
    testing_support::TempFolder folder{"replay-recorder"};
    std::shared_ptr<client::ReplayRecorder> recorder;
};

TEST_F(RecorderTest, WhatTheGameRanReplaysToTheSameHashes)
{
    Record();
    FeedSteering(1, 40, 0);
    FeedSteering(41, 60, 0);
    // The step limit ends the loop even if frames stop advancing; the assertion on FrameId then
    // reports it.
    for (int step = 0; step < 60 && C().FrameId < 60; ++step)
    {
        game->FixedUpdate(T);
    }
    ASSERT_EQ(C().FrameId, 60);
    const client::ReplayOutcome outcome = client::RunLogicOnly(File(), true);
    ASSERT_EQ(outcome.error, "");
    EXPECT_FALSE(outcome.difference) << outcome.difference->Text();
    EXPECT_EQ(outcome.frames, 60);
    EXPECT_EQ(outcome.last.Shared, client::SimHash::Shared(C()));
}

TEST_F(RecorderTest, AGameMadeAgainStartsTheFileAgain)
{
    Record();
    FeedSteering(1, 30, 0);
    for (int step = 0; step < 30 && C().FrameId < 30; ++step)
    {
        game->FixedUpdate(T);
    }
    // Shut down after 30 recorded frames with the same recorder still registered, so the second
    // Initialize() has to replace those frames, not append to them.
    game->Shutdown();
    parameters = scenario.Parameters();
    ASSERT_TRUE(game->Initialize(parameters));
    frames.UDPChan = &channel;
    frames.UDPToken = Token;
    FeedSteering(1, 10, 0);
    for (int step = 0; step < 10 && C().FrameId < 10; ++step)
    {
        game->FixedUpdate(T);
    }
    const client::ReplayOutcome outcome = client::RunLogicOnly(File(), true);
    ASSERT_EQ(outcome.error, "");
    EXPECT_FALSE(outcome.difference);
    EXPECT_EQ(outcome.frames, 10) << "the second game alone, from its first frame";
}

} // namespace
