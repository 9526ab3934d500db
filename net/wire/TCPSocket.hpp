#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/TcpSocketBase.hpp"

namespace mox::events
{
class EventSystem;
}

namespace kest::network
{

// The TCP transport of every server connection: length-prefixed packets with a message id and a sequence
// number, enciphered once the handshake has set keys. Connects, receives and name lookups complete on the I/O
// service's thread, which queues whole packets; everything else is main thread (see net/README.md). Byte layout
// and receiver checks: net/WIRE.md, "TCP packets". The framing, receive chain and send loop are TcpSocketBase's.
class TCPSocket : public TcpSocketBase
{
public:
    // Also drop undecoded packets when the queue is cleared.
    static inline bool ClearTCPBufferQueueWhenStop = true;

    explicit TCPSocket(std::string_view address = {}, IOService& service = IOService::Shared());
    ~TCPSocket() override;

    void Start() override;
    // Run by Stop: counters, keys and handshake back to a fresh connection's, queues cleared.
    void OnClose() override;

    void Send(client::PoolPtr<proto::IProtoMessage> msg) override;
    void RawSend(client::PoolPtr<proto::IProtoMessage> msg, bool enableQzEncrypt);
    // TcpSocketBase's Receive; a message taken while the handshake is pending goes to OnHandshake.
    client::PoolPtr<proto::IProtoMessage> Receive() override;

    bool IsReady() const { return IsConnected() && m_handshaked; }

    std::uint32_t SessionToken() const { return m_sessionToken; }
    void SessionToken(std::uint32_t value) { m_sessionToken = value; }
    std::int64_t SessionEnv() const { return m_sessionEnv; }
    void SessionEnv(std::int64_t value) { m_sessionEnv = value; }

    // Handshake and cipher.
    void Handshake();
    static bool IsStaticMsg(const proto::IProtoMessage* msg);
    void OnHandshake(proto::IProtoMessage* msg);
    bool MoxSetSecurityInfo(std::uint32_t enSeed, std::uint32_t deSeed);
    static std::uint32_t authcryptRand(std::uint32_t sed);
    void MoxEncrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len);
    void MoxDecrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len);
    static void QzEncrypt(std::uint8_t*, const std::uint8_t*, std::int32_t, std::uint16_t) {}
    static void QzDecrypt(std::uint8_t*, const std::uint8_t*, std::int32_t, std::uint16_t) {}
    static bool QzSetSecurityInfo(const std::string&) { return true; }
    bool moxEncrypt() const { return true; }
    bool qzEncrypt() const { return false; }
    bool Handshaked() const { return m_handshaked; }

    // The stopwatch: milliseconds since the last Start, on the socket's clock (SetClock). Pings carry it and
    // Lantancy is measured against it.
    std::uint64_t ElapsedMs() const;

    // The event system that hears event 11 (the world's by default); must outlive the socket.
    void SetEventSystem(mox::events::EventSystem& events) { m_events = &events; }

protected:
    bool SendAllowed(const proto::IProtoMessage& msg) const override;
    void SealPayload(std::uint8_t* dest, std::uint8_t* payload, std::int32_t len, bool enableQzEncrypt) override;
    bool ClearsUndecodedPackets() const override { return ClearTCPBufferQueueWhenStop; }
    // Decodes one packet: measures a PingACK's latency (event 11), and fails the handshake on a HandShakeACK
    // whose body does not read in full ("TCPSocket.Handshake failed '{0}'", the socket stopped).
    bool Poll() override;

private:
    void BroadcastPing(std::int32_t lantancy);

    mox::events::EventSystem* m_events = nullptr;
    std::uint64_t m_watchStartMs = 0;
    std::uint32_t m_sessionToken = 0;
    std::int64_t m_sessionEnv = 0;
    bool m_handshaked = false;
};

} // namespace kest::network
