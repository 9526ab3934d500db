#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/BaseSocket.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "net/wire/RingQueue.hpp"
#include "net/wire/UDPRecvBuffer.hpp"

namespace engine
{
class IClock;
}

namespace kest::network
{

struct UdpResolveSlot;

// The frame-synchronisation channel: one message per datagram, no sequence number, no cipher. A receive thread
// of its own waits on the socket and queues pooled buffers of datagrams from the server's address only; the
// main thread decodes one per Receive. Until the server answers a probe, Update sends UDPDetectACK once a
// second. Byte layout: net/WIRE.md, "UDP datagrams"; threads: net/README.md.
class UDPSocket : public BaseSocket
{
public:
    static constexpr std::int32_t Mtu = 1472;
    static constexpr std::int32_t HeaderSize = 4;
    // Datagrams waiting for Receive; more are dropped and counted.
    static constexpr std::size_t MaxQueued = 2048;
    static constexpr std::int64_t DetectIntervalMs = 1000;

    explicit UDPSocket(std::string_view address = {});
    ~UDPSocket() override;

    void Start() override;
    void Stop() override;
    void Update() override;
    void Send(client::PoolPtr<proto::IProtoMessage> msg) override;
    client::PoolPtr<proto::IProtoMessage> Receive() override;
    void DetectConnection();

    bool DetectConn() const { return m_detectConn.load() != 0; }
    void DetectConn(bool value) { m_detectConn.store(value ? 1 : 0); }
    // Whether a server address is set (started).
    bool Started() const { return m_hasRemote; }

    // The millisecond tick of the probes (SteadyClock by default); must outlive the socket.
    void SetClock(const engine::IClock& clock) { m_clock = &clock; }

    // Datagrams dropped by the receive thread because they came from another address than the server's, because
    // they were longer than a buffer (Mtu), or because the queue was full.
    std::uint64_t ForeignDropped() const { return m_foreignDropped.load(); }
    std::uint64_t TruncatedDropped() const { return m_truncatedDropped.load(); }
    std::uint64_t OverflowDropped() const { return m_overflowDropped.load(); }
    std::size_t Queued() const;

private:
    struct Endpoint
    {
        std::uint32_t addr = 0; // network order
        std::uint16_t port = 0; // network order
    };

    void BeginConnect(Endpoint endpoint);
    void ApplyResolved();
    void _Clean();
    void IOThreadRecv(int fd, int wakeFd, Endpoint remote);
    void Enqueue(UDPRecvBuffer* buffer);
    client::PoolPtr<proto::IProtoMessage> DecodeMessage(const UDPRecvBuffer& buffer);
    // Bytes of the datagram in sendBuffer, or -1 when nothing may go out.
    std::int32_t EncodeMessage(const proto::IProtoMessage& msg);
    void SendDatagram(std::int32_t size);

    std::array<std::uint8_t, Mtu> m_sendBuffer{};
    InputBitstream m_decodeStream;
    OutputBitstream m_encodeStream;
    Endpoint m_remote;
    bool m_hasRemote = false;
    std::atomic<std::int64_t> m_detectConn{0};
    std::int64_t m_lastPing = 0;
    const engine::IClock* m_clock;

    mutable std::mutex m_bufferQueueGuard;
    // Made with room for MaxQueued, which it never passes.
    RingQueue<UDPRecvBuffer*> m_ring;

    int m_fd = -1;
    int m_wakeFd = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_receiveError{0};
    bool m_receiveErrorReported = false;
    std::atomic<std::uint64_t> m_foreignDropped{0};
    std::atomic<std::uint64_t> m_truncatedDropped{0};
    std::atomic<std::uint64_t> m_overflowDropped{0};
    std::shared_ptr<UdpResolveSlot> m_resolve;
};

} // namespace kest::network
