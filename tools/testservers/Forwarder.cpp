#include "tools/testservers/Forwarder.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace testservers
{
namespace
{

sockaddr_in Endpoint(const std::string& ip, std::uint16_t port)
{
    // Zero-initialised so that the padding bytes of sockaddr_in are defined too.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1)
    {
        throw std::runtime_error("not an IPv4 address: " + ip);
    }
    return addr;
}

int Bound(int type, const std::string& ip, std::uint16_t port, std::uint16_t& boundPort)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const int one = 1;
    const sockaddr_in addr = Endpoint(ip, port);
    // The || chain stops at the first call that fails, so errno still belongs to that call.
    // SO_REUSEADDR has to be set before bind to have an effect: it lets a restarted server take a
    // port whose old connections are still in TIME_WAIT. Only stream sockets listen.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one)) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
        (type == SOCK_STREAM && ::listen(fd, 16) != 0))
    {
        // Taken before close, which may overwrite errno.
        const std::string why = std::strerror(errno);
        if (fd >= 0)
        {
            ::close(fd);
        }
        throw std::runtime_error("cannot bind " + ip + ":" + std::to_string(port) + ": " + why);
    }
    // With port 0 the kernel picks the port, so the real one is read back from the socket.
    sockaddr_in bound{};
    socklen_t len = sizeof(bound);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    boundPort = ntohs(bound.sin_port);
    return fd;
}

// Passes what is readable on from to to; false when from closed or failed.
bool Pass(int from, int to)
{
    std::array<std::uint8_t, 16384> buffer{};
    const ssize_t got = ::recv(from, buffer.data(), buffer.size(), 0);
    // 0 is an orderly close by the other side, a negative value an error; the caller ends the pair
    // for both.
    if (got <= 0)
    {
        return false;
    }
    // send may take only part of the buffer. With 16384 bytes read and 10000 taken by the first
    // call, the second starts at offset 10000 with the remaining 6384.
    std::size_t sent = 0;
    while (sent < static_cast<std::size_t>(got))
    {
        // Without MSG_NOSIGNAL a send to a closed connection would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t put = ::send(to, buffer.data() + sent, static_cast<std::size_t>(got) - sent, MSG_NOSIGNAL);
        if (put <= 0)
        {
            return false;
        }
        sent += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

Forwarder::Forwarder()
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        throw std::runtime_error("cannot make the wake pipe");
    }
}

Forwarder::~Forwarder()
{
    // A forwarder that was never started has no thread to wake or join. Otherwise the byte must go
    // first: Run waits in poll without a timeout, so a join before it could wait forever. The
    // descriptors are closed only after the join, because Run uses them until it returns.
    if (m_thread.joinable())
    {
        const char byte = 1;
        static_cast<void>(::write(m_wake[1], &byte, 1));
        m_thread.join();
    }
    for (const Pair& pair : m_pairs)
    {
        ::close(pair.client);
        ::close(pair.inner);
    }
    for (const TcpRoute& route : m_tcp)
    {
        ::close(route.listener);
    }
    for (const UdpRoute& route : m_udp)
    {
        ::close(route.outer);
        for (const UdpClient& client : route.clients)
        {
            ::close(client.inner);
        }
    }
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

// The socket listens from here on, so clients that connect before Start wait in the kernel's queue
// until Run accepts them.
std::uint16_t Forwarder::AddTcp(const std::string& bindIp, std::uint16_t port, std::uint16_t peerPort)
{
    std::uint16_t bound = 0;
    m_tcp.push_back({Bound(SOCK_STREAM, bindIp, port, bound), peerPort});
    return bound;
}

std::uint16_t Forwarder::BindUdp(const std::string& bindIp, std::uint16_t port)
{
    std::uint16_t bound = 0;
    UdpRoute route;
    route.outer = Bound(SOCK_DGRAM, bindIp, port, bound);
    m_udp.push_back(std::move(route));
    return bound;
}

// Names the peer of the route bound last, so at least one BindUdp must come first, and each route
// needs its ConnectUdp before the next BindUdp. InnerFor reads the port when it makes a socket; it
// has to be set before Start.
void Forwarder::ConnectUdp(std::uint16_t peerPort)
{
    m_udp.back().peerPort = peerPort;
}

int Forwarder::InnerFor(UdpRoute& route, const sockaddr_in& from)
{
    // The raw bytes of the whole sockaddr_in are the key, which lets Run hand them back to sendto
    // unchanged.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&from);
    const std::vector<std::uint8_t> addr(bytes, bytes + sizeof(from));
    for (const UdpClient& client : route.clients)
    {
        if (client.addr == addr)
        {
            return client.inner;
        }
    }
    // Addresses already known were found above and keep working at the limit; only a 65th address
    // is turned away. Entries stay until the destructor, so a client that falls silent still
    // counts.
    if (route.clients.size() >= MaxUdpClients)
    {
        return -1;
    }
    const int inner = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in peer = Endpoint("127.0.0.1", route.peerPort);
    // connect on a UDP socket sends nothing. It fixes the destination for send and makes the
    // kernel deliver only datagrams that come from the peer.
    if (inner < 0 || ::connect(inner, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0)
    {
        if (inner >= 0)
        {
            ::close(inner);
        }
        return -1;
    }
    route.clients.push_back({addr, inner});
    return inner;
}

void Forwarder::Start()
{
    m_thread = std::thread([this] { Run(); });
}

void Forwarder::Accept(const TcpRoute& route)
{
    const int client = ::accept4(route.listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
    {
        return;
    }
    const int inner = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in peer = Endpoint("127.0.0.1", route.peerPort);
    // When the peer refuses, the client's connection is closed as well, so the client sees an end
    // instead of silence.
    if (inner < 0 || ::connect(inner, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0)
    {
        ::close(client);
        if (inner >= 0)
        {
            ::close(inner);
        }
        return;
    }
    // Turns off Nagle's algorithm on both sides, so small packets are not held back to be merged.
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    ::setsockopt(inner, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    m_pairs.push_back({client, inner});
}

void Forwarder::Run()
{
    // Larger than any UDP payload over IPv4 (65507 bytes), so a datagram is not cut off.
    std::array<std::uint8_t, 65536> datagram{};
    for (;;)
    {
        // The order of this list is the only link between a result and its socket, and the loops
        // below must walk it the same way. With two listeners, one UDP route of three clients and
        // one pair, index 0 is the pipe, 1 and 2 the listeners, 3 the outer socket, 4 to 6 the
        // inner ones, 7 and 8 the pair.
        std::vector<pollfd> waits{{m_wake[0], POLLIN, 0}};
        for (const TcpRoute& route : m_tcp)
        {
            waits.push_back({route.listener, POLLIN, 0});
        }
        for (const UdpRoute& route : m_udp)
        {
            waits.push_back({route.outer, POLLIN, 0});
            for (const UdpClient& client : route.clients)
            {
                waits.push_back({client.inner, POLLIN, 0});
            }
        }
        for (const Pair& pair : m_pairs)
        {
            waits.push_back({pair.client, POLLIN, 0});
            waits.push_back({pair.inner, POLLIN, 0});
        }
        if (::poll(waits.data(), waits.size(), -1) < 0)
        {
            // A signal only interrupted the wait; other errors end the thread.
            if (errno == EINTR)
            {
                continue;
            }
            return;
        }
        if (waits[0].revents != 0)
        {
            return;
        }
        std::size_t at = 1;
        const std::size_t routes = m_tcp.size();
        for (std::size_t i = 0; i < routes; ++i, ++at)
        {
            if ((waits[at].revents & POLLIN) != 0)
            {
                Accept(m_tcp[i]);
            }
        }
        for (UdpRoute& route : m_udp)
        {
            // The clients polled this round (one may be added below, polled from the next).
            const std::size_t polledClients = route.clients.size();
            // The index moves on whether or not the socket is ready; otherwise later results would
            // be read for the wrong sockets.
            if ((waits[at++].revents & POLLIN) != 0)
            {
                sockaddr_in from{};
                socklen_t len = sizeof(from);
                const ssize_t got = ::recvfrom(route.outer, datagram.data(), datagram.size(), 0,
                                               reinterpret_cast<sockaddr*>(&from), &len);
                // An empty datagram is valid in UDP, so 0 bytes are passed on and only a negative
                // result is dropped.
                const int inner = got >= 0 && len == sizeof(from) ? InnerFor(route, from) : -1;
                if (inner >= 0)
                {
                    static_cast<void>(::send(inner, datagram.data(), static_cast<std::size_t>(got), 0));
                }
            }
            for (std::size_t i = 0; i < polledClients; ++i)
            {
                if ((waits[at++].revents & POLLIN) == 0)
                {
                    continue;
                }
                const UdpClient& client = route.clients[i];
                const ssize_t got = ::recv(client.inner, datagram.data(), datagram.size(), 0);
                if (got >= 0)
                {
                    // Sent from the outer socket, so the client gets the answer from the port it
                    // wrote to.
                    static_cast<void>(::sendto(route.outer, datagram.data(), static_cast<std::size_t>(got), 0,
                                               reinterpret_cast<const sockaddr*>(client.addr.data()),
                                               static_cast<socklen_t>(client.addr.size())));
                }
            }
        }
        // Pairs polled this round; pairs accepted above wait for the next one.
        std::vector<std::size_t> closed;
        // Counted from the poll list, not from m_pairs, which Accept may have grown. In the
        // example above, (9 - 7) / 2 gives one pair even if a second was just accepted.
        const std::size_t polledPairs = (waits.size() - at) / 2;
        for (std::size_t i = 0; i < polledPairs; ++i)
        {
            const short client = waits[at + 2 * i].revents;
            const short inner = waits[at + 2 * i + 1].revents;
            bool open = true;
            // poll reports POLLHUP and POLLERR unasked. Passing them to recv drains what is left
            // and then yields the end or the error that closes the pair.
            if ((client & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                open = Pass(m_pairs[i].client, m_pairs[i].inner);
            }
            if (open && (inner & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                open = Pass(m_pairs[i].inner, m_pairs[i].client);
            }
            if (!open)
            {
                closed.push_back(i);
            }
        }
        // Erased from the back so that the remaining indexes stay right: for 1 and 3, erasing 1
        // first would move pair 3 to index 2.
        for (auto it = closed.rbegin(); it != closed.rend(); ++it)
        {
            ::close(m_pairs[*it].client);
            ::close(m_pairs[*it].inner);
            m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
}

} // namespace testservers
