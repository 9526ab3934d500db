/*
 * Runs frames of player commands against a FrameComponent and checks the input records, the
 * latency and the warnings that result. Add fills the fixture's one pooled frame, Execute walks
 * its commands in order, and each accepted command overwrites the record at its player index. A
 * fake tick clock is installed as shared static state for the latency tests, so it has to be
 * removed again when a test ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/input/GameUtility.hpp"
#include "match/sim/FrameComponent.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/TickCount.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using client::FrameBuffer;
using client::FrameComponent;
using client::PlayerInput;
using client::PoolPtr;
using client::SafeObjectPool2;
using kest::proto::PlayerActionACK;

// Valid player indexes are therefore 0 to 9.
constexpr std::int32_t Players = 10;
// The index passed as the local player; only commands from this player set the latency.
constexpr std::int32_t Self = 1;

class FrameExecuteTest : public testing_support::PoolBalanceTest
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        client::TickCount::SetClock(&m_ticks);
    }
    void TearDown() override
    {
        // The clock is a member of the fixture, so the static pointer must be cleared before the
        // fixture is destroyed.
        client::TickCount::SetClock(nullptr);
        // Given back before the base tears down; as a member the frame would otherwise be held
        // until the fixture's destructor.
        frame.reset();
        PoolBalanceTest::TearDown();
    }

    void Add(std::uint8_t player, std::int8_t dir, std::uint8_t button, std::int8_t combo = 2, std::int32_t time = 0)
    {
        PlayerActionACK* action = SafeObjectPool2<PlayerActionACK>::Get();
        action->PlayerIndex = player;
        action->Dir = dir;
        action->Button = button;
        action->Combo = combo;
        action->Time = time;
        frame->Msg[static_cast<std::size_t>(frame->MsgCount++)] = PoolPtr<kest::proto::IProtoMessage>(action);
    }

    engine::FakeClock m_ticks{5000};
    FrameComponent component{Players};
    PoolPtr<FrameBuffer> frame{SafeObjectPool2<FrameBuffer>::Get()};
};

TEST_F(FrameExecuteTest, CommandsBecomeInputRecords)
{
    struct Case
    {
        std::int8_t dir;
        std::uint8_t button;
        std::array<bool, PlayerInput::ButtonCount> buttons;
    };
    // Each button is one bit, lowest first: 0x2A is 101010 in binary, so buttons 1, 3 and 5 are
    // down.
    const Case cases[] = {
        {-1, 0x00, {false, false, false, false, false, false}},
        {3, 0x2A, {false, true, false, true, false, true}},
        {0, 0xFF, {true, true, true, true, true, true}}, // bits 6 and 7 mean nothing
    };
    for (const Case& c : cases)
    {
        // The one frame is reused, so the old command is released and the count set back to let
        // Add start at slot 0.
        frame->ReleaseMessages();
        frame->MsgCount = 0;
        Add(4, c.dir, c.button);
        frame->Execute(component, 41, Self);
        const PlayerInput& input = component.inputs[4];
        EXPECT_EQ(input.moveDir, c.dir);
        EXPECT_EQ(input.msgmoveDir, c.dir);
        EXPECT_EQ(input.button, c.buttons) << int{c.button};
        EXPECT_EQ(input.msgbutton, c.buttons);
        EXPECT_EQ(input.combo, 2);
        EXPECT_EQ(input.msgcombo, 2);
        // The record is stamped with the frame after the executed one: 41 gives 42.
        EXPECT_EQ(input.frame, 42);
    }
}

// Both commands for player 3 are applied in order and the second replaces the first. Button 0 from
// 0x01 is up again after 0x02, so the bits are not merged.
TEST_F(FrameExecuteTest, LaterCommandWinsAndComputerSlotsStayUntouched)
{
    component.inputs[5].enableAI = true;
    const PlayerInput before = component.inputs[5];
    Add(3, 1, 0x01);
    Add(3, 2, 0x02);
    Add(5, 1, 0x3F);
    frame->Execute(component, 7, Self);
    EXPECT_EQ(component.inputs[3].moveDir, 2);
    EXPECT_EQ(component.inputs[3].button, (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_TRUE(component.inputs[5] == before);
    // Compared separately, so the check holds whether or not operator== looks at the frame.
    EXPECT_EQ(component.inputs[5].frame, before.frame);
    // The command for the computer slot counts as handled even though it changes nothing.
    EXPECT_TRUE(frame->ExecuteInputCommand(component, 7, frame->Msg[2].get(), Self));
}

// False means the command was not an input command; another message type and null both end there.
TEST_F(FrameExecuteTest, OnlyPlayerActionsAreApplied)
{
    PoolPtr<kest::proto::RTTConfirmACK> other(SafeObjectPool2<kest::proto::RTTConfirmACK>::Get());
    EXPECT_FALSE(frame->ExecuteInputCommand(component, 1, other.get(), Self));
    EXPECT_FALSE(frame->ExecuteInputCommand(component, 1, nullptr, Self));
    EXPECT_FALSE(frame->ExecuteCommand(component, 1, nullptr, Self));
}

// Latency is the current tick minus the command's time: 5000 - 4960 = 40.
TEST_F(FrameExecuteTest, OwnCommandSetsTheLatencyInThirtyTwoBits)
{
    Add(Self, 0, 0, 0, 5000 - 40);
    frame->Execute(component, 1, Self);
    EXPECT_EQ(component.inputLatency, 40);

    // A tick count that has wrapped: tick 5, the command stamped at -16.
    m_ticks.Set(std::uint64_t{1} << 32 | 5);
    frame->ReleaseMessages();
    frame->MsgCount = 0;
    Add(Self, 0, 0, 0, -16);
    Add(2, 0, 0, 0, 1000); // another player's command leaves it alone
    frame->Execute(component, 1, Self);
    EXPECT_EQ(component.inputLatency, 21);
}

// Ten records make index 10 the first one out of range. A refused command does not stop the frame:
// the third command, for player 2, is still applied.
TEST_F(FrameExecuteTest, PlayerIndexOutsideTheRecordsIsRefusedAndLogged)
{
    testing_support::LogCapture log;
    Add(Players, 1, 0x01);
    Add(255, 1, 0x01);
    Add(2, 1, 0x04);
    frame->Execute(component, 9, Self);
    EXPECT_EQ(component.inputs[2].moveDir, 1);
    EXPECT_TRUE(component.inputs[2].button[2]);
    EXPECT_FALSE(frame->ExecuteInputCommand(component, 9, frame->Msg[0].get(), Self));
    const std::vector<std::string> lines = log.Texts(engine::LogLevel::Warning);
    // Execute logs two warnings and the direct call for index 10 adds the third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame 9: player index 10 out of range");
    EXPECT_EQ(lines[1], "frame 9: player index 255 out of range");
}

// Tries all 64 button combinations with the two top bits set. Unpacking must ignore those bits, so
// packing again gives v and not v + 192.
TEST(GameUtility, ButtonsPackIntoTheLowSixBits)
{
    for (unsigned v = 0; v < 64; ++v)
    {
        std::array<bool, 6> b{};
        client::GameUtil::ByteToInput(static_cast<std::uint8_t>(v | 0xC0u), b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_EQ(client::GameUtility::InputToByte(b[0], b[1], b[2], b[3], b[4], b[5]), v);
    }
}

} // namespace
