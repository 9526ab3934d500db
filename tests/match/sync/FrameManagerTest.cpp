/*
 * Drives a FrameManager step by step through scripted channels and fake clocks, and checks what it
 * caches, parks, refuses, requests and logs. Messages fed to a channel are taken in by Update.
 * Frames that arrive early wait in the tank until the missing id comes, then move to the cache in
 * id order. The fixture starts each test at frame 5 with no lag, and its clocks stand still unless
 * a test moves them, so time budgets and resend intervals run out only on purpose. Whatever the
 * manager or the channels still hold goes back before the base class tears down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "framework/pools/PoolLedger.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/WallClock.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/PoolBalanceTest.hpp"
#include "tests/support/ScriptedChannel.hpp"

namespace
{

using client::eOperations;
using client::FrameBuffer;
using client::FrameDebugInfo;
using client::FrameManager;
using client::PoolPtr;
using client::SafeObjectPool2;
using kest::messenger::MessengerClocks;
using namespace kest::proto;

constexpr std::uint32_t Token = 7;
constexpr float Step = 1.0f / 30.0f;

// The time depends on the player, so commands of different players are not identical.
FrameBuffer* Frame(std::int32_t id, std::initializer_list<std::uint8_t> players = {})
{
    FrameBuffer* frame = SafeObjectPool2<FrameBuffer>::Get();
    frame->FrameID = id;
    for (const std::uint8_t player : players)
    {
        PlayerActionACK* action = SafeObjectPool2<PlayerActionACK>::Get();
        action->PlayerIndex = player;
        action->Button = 5;
        action->Time = 300 + player;
        frame->Msg[static_cast<std::size_t>(frame->MsgCount++)] = PoolPtr<IProtoMessage>(action);
    }
    return frame;
}

// A frame message with the given frames and, unless told otherwise, the checksum they sum to.
PoolPtr<FrameDataACK> Packet(std::initializer_list<FrameBuffer*> frames, std::uint32_t token = Token,
                             std::int32_t checkSumOffset = 0)
{
    PoolPtr<FrameDataACK> msg(SafeObjectPool2<FrameDataACK>::Get());
    msg->Token = token;
    // Unsigned, so that the sum wraps at 32 bits; signed overflow would be undefined.
    std::uint32_t sum = 0;
    for (FrameBuffer* frame : frames)
    {
        for (std::int32_t i = 0; i < frame->MsgCount; ++i)
        {
            sum += static_cast<std::uint32_t>(
                CommandCheckSumGen::GenCheckSum(frame->Msg[static_cast<std::size_t>(i)].get()));
        }
        // The message takes the frame over, so callers can build frames inline without releasing
        // them.
        msg->Buffer[static_cast<std::size_t>(msg->FrameCount++)] = frame;
    }
    // An offset of 1 makes a packet whose only defect is its checksum.
    msg->CheckSum = static_cast<std::int32_t>(sum + static_cast<std::uint32_t>(checkSumOffset));
    return msg;
}

// The ordinary packet: one frame with commands from players 1 and 2 and a matching checksum.
PoolPtr<FrameDataACK> Packet(std::int32_t id, std::uint32_t token = Token)
{
    return Packet({Frame(id, {1, 2})}, token);
}

// The wire body of a frame message, as a resend carries it.
std::vector<std::uint8_t> Body(const FrameDataACK& msg)
{
    std::vector<std::uint8_t> buffer(8192);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    EXPECT_TRUE(msg.Marshal(oss));
    // Only the written bytes may remain, because the reader would be given the rest of the buffer
    // as well.
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    return buffer;
}

class FrameManagerTest : public testing_support::PoolBalanceTest
{
protected:
    // The clocks and the channel are in place before Start, since resetting and stepping the
    // manager uses them.
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        FrameBuffer::InstallFrameSource();
        MessengerClocks::SetRealClock(&real);
        manager.SetStopwatchClock(watch);
        manager.UDPChan = &channel;
        Start(5);
    }
    void TearDown() override
    {
        // Reset empties the tank and the cache, and the channels drop both unread and recorded
        // messages. All of it has to happen before the base class's TearDown.
        manager.Reset();
        channel.ClearPending();
        channel.ClearSent();
        local.ClearPending();
        local.ClearSent();
        // The clock pointer is static and would otherwise outlive the fixture that owns the clock.
        MessengerClocks::SetRealClock(nullptr);
        PoolBalanceTest::TearDown();
    }

    // Running from id, level with the server.
    void Start(std::int32_t id)
    {
        manager.Reset(id);
        manager.UDPToken = Token;
        // A reset keeps the old lag, so the server frame is reported again to bring the difference
        // to zero. Otherwise a test could begin with a resend request.
        manager.UpdateServerFrame(id);
    }

    // Looks into the cache without taking frames out, unlike FetchFrame.
    std::vector<std::int32_t> CacheIds() const
    {
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 0; i < manager.CacheCount(); ++i)
        {
            ids.push_back(manager.RecvBuffer().At(static_cast<std::size_t>(i)).FrameID);
        }
        return ids;
    }

    // One full step. CheckNoFrame comes first because it begins a new step, and the debug record
    // read at the end belongs to that step. The result is a set of bits, so callers mask out the
    // ones they care about.
    std::int32_t StepOperations()
    {
        manager.CheckNoFrame();
        manager.Update(Step);
        return manager.CurDebugInfo().Operations;
    }

    // In milliseconds, so probes sent at the start carry the time 10.0 s.
    engine::FakeClock real{10000};
    // Measures the receive and ordering budgets; while it stands still neither budget runs out.
    engine::FakeClock watch;
    testing_support::ScriptedChannel channel;
    testing_support::ScriptedLocalChannel local;
    // Declared after the channels and clocks it points to, so it is destroyed before them.
    FrameManager manager;
};

// Frame 7 has to wait because 6 is missing. When 6 arrives both move on in the same step, and the
// next id needed becomes 8.
TEST_F(FrameManagerTest, FramesReachTheCacheInIdOrder)
{
    channel.Feed(Packet(5));
    EXPECT_EQ(StepOperations() & eOperations::ADDFRAME, eOperations::ADDFRAME);
    EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{5}));
    channel.Feed(Packet(7));
    StepOperations();
    EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(manager.Tank().Count(), 1);
    channel.Feed(Packet(6));
    StepOperations();
    EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_EQ(manager.CurrFrame(), 8);
    EXPECT_EQ(manager.FetchFrame()->FrameID, 5);
    EXPECT_EQ(manager.CacheCount(), 2);
}

// The next frame needed is 5 and never arrives intact, so the parked frame 6 must stay alone in
// the tank and the cache must stay empty throughout.
TEST_F(FrameManagerTest, RefusedPacketsAndFramesGoBackToTheirPools)
{
    manager.RecvCommand(*Packet(6), true); // parked: 6 is in the tank from here on
    struct Case
    {
        const char* what;
        // A function instead of a finished packet: it runs after the balance has been taken, so
        // the packet's own objects are part of the comparison.
        PoolPtr<FrameDataACK> (*packet)();
        std::int32_t operation;
    };
    const Case cases[] = {
        {"wrong token, new frames",
         [] {
             // Both ids would be welcome with the right token, so nothing but the token can cause
             // the refusal.
             return Packet({Frame(5), Frame(7)}, Token + 1);
         },
         eOperations::TOKEN},
        {"bad checksum", [] { return Packet({Frame(5, {3})}, Token, 1); }, eOperations::CHECKSUM},
        {"id 0", [] { return Packet(0); }, eOperations::NOFRAME},
        {"below the next frame", [] { return Packet(4); }, eOperations::NOFRAME},
        {"already parked", [] { return Packet(6); }, eOperations::NOFRAME},
    };
    for (const Case& c : cases)
    {
        // Has to stand before the packet is built, or objects taken for the packet would not show
        // up as a difference.
        testing_support::PoolBalance balance;
        channel.Feed(c.packet());
        const std::int32_t operations = StepOperations();
        // The mask keeps the expected reason and ADDFRAME, so the test fails if the reason is
        // missing or if a frame was accepted after all.
        EXPECT_EQ(operations & (c.operation | eOperations::ADDFRAME), c.operation) << c.what;
        EXPECT_EQ(manager.Tank().Count(), 1) << c.what;
        EXPECT_EQ(manager.CacheCount(), 0) << c.what;
        // The step's Receive gave the message back; its frames are back too.
        EXPECT_EQ(balance.Differences(), "") << c.what;
    }
}

// The first packet has a wrong checksum and still gets in, because the channel is local. The step
// time is passed on to that channel, and a reset tells it the new start frame.
TEST_F(FrameManagerTest, LocalChannelSkipsTheChecksumAndIsTickedAndReset)
{
    manager.UDPChan = &local;
    EXPECT_TRUE(manager.IsLocal());
    manager.Reset(5);
    EXPECT_EQ(local.ServerFrame, 5);
    local.Feed(Packet({Frame(5, {3})}, Token, 1));
    manager.Update(Step);
    EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(local.Ticks, (std::vector<float>{Step}));
    local.Feed(Packet({Frame(6)}, Token + 1));
    manager.Update(Step);
    EXPECT_EQ(manager.CacheCount(), 1); // the token still counts
}

// Each receive costs 1 ms on the stopwatch. With 5 ms gone the manager still takes another message
// and with 6 ms gone it stops, so 6 of the 1000 packets are read and 994 wait.
TEST_F(FrameManagerTest, ReceivingStopsAfterItsBudgetAndResumesNextStep)
{
    for (std::int32_t id = 5; id < 1005; ++id)
    {
        channel.Feed(Packet(id));
    }
    channel.OnReceive = [this] { watch.Advance(1); };
    const std::int32_t operations = StepOperations();
    // NEXTFRAME without NOFRAME: the loop ended on its time budget and no packet was refused.
    EXPECT_EQ(operations & (eOperations::NEXTFRAME | eOperations::NOFRAME), eOperations::NEXTFRAME);
    EXPECT_EQ(channel.Pending(), 1000u - 6u);
    EXPECT_EQ(manager.CacheCount(), 6);
    // With the clock still again, one step is enough for the remaining 994.
    channel.OnReceive = nullptr;
    StepOperations();
    EXPECT_EQ(manager.CacheCount(), 1000);
}

// Frames 6 to 13 are parked before 5 arrives, so nine frames are ready at once. The first call
// moves six and the second the other three. The clock already reads 6 when the second call begins,
// so the budget counts from the start of each call.
TEST_F(FrameManagerTest, OrderingStopsAfterItsBudget)
{
    manager.RecvCommand(*Packet({Frame(6), Frame(7), Frame(8), Frame(9), Frame(10), Frame(11), Frame(12), Frame(13)}),
                        true);
    manager.RecvCommand(*Packet(5), true);
    // Each fetch costs 1 ms here: the clock moves on every frame the cache takes.
    struct Ticking final : engine::IClock
    {
        const FrameManager* owner = nullptr;
        std::uint64_t NowMs() const override { return static_cast<std::uint64_t>(owner->CacheCount()); }
    } ticking;
    ticking.owner = &manager;
    manager.SetStopwatchClock(ticking);
    manager.ProcessCommand();
    EXPECT_EQ(manager.CacheCount(), 6);
    manager.ProcessCommand();
    EXPECT_EQ(manager.CacheCount(), 9);
    // The ticking clock is a local object while the manager lives on until TearDown, so the
    // manager must let go of it here.
    manager.SetStopwatchClock(watch);
}

// The lag is 100 - 111 = -11 and the request covers 64 ids, from 100 to 100 + 63 = 163.
TEST_F(FrameManagerTest, FarBehindAsksForTheNextSixtyFourFrames)
{
    const char* zone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text that getenv returned.
    const std::string oldZone = zone != nullptr ? zone : "";
    // The log line shows local time, so the zone is fixed. The hour is on a twelve-hour clock:
    // 13:02 appears as 01:02.
    ASSERT_EQ(::setenv("TZ", "UTC", 1), 0);
    ::tzset();
    engine::WallClock::SetForTests(1715000523045); // 2024-05-06 13:02:03.045 UTC
    testing_support::LogCapture log;
    Start(100);
    manager.UpdateServerFrame(111);
    ASSERT_EQ(manager.FrameDiff(), -11);
    manager.Update(Step);
    std::vector<const RecoverFrameREQ*> sent = channel.SentOf<RecoverFrameREQ>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Token, Token);
    EXPECT_EQ(sent[0]->BeginFrame, 100);
    EXPECT_EQ(sent[0]->EndFrame, 163);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "2024-05-06 01:02:03 045 Fastforward frameID REQ: 100 ~ 163  cache:0 frameDiff: -11"}));

    // The same request is not repeated after 299 ms but is after 301 ms, so a lost request is
    // asked for again without flooding the server.
    real.Advance(299);
    manager.Update(Step);
    EXPECT_EQ(channel.SentOf<RecoverFrameREQ>().size(), 1u);
    real.Advance(2);
    manager.Update(Step);
    EXPECT_EQ(channel.SentOf<RecoverFrameREQ>().size(), 2u);

    channel.Feed(Packet(100));
    manager.Update(Step); // the request for 101 waits for the next step's check
    manager.Update(Step);
    sent = channel.SentOf<RecoverFrameREQ>();
    ASSERT_EQ(sent.size(), 3u);
    // The real clock has not moved since the last request. A new start id is asked for at once;
    // the waiting time holds back only repeats of the same one.
    EXPECT_EQ(sent[2]->BeginFrame, 101);
    EXPECT_EQ(manager.RecoverBeginFrame(), 101);

    // A resent packet covering 101 clears the request and its frames go in like live ones.
    PoolPtr<RecoverFrameACK> ack = StableProto::New<RecoverFrameACK>();
    {
        PoolPtr<FrameDataACK> resent = Packet({Frame(101, {1}), Frame(102, {2})});
        // The bytes are a copy, so the frames they were made from can be released right away.
        ack->FrameData = Body(*resent);
        resent->ReleaseFrames();
    }
    channel.Feed(std::move(ack));
    manager.Update(Step);
    // -1 means that no request is outstanding.
    EXPECT_EQ(manager.RecoverBeginFrame(), -1);
    EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{100, 101, 102}));
    // Wall clock and time zone belong to the whole process, so both are put back for the tests
    // that follow.
    engine::WallClock::Reset();
    if (zone != nullptr)
    {
        ::setenv("TZ", oldZone.c_str(), 1);
    }
    else
    {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// A lag of exactly ten frames does not trigger a request; eleven does. On a local channel even a
// lag of 100 stays quiet.
TEST_F(FrameManagerTest, NoResendWithinTenFramesOrOnALocalChannel)
{
    Start(100);
    manager.UpdateServerFrame(110);
    manager.Update(Step);
    EXPECT_TRUE(channel.SentOf<RecoverFrameREQ>().empty());
    manager.UDPChan = &local;
    manager.UpdateServerFrame(200);
    manager.Update(Step);
    EXPECT_TRUE(local.SentOf<RecoverFrameREQ>().empty());
}

TEST_F(FrameManagerTest, UndecodableResendIsLoggedAndLeavesNothingOut)
{
    testing_support::LogCapture log;
    PoolPtr<FrameDataACK> resent = Packet({Frame(5, {1}), Frame(6, {2})});
    std::vector<std::uint8_t> bytes = Body(*resent);
    resent->ReleaseFrames();
    // Frame 5 is still complete and is the next one needed, yet it must not be kept: a resend is
    // taken whole or not at all.
    bytes.resize(bytes.size() - 3); // the second frame cut short
    manager.ParseFrameData(bytes);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"RecoverFrameACK crack"}));
    EXPECT_EQ(manager.Tank().Count(), 0);
    // An empty body is skipped without a message, so the error count stays at 1.
    manager.ParseFrameData({});
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Step times add up: 0.6 is too little, 1.2 sends a probe and leaves 0.2 towards the next one.
// Carrying the rest over keeps the average rate at one per second.
TEST_F(FrameManagerTest, RoundTripProbesOncePerSecondOfStepTime)
{
    manager.RTTSender(channel, 0.6f);
    EXPECT_TRUE(channel.SentOf<RTTConfirmACK>().empty());
    manager.RTTSender(channel, 0.6f);
    std::vector<const RTTConfirmACK*> probes = channel.SentOf<RTTConfirmACK>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->Token, Token);
    EXPECT_FLOAT_EQ(probes[0]->Time, 10.0f);
    EXPECT_EQ(probes[0]->ClientFrameID, 5);
    EXPECT_NEAR(manager.RttAccumulatedTime(), 0.2f, 1e-5f);

    // In this mode no probe goes out, although 1.5 s of step time would be enough for one.
    manager.IsPVE = true;
    manager.RTTSender(channel, 1.5f);
    EXPECT_EQ(channel.SentOf<RTTConfirmACK>().size(), 1u);
    manager.IsPVE = false;
    manager.EnableRTT = false;
    manager.RTTSender(channel, 5.0f);
    EXPECT_EQ(channel.SentOf<RTTConfirmACK>().size(), 1u);
}

// The round trip is the clock minus the time in the answer, 10045 - 10000 = 45 ms. The lag is the
// client frame minus the server frame, 5 - 20 = -15.
TEST_F(FrameManagerTest, AnswersMeasureTheRoundTripAndTheLag)
{
    manager.RTTSender(channel, 1.5f); // probe for frame 5 at 10.0 s
    PoolPtr<RTTConfirmACK> answer = StableProto::New<RTTConfirmACK>();
    answer->Token = Token;
    answer->Time = 10.0f;
    answer->ClientFrameID = 5;
    answer->ServerFrameID = 20;
    real.Set(10045);
    manager.RTTReceiver(*answer);
    EXPECT_EQ(manager.RTT(), 45);
    EXPECT_EQ(manager.FrameDiff(), -15);
    // The list holds the frame ids of probes without an answer, so it is empty once the answer is
    // in.
    EXPECT_TRUE(manager.LostPacket().empty());

    // A lower server frame only forgets its probe.
    manager.ResetFrameid(6);
    manager.RTTSender(channel, 1.5f);
    answer->ClientFrameID = 6;
    answer->ServerFrameID = 19;
    // Had the late answer been used, it would have given a round trip of 10 seconds and a lag of 6
    // - 19 = -13. The old values must stand.
    real.Set(20000);
    manager.RTTReceiver(*answer);
    EXPECT_EQ(manager.RTT(), 45);
    EXPECT_EQ(manager.FrameDiff(), -15);
    EXPECT_TRUE(manager.LostPacket().empty());

    // Another token is not ours.
    manager.RTTSender(channel, 1.5f);
    answer->Token = Token + 1;
    manager.RTTReceiver(*answer);
    // The foreign answer names frame 6 as well, but the probe for 6 must stay open.
    EXPECT_EQ(manager.LostPacket(), (std::vector<std::int32_t>{6}));
}

// Four probes go out and only 101 is answered, leaving 100, 102 and 103 open. The newest, 103, may
// still have its answer under way and is not counted as lost, so the rate is 2 / 4 = 0.5.
TEST_F(FrameManagerTest, LossRateLeavesOutTheNewestProbe)
{
    manager.Reset();
    // With nothing sent the rate is 0 and not a division by zero.
    EXPECT_EQ(manager.UDPLossRate(), 0.0f);
    Start(100);
    for (std::int32_t id = 100; id < 104; ++id)
    {
        // Moves the client frame on, so that each probe is stored under an id of its own.
        manager.ResetFrameid(id);
        manager.RTTSender(channel, 1.5f);
    }
    PoolPtr<RTTConfirmACK> answer = StableProto::New<RTTConfirmACK>();
    answer->Token = Token;
    answer->ClientFrameID = 101;
    manager.RTTReceiver(*answer);
    EXPECT_EQ(manager.TotalSend(), 4);
    EXPECT_EQ(manager.UDPLossRate(), 0.5f);
}

// SendFrame takes the command over in any case. While the manager is stopped nothing is sent and
// the command goes straight back to its pool.
TEST_F(FrameManagerTest, SendFrameWrapsTheCommandStampedWithTheNextFrame)
{
    auto action = []
    {
        PoolPtr<PlayerActionACK> cmd = StableProto::New<PlayerActionACK>();
        cmd->PlayerIndex = 3;
        cmd->Dir = -1;
        cmd->Button = 5;
        cmd->Time = 300;
        cmd->Combo = 2;
        // Ownership passes from the pointer to the concrete type to one for the interface; release
        // keeps the first from giving the command back as well.
        return PoolPtr<IProtoMessage>(cmd.release());
    };
    manager.Reset();
    {
        testing_support::PoolBalance balance;
        manager.SendFrame(action(), 55);
        EXPECT_TRUE(channel.Sent().empty());
        EXPECT_EQ(balance.Differences(), "");
    }
    Start(100);
    manager.SendFrame(action(), 55);
    std::vector<const FrameDataREQ*> sent = channel.SentOf<FrameDataREQ>();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::uint8_t> buffer(64);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    ASSERT_TRUE(sent[0]->Marshal(oss));
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    // Token 7, the command's checksum, frame id 100 (0x64) and the command itself. The argument 55
    // appears nowhere in these bytes.
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0x07, 0x00, 0x00, 0x00, 0x05, 0xF2, 0x30, 0x2C, 0x64, 0x00, 0x00,
                                                 0x00, 0x1A, 0x4E, 0x03, 0xFF, 0x05, 0x2C, 0x01, 0x00, 0x00, 0x02}));
}

// A flood of frames far ahead must neither fill the tank without limit nor make the pool grow with
// it.
TEST_F(FrameManagerTest, FarFutureFramesAreNotParked)
{
    const auto made = []
    {
        std::int64_t frames = 0;
        for (const client::PoolLedgerEntry& entry : client::PoolLedger::Snapshot())
        {
            // Adds up how many frame objects the pools have ever created, not how many are in use.
            frames += entry.typeName.find("FrameBuffer") != std::string::npos ? entry.made : 0;
        }
        return frames;
    };
    Start(1);
    const std::int64_t before = made();
    for (std::int32_t sent = 0; sent < 100000; sent += 50)
    {
        PoolPtr<FrameDataACK> msg(SafeObjectPool2<FrameDataACK>::Get());
        msg->Token = Token;
        // These frames carry no commands, so their sum is 0 and the packet is not refused for its
        // checksum.
        msg->CheckSum = 0;
        for (std::int32_t i = 0; i < 50; ++i)
        {
            msg->Buffer[static_cast<std::size_t>(msg->FrameCount++)] = Frame(1000 + sent + i);
        }
        manager.RecvCommand(*msg, true);
    }
    // The last id that may be parked is 1 + 4096 = 4097. Ids 1000 to 4097 make 3098 frames, and
    // the other 96902 of the 100000 are dropped and counted.
    EXPECT_LE(manager.Tank().Count(), FrameManager::MaxFramesAhead);
    // Parked: 1000 … 1 + 4096.
    EXPECT_EQ(manager.FarFramesDropped(), 100000u - 3098u);
    // Dropped frames return to the pool and are used for the next packets. The margin of 64 leaves
    // room for the 50 frames of a packet in progress.
    EXPECT_LE(made() - before, FrameManager::MaxFramesAhead + 64);

    // A rejoin 3,600 frames back, its frames in reverse, still completes.
    Start(1);
    for (std::int32_t id = 3600; id >= 1; --id)
    {
        manager.RecvCommand(*Packet({Frame(id)}), true);
    }
    // One call is enough because the stopwatch stands still and the ordering budget never runs
    // out.
    manager.ProcessCommand();
    ASSERT_EQ(manager.CacheCount(), 3600);
    EXPECT_EQ(manager.RecvBuffer().At(3599).FrameID, 3600);
}

// Puts something into each piece of state first, so that a zero afterwards proves it was cleared.
// Frame 5 is cached and 7 parked, so the next frame is 6 and the lag 6 - 30 = -24, the one value
// that must survive.
TEST_F(FrameManagerTest, ResetForgetsTheMatchButKeepsTheLag)
{
    manager.RecvCommand(*Packet(7), true);
    manager.RecvCommand(*Packet(5), true);
    manager.ProcessCommand();
    manager.UpdateServerFrame(30);
    manager.RTTSender(channel, 1.5f);
    manager.RTTSender(channel, 0.5f);
    manager.IsPVE = true;
    manager.CheckNoFrame();
    // The second call without a new frame counts as a step without progress, which gives Reset a
    // counter to clear.
    manager.CheckNoFrame();
    manager.Reset();
    EXPECT_FALSE(manager.IsPVE);
    EXPECT_EQ(manager.CurrFrame(), 0);
    EXPECT_EQ(manager.UDPToken, 0u);
    EXPECT_EQ(manager.Tank().Count(), 0);
    EXPECT_EQ(manager.CacheCount(), 0);
    EXPECT_EQ(manager.RecoverBeginFrame(), -1);
    EXPECT_TRUE(manager.LostPacket().empty());
    EXPECT_EQ(manager.TotalSend(), 0);
    EXPECT_EQ(manager.RttAccumulatedTime(), 0.0f);
    EXPECT_EQ(manager.ServerFrameID(), 0);
    EXPECT_EQ(manager.RTT(), 0);
    EXPECT_EQ(manager.FixedFrameCounter(), 0);
    EXPECT_EQ(manager.NoFrameCounter(), 0);
    EXPECT_EQ(manager.FrameDiff(), -24);
    // Stopped: a step only ticks, and commands go nowhere.
    channel.Feed(Packet(1, 0));
    manager.Update(Step);
    // The packet's token 0 matches the cleared token, so a wrong token cannot explain why it was
    // left unread; the stopped manager does not receive at all.
    EXPECT_EQ(channel.Pending(), 1u);
}

// The first of the 32 checks sees the new frame 10 and the other 31 find no progress, so the
// counter reaches 31, just over the limit of 30. The records are cleared only when the frame moves
// on to 11.
TEST_F(FrameManagerTest, AStallOfMoreThanThirtyStepsFlushesTheRing)
{
    manager.ResetFrameid(10);
    for (int i = 0; i < 32; ++i)
    {
        manager.CheckNoFrame();
        manager.CurDebugInfo();
    }
    EXPECT_EQ(manager.NoFrameCounter(), 31);
    const std::size_t records = manager.ActiveDebugInfos().size();
    EXPECT_EQ(records, 32u); // one per step
    manager.ResetFrameid(11);
    manager.CheckNoFrame();
    EXPECT_TRUE(manager.ActiveDebugInfos().empty());
    // Cleared records are kept for reuse: all 32 lie in the free list and the next step takes one
    // from there.
    EXPECT_EQ(manager.FreeDebugInfoCount(), records);
    manager.CurDebugInfo();
    EXPECT_EQ(manager.FreeDebugInfoCount(), records - 1);
}

// One step fewer than in the test above: the counter ends at exactly 30, which is not yet long
// enough to clear the ring.
TEST_F(FrameManagerTest, AShortStallKeepsTheRing)
{
    manager.ResetFrameid(10);
    for (int i = 0; i < 31; ++i)
    {
        manager.CheckNoFrame();
        manager.CurDebugInfo();
    }
    manager.ResetFrameid(11);
    manager.CheckNoFrame();
    EXPECT_FALSE(manager.ActiveDebugInfos().empty());
}

// The frame id changes with each step, so no stall is counted that could clear the ring. After 301
// steps the record of step 1 has been pushed out and steps 2 to 301 remain.
TEST_F(FrameManagerTest, TheRingKeepsTheNewestThreeHundredRecords)
{
    manager.ResetDebugger();
    for (std::int32_t i = 0; i < 301; ++i)
    {
        manager.ResetFrameid(2 + i);
        manager.CheckNoFrame();
        manager.CurDebugInfo();
    }
    std::vector<const FrameDebugInfo*> active = manager.ActiveDebugInfos();
    ASSERT_EQ(active.size(), FrameManager::MAX_DEBUGINFO);
    EXPECT_EQ(active.front()->FixedFrame, 2);
    EXPECT_EQ(active.back()->FixedFrame, 301);
    // Duplicates would shrink the set, so equal sizes show that no record is in the ring twice.
    EXPECT_EQ(std::set<const FrameDebugInfo*>(active.begin(), active.end()).size(), active.size());
    // The record pushed out is free again and not lost.
    EXPECT_EQ(manager.FreeDebugInfoCount(), 1u);
}

// A space follows each id, the last one included, so the list ends in "13 ]"; an empty list has no
// space between its brackets.
TEST(FrameDebugInfo, TextForm)
{
    FrameDebugInfo info;
    info.RenderFrame = 7;
    info.FixedFrame = 3;
    info.NFrame = 12;
    info.Operations = eOperations::ADDFRAME;
    info.LogicFrameCount = 2;
    info.AcceptedFrameIDs = {12, 13};
    info.ReceivedIDs = {12, 13};
    std::string text;
    info.VisitDebugInfo(text);
    EXPECT_EQ(text, "\n[FrameDebugInfo]render frame: 7, fixed frame: 3, nFrame: 12, operations: 16, frames added: 2, "
                    "ACCEPTED: [12 13 ], RECEIVED: [12 13 ]");
    EXPECT_EQ(FrameDebugInfo::FrameIdsValue({}, "RECEIVED"), "RECEIVED: []");
}

// Both managers get a packet for frame 40 with token 9. It fits only the second one; the fixture's
// manager still has token 7, so state shared between the two would show up in one of the cache
// counts.
TEST_F(FrameManagerTest, TwoManagersKeepTheirOwnState)
{
    FrameManager other;
    testing_support::ScriptedChannel otherChannel;
    other.UDPChan = &otherChannel;
    other.Reset(40);
    other.UDPToken = 9;
    otherChannel.Feed(Packet(40, 9));
    channel.Feed(Packet(40, 9));
    other.Update(Step);
    manager.Update(Step);
    EXPECT_EQ(other.CacheCount(), 1);
    EXPECT_EQ(manager.CacheCount(), 0);
    // Gives back the cached frame 40 while otherChannel still exists; the channel is declared
    // later than the manager and is therefore destroyed first.
    other.Reset();
}

} // namespace
