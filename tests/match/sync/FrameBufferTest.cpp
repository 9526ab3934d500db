/*
 * Pins down how frames and frame messages are written, read back, checksummed, compared, copied
 * and parked, mostly by matching wire bytes as spaced hex text. The helpers build commands and
 * frames straight from the object pools. Frame gives out a raw pointer that its caller owns,
 * Message takes such pointers over, and Drop or Release hands them back. The fixture installs the
 * frame source before each test, because reading a message has to create frames by itself. Tests
 * that bend a count to provoke a failure restore it before they release the frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameBufferTank.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using client::FrameBuffer;
using client::FrameBufferTank;
using client::PoolPtr;
using client::SafeObjectPool2;
using namespace kest::proto;

// A space follows each pair and the last one is dropped, so {0x1A, 0x4E} gives "1A 4E" and no
// bytes give an empty text.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes)
    {
        static const char* digits = "0123456789ABCDEF";
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    if (!text.empty())
    {
        text.pop_back();
    }
    return text;
}

// Takes two digits and skips one separator, hence the step of 3. The i + 1 test lets the final
// pair stand without a space after it.
std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A refused write becomes the text "marshal failed", so tests can check success and failure with
// the same comparison.
template <class M>
std::string BodyHex(const M& msg, std::size_t room = 8192)
{
    std::vector<std::uint8_t> buffer(room);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    if (!msg.Marshal(oss))
    {
        return "marshal failed";
    }
    // Cut to the written length, or the unused room would show up as trailing zero bytes.
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    return Hex(buffer);
}

template <class M>
bool ReadHex(M& msg, const std::string& hex)
{
    const std::vector<std::uint8_t> bytes = FromHex(hex);
    kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
    return msg.Unmarshal(iss);
}

// The defaults match kCommand: dir -1 is written as FF, button 5 as 05, time 300 (0x12C) as 2C 01
// 00 00 and combo 2 as 02.
PoolPtr<IProtoMessage> Action(std::uint8_t player, std::int8_t dir = -1, std::uint8_t button = 5)
{
    PlayerActionACK* action = SafeObjectPool2<PlayerActionACK>::Get();
    action->PlayerIndex = player;
    action->Dir = dir;
    action->Button = button;
    action->Time = 300;
    action->Combo = 2;
    return PoolPtr<IProtoMessage>(action);
}

// The caller must release the frame or pass it to Message; nothing here keeps track of it.
FrameBuffer* Frame(std::int32_t id, std::vector<PoolPtr<IProtoMessage>> commands = {})
{
    FrameBuffer* frame = SafeObjectPool2<FrameBuffer>::Get();
    frame->FrameID = id;
    for (auto& cmd : commands)
    {
        // MsgCount is both the next free slot and the count, so the slots fill from 0 without
        // gaps.
        frame->Msg[static_cast<std::size_t>(frame->MsgCount++)] = std::move(cmd);
    }
    return frame;
}

std::vector<PoolPtr<IProtoMessage>> Actions(std::initializer_list<std::uint8_t> players)
{
    std::vector<PoolPtr<IProtoMessage>> commands;
    for (const std::uint8_t p : players)
    {
        commands.push_back(Action(p));
    }
    return commands;
}

// The wire form of Action(3): two id bytes, then player, dir, button, four time bytes with the
// lowest first, and combo.
constexpr const char* kCommand = "1A 4E 03 FF 05 2C 01 00 00 02";

class FrameSyncTest : public testing_support::PoolBalanceTest
{
protected:
    void SetUp() override
    {
        MessageMeta::StaticInit();
        FrameBuffer::InstallFrameSource();
    }

    // A pooled frame message holding the given frames; released with its frames at the end of the test.
    PoolPtr<FrameDataACK> Message(std::vector<FrameBuffer*> frames, std::int32_t checkSum = 0)
    {
        PoolPtr<FrameDataACK> msg(SafeObjectPool2<FrameDataACK>::Get());
        msg->Token = 7;
        msg->CheckSum = checkSum;
        for (FrameBuffer* f : frames)
        {
            // The buffer holds plain pointers, so the message now answers for the frame until
            // ReleaseFrames.
            msg->Buffer[static_cast<std::size_t>(msg->FrameCount++)] = f;
        }
        return msg;
    }

    // The frames go first, while the message that points to them can still be reached.
    static void Drop(PoolPtr<FrameDataACK>& msg)
    {
        msg->ReleaseFrames();
        msg.reset();
    }
};

// The bytes are token 7, checksum 741405189 (0x2C30F205, lowest byte first), one frame, frame id
// 100, one command, then the command itself. The same text must come out of the writer and go in
// through the reader.
TEST_F(FrameSyncTest, FrameMessageGoldenBytesAndChecksum)
{
    auto msg = Message({Frame(100, Actions({3}))}, 741405189);
    const std::string bytes = "07 00 00 00 05 F2 30 2C 01 64 00 00 00 01 " + std::string(kCommand);
    EXPECT_EQ(BodyHex(*msg), bytes);
    EXPECT_TRUE(msg->ValidateCheckSum());
    // Zero is no wildcard: a message with input commands has to carry their real sum.
    msg->CheckSum = 0;
    EXPECT_FALSE(msg->ValidateCheckSum());

    auto back = PoolPtr<FrameDataACK>(SafeObjectPool2<FrameDataACK>::Get());
    ASSERT_TRUE(ReadHex(*back, bytes));
    EXPECT_EQ(back->FrameCount, 1);
    EXPECT_EQ(back->Token, 7u);
    EXPECT_EQ(back->ID(), 0);
    ASSERT_NE(back->Buffer[0], nullptr);
    // The message stores FrameRecord pointers; the cast shows that the reader made them as
    // FrameBuffer, the type the installed source supplies.
    EXPECT_NE(dynamic_cast<FrameBuffer*>(back->Buffer[0]), nullptr);
    EXPECT_TRUE(back->ValidateCheckSum());
    Drop(back);
    Drop(msg);
}

// The sum runs over the commands of all frames. Three equal commands of 741405189 give 2224215567,
// which is past the signed range and wraps to 2224215567 - 4294967296 = -2070751729.
TEST_F(FrameSyncTest, ChecksumSumsWrapIn32Bits)
{
    auto msg = Message({Frame(1, Actions({3, 3})), Frame(2, Actions({3}))}, -2070751729);
    EXPECT_TRUE(msg->ValidateCheckSum());
    // Commands that are no input count 0.
    PoolPtr<IProtoMessage> rtt(SafeObjectPool2<RTTConfirmACK>::Get());
    std::vector<PoolPtr<IProtoMessage>> only;
    only.push_back(std::move(rtt));
    auto zero = Message({Frame(3, std::move(only))}, 0);
    EXPECT_TRUE(zero->ValidateCheckSum());
    Drop(zero);
    Drop(msg);
}

TEST_F(FrameSyncTest, FrameMessageLimits)
{
    auto empty = Message({});
    EXPECT_EQ(BodyHex(*empty), "07 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(ReadHex(*empty, "07 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(empty->FrameCount, 0);
    // 0x41 announces 65 frames, one more than the reader takes. The count must stay 0 so that no
    // slot is treated as filled.
    EXPECT_FALSE(ReadHex(*empty, "07 00 00 00 00 00 00 00 41"));
    EXPECT_EQ(empty->FrameCount, 0);

    // 64 frames are read but never written.
    std::string sixtyFour = "07 00 00 00 00 00 00 00 40";
    for (int i = 0; i < 64; ++i)
    {
        // Five bytes per frame: id 1 and no commands. The id repeats 64 times, so the reader does
        // not object to duplicates.
        sixtyFour += " 01 00 00 00 00";
    }
    ASSERT_TRUE(ReadHex(*empty, sixtyFour));
    EXPECT_EQ(empty->FrameCount, 64);
    EXPECT_EQ(BodyHex(*empty), "marshal failed");
    Drop(empty);

    FrameBuffer* idle = Frame(9);
    EXPECT_EQ(BodyHex(*idle), "09 00 00 00 00");
    // The command count takes one byte on the wire, which cannot hold 256.
    idle->MsgCount = 256;
    EXPECT_EQ(BodyHex(*idle), "marshal failed");
    // The count has to agree with the filled slots again before the frame goes back.
    idle->MsgCount = 0;
    idle->Release();
}

TEST_F(FrameSyncTest, FrameWithAnEmptySlotBelowItsCountIsNotWritten)
{
    FrameBuffer* frame = Frame(5, Actions({1}));
    // Only slot 0 is filled, so a count of 2 takes in an empty slot 1.
    frame->MsgCount = 2;
    EXPECT_EQ(BodyHex(*frame), "marshal failed");
    frame->MsgCount = 1;
    frame->Release();
}

TEST_F(FrameSyncTest, TruncatedPacketGivesBackEveryFrameAndCommand)
{
    auto msg = Message({Frame(1, Actions({0, 1})), Frame(2, Actions({2, 3}))});
    std::string bytes = BodyHex(*msg);
    Drop(msg);
    // Three characters stand for one byte and cut - 1 drops the trailing space. The whole message
    // has 9 + 2 * 25 = 59 bytes, and the loop tries lengths from 3 to 57, so cuts fall in the
    // header, in frame heads and inside commands.
    for (std::size_t cut = 9; cut + 3 <= bytes.size(); cut += 3)
    {
        SCOPED_TRACE(cut / 3);
        auto back = PoolPtr<FrameDataACK>(SafeObjectPool2<FrameDataACK>::Get());
        EXPECT_FALSE(ReadHex(*back, bytes.substr(0, cut - 1)));
        // No Drop follows, because a failed read must already have given back the frames it made
        // and emptied the slots.
        EXPECT_EQ(back->FrameCount, 0);
        for (FrameRecord* slot : back->Buffer)
        {
            EXPECT_EQ(slot, nullptr);
        }
    }
    // An unknown command id fails the same way.
    auto unknown = PoolPtr<FrameDataACK>(SafeObjectPool2<FrameDataACK>::Get());
    // Token, checksum, one frame with id 1 and one command, whose id bytes are 01 00.
    EXPECT_FALSE(ReadHex(*unknown, "07 00 00 00 00 00 00 00 01 01 00 00 00 01 01 00"));
    EXPECT_EQ(unknown->FrameCount, 0);
}

// Unlike a frame message, a frame keeps what it read before the failure. Two commands are
// announced and the second breaks off after three bytes, so the count stays at 1, and the frame
// must still be released.
TEST_F(FrameSyncTest, FrameReadStoresOnlyWholeCommands)
{
    FrameBuffer* frame = Frame(0);
    EXPECT_FALSE(ReadHex(*frame, "01 00 00 00 02 " + std::string(kCommand) + " 1A 4E 03"));
    EXPECT_EQ(frame->MsgCount, 1);
    EXPECT_EQ(frame->FrameID, 1);
    frame->Release();
}

// IsValid and CheckValid answer different questions: a frame with two commands for one player
// passes the first and fails the second, and an empty frame does the reverse.
TEST_F(FrameSyncTest, FrameTextValidityAndEquality)
{
    FrameBuffer* a = Frame(12, Actions({1, 33}));
    EXPECT_EQ(a->ToString(), "12|2");
    EXPECT_TRUE(a->IsValid());
    EXPECT_FALSE(a->CheckValid("a")); // 33 is player 1 again, modulo 32
    FrameBuffer* b = Frame(12, Actions({33, 1}));
    // The same commands in another order still count as equal.
    EXPECT_TRUE(a->Equals(*b));
    FrameBuffer* c = Frame(12, Actions({1, 2}));
    EXPECT_TRUE(c->CheckValid("c"));
    EXPECT_FALSE(a->Equals(*c));
    FrameBuffer* empty = Frame(13);
    EXPECT_FALSE(empty->IsValid());
    EXPECT_TRUE(empty->CheckValid("empty"));
    EXPECT_FALSE(empty->Equals(*a));
    for (FrameBuffer* f : {a, b, c, empty})
    {
        f->Release();
    }
}

// The copy does not come from the pool, so a unique_ptr can delete it at the end of the inner
// block. Its commands must find their way back at that moment.
TEST_F(FrameSyncTest, CloneIsAPlainCopyThatReleasesItsCommands)
{
    FrameBuffer* frame = Frame(40, Actions({4, 5}));
    {
        const std::unique_ptr<FrameBuffer> copy = frame->CloneIns();
        EXPECT_FALSE(copy->MadeByPool());
        EXPECT_EQ(copy->FrameID, 40);
        EXPECT_TRUE(copy->Equals(*frame));
    }
    frame->MsgCount = 3; // slot 2 is empty
    try
    {
        (void)frame->CloneIns();
        // Reached only if CloneIns did not throw for the empty slot.
        ADD_FAILURE() << "no error";
    }
    catch (const mox::Error& error)
    {
        EXPECT_STREQ(error.what(), "marshal error");
    }
    frame->MsgCount = 2;
    frame->Release();
}

// A frame taken after the release must look new, whether or not the pool hands out the same
// object: id 0, count 0 and no leftover command.
TEST_F(FrameSyncTest, ReleasedFramesGiveBackTheirCommands)
{
    FrameBuffer* frame = Frame(3, Actions({1, 2, 3}));
    frame->Release();
    FrameBuffer* again = SafeObjectPool2<FrameBuffer>::Get();
    EXPECT_EQ(again->FrameID, 0);
    EXPECT_EQ(again->MsgCount, 0);
    EXPECT_EQ(again->Msg[0], nullptr);
    again->Release();
}

TEST_F(FrameSyncTest, TankSlotsAreReusedAndClearReleases)
{
    FrameBufferTank tank(32);
    EXPECT_TRUE(tank.Add(Frame(1, Actions({1}))));
    EXPECT_TRUE(tank.Add(Frame(2)));
    EXPECT_TRUE(tank.Add(Frame(3)));
    EXPECT_EQ(tank.Count(), 3);
    // Asking for an id that is not there gives null and takes nothing out.
    EXPECT_EQ(tank.FetchFrame(99), nullptr);
    EXPECT_EQ(tank.Count(), 3);
    EXPECT_TRUE(tank.Exists(2));

    // Fetching removes the frame from the tank and makes the caller responsible for releasing it.
    FrameBuffer* two = tank.FetchFrame(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->FrameID, 2);
    EXPECT_FALSE(tank.Exists(2));
    EXPECT_EQ(tank.Count(), 2);
    two->Release();

    tank.Add(Frame(4));
    EXPECT_EQ(tank.Count(), 3);
    // Frame 4 sits in the slot frame 2 left: fetching 1, 3 and 4 empties the tank without growing it.
    for (const std::int32_t id : {1, 3, 4})
    {
        FrameBuffer* f = tank.FetchFrame(id);
        ASSERT_NE(f, nullptr);
        f->Release();
    }
    EXPECT_EQ(tank.Count(), 0);

    tank.Add(Frame(5, Actions({2})));
    tank.Add(Frame(6));
    // Clear has to release frames 5 and 6 itself, since the test holds no pointer to them.
    tank.Clear();
    EXPECT_EQ(tank.Count(), 0);
    EXPECT_FALSE(tank.Exists(5));
}

} // namespace
