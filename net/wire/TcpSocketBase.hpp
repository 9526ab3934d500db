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

namespace kest::network
{

struct TcpCore;
struct TcpPolicy;

// One received, accepted, undecoded packet: its payload (message id, sequence number, flag, body).
struct TCPRecvBuffer
{
    std::int32_t Size = 0;
    std::vector<std::uint8_t> Buffer;
    std::uint16_t MsgID = 0;
};

// What both TCP sockets (TCPSocket and the older TcpSocket) share: the connection core with its receive chain,
// the packet framing and sequence numbers, the full-send loop, the decoding of one queued packet, special reply
// types, stop and close. The sockets differ only by their start, their send gate and payload transform, and what
// they do with a decoded message; the completion-side differences are a TcpPolicy. Threads: net/README.md.
class TcpSocketBase : public BaseSocket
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

    ~TcpSocketBase() override;

    // Moves to a new generation, closes the connection on the service thread, then OnClose.
    void Stop() override;
    // Run by Stop: the send sequence back to 0, not connecting, queues cleared.
    virtual void OnClose();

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
    bool Connecting() const;

    std::int32_t Lantancy() const { return m_lantancy; }
    void Lantancy(std::int32_t value) { m_lantancy = value; }

    // The sequence number the next packet will carry.
    std::uint16_t SendSer() const { return m_sendSer; }

    // "[1 2 3 ]": each of the first n bytes in decimal, followed by a blank.
    static std::string PrintBytes(std::span<const std::uint8_t> bytes, std::int32_t n);

protected:
    TcpSocketBase(std::string_view address, IOService& service, const TcpPolicy& policy);

    const std::shared_ptr<TcpCore>& Core() const { return m_core; }

    // Start's common head: connecting set, stop reason cleared, name and address noted for the completions,
    // "TCPSocket.Connect '{0}' {1}" logged. Returns the generation the connects must carry.
    std::uint64_t BeginStart();

    // Encodes and sends one packet when a connection is up and SendAllowed agrees; the message is released
    // in every case.
    void SendPacket(client::PoolPtr<proto::IProtoMessage> msg, bool enableQzEncrypt);
    // Whether a message may go out now (TCPSocket holds everything but the handshake until it is done).
    virtual bool SendAllowed(const proto::IProtoMessage& msg) const;
    // Puts the encoded payload into the send buffer (plain by default).
    virtual void SealPayload(std::uint8_t* dest, std::uint8_t* payload, std::int32_t len, bool enableQzEncrypt);
    // Whether ClearQueue also drops undecoded packets.
    virtual bool ClearsUndecodedPackets() const { return true; }

    // Takes one queued packet and decodes it; null when there is none or its id is unknown.
    client::PoolPtr<proto::IProtoMessage> DecodeOne();
    // When no message is queued: logs and clears a held stop reason; stops the socket on "recv 0" and
    // "send timeout".
    void ReportStopReason();

    std::uint16_t m_sendSer = 0;
    std::int32_t m_lantancy = 0;

private:
    void RegisterSpecialType(std::type_index type);
    client::PoolPtr<proto::IProtoMessage> PopTagged(std::type_index type);
    // Payload bytes in m_payloadBuffer, or -1.
    std::int32_t Encode(const proto::IProtoMessage& msg);
    void SendFull(int fd, std::int32_t size);

    std::shared_ptr<TcpCore> m_core;
    std::vector<std::type_index> m_tagTypeList;
    std::vector<client::PoolPtr<proto::IProtoMessage>> m_tagList;
    std::mutex m_tagListLock;
    InputBitstream m_decodeStream;
    OutputBitstream m_encodeStream;
    std::vector<std::uint8_t> m_payloadBuffer;
    std::vector<std::uint8_t> m_sendBuffer;
};

} // namespace kest::network
