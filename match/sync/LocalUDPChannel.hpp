#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "match/sync/ILocalFrameChannel.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IChannel.hpp"

namespace client
{

// The frame server of a match without one (the demo match): numbered frames at 30 a second from the first
// command on, each carrying the latest command sent since the previous frame, and round-trip probes answered
// at once. Its packets carry token 0 and no checksum. It owns what it queues: whatever it drops goes back to
// its pool, frames included. Main thread.
class LocalUDPChannel final : public ILocalFrameChannel
{
public:
    static constexpr std::int32_t RealFramePerSecond = 30;
    static constexpr float RealFrameInterval = 1.0f / 30.0f;
    static constexpr std::size_t CloneBufferSize = 2048;

    LocalUDPChannel() = default;
    ~LocalUDPChannel() override;
    LocalUDPChannel(const LocalUDPChannel&) = delete;
    LocalUDPChannel& operator=(const LocalUDPChannel&) = delete;

    // A FrameDataREQ's command becomes the pending command (the first one starts the frame clock at frame 1);
    // anything else waits for Receive unchanged.
    void Send(PoolPtr<kest::proto::IProtoMessage> msg) override;
    // The oldest queued message; a round-trip probe comes back answered with server frame = its client frame.
    PoolPtr<kest::proto::IProtoMessage> Receive() override;
    // One frame packet per whole 1/30 s of accumulated time once the clock runs.
    void Tick(float elapse) override;
    void SetServerFrame(std::int32_t frame) override { serverFrame = frame; }
    // Queued; dropped with the next frame.
    void SendGameCommand(PoolPtr<kest::proto::IProtoMessage> message);
    // Each empties the receive queue.
    void Start();
    void Stop();
    bool IsConnected() const { return true; }

    // A pooled copy of the message through the clone buffer; null when its id is not registered or the copy
    // fails either way.
    static PoolPtr<kest::proto::IProtoMessage> Clone(const kest::proto::IProtoMessage& message);

    std::int32_t ServerFrame() const { return serverFrame; }
    bool HasPendingCommand() const { return currFrameAction != nullptr; }
    std::size_t QueuedCount() const { return userCmdQueue.Count(); }

    std::string Name;
    std::string Address;

    // A first-in first-out queue of messages over a ring that only grows, so that a steady stream allocates
    // nothing.
    class MessageQueue
    {
    public:
        void Enqueue(PoolPtr<kest::proto::IProtoMessage> msg);
        // Null when empty.
        PoolPtr<kest::proto::IProtoMessage> Dequeue();
        std::size_t Count() const { return m_count; }
        // Gives every message back (a frame packet with its frames).
        void Clear();

    private:
        std::vector<PoolPtr<kest::proto::IProtoMessage>> m_ring;
        std::size_t m_head = 0;
        std::size_t m_count = 0;
    };

private:
    MessageQueue userCmdQueue;
    MessageQueue gameCmdQueue;
    PoolPtr<kest::proto::IProtoMessage> currFrameAction;
    std::int32_t serverFrame = 0;
    float accumulatedTime = 0.0f;
};

// The match server's channel of a local match: sends nothing, receives nothing.
class LocalTCPChannel final : public kest::network::IChannel
{
public:
    void Send(PoolPtr<kest::proto::IProtoMessage> msg) override { static_cast<void>(msg); }
    PoolPtr<kest::proto::IProtoMessage> Receive() override { return nullptr; }
};

} // namespace client
