/*
 * Plays the frame server's part inside the client. Send copies the newest command into a single
 * pending slot, Tick turns accumulated time into numbered frame packets and moves that command
 * into the first packet it makes, and Receive hands out whatever waits in the queue. Packets and
 * the other messages passed to Send share that one queue, so they come out in the order they went
 * in.
 */
#include "match/sync/LocalUDPChannel.hpp"

#include <cmath>
#include <utility>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace client
{
namespace
{
using kest::proto::FrameDataACK;
using kest::proto::FrameDataREQ;
using kest::proto::IProtoMessage;
using kest::proto::RTTConfirmACK;

// Gives back a queued message; a frame packet nobody took over gives back its frames first.
void Drop(PoolPtr<IProtoMessage>& msg)
{
    if (auto* frames = dynamic_cast<FrameDataACK*>(msg.get()))
    {
        frames->ReleaseFrames();
    }
    msg.reset();
}
} // namespace

void LocalUDPChannel::MessageQueue::Enqueue(PoolPtr<IProtoMessage> msg)
{
    if (m_count == m_ring.size())
    {
        // The ring doubles from 8 and is unrolled from its head, so the oldest message lands in
        // slot 0. With 8 slots and head 3, slots 3 to 7 and then 0 to 2 become 0 to 7.
        std::vector<PoolPtr<IProtoMessage>> grown(m_ring.empty() ? 8 : m_ring.size() * 2);
        for (std::size_t i = 0; i < m_count; ++i)
        {
            grown[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
        }
        m_ring = std::move(grown);
        m_head = 0;
    }
    m_ring[(m_head + m_count) % m_ring.size()] = std::move(msg);
    ++m_count;
}

PoolPtr<IProtoMessage> LocalUDPChannel::MessageQueue::Dequeue()
{
    if (m_count == 0)
    {
        return nullptr;
    }
    PoolPtr<IProtoMessage> msg = std::move(m_ring[m_head]);
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    return msg;
}

void LocalUDPChannel::MessageQueue::Clear()
{
    while (m_count > 0)
    {
        PoolPtr<IProtoMessage> msg = Dequeue();
        Drop(msg);
    }
}

LocalUDPChannel::~LocalUDPChannel()
{
    // Clear goes through Drop, which also releases the frames of queued packets; destroying the
    // ring alone would bypass that step.
    userCmdQueue.Clear();
    gameCmdQueue.Clear();
}

void LocalUDPChannel::Send(PoolPtr<IProtoMessage> msg)
{
    if (msg == nullptr)
    {
        return;
    }
    auto* request = dynamic_cast<FrameDataREQ*>(msg.get());
    if (request == nullptr)
    {
        userCmdQueue.Enqueue(std::move(msg));
        return;
    }
    // Only a frame request gets this far, and it starts the clock even when it carries no command.
    if (serverFrame == 0 && currFrameAction == nullptr)
    {
        serverFrame = 1;
    }
    currFrameAction.reset();
    if (request->Cmd != nullptr)
    {
        // The request ends with this call, so the command has to be copied to outlive it.
        currFrameAction = Clone(*request->Cmd);
    }
}

PoolPtr<IProtoMessage> LocalUDPChannel::Receive()
{
    PoolPtr<IProtoMessage> msg = userCmdQueue.Dequeue();
    if (msg == nullptr)
    {
        return nullptr;
    }
    if (const auto* probe = dynamic_cast<const RTTConfirmACK*>(msg.get()))
    {
        PoolPtr<RTTConfirmACK> answer = kest::proto::StableProto::New<RTTConfirmACK>();
        answer->ClientFrameID = probe->ClientFrameID;
        answer->ServerFrameID = probe->ClientFrameID;
        answer->Time = probe->Time;
        return PoolPtr<IProtoMessage>(answer.release());
    }
    return msg;
}

void LocalUDPChannel::Tick(float elapse)
{
    // A NaN added to accumulatedTime would stay there and keep the loop test false from then on.
    if (serverFrame <= 0 || !std::isfinite(elapse) || elapse < 0.0f)
    {
        return;
    }
    accumulatedTime += elapse;
    // One call can produce several packets: 0.08 s gives two and leaves about 0.013 s for the next
    // tick.
    while (accumulatedTime > RealFrameInterval)
    {
        const float rest = accumulatedTime - RealFrameInterval;
        // At 2,097,152 s, taking off 1/30 rounds back to the same float, and the loop would never
        // end.
        if (rest == accumulatedTime)
        {
            // Too large to count down in single precision: start the count again.
            accumulatedTime = 0.0f;
            break;
        }
        accumulatedTime = rest;
        PoolPtr<FrameDataACK> packet(SafeObjectPool2<FrameDataACK>::Get());
        FrameBuffer* frame = SafeObjectPool2<FrameBuffer>::Get();
        frame->FrameID = serverFrame;
        // Counting in unsigned arithmetic avoids signed overflow.
        serverFrame = static_cast<std::int32_t>(static_cast<std::uint32_t>(serverFrame) + 1u);
        if (currFrameAction != nullptr)
        {
            // The move empties the pending slot, so later frames of the same catch-up carry no
            // command.
            frame->Msg[0] = std::move(currFrameAction);
            frame->MsgCount = 1;
        }
        packet->Buffer[0] = frame;
        packet->FrameCount = 1;
        gameCmdQueue.Clear();
        userCmdQueue.Enqueue(PoolPtr<IProtoMessage>(packet.release()));
    }
}

void LocalUDPChannel::SendGameCommand(PoolPtr<IProtoMessage> message)
{
    if (message != nullptr)
    {
        gameCmdQueue.Enqueue(std::move(message));
    }
}

void LocalUDPChannel::Start()
{
    userCmdQueue.Clear();
}

void LocalUDPChannel::Stop()
{
    userCmdQueue.Clear();
}

PoolPtr<IProtoMessage> LocalUDPChannel::Clone(const IProtoMessage& message)
{
    // One buffer serves all calls, so two clones must not run at the same time.
    static std::array<std::uint8_t, CloneBufferSize> s_buffer{};
    PoolPtr<IProtoMessage> copy = kest::proto::UDPMsg::CreateMessageByID(message.GetMessageID());
    if (copy == nullptr)
    {
        return nullptr;
    }
    kest::OutputBitstream oss;
    oss.Init(std::span<std::uint8_t>(s_buffer));
    if (!message.Marshal(oss))
    {
        return nullptr;
    }
    kest::InputBitstream iss;
    // The reader gets only the length just written, because older clones may have left bytes
    // behind it.
    iss.Init(std::span<const std::uint8_t>(s_buffer), static_cast<std::int32_t>(oss.Length()), 0);
    if (!copy->Unmarshal(iss))
    {
        return nullptr;
    }
    return copy;
}

} // namespace client
