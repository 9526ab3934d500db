#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{

using testing_support::GameServerRole;

// A bare client on 127.0.0.1 that speaks before any handshake, so nothing is enciphered either way.
class PlainClient
{
public:
    explicit PlainClient(std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const timeval limit{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~PlainClient() { ::close(m_fd); }
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;

    bool Connected() const { return m_connected; }

    void Send(const kest::proto::IProtoMessage& msg)
    {
        std::vector<std::uint8_t> packet(7 + 64);
        kest::OutputBitstream out;
        out.Init(std::span<std::uint8_t>(packet.data() + 7, packet.size() - 7));
        ASSERT_TRUE(msg.Marshal(out));
        packet.resize(7 + static_cast<std::size_t>(out.Length()));
        Put16(packet, 0, packet.size());
        Put16(packet, 2, msg.GetMessageID());
        Put16(packet, 4, m_ser++);
        ASSERT_EQ(::send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL), static_cast<ssize_t>(packet.size()));
    }

    // The id and sequence number of the next packet the server sends; none when nothing comes within the limit.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> Next()
    {
        std::uint8_t head[7];
        if (!ReadAll(head, sizeof(head)))
        {
            return std::nullopt;
        }
        std::vector<std::uint8_t> body(static_cast<std::size_t>(head[0] | (head[1] << 8)) - sizeof(head));
        if (!ReadAll(body.data(), body.size()))
        {
            return std::nullopt;
        }
        return std::pair{static_cast<std::uint16_t>(head[2] | (head[3] << 8)),
                         static_cast<std::uint16_t>(head[4] | (head[5] << 8))};
    }

private:
    static void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value)
    {
        out[at] = static_cast<std::uint8_t>(value & 0xFFU);
        out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFFU);
    }

    bool ReadAll(std::uint8_t* into, std::size_t size)
    {
        for (std::size_t got = 0; got < size;)
        {
            const ssize_t count = ::recv(m_fd, into + got, size - got, 0);
            if (count <= 0)
            {
                return false;
            }
            got += static_cast<std::size_t>(count);
        }
        return true;
    }

    int m_fd;
    bool m_connected = false;
    std::size_t m_ser = 0;
};

TEST(PeerReplyTest, AReplyTooBigForOnePacketIsLoggedAndTheServerGoesOn)
{
    testing_support::LogCapture log;
    GameServerRole::Script script;
    script.Name = std::string(40000, 'n'); // a role given a Name the script reader would refuse
    GameServerRole game(kest::network::CipherConstants::Current(), script);
    PlainClient client(game.Peer().Port());
    ASSERT_TRUE(client.Connected());

    client.Send(kest::proto::EnterGameREQ{});
    kest::proto::PingACK ping;
    ping.Time = 5;
    client.Send(ping);

    // The echo is the server's first packet: the reply it could not frame took no sequence number.
    const auto echo = client.Next();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->first, kest::proto::PingACK::kMessageID);
    EXPECT_EQ(echo->second, 0);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"test peer: no answer to packet " +
                                                      std::to_string(kest::proto::EnterGameREQ::kMessageID) +
                                                      ": std::exception: test peer: body does not encode"}));

    // Replies that fit still go out.
    client.Send(kest::proto::TeamStatusREQ{});
    const auto status = client.Next();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->first, kest::proto::TeamStatusACK::kMessageID);
    EXPECT_EQ(status->second, 1);
}

// The next packet of that id, passing over others; none when the server goes quiet first.
std::optional<std::uint16_t> NextOf(PlainClient& client, std::uint16_t id)
{
    for (int i = 0; i < 16; ++i)
    {
        const auto next = client.Next();
        if (!next)
        {
            return std::nullopt;
        }
        if (next->first == id)
        {
            return id;
        }
    }
    return std::nullopt;
}

TEST(PeerReplyTest, ALeaderWhoseConnectionDropsDismissesTheRoomAndTheMembersHear)
{
    GameServerRole::Script script;
    script.Lobby = testing_support::LobbyScript{};
    GameServerRole game(kest::network::CipherConstants::Current(), script);
    std::optional<PlainClient> leader(std::in_place, game.Peer().Port());
    PlainClient member(game.Peer().Port());
    ASSERT_TRUE(leader->Connected() && member.Connected());
    leader->Send(kest::proto::EnterGameREQ{});
    ASSERT_TRUE(NextOf(*leader, kest::proto::EnterGameACK::kMessageID));
    member.Send(kest::proto::EnterGameREQ{});
    ASSERT_TRUE(NextOf(member, kest::proto::EnterGameACK::kMessageID));

    kest::proto::SquadCreateREQ create;
    create.SquadName = "r";
    create.PlayerCount = 4;
    leader->Send(create);
    ASSERT_TRUE(NextOf(*leader, kest::proto::SquadCreateACK::kMessageID));
    const std::int64_t squadId = game.Lobby()->Squads().at(0).Info.SquadID;
    kest::proto::CreateGangUpREQ publish;
    publish.SquadID = squadId;
    leader->Send(publish);
    ASSERT_TRUE(NextOf(*leader, kest::proto::CreateGangUpACK::kMessageID));
    kest::proto::JoinGangUpREQ join;
    join.SquadID = squadId;
    join.GangUpID = squadId;
    member.Send(join);
    ASSERT_TRUE(NextOf(member, kest::proto::JoinGangUpACK::kMessageID));
    ASSERT_EQ(game.Lobby()->Squads().at(0).Info.Members.size(), 2U);

    leader.reset();
    EXPECT_TRUE(NextOf(member, kest::proto::LeaderOfflineNortifyACK::kMessageID));
    EXPECT_TRUE(game.Lobby()->Squads().empty());
    for (const auto& player : game.Lobby()->Players())
    {
        EXPECT_EQ(player.SquadID, 0) << player.Name;
    }
}

} // namespace
