// The replay file: the golden scripted match stored as a replay and run again, and the reader's refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/replay/KitGoldenId.hpp"
#include "match/replay/ReplayFile.hpp"
#include "match/replay/ReplayRun.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "match/sim/SimHash.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/proto/StableProto.hpp"
#include "tests/support/SimDriver.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

using client::ReplayReader;

constexpr const char* ScenarioFile = "tests/match/sim/golden/scripted_match.scenario";
constexpr const char* GoldenHashes = "tests/match/sim/golden/scripted_match.txt";
constexpr const char* GoldenReplay = "tests/match/replay/golden_match.snkr";

class ReplayTest : public ::testing::Test
{
protected:
    // Runs before each test, so both static calls are repeated within one process.
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
    }

    // Copies the file's characters into bytes one for one, the form that ReplayReader and
    // RunLogicOnly() take.
    static std::vector<std::uint8_t> Committed()
    {
        const std::string text = testing_support::ReadSourceFile(GoldenReplay);
        return {text.begin(), text.end()};
    }
};

// The golden scripted match as a replay: its frames with their commands, executed as the game executes frames.
std::vector<std::uint8_t> RecordGolden()
{
    const testing_support::Scenario scenario = testing_support::Scenario::FromSourceFile(ScenarioFile);
    client::InitGameParameters parameters = scenario.Parameters();
    const std::unique_ptr<client::GameContext> made =
        client::GameContext::CreateContext(parameters, scenario.Environment());
    // Taken from the freshly created context, before any frame has run, so the header describes
    // the start of the match. This context is not stepped; the frames below run in the
    // LogicReplay's own context.
    client::ReplayHeader header = client::ReplayHeader::Of(parameters, *made);
    // The interval is the process's (a join reply may set it); the golden match has the built-in one.
    header.reportInterval = 90;
    // The header and then each frame are written into this one buffer, so the order of the calls
    // is the order of the file.
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(client::ReplayWriter::WriteHeader(header, bytes));
    client::LogicReplay replay;
    std::string error;
    EXPECT_TRUE(replay.Start(header, error)) << error;
    // Frame ids start at 1 and have no gaps, since the reader refuses any id other than the next
    // one. A frame without scripted commands is still executed and written, with MsgCount left at
    // 0.
    for (std::int32_t id = 1; id <= scenario.frames; ++id)
    {
        client::FrameBuffer frame;
        frame.FrameID = id;
        const auto due = scenario.commands.find(id);
        if (due != scenario.commands.end())
        {
            for (const testing_support::ScriptedCommand& scripted : due->second)
            {
                auto command = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
                command->PlayerIndex = static_cast<std::uint8_t>(scripted.player);
                command->Dir = static_cast<std::int8_t>(scripted.dir);
                command->Button = static_cast<std::uint8_t>(scripted.buttons);
                command->Combo = -1;
                command->Time = 0;
                // MsgCount is both the next free slot and the number of commands: the first
                // command goes to slot 0 and leaves the count at 1.
                frame.Msg[static_cast<std::size_t>(frame.MsgCount++)] =
                    client::PoolPtr<kest::proto::IProtoMessage>(command.release());
            }
        }
        // Execute first, write second: the hashes stored with a frame describe the state after its
        // commands have taken effect. The other way round, each record would carry the hashes of
        // the frame before.
        replay.Execute(frame);
        EXPECT_TRUE(client::ReplayWriter::WriteFrame(frame, client::ReplayHashes::Of(replay.Context()), bytes));
    }
    return bytes;
}

TEST_F(ReplayTest, TheCommittedReplayIsTheGoldenMatch)
{
    const std::vector<std::uint8_t> recorded = RecordGolden();
    // In update mode the test rewrites the committed file and reports itself as skipped, so such a
    // run never counts as a passed comparison.
    if (testing_support::SimGolden::Updating())
    {
        std::ofstream out(testing_support::SimGolden::SourcePath(GoldenReplay), std::ios::binary);
        out.write(reinterpret_cast<const char*>(recorded.data()), static_cast<std::streamsize>(recorded.size()));
        GTEST_SKIP() << "rewrote " << GoldenReplay;
    }
    // Compares whole files byte for byte, so a change in the header, the record layout, the
    // commands or the hashes all show up here. Past this point the recorded bytes and the
    // committed ones are the same.
    ASSERT_EQ(Committed(), recorded) << "SIM_GOLDEN_UPDATE=1 rewrites the file";

    // Frame by frame the hashes of the simulation's golden file.
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(recorded, error)) << error;
    EXPECT_EQ(reader.Header().kitGoldenId, client::KitGoldenId);
    EXPECT_EQ(reader.Header().players.size(), 10u);
    std::istringstream golden(testing_support::ReadSourceFile(GoldenHashes));
    client::FrameBuffer frame;
    client::ReplayHashes hashes;
    std::int32_t frames = 0;
    // Each golden line starts with the frame id and the Shared hash as 16 hex digits; whatever
    // follows on the line is ignored. One Read() per line keeps file and replay in step, and a
    // replay that ends early fails at the first line it has no frame for.
    for (std::string line; std::getline(golden, line);)
    {
        ASSERT_EQ(reader.Read(frame, hashes, error), ReplayReader::Next::Frame) << error;
        ++frames;
        std::istringstream fields(line);
        std::int32_t id = 0;
        std::string shared;
        fields >> id >> shared;
        ASSERT_EQ(frame.FrameID, id);
        ASSERT_EQ(fmt::format("{:016x}", hashes.pair.Shared), shared) << "frame " << id;
    }
    // After the last golden line the replay must be at its end too, which catches surplus frames
    // that the loop would not notice.
    EXPECT_EQ(reader.Read(frame, hashes, error), ReplayReader::Next::End);
    EXPECT_EQ(frames, 1300);
}

TEST_F(ReplayTest, TheKitIdIsTheGoldenFilesTotal)
{
    // Only the first line counts. The hash is formatted with leading zeros to 16 digits, so the
    // text comparison also holds for an id with small high bits.
    const std::string golden = testing_support::ReadSourceFile("tests/kit/native/golden_hash.txt");
    EXPECT_EQ(golden.substr(0, golden.find('\n')), fmt::format("total {:016x}", client::KitGoldenId));
}

// The end-to-end own-death match (tests/e2e/match, scenario C) on the roster its recordings carry: with its seed the
// first human, boosting straight on from the first frame, runs into the first bot's body at frame 110, well inside
// the border, before anybody else's steering can have changed the field.
TEST_F(ReplayTest, TheOwnDeathMatchsBoostRunsIntoTheFirstBotsBody)
{
    const std::string text = testing_support::ReadSourceFile("tests/match/replay/scenario_a.snkr");
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(std::vector<std::uint8_t>(text.begin(), text.end()), error)) << error;
    // A copy, so the seed and the own player can be changed while the roster stays as recorded.
    // None of the recorded frames are read; the match is driven by the frames made below.
    client::ReplayHeader header = reader.Header();
    header.seed = 20262850;
    header.self = 0;
    client::LogicReplay replay;
    ASSERT_TRUE(replay.Start(header, error)) << error;
    const client::GameContext& context = replay.Context();
    // Bound once and read again after every Execute(), so the loop condition sees the snake's
    // current state.
    const client::PlayerComponent& own = *context.GetPlayer(0);
    // Stops at the frame in which the snake dies, so the context's FrameId afterwards is the frame
    // of death. The limit of 200 ends the test if it survives.
    for (std::int32_t id = 1; id <= 200 && !own.Dead; ++id)
    {
        client::FrameBuffer frame;
        frame.FrameID = id;
        // Only frame 1 carries a command. The later frames are empty, so the boost has to last
        // without being sent again.
        if (id == 1)
        {
            auto boost = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
            boost->PlayerIndex = 0;
            boost->Dir = -1;
            boost->Button = 1;
            boost->Combo = -1;
            frame.Msg[0] = client::PoolPtr<kest::proto::IProtoMessage>(boost.release());
            frame.MsgCount = 1;
        }
        replay.Execute(frame);
    }
    ASSERT_TRUE(own.Dead);
    EXPECT_EQ(context.FrameId, 110);
    const client::PlayerComponent& bot = *context.GetPlayer(3);
    EXPECT_TRUE(bot.Data.Data.IsBot);
    // Being dead does not say what was hit. At least one of the bot's body segments has to be
    // within reach of the own position, which ties the death to this bot.
    bool touching = false;
    for (std::int32_t j = 0; j < bot.BodyLength; ++j)
    {
        touching =
            touching || context.Within<0x3F800000u>(own.Position, bot.Bodies[static_cast<std::size_t>(j)].Position);
    }
    EXPECT_TRUE(touching);
    // Strict bounds on both axes, -90 to 90, rule out the border as the cause of death.
    const kest::tessel::DFloat inside(90.0f);
    EXPECT_TRUE(own.Position.x < inside && -inside < own.Position.x && own.Position.y < inside &&
                -inside < own.Position.y);
}

TEST_F(ReplayTest, LogicOnlyRunsAgreeWithTheRecording)
{
    const std::vector<std::uint8_t> bytes = Committed();
    // Two runs over the same bytes: the first is checked against the recorded hashes, the second
    // against the first. The second comparison would show state left over in the process from one
    // run to the next.
    const client::ReplayOutcome first = client::RunLogicOnly(bytes, true);
    const client::ReplayOutcome second = client::RunLogicOnly(bytes, true);
    ASSERT_EQ(first.error, "");
    EXPECT_FALSE(first.difference) << first.difference->Text();
    EXPECT_EQ(first.frames, 1300);
    EXPECT_EQ(second.last.Shared, first.last.Shared);
    EXPECT_EQ(second.last.Local, first.last.Local);
}

// The offset of frame `id`'s record (its length field), walking the file.
std::size_t FrameOffset(const std::vector<std::uint8_t>& bytes, std::int32_t id)
{
    // Reads records until the requested one is next and returns the offset before reading it. For
    // id 1 nothing is read and the result is the end of the header. The id must be one that the
    // file holds.
    ReplayReader reader;
    std::string error;
    EXPECT_TRUE(reader.Open(bytes, error));
    client::FrameBuffer frame;
    client::ReplayHashes hashes;
    while (reader.NextFrameId() < id)
    {
        EXPECT_EQ(reader.Read(frame, hashes, error), ReplayReader::Next::Frame);
    }
    return reader.Offset();
}

TEST_F(ReplayTest, AFlippedCommandByteFailsTheCheckAtItsFrameNamingTheSnake)
{
    std::vector<std::uint8_t> bytes = Committed();
    // The first frame with a command of player 1: its record is u16 length, FrameID, count, then per command the
    // u16 id, PlayerIndex and Dir.
    const testing_support::Scenario scenario = testing_support::Scenario::FromSourceFile(ScenarioFile);
    std::int32_t frameId = 0;
    for (const auto& [id, commands] : scenario.commands)
    {
        // Exactly one command, so that its direction sits at a fixed distance from the start of
        // the record. Negative directions are left out because their stored byte lies outside 0 …
        // 71, where the turn below would not be half a circle.
        if (commands.size() == 1 && commands[0].player == 1 && commands[0].dir >= 0)
        {
            frameId = id;
            break;
        }
    }
    ASSERT_GT(frameId, 0);
    // 2 for the length, 4 for FrameID, 1 for the count, 2 for the command id and 1 for
    // PlayerIndex: Dir is byte 10 of the record, counted from 0.
    const std::size_t dir = FrameOffset(bytes, frameId) + 2 + 4 + 1 + 2 + 1;
    // Half of the 72 directions further on, which always differs from the old value and stays in
    // range: 10 becomes 46, and 50 becomes 14.
    bytes[dir] = static_cast<std::uint8_t>((bytes[dir] + 36) % 72);
    const client::ReplayOutcome outcome = client::RunLogicOnly(bytes, true);
    ASSERT_EQ(outcome.error, "");
    ASSERT_TRUE(outcome.difference);
    // The recorded hashes were left alone, so the run has to part from them in the very frame
    // whose command was changed, and player 1's snake is the first group that differs.
    EXPECT_EQ(outcome.difference->frameId, frameId);
    EXPECT_EQ(outcome.difference->group, "snake 1");
    const std::string text = outcome.difference->Text();
    EXPECT_NE(text.find(fmt::format("frame {}: Shared recorded ", frameId)), std::string::npos) << text;
    EXPECT_NE(text.find("first differing field group: snake 1\n  ID = 1\n"), std::string::npos) << text;
}

TEST_F(ReplayTest, FaultyFilesAreRefusedNamingTheOffset)
{
    const std::vector<std::uint8_t> bytes = Committed();
    ReplayReader probe;
    std::string error;
    ASSERT_TRUE(probe.Open(bytes, error));
    // After Open() the reader stands behind the header, at the length field of frame 1.
    const std::size_t firstFrame = probe.Offset();
    const std::size_t secondFrame = FrameOffset(bytes, 2);
    // Both helpers work on a copy, so each case has a single fault in an otherwise good file.
    const auto changed = [&](std::size_t at, std::uint8_t value)
    {
        std::vector<std::uint8_t> copy = bytes;
        copy[at] = value;
        return copy;
    };
    const auto cut = [&](std::size_t size)
    { return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)); };
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // The offsets name where the faulty item starts, not where the bytes run out: cutting frame 1
    // three bytes early is reported at the frame's own start. The id is changed at firstFrame + 2,
    // behind the two length bytes. A length of 4 is too short because FrameID and the count alone
    // take 5 bytes. With 10 players self may be 0 … 9, so 10 is the first value refused.
    const std::vector<Case> cases = {
        {"bad magic", changed(0, 'X'), "replay: not a replay (no \"SNKR\") at offset 0"},
        {"another version", changed(4, 2), "replay: version 2 (this client reads 1) at offset 4"},
        {"a header cut short", cut(20), "replay: a header cut short at offset 14"},
        {"self outside the players", changed(26, 10), "replay: self 10 of 10 players at offset 26"},
        {"a truncated frame", cut(secondFrame - 3), fmt::format("replay: frame 1 cut short at offset {}", firstFrame)},
        {"a frame id out of order", changed(firstFrame + 2, 5),
         fmt::format("replay: frame id 5 where 1 comes next at offset {}", firstFrame + 2)},
        {"a frame shorter than its form", changed(firstFrame, 4),
         fmt::format("replay: a frame of 4 bytes at offset {}", firstFrame)},
    };
    for (const Case& c : cases)
    {
        ReplayReader reader;
        std::string why;
        client::FrameBuffer frame;
        client::ReplayHashes hashes;
        // Header faults stop Open(), frame faults stop Read(); both leave their reason in the same
        // string. If a faulty file were accepted, the string would stay empty and the comparison
        // would fail.
        if (reader.Open(c.bytes, why))
        {
            while (reader.Read(frame, hashes, why) == ReplayReader::Next::Frame)
            {
            }
        }
        EXPECT_EQ(why, c.error) << c.what;
        // RunLogicOnly() has to pass on the reader's message unchanged.
        const client::ReplayOutcome outcome = client::RunLogicOnly(c.bytes, true);
        EXPECT_EQ(outcome.error, c.error) << c.what;
    }
}

} // namespace
