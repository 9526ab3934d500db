/*
 * Drives a LocalUDPChannel, which answers commands with frames of its own and needs no socket. A
 * test sends pooled requests built by Command(), moves time on with Tick() and reads the result
 * through Drain(), which turns the queued packets into pairs of frame id and direction. A frame
 * falls due for each 1/30 s ticked, and a command waits in the channel until a frame takes it. The
 * message tables and the frame source are installed once, before the first test makes a message.
 * Several tests deliberately leave messages queued or pending, so that stopping or destroying the
 * channel has to give them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/LocalUDPChannel.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{
using client::LocalUDPChannel;
using client::PoolPtr;
using kest::proto::FrameDataACK;
using kest::proto::FrameDataREQ;
using kest::proto::IProtoMessage;
using kest::proto::PlayerActionACK;
using kest::proto::RTTConfirmACK;
using kest::proto::StableProto;

class LocalChannelTest : public testing_support::PoolBalanceTest
{
protected:
    // Runs once before the first test of the suite; Command() and the channel both need pooled
    // messages from then on.
    static void SetUpTestSuite()
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
    }

    // Wraps an action in a request, as the channel expects it. Ownership moves twice: the action
    // into req->Cmd, then the request into the returned base pointer. Only Dir differs between
    // calls, and it is what Drain() reports to tell the commands apart.
    static PoolPtr<IProtoMessage> Command(std::int8_t dir)
    {
        PoolPtr<FrameDataREQ> req = StableProto::New<FrameDataREQ>();
        PoolPtr<PlayerActionACK> cmd = StableProto::New<PlayerActionACK>();
        cmd->PlayerIndex = 0;
        cmd->Dir = dir;
        cmd->Button = 1;
        cmd->Time = 77;
        req->Cmd = PoolPtr<IProtoMessage>(cmd.release());
        return PoolPtr<IProtoMessage>(req.release());
    }

    // The frames received, as (id, dir of the one command or -100 for none); the packets and frames are given
    // back.
    static std::vector<std::pair<std::int32_t, std::int32_t>> Drain(LocalUDPChannel& channel)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> frames;
        while (PoolPtr<IProtoMessage> msg = channel.Receive())
        {
            auto* packet = dynamic_cast<FrameDataACK*>(msg.get());
            if (packet == nullptr)
            {
                // Other messages are passed over; `msg` still gives them back at the end of the
                // pass.
                continue;
            }
            EXPECT_EQ(packet->Token, 0u);
            for (std::int32_t i = 0; i < packet->FrameCount; ++i)
            {
                const kest::proto::FrameRecord& frame = *packet->Buffer[static_cast<std::size_t>(i)];
                // Reads as -100 for no command, for more than one and for a command of another
                // type. The tests send directions 2 to 9, so the mark cannot be mistaken for one.
                const auto* cmd =
                    frame.MsgCount == 1 ? dynamic_cast<const PlayerActionACK*>(frame.Msg[0].get()) : nullptr;
                frames.emplace_back(frame.FrameID, cmd != nullptr ? cmd->Dir : -100);
            }
            // The frames are given back by this call, so it comes after the last use of Buffer.
            packet->ReleaseFrames();
        }
        return frames;
    }
};

TEST_F(LocalChannelTest, NothingBeforeTheFirstCommand)
{
    LocalUDPChannel channel;
    // Ten seconds, enough for some 300 frames, and yet none may be made and the server frame stays
    // at 0.
    for (int i = 0; i < 100; ++i)
    {
        channel.Tick(0.1f);
    }
    EXPECT_EQ(channel.Receive(), nullptr);
    EXPECT_EQ(channel.ServerFrame(), 0);
}

TEST_F(LocalChannelTest, TheSecondCommandOfAnIntervalWinsAndTheFirstGoesBack)
{
    LocalUDPChannel channel;
    channel.Send(Command(3));
    channel.Send(Command(9));
    // Six steps of 20 ms: three frames with consecutive ids from 1 (a frame for each whole 1/30 s past, compared
    // strictly in single precision: 0.1 s exactly is just short of the third); only the latest command, in the
    // first frame.
    for (int i = 0; i < 6; ++i)
    {
        // The time passes 1/30 s at the second step (0.04), 2/30 s at the fourth (0.08) and 3/30 s
        // at the sixth (0.12).
        channel.Tick(0.02f);
    }
    EXPECT_EQ(Drain(channel), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 9}, {2, -100}, {3, -100}}));
    // Frame 1 took the command, so it is not sent again with frames 2 and 3.
    EXPECT_FALSE(channel.HasPendingCommand());
}

TEST_F(LocalChannelTest, AProbeComesBackWithItsOwnFrameAsTheServerFrame)
{
    LocalUDPChannel channel;
    PoolPtr<RTTConfirmACK> probe = StableProto::New<RTTConfirmACK>();
    probe->ClientFrameID = 40;
    probe->Time = 12.5f;
    channel.Send(PoolPtr<IProtoMessage>(probe.release()));
    // The answer is there without a Tick(), as it comes from Send() itself. `rtt` below only looks
    // into `answer`, which keeps the ownership.
    PoolPtr<IProtoMessage> answer = channel.Receive();
    const auto* rtt = dynamic_cast<const RTTConfirmACK*>(answer.get());
    ASSERT_NE(rtt, nullptr);
    EXPECT_EQ(rtt->ClientFrameID, 40);
    EXPECT_EQ(rtt->ServerFrameID, 40);
    EXPECT_EQ(rtt->Time, 12.5f);
}

TEST_F(LocalChannelTest, StopStartAndTheEndReleaseWhatIsQueued)
{
    LocalUDPChannel channel;
    channel.SetServerFrame(10);
    channel.Send(Command(4));
    channel.SendGameCommand(Command(5));
    // 0.05 s is one and a half frames, so one is queued.
    channel.Tick(0.05f);
    EXPECT_EQ(channel.QueuedCount(), 1u);
    channel.Stop();
    EXPECT_EQ(channel.QueuedCount(), 0u);
    // Time ticked while stopped makes no frame, neither now nor after Start().
    channel.Tick(0.05f);
    channel.Start();
    EXPECT_EQ(channel.QueuedCount(), 0u);
    channel.Send(Command(6));
    // 0.04 s is past 1/30 s, so this leaves a frame in the queue for the destructor.
    channel.Tick(0.04f);
    // The channel goes with a frame queued and a command pending.
    channel.Send(Command(7));
}

TEST_F(LocalChannelTest, ACommandThatDoesNotCopyLeavesNoPendingCommand)
{
    LocalUDPChannel channel;
    channel.Send(Command(2));
    ASSERT_TRUE(channel.HasPendingCommand());
    // A request whose command is no registered message (a record has no id).
    PoolPtr<FrameDataREQ> req = StableProto::New<FrameDataREQ>();
    req->Cmd = PoolPtr<IProtoMessage>(StableProto::New<kest::proto::MatchPlayerData>().release());
    channel.Send(PoolPtr<IProtoMessage>(req.release()));
    // The failed request still replaces the earlier one: direction 2 must not go out in its stead.
    // The frame below comes all the same, only empty.
    EXPECT_FALSE(channel.HasPendingCommand());
    channel.Tick(0.04f);
    EXPECT_EQ(Drain(channel), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, -100}}));
}

TEST_F(LocalChannelTest, AnEndlessStepProducesNothingAndDoesNotHang)
{
    LocalUDPChannel channel;
    channel.SetServerFrame(1);
    // Taking 1/30 s at a time from infinity never brings it down, so a plain catch-up loop would
    // not end.
    channel.Tick(std::numeric_limits<float>::infinity());
    channel.Tick(-1.0f);
    EXPECT_EQ(channel.QueuedCount(), 0u);
    // Finite, but with the same danger: floats near 1.0e9 lie 64 apart, so subtracting 1/30
    // changes nothing. At most one frame may come of it.
    channel.Tick(1.0e9f);
    EXPECT_LE(channel.QueuedCount(), 1u);
    Drain(channel);
}

} // namespace
