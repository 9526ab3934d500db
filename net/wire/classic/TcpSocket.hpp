#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/TcpSocketBase.hpp"
#include "net/wire/classic/RecvState.hpp"
#include "net/wire/classic/TcpRecvBuffer.hpp"

namespace kest::network
{

// The socket of the older message system: TCPSocket's packets, framing, sequence check and send loop (all
// TcpSocketBase's), without handshake, cipher, latency or name lookup. It connects to one literal "ip:port":
// the one it was made with, or the last literal one given to Address before Start (a host name is never
// resolved and leaves the target as it was). Threads as TCPSocket's (net/README.md).
class TcpSocket : public TcpSocketBase
{
public:
    static constexpr bool ClearTcpBufferQueueWhenStop = true;
    using RecvState = TcpRecvState;

    explicit TcpSocket(std::string_view address = {}, IOService& service = IOService::Shared());
    ~TcpSocket() override;

    // One connect to ip:port. Without a usable literal address: "TCPSocket address error:{0}" and nothing
    // else (not connecting).
    void Start() override;

    // RawSend(msg, false).
    void Send(client::PoolPtr<proto::IProtoMessage> msg) override;
    // The second argument has no effect: the payload always goes plain.
    void RawSend(client::PoolPtr<proto::IProtoMessage> msg, bool enableQzEncrypt);
    // Decodes at most one queued packet, then returns one queued message (or reports a stop reason).
    client::PoolPtr<proto::IProtoMessage> Receive() override;

    static bool IsStaticMsg(const proto::IProtoMessage*) { return false; }
    bool IsReady() const { return IsConnected(); }

    using BaseSocket::Address;
    // Stores the address; a literal "ip:port" also becomes the connect target.
    void Address(std::string_view address);

    // The connect target.
    const std::string& ip() const { return m_ip; }
    std::int32_t port() const { return m_port; }
    // The target's IP address in text, empty when there is none.
    const std::string& ipAddress() const { return m_ipAddress; }

protected:
    bool ClearsUndecodedPackets() const override { return ClearTcpBufferQueueWhenStop; }

private:
    // Takes ip and port from a literal "ip:port"; false (nothing changed) for anything else.
    bool TakeLiteral(std::string_view address);

    std::string m_ip;
    std::int32_t m_port = 0;
    std::string m_ipAddress;
};

} // namespace kest::network
