/*
 * Tests the test peer itself with bare sockets, so a mistake in the real client cannot hide one in
 * the peer. Two raw clients connect one after the other, send hand-made packets and read back
 * message ids, which shows that the peer numbers its connections, tags each received packet with
 * its sender, and can address a single connection.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{
using testing_support::TcpTestPeer;

// A raw loopback client of the peer in plain mode.
class RawClient
{
public:
    // The result of the connect is stored because a constructor cannot use ASSERT; the test checks
    // Connected() instead. If no socket could be made, the descriptor is -1 and the connect fails
    // as well.
    explicit RawClient(std::uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_connected; }
    // One empty-bodied packet of that id, framed as the client does.
    void SendPacket(std::uint16_t id)
    {
        // Length 7 (the whole packet), the id low byte first, then sequence 0 and flag 0. An id of
        // 0x1234 goes out as 0x34, 0x12.
        const std::uint8_t packet[7] = {
            7, 0, static_cast<std::uint8_t>(id & 0xFFU), static_cast<std::uint8_t>(id >> 8), 0, 0, 0};
        // MSG_NOSIGNAL keeps a closed connection from ending the test process with SIGPIPE. A lost
        // packet shows up later, when the peer's count does not rise.
        static_cast<void>(::send(m_fd, packet, sizeof(packet), MSG_NOSIGNAL));
    }
    // The message id of the next packet, if one comes within the wait.
    std::optional<std::uint16_t> NextId(int waitMs)
    {
        // The wait covers just the arrival of the first bytes; after that MSG_WAITALL blocks until
        // the amount asked for is there.
        pollfd wait{m_fd, POLLIN, 0};
        if (::poll(&wait, 1, waitMs) <= 0)
        {
            return std::nullopt;
        }
        std::uint8_t head[4];
        if (::recv(m_fd, head, sizeof(head), MSG_WAITALL) != 4)
        {
            return std::nullopt;
        }
        const auto length = static_cast<std::size_t>(head[0] | (head[1] << 8));
        // The length includes the four bytes already read, so a packet of 7 leaves 3. They are
        // read off so that the next call starts at a packet boundary.
        std::vector<std::uint8_t> rest(length - 4);
        static_cast<void>(::recv(m_fd, rest.data(), rest.size(), MSG_WAITALL));
        return static_cast<std::uint16_t>(head[2] | (head[3] << 8));
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

TEST(TcpTestPeerTest, EachPacketNamesItsConnectionAndSendToReachesOnlyThatOne)
{
    TcpTestPeer peer(kest::network::CipherConstants::Current());
    TcpTestPeer::Options options;
    options.Plain = true;
    peer.Configure(options);
    RawClient first(peer.Port());
    ASSERT_TRUE(first.Connected());
    // Waiting before the second connect fixes the numbering: first is 1, second is 2.
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.Connections().size() == 1; }));
    RawClient second(peer.Port());
    ASSERT_TRUE(second.Connected());
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.Connections().size() == 2; }));
    EXPECT_EQ(peer.Connections(), (std::vector<std::uint64_t>{1, 2}));

    // The second client sends first, so order of arrival and connection number differ and cannot
    // be mistaken for each other.
    second.SendPacket(kest::proto::TeamStatusREQ::kMessageID);
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() == 1; }));
    first.SendPacket(kest::proto::MatchREQ::kMessageID);
    ASSERT_TRUE(peer.WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() == 2; }));
    const std::vector<TcpTestPeer::Packet> packets = peer.Received();
    EXPECT_EQ(packets[0].Connection, 2U);
    EXPECT_EQ(packets[1].Connection, 1U);

    ASSERT_TRUE(peer.SendTo(2, kest::proto::MatchACK{}));
    EXPECT_EQ(second.NextId(2000), kest::proto::MatchACK::kMessageID);
    // Proving silence means sitting out the whole wait, so it is short.
    EXPECT_EQ(first.NextId(50), std::nullopt) << "the other connection hears nothing";
    EXPECT_FALSE(peer.SendTo(3, kest::proto::MatchACK{}));
    peer.Send(kest::proto::TeamStatusACK{});
    // Ids are read in order, so this also shows that no earlier message was waiting on the first
    // connection.
    EXPECT_EQ(first.NextId(2000), kest::proto::TeamStatusACK::kMessageID) << "Send keeps to the first";
}

} // namespace
