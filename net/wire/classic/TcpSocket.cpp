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

TcpSocket::TcpSocket(std::string_view address, IOService& service) : TcpSocketBase(address, service, kClassicPolicy)
{
    TakeLiteral(address);
}

TcpSocket::~TcpSocket() = default;

bool TcpSocket::TakeLiteral(std::string_view address)
{
    std::string host;
    std::int32_t port = 0;
    if (!SpliteAddress(address, host, port) || NeedResolve(host))
    {
        return false;
    }
    std::error_code ec;
    const asio::ip::address literal = asio::ip::make_address(host, ec);
    if (ec)
    {
        return false;
    }
    m_ip = host;
    m_port = port;
    m_ipAddress = literal.to_string();
    return true;
}

void TcpSocket::Address(std::string_view address)
{
    BaseSocket::Address(address);
    TakeLiteral(address);
}

void TcpSocket::Start()
{
    if (IsConnected() || Connecting())
    {
        return;
    }
    std::error_code ec;
    const asio::ip::address literal = asio::ip::make_address(m_ip, ec);
    if (m_ip.empty() || ec)
    {
        engine::Log::Error(fmt::format("TCPSocket address error:{0}", Name()));
        return;
    }
    const std::uint64_t gen = BeginStart();
    const std::shared_ptr<TcpCore>& core = Core();
    asio::post(core->io, [core, gen, literal, port = m_port] { core->BeginConnect(gen, {literal}, port); });
}

void TcpSocket::Send(PoolPtr<IProtoMessage> msg)
{
    RawSend(std::move(msg), false);
}

void TcpSocket::RawSend(PoolPtr<IProtoMessage> msg, bool)
{
    SendPacket(std::move(msg), false);
}

PoolPtr<IProtoMessage> TcpSocket::Receive()
{
    PoolPtr<IProtoMessage> decoded = DecodeOne();
    if (decoded != nullptr)
    {
        PushMessage(std::move(decoded));
    }
    PoolPtr<IProtoMessage> msg = PopMessage();
    if (msg == nullptr)
    {
        ReportStopReason();
    }
    return msg;
}

} // namespace kest::network
