#pragma once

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

    static bool IsStaticMsg(const proto::IProtoMessage*) { return false; }
    bool IsReady() const { return IsConnected(); }

    using BaseSocket::Address;
    // Stores the address; a literal "ip:port" also becomes the connect target (ip(), port(), ipAddress()).
    void Address(std::string_view address);

protected:
    bool ClearsUndecodedPackets() const override { return ClearTcpBufferQueueWhenStop; }
};

} // namespace kest::network
