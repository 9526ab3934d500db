/*
 * Runs a plain connection to one literal address on top of the shared base. Construction hands the
 * base a fixed policy, Address sets the target, Start posts the connect to the core's io, and both
 * send calls end in SendPacket with its flag false.
 */
#include "net/wire/classic/TcpSocket.hpp"

#include <fmt/format.h>

#include "net/wire/TcpStream.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

using client::PoolPtr;
using proto::IProtoMessage;

namespace
{
TcpPolicy ClassicPolicy()
{
    TcpPolicy policy;
    policy.Decipher = false;
    policy.LogGameLoadProgress = false;
    policy.ClassicConnectLogs = true;
    policy.GameStopLine = false;
    policy.LogEncodeFailure = false;
    return policy;
}

const TcpPolicy kClassicPolicy = ClassicPolicy();
} // namespace

TcpSocket::TcpSocket(std::string_view address, IOService& service) : TcpSocketBase(address, service, kClassicPolicy) {}

TcpSocket::~TcpSocket() = default;

void TcpSocket::Address(std::string_view address)
{
    BaseSocket::Address(address);
    TakeLiteralAddress(address);
}

void TcpSocket::Start()
{
    if (IsConnected() || Connecting())
    {
        return;
    }
    // With an error_code, make_address reports a bad literal instead of throwing, so a missing
    // address ends before BeginStart.
    std::error_code ec;
    const asio::ip::address literal = asio::ip::make_address(ip(), ec);
    if (ip().empty() || ec)
    {
        engine::Log::Error(fmt::format("TCPSocket address error:{0}", Name()));
        return;
    }
    const std::uint64_t gen = BeginStart();
    const std::shared_ptr<TcpCore>& core = Core();
    // The lambda owns a reference to the core and its own target values, so it never touches this
    // socket.
    asio::post(core->io, [core, gen, constants = core->cipher, literal, port = port()]
               { core->BeginConnect(gen, constants, {literal}, port); });
}

void TcpSocket::Send(PoolPtr<IProtoMessage> msg)
{
    RawSend(std::move(msg), false);
}

void TcpSocket::RawSend(PoolPtr<IProtoMessage> msg, bool)
{
    SendPacket(std::move(msg), false);
}

} // namespace kest::network
