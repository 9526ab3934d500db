/*
 * Plays a replay as if a server were sending it: Tick decides how many frames are due, Produce
 * reads them into packets, and Receive takes those from the queue. Produce also stores each
 * frame's hashes, and FramesRead, the size of that list, is what limits reading ahead. The
 * reader's end or fault stops further reading, but packets already queued can still be received.
 */
#include "match/replay/ReplayChannel.hpp"

#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/proto/StableProto.hpp"

namespace client
{

ReplayChannel::ReplayChannel(ReplayReader& reader, Pace pace) : m_reader(reader), m_pace(pace) {}

void ReplayChannel::Send(PoolPtr<kest::proto::IProtoMessage> msg)
{
    const auto* probe = dynamic_cast<const kest::proto::RTTConfirmACK*>(msg.get());
    if (probe == nullptr)
    {
        return;
    }
    PoolPtr<kest::proto::RTTConfirmACK> answer = kest::proto::StableProto::New<kest::proto::RTTConfirmACK>();
    answer->Token = probe->Token;
    answer->Time = probe->Time;
    answer->ClientFrameID = probe->ClientFrameID;
    answer->ServerFrameID = probe->ClientFrameID;
    m_queue.Enqueue(PoolPtr<kest::proto::IProtoMessage>(answer.release()));
}

PoolPtr<kest::proto::IProtoMessage> ReplayChannel::Receive()
{
    return m_queue.Dequeue();
}

void ReplayChannel::Tick(float elapse)
{
    if (m_pace == Pace::AllAtOnce)
    {
        // The limit is tested per packet, so reading may pass it by up to 62 frames: with nothing
        // executed, 33 full packets give 2079. Each round reads a frame or makes Finished true, so
        // the loop ends.
        while (!Finished() && FramesRead() < m_executed + AheadLimit)
        {
            Produce(FramesPerPacket);
        }
        return;
    }
    m_accumulated += elapse;
    while (m_accumulated > LocalUDPChannel::RealFrameInterval)
    {
        m_accumulated -= LocalUDPChannel::RealFrameInterval;
        ++m_due;
    }
    while (!Finished() && m_due > 0)
    {
        // With 100 frames due this makes packets of 63 and 37.
        const std::int32_t count = m_due < FramesPerPacket ? m_due : FramesPerPacket;
        m_due -= count;
        Produce(count);
    }
}

void ReplayChannel::Produce(std::int32_t count)
{
    PoolPtr<kest::proto::FrameDataACK> packet(SafeObjectPool2<kest::proto::FrameDataACK>::Get());
    packet->Token = 0;
    packet->CheckSum = 0;
    for (std::int32_t i = 0; i < count && !Finished(); ++i)
    {
        PoolPtr<FrameBuffer> frame(SafeObjectPool2<FrameBuffer>::Get());
        ReplayHashes hashes;
        const ReplayReader::Next next = m_reader.Read(*frame, hashes, m_error);
        if (next != ReplayReader::Next::Frame)
        {
            m_ended = next == ReplayReader::Next::End;
            break;
        }
        m_recorded.push_back(std::move(hashes));
        packet->Buffer[static_cast<std::size_t>(packet->FrameCount++)] = frame.release();
    }
    // Frames read before the end or a fault still go out, in a shorter packet.
    if (packet->FrameCount > 0)
    {
        m_queue.Enqueue(PoolPtr<kest::proto::IProtoMessage>(packet.release()));
    }
}

// The reader accepts ids 1, 2, 3 and so on without gaps, so id n is at index n - 1. Reading more
// frames may move the list, so the pointer must not be kept across a Tick.
const ReplayHashes* ReplayChannel::Recorded(std::int32_t frameId) const
{
    if (frameId < 1 || frameId > FramesRead())
    {
        return nullptr;
    }
    return &m_recorded[static_cast<std::size_t>(frameId - 1)];
}

} // namespace client
