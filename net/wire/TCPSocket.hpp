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
#include "net/wire/BaseSocket.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace engine
{
class IClock;
}

namespace mox::events
{
class EventSystem;
}

namespace kest::network
{

struct TcpCore;

// One received, accepted, undecoded packet: its payload (message id, sequence number, flag, body).
struct TCPRecvBuffer
{
    std::int32_t Size = 0;
    std::vector<std::uint8_t> Buffer;
    std::uint16_t MsgID = 0;
};

// The TCP transport of every server connection: length-prefixed packets with a message id and a sequence
// number, enciphered once the handshake has set keys. Connects, receives and name lookups complete on the I/O
// service's thread, which queues whole packets; everything else is main thread (see net/README.md). Byte layout
// and receiver checks: net/WIRE.md, "TCP packets".
class TCPSocket : public BaseSocket
{
public:
    static constexpr std::int32_t BufferSize = 32768;
    // The largest length field accepted and sent (it counts its own two bytes).
    static constexpr std::int32_t MaxPacketLength = 32767;
    static constexpr std::int32_t MaxPayload = MaxPacketLength - 2;
    // Message id, sequence number and flag.
    static constexpr std::int32_t HeaderSize = 5;
    static constexpr std::int64_t SendTimeoutMs = 3000;
    // Above this many undecoded payload bytes the socket stops reading until Receive has drained some.
    static constexpr std::size_t MaxQueuedBytes = 4U << 20;

    // Also drop undecoded packets when the queue is cleared.
    static inline bool ClearTCPBufferQueueWhenStop = true;

    explicit TCPSocket(std::string_view address = {}, IOService& service = IOService::Shared());
    ~TCPSocket() override;

    void Start() override;
    void Stop() override;
    // Run by Stop: counters, keys and handshake back to a fresh connection's, queues cleared.
    virtual void OnClose();

    void Send(client::PoolPtr<proto::IProtoMessage> msg) override;
    void RawSend(client::PoolPtr<proto::IProtoMessage> msg, bool enableQzEncrypt);
    // Decodes at most one queued packet, then returns one queued message (or reports a stop reason).
    client::PoolPtr<proto::IProtoMessage> Receive() override;
    void PushMessage(client::PoolPtr<proto::IProtoMessage> msg) override;
    void ClearQueue() override;

    // Messages of a special type wait apart, for PopMessage<T>, and never come out of Receive.
    template <class T>
    void RegisterSpecialType()
    {
        RegisterSpecialType(std::type_index(typeid(T)));
    }
    template <class T>
    client::PoolPtr<T> PopMessage()
    {
        client::PoolPtr<proto::IProtoMessage> msg = PopTagged(std::type_index(typeid(T)));
        return client::PoolPtr<T>(static_cast<T*>(msg.release()));
    }
    using BaseSocket::PopMessage;

    bool IsConnected() const;
    bool IsReady() const { return IsConnected() && m_handshaked; }
    bool Connecting() const;

    std::int32_t Lantancy() const { return m_lantancy; }
    void Lantancy(std::int32_t value) { m_lantancy = value; }
    std::uint32_t SessionToken() const { return m_sessionToken; }
    void SessionToken(std::uint32_t value) { m_sessionToken = value; }
    std::int64_t SessionEnv() const { return m_sessionEnv; }
    void SessionEnv(std::int64_t value) { m_sessionEnv = value; }

    // "[1 2 3 ]": each of the first n bytes in decimal, followed by a blank.
    static std::string PrintBytes(std::span<const std::uint8_t> bytes, std::int32_t n);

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

    // The stopwatch's clock (SteadyClock by default) and the event system that hears event 11 (the world's by
    // default). Both must outlive the socket.
    void SetClock(const engine::IClock& clock) { m_clock = &clock; }
    void SetEventSystem(mox::events::EventSystem& events) { m_events = &events; }

    // The sequence number the next packet will carry.
    std::uint16_t SendSer() const { return m_sendSer; }

private:
    void RegisterSpecialType(std::type_index type);
    client::PoolPtr<proto::IProtoMessage> PopTagged(std::type_index type);
    void Polling();
    // Payload bytes in _payloadBuffer, or -1.
    std::int32_t Encode(const proto::IProtoMessage& msg);
    void SendFull(int fd, std::int32_t size);
    void BroadcastPing(std::int32_t lantancy);

    std::shared_ptr<TcpCore> m_core;
    std::vector<std::type_index> m_tagTypeList;
    std::vector<client::PoolPtr<proto::IProtoMessage>> m_tagList;
    std::mutex m_tagListLock;
    const engine::IClock* m_clock;
    mox::events::EventSystem* m_events = nullptr;
    std::uint64_t m_watchStartMs = 0;
    std::uint16_t m_sendSer = 0;
    std::int32_t m_lantancy = 0;
    std::uint32_t m_sessionToken = 0;
    std::int64_t m_sessionEnv = 0;
    bool m_handshaked = false;
    InputBitstream m_decodeStream;
    OutputBitstream m_encodeStream;
    std::vector<std::uint8_t> m_payloadBuffer;
    std::vector<std::uint8_t> m_sendBuffer;
};

} // namespace kest::network
