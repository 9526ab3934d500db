/*
 * Runs a real Forwarder between UDP sockets on the loopback address and a test peer, and checks
 * how it keeps clients apart. One more client than MaxUdpClients sends a datagram whose last byte
 * is its tag; the peer's record of tags and source ports then shows which client got which inner
 * source. Answers sent back to two of those ports must reach the clients behind them.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/support/UdpTestPeer.hpp"
#include "tools/testservers/Forwarder.hpp"

namespace
{

// A client's UDP socket on 127.0.0.1; reads wait at most 2 s.
class UdpClient
{
public:
    UdpClient() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        // Without the limit a datagram that never comes would block recv and hang the test instead
        // of failing it.
        const timeval limit{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    }
    ~UdpClient() { ::close(m_fd); }
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    void Send(std::uint16_t port, std::uint8_t tag) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        const std::uint8_t datagram[5] = {5, 0, 0x77, 0x77, tag};
        ::sendto(m_fd, datagram, sizeof(datagram), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }

    // The tag of the next datagram; -1 when none comes.
    int Receive() const
    {
        std::uint8_t buffer[64] = {};
        return ::recv(m_fd, buffer, sizeof(buffer), 0) == 5 ? buffer[4] : -1;
    }

private:
    int m_fd;
};

TEST(Forwarder, EachClientAddressHasItsOwnInnerSourceAndGetsItsOwnAnswers)
{
    testing_support::UdpTestPeer peer;
    testservers::Forwarder forwarder;
    const std::uint16_t outer = forwarder.BindUdp("127.0.0.1", 0);
    forwarder.ConnectUdp(peer.Port());
    forwarder.Start();

    // UdpClient owns a descriptor and can be neither copied nor moved, so the vector holds
    // pointers.
    std::vector<std::unique_ptr<UdpClient>> clients;
    for (std::size_t i = 0; i < testservers::Forwarder::MaxUdpClients + 1; ++i)
    {
        clients.push_back(std::make_unique<UdpClient>());
        clients.back()->Send(outer, static_cast<std::uint8_t>(i));
    }
    // Every address up to the limit is its own source at the peer; the one past it is dropped.
    ASSERT_TRUE(
        peer.WaitUntil([](const auto& udp) { return udp.ReceivedCount() >= testservers::Forwarder::MaxUdpClients; }));
    // Tag 200 must not arrive, so the count should reach MaxUdpClients + 1 only through tag 201.
    // Both tags differ from the loop's while the limit is below 200.
    clients.back()->Send(outer, 200);
    clients.front()->Send(outer, 201);
    ASSERT_TRUE(peer.WaitUntil([](const auto& udp)
                               { return udp.ReceivedCount() >= testservers::Forwarder::MaxUdpClients + 1; }));
    std::set<std::uint16_t> sources;
    // One entry per possible tag byte; port 0 stands for a tag the peer never saw.
    std::vector<std::uint16_t> sourceOf(256, 0);
    for (const auto& datagram : peer.Received())
    {
        sources.insert(datagram.SourcePort);
        sourceOf[datagram.Bytes[4]] = datagram.SourcePort;
    }
    EXPECT_EQ(sources.size(), testservers::Forwarder::MaxUdpClients);
    EXPECT_EQ(sourceOf[201], sourceOf[0]) << "one address keeps its inner source";
    EXPECT_EQ(sourceOf[200], 0) << "nothing of the address past the limit";

    // Answers to an inner source go to its client alone.
    peer.SendTo(sourceOf[1], {5, 0, 0x77, 0x77, 41});
    peer.SendTo(sourceOf[2], {5, 0, 0x77, 0x77, 42});
    EXPECT_EQ(clients[1]->Receive(), 41);
    EXPECT_EQ(clients[2]->Receive(), 42);
}

} // namespace
