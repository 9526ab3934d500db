/*
 * Runs the scripted game server role and talks to it through PlainClient connections, checking
 * what the server does when a reply or a connection fails. The first test makes one reply
 * impossible to encode, then looks at the log and at the sequence numbers of the packets that
 * follow. The second brings two clients into one squad step by step, destroys the leader's client
 * and checks what the member hears and what the lobby still holds.
 */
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
#include "tests/tools/testservers/PlainClient.hpp"

namespace
{

using testing_support::GameServerRole;
using testservers_test::PlainClient;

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
    // Sent after the request whose reply fails, so its echo shows that the connection outlived the
    // failure.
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
    // One above the echo's 0: the numbering has no gap for the reply that was never framed.
    EXPECT_EQ(status->second, 1);
}

// The next packet of that id, passing over others; none when the server goes quiet first.
std::optional<std::uint16_t> NextOf(PlainClient& client, std::uint16_t id)
{
    // At most 16 packets are looked at, so a server that keeps sending others cannot hold the test
    // forever.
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
    // Held in an optional so that reset() can end this connection in the middle of the test.
    std::optional<PlainClient> leader(std::in_place, game.Peer().Port());
    PlainClient member(game.Peer().Port());
    ASSERT_TRUE(leader->Connected() && member.Connected());
    leader->Send(kest::proto::EnterGameREQ{});
    // Waiting for each answer fixes the order in which the server handles the two connections.
    ASSERT_TRUE(NextOf(*leader, kest::proto::EnterGameACK::kMessageID));
    member.Send(kest::proto::EnterGameREQ{});
    ASSERT_TRUE(NextOf(member, kest::proto::EnterGameACK::kMessageID));

    kest::proto::SquadCreateREQ create;
    create.SquadName = "r";
    create.PlayerCount = 4;
    leader->Send(create);
    ASSERT_TRUE(NextOf(*leader, kest::proto::SquadCreateACK::kMessageID));
    // The id is read from the lobby's own list, where at(0) throws if no squad was stored.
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
    // The notice is awaited before the lobby is checked, since the server learns of the drop in
    // its own time.
    EXPECT_TRUE(NextOf(member, kest::proto::LeaderOfflineNortifyACK::kMessageID));
    EXPECT_TRUE(game.Lobby()->Squads().empty());
    for (const auto& player : game.Lobby()->Players())
    {
        EXPECT_EQ(player.SquadID, 0) << player.Name;
    }
}

} // namespace
