#include "net/wire/BaseSocket.hpp"

#include <charconv>
#include <exception>
#include <regex>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace kest::network
{
namespace
{

const std::regex& ResolveRX()
{
    static const std::regex s_rx(
        R"(((?:(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))\.){3}(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))))");
    return s_rx;
}

// A whole dotted quad, each part 0..255 without leading zeros beyond the digit itself.
bool IsLiteralIPv4(std::string_view host)
{
    static const std::regex s_literal(
        R"((?:(?:25[0-5]|2[0-4]\d|1\d{2}|[1-9]?\d)\.){3}(?:25[0-5]|2[0-4]\d|1\d{2}|[1-9]?\d))");
    return std::regex_match(host.begin(), host.end(), s_literal);
}

} // namespace

BaseSocket::BaseSocket(std::string_view address) : m_resolver(&AsioResolver::Shared())
{
    if (address.empty())
    {
        return;
    }
    m_address = std::string(address);
    TakeLiteralAddress(address);
}

bool BaseSocket::TakeLiteralAddress(std::string_view address)
{
    std::string host;
    std::int32_t port = 0;
    if (!SpliteAddress(address, host, port) || !IsLiteralIPv4(host))
    {
        return false;
    }
    m_ip = host;
    m_port = port;
    m_ipAddress = host;
    return true;
}

BaseSocket::~BaseSocket()
{
    if (ReceiveThread.joinable())
    {
        ReceiveThread.join();
    }
}

void BaseSocket::Send(client::PoolPtr<proto::IProtoMessage> msg)
{
    (void)msg;
}

client::PoolPtr<proto::IProtoMessage> BaseSocket::Receive()
{
    return nullptr;
}

void BaseSocket::PushMessage(client::PoolPtr<proto::IProtoMessage> msg)
{
    std::lock_guard lock(m_msgQueueGuard);
    m_msgQueue.push_back(std::move(msg));
}

client::PoolPtr<proto::IProtoMessage> BaseSocket::PopMessage()
{
    std::lock_guard lock(m_msgQueueGuard);
    if (m_msgQueue.empty())
    {
        return nullptr;
    }
    return m_msgQueue.pop_front();
}

void BaseSocket::ClearQueue()
{
    RingQueue<client::PoolPtr<proto::IProtoMessage>> dropped;
    {
        std::lock_guard lock(m_msgQueueGuard);
        std::swap(dropped, m_msgQueue);
    }
    // The messages go back to their pools here, outside the lock.
}

bool BaseSocket::SpliteAddress(std::string_view address, std::string& host, std::int32_t& port)
{
    host.clear();
    port = 0;
    const std::size_t colon = address.find(':');
    if (address.empty() || colon == std::string_view::npos)
    {
        return false;
    }
    std::string_view portText = address.substr(colon + 1);
    portText = portText.substr(0, portText.find(':'));
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value, 10);
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || value < 0 || value > 65535)
    {
        return false;
    }
    host = std::string(address.substr(0, colon));
    port = value;
    return true;
}

bool BaseSocket::NeedResolve(std::string_view host)
{
    return !std::regex_search(host.begin(), host.end(), ResolveRX());
}

void BaseSocket::BeginGetHostEntry(const std::string& host, IResolver::Callback callback)
{
    engine::Log::Info(fmt::format("call BeginGetHostEntry '{0}' {1}", m_name, host));
    try
    {
        m_resolver->BeginResolve(host, std::move(callback));
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(fmt::format("BeginGetHostEntry, failed '{0}' {1}", m_name, error.what()));
    }
}

} // namespace kest::network
