#include "tests/support/UdpTestPeer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "net/wire/OutputBitstream.hpp"
#include "tests/support/WaitOnChange.hpp"

namespace testing_support
{
namespace
{

constexpr std::uint16_t kUDPDetectACK = 19601;

int BindLoopback()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    {
        throw std::runtime_error("udp test peer cannot bind 127.0.0.1");
    }
    const int size = 1 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    return fd;
}

} // namespace

UdpTestPeer::UdpTestPeer()
{
    m_fd = BindLoopback();
    m_foreignFd = BindLoopback();
    sockaddr_in bound{};
    socklen_t len = sizeof(bound);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&bound), &len);
    m_port = ntohs(bound.sin_port);
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        throw std::runtime_error("udp test peer pipe");
    }
    m_thread = std::thread([this] { Run(); });
}

UdpTestPeer::~UdpTestPeer()
{
    m_stop.store(true);
    const char byte = 1;
    (void)!::write(m_wake[1], &byte, 1);
    m_thread.join();
    ::close(m_fd);
    ::close(m_foreignFd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string UdpTestPeer::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void UdpTestPeer::Configure(const Options& options)
{
    std::lock_guard lock(m_mutex);
    m_options = options;
}

void UdpTestPeer::SetHandler(std::function<void(const Datagram&)> handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

bool UdpTestPeer::WaitUntil(const std::function<bool(const UdpTestPeer&)>& condition,
                            std::chrono::milliseconds limit) const
{
    return WaitOnChange(
        m_mutex, m_changed, [&] { return condition(*this); }, limit);
}

std::vector<UdpTestPeer::Datagram> UdpTestPeer::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool UdpTestPeer::HasClient() const
{
    std::lock_guard lock(m_mutex);
    return m_hasClient;
}

std::vector<std::uint8_t> UdpTestPeer::Frame(const kest::proto::IProtoMessage& msg, std::size_t cut)
{
    std::vector<std::uint8_t> bytes(1472);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(bytes.data() + 4, bytes.size() - 4));
    if (!msg.Marshal(out))
    {
        throw std::runtime_error("udp test peer: body does not encode");
    }
    const std::size_t size = static_cast<std::size_t>(out.Length()) + 4;
    bytes[0] = static_cast<std::uint8_t>(size & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(size >> 8);
    bytes[2] = static_cast<std::uint8_t>(msg.GetMessageID() & 0xFF);
    bytes[3] = static_cast<std::uint8_t>(msg.GetMessageID() >> 8);
    bytes.resize(size - std::min(cut, size));
    return bytes;
}

void UdpTestPeer::SendToClient(const std::vector<std::uint8_t>& bytes)
{
    SendToClientFrom(m_fd, bytes);
}

void UdpTestPeer::SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) const
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

void UdpTestPeer::SendForeign(const std::vector<std::uint8_t>& bytes)
{
    SendToClientFrom(m_foreignFd, bytes);
}

void UdpTestPeer::SendToClientFrom(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::uint16_t port = 0;
    {
        std::lock_guard lock(m_mutex);
        port = m_clientPort;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = port;
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

void UdpTestPeer::Echo(const std::uint8_t* data, std::size_t len)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = m_clientPort;
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ++m_echoed;
    if (m_options.DropEvery != 0 && m_echoed % m_options.DropEvery == 0)
    {
        return;
    }
    if (m_options.Reorder && m_held.empty())
    {
        m_held.assign(data, data + len);
        return;
    }
    const int copies = m_options.Duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i)
    {
        ::sendto(m_fd, data, len, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    }
    if (!m_held.empty())
    {
        ::sendto(m_fd, m_held.data(), m_held.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        m_held.clear();
    }
}

void UdpTestPeer::Run()
{
    std::uint8_t buffer[2048];
    while (!m_stop.load())
    {
        pollfd waits[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || (waits[0].revents & POLLIN) == 0)
        {
            continue;
        }
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        const ssize_t count =
            ::recvfrom(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (count < 0)
        {
            continue;
        }
        const auto len = static_cast<std::size_t>(count);
        std::function<void(const Datagram&)> handler;
        bool handled = false;
        {
            std::lock_guard lock(m_mutex);
            handler = m_handler;
            m_hasClient = true;
            m_clientPort = from.sin_port;
            if (m_options.Record)
            {
                m_received.push_back(Datagram{std::vector<std::uint8_t>(buffer, buffer + len), ntohs(from.sin_port)});
            }
            const bool detect = len >= 4 && (buffer[2] | (buffer[3] << 8)) == kUDPDetectACK;
            if (detect && m_options.AnswerDetect)
            {
                const std::uint8_t reply[4] = {4, 0, static_cast<std::uint8_t>(kUDPDetectACK & 0xFF),
                                               static_cast<std::uint8_t>(kUDPDetectACK >> 8)};
                ::sendto(m_fd, reply, sizeof(reply), 0, reinterpret_cast<sockaddr*>(&from), sizeof(from));
            }
            else if (!detect && len > 0 && m_options.EchoAll)
            {
                Echo(buffer, len);
            }
            handled = !(detect && m_options.AnswerDetect);
        }
        if (handler && handled)
        {
            handler(Datagram{std::vector<std::uint8_t>(buffer, buffer + len), ntohs(from.sin_port)});
        }
        m_count.fetch_add(1);
        m_changed.notify_all();
    }
}

} // namespace testing_support
