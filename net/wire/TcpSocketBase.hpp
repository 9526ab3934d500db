#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/core/Delegate.hpp"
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

namespace kest::network
{

struct TcpConn;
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
// types, the end of a connection, stop and close. The sockets differ only by their start, their send gate and
// payload transform, and what they do with a decoded message; the completion-side differences are a TcpPolicy.
// Threads: net/README.md.
//
// Every end of a connection (the peer closed it, a read failed, a length field that cannot be framed, a send
// that timed out) is held until the main thread's next Receive (or ReceiveTarget) that finds nothing more to
// decode. That call logs "{0} stop reason: {1}" once (and "----------------" for the "Game" socket), stops the
// socket and fires Disconnected; the socket is then ready for a new Start. Until then it still reports itself
// connected, so what arrived before the end is delivered first.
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
    // The longest single wait of a blocked send before the socket's clock is read again.
    static constexpr std::int64_t SendWaitSliceMs = 10;
    // Above this many undecoded payload bytes the socket stops reading until Receive has drained some.
    static constexpr std::size_t MaxQueuedBytes = 4U << 20;

    ~TcpSocketBase() override;

    // Moves to a new generation, closes the connection on the service thread, then OnClose; fires Disconnected
    // when a connection was up.
    void Stop() override;
    // Run by Stop: the send sequence back to 0, not connecting, queues cleared.
    virtual void OnClose();

    // Decodes at most one queued packet, then returns one queued message; with none, reports a held stop
    // reason (and stops the socket when it is the end of the connection).
    client::PoolPtr<proto::IProtoMessage> Receive() override;

    // Fired on the main thread each time an established connection closes, for whatever cause, with the end's
    // reason ("recv 0", "end recv failed...", "begin recv failed:N", "send timeout", "handshake failed"), or ""
    // when the owner stopped it. Also when the socket is destroyed with a connection up.
    mox::MulticastDelegate<void(std::string_view)> Disconnected;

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

    // A connection is set and up: from the winning connect until Stop (an ended connection counts until its
    // end is handled, see above).
    bool IsConnected() const;
    bool Connecting() const;

    // The socket's clock (SteadyClock by default): its stopwatch and the send time-out. Must outlive the socket.
    void SetClock(const engine::IClock& clock) { m_clock = &clock; }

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

    // One queued packet, decoded: whether a packet was waiting, its message (null for an unknown id) and whether
    // the body read in full (a message whose body fell short is still given).
    struct Decoded
    {
        bool taken = false;
        bool complete = false;
        client::PoolPtr<proto::IProtoMessage> msg;
    };
    Decoded DecodeOne();
    // Decodes at most one queued packet and queues its message (special types apart). Whether a packet was
    // waiting.
    virtual bool Poll();
    // Logs and clears a held stop reason once no undecoded packet waits; the end of the current connection
    // also stops the socket.
    void ReportStopReason();
    // Stops the socket for an end with that reason (Disconnected carries it).
    void StopForEnd(std::string_view reason);

    // Polls once, then takes the oldest waiting message of the special type T; with none and nothing left to
    // decode, reports a held stop reason as Receive does.
    template <class T>
    client::PoolPtr<T> TakeSpecial()
    {
        const bool polled = Poll();
        client::PoolPtr<T> msg = PopMessage<T>();
        if (msg == nullptr && !polled)
        {
            ReportStopReason();
        }
        return msg;
    }

    const engine::IClock& Clock() const { return *m_clock; }

    std::uint16_t m_sendSer = 0;
    std::int32_t m_lantancy = 0;

private:
    void RegisterSpecialType(std::type_index type);
    client::PoolPtr<proto::IProtoMessage> PopTagged(std::type_index type);
    // Payload bytes in m_payloadBuffer, or -1.
    std::int32_t Encode(const proto::IProtoMessage& msg);
    void SendFull(const std::shared_ptr<TcpConn>& conn, std::int32_t size);

    std::shared_ptr<TcpCore> m_core;
    const engine::IClock* m_clock;
    // The reason Disconnected carries for the Stop under way.
    std::string m_endReason;
    std::vector<std::type_index> m_tagTypeList;
    std::vector<client::PoolPtr<proto::IProtoMessage>> m_tagList;
    std::mutex m_tagListLock;
    InputBitstream m_decodeStream;
    OutputBitstream m_encodeStream;
    std::vector<std::uint8_t> m_payloadBuffer;
    std::vector<std::uint8_t> m_sendBuffer;
};

} // namespace kest::network
