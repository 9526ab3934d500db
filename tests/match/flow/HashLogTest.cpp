// The hash log of the client's testing options: a line per executed frame with its hashes and check codes, the own
// command's latency and the own snake's coin at its death.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/flow/FrameObservers.hpp"
#include "match/flow/HashLog.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/sim/SimHash.hpp"
#include "match/sync/TickCount.hpp"
#include "net/proto/StableProto.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using flow_tests::GameLoopFixture;

// Adds the cleanup of the process-wide hooks these tests install, and reads the written log back
// as parsed lines.
class HashLogTest : public GameLoopFixture
{
protected:
    // The observer list and the clock are static and would carry over into later tests. They are
    // cleared before the base class shuts the game down, because the fake clock is a local of the
    // test body and no longer exists here.
    void TearDown() override
    {
        client::FrameObservers::Clear();
        client::TickCount::SetClock(nullptr);
        GameLoopFixture::TearDown();
    }

    // Reads the file while the log may still be open, so a line counts only once it has reached
    // the disk. A missing file gives an empty list, and a line that is not valid JSON throws and
    // fails the test.
    std::vector<nlohmann::json> Lines() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "hash.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    testing_support::TempFolder folder{"hash-log"};
};

std::string Hex(std::uint64_t value)
{
    // Pads to 16 lower-case digits, so 255 becomes 00000000000000ff; the log has to write its
    // hashes in the same form to match.
    return fmt::format("{:016x}", value);
}

TEST_F(HashLogTest, EveryExecutedFrameHasItsLine)
{
    const std::shared_ptr<client::HashLog> hashLog = client::HashLog::Open(folder / "hash.jsonl");
    ASSERT_NE(hashLog, nullptr);
    client::FrameObservers::Add(hashLog);
    engine::FakeClock ticks(1000);
    client::TickCount::SetClock(&ticks);

    // Frame 2 carries the own command, sent 40 ms before it runs.
    auto packet = flow_tests::Frames(1, 3, Token);
    auto command = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    command->PlayerIndex = static_cast<std::uint8_t>(C().Self);
    command->Dir = 3;
    command->Time = 960;
    // Buffer[1] holds frame 2. The release passes the command to the frame, so the check sum below
    // is taken through the frame's slot.
    packet->Buffer[1]->Msg[0] = client::PoolPtr<kest::proto::IProtoMessage>(command.release());
    packet->Buffer[1]->MsgCount = 1;
    packet->CheckSum = kest::proto::CommandCheckSumGen::GenCheckSum(packet->Buffer[1]->Msg[0].get());
    channel.Feed(std::move(packet));
    std::vector<client::SimHash::Pair> hashes;
    std::vector<std::vector<std::int32_t>> checks;
    // Takes the expected hashes straight after each step, which works only while a step runs
    // exactly one frame. Two frames in a step would leave no sample of the state after the first.
    for (int step = 0; step < 3; ++step)
    {
        game->FixedUpdate(T);
        hashes.push_back(client::SimHash::Both(C()));
        checks.push_back(client::MatchManager::GenCheckHash(C())->CheckSum);
    }
    ASSERT_EQ(C().FrameId, 3);

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i]["FrameId"], i + 1);
        EXPECT_EQ(lines[i]["Shared"], Hex(hashes[i].Shared));
        EXPECT_EQ(lines[i]["Local"], Hex(hashes[i].Local));
        EXPECT_EQ(lines[i]["CheckSum"].get<std::vector<std::int32_t>>(), checks[i]);
        EXPECT_EQ(lines[i]["Chasing"], false);
        EXPECT_FALSE(lines[i].contains("CoinAtDeath"));
        EXPECT_EQ(lines[i].contains("inputLatency"), i == 1) << "only the frame with the own command";
    }
    // The fake clock stands at 1000 and the command carries time 960, so the latency is 1000 - 960
    // = 40.
    EXPECT_EQ(lines[1]["inputLatency"], 40);

    // A dead own snake's coins are in every later line.
    C().GetPlayer(C().Self)->CoinAtDeath = 17;
    client::FrameBuffer empty;
    empty.FrameID = 4;
    // Builds the line directly from a frame and the context, without running a frame or touching
    // the file.
    const nlohmann::json dead = nlohmann::json::parse(client::HashLog::FrameLine(empty, C()));
    EXPECT_EQ(dead["CoinAtDeath"], 17);
}

TEST_F(HashLogTest, ARecreatedGameIsMarked)
{
    const std::shared_ptr<client::HashLog> hashLog = client::HashLog::Open(folder / "hash.jsonl");
    ASSERT_NE(hashLog, nullptr);
    // Added after SetUp has created the first game, so only the Initialize below is seen and the
    // file holds a single line.
    client::FrameObservers::Add(hashLog);
    game->Shutdown();
    parameters = scenario.Parameters();
    ASSERT_TRUE(game->Initialize(parameters));
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["GameCreated"], true);
    EXPECT_EQ(lines[0]["Self"], C().Self);
    EXPECT_EQ(lines[0]["Players"], 10);
}

TEST_F(HashLogTest, AFileThatCanNotBeWrittenIsRefused)
{
    // Open does not create the missing parent folder; it logs the failure and returns null, so
    // callers have to check the result.
    EXPECT_EQ(client::HashLog::Open(folder / "missing" / "hash.jsonl"), nullptr);
    EXPECT_TRUE(log.Contains("hash log: can not write"));
}

} // namespace
