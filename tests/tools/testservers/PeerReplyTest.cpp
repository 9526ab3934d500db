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

} // namespace
