/*
 * Exercises the socket against a loopback peer in plain mode: connecting, framing and sequence
 * numbers, malformed input, and the ways a connection ends. Most tests get a connected socket from
 * Connect(), make the peer send or close, and pump the socket until a message or a log line
 * appears. Many outcomes are read from the captured log, so those log texts are part of what is
 * tested. TearDown destroys the socket before the peer and then checks that the pooled messages
 * were given back.
 */
#include "net/wire/classic/TcpSocket.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/FixedResolver.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{

using client::PoolPtr;
using kest::network::CipherConstants;
using kest::network::TcpSocket;
using kest::proto::IProtoMessage;
using kest::proto::PingACK;
using testing_support::TcpTestPeer;
using wire_tests::PumpUntil;
using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<PoolPtr<IProtoMessage>>;

class ClassicTcpSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        TcpTestPeer::Options plain;
        plain.Plain = true;
        peer->Configure(plain);
    }
    // The socket goes before the balance check so that it no longer holds pooled messages.
    // Resetting an already empty pointer is harmless, which lets a test drop the peer early.
    void TearDown() override
    {
        socket.reset();
        peer.reset();
        EXPECT_TRUE(balance.Balanced()) << balance.Differences();
    }

    // Waits for both ends, because the peer can send only once it has accepted the connection. The
    // checks are EXPECT, since ASSERT needs a function returning void. The name is set before
    // Start because the log lines carry it.
    TcpSocket& Connect()
    {
        socket = std::make_unique<TcpSocket>(peer->Address());
        socket->Name("Game");
        socket->Start();
        EXPECT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
        EXPECT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.OpenConnections() >= 1; }));
        return *socket;
    }

    const testing_support::PoolBalance balance;
    testing_support::LogCapture log;
    // Held by pointer so that a test can end the peer while the fixture lives on.
    std::unique_ptr<TcpTestPeer> peer = std::make_unique<TcpTestPeer>(CipherConstants::Current());
    std::unique_ptr<TcpSocket> socket;
};

TEST_F(ClassicTcpSocketTest, SendGoesOutAtOnceInPlainFromSequenceZero)
{
    TcpSocket& s = Connect();
    EXPECT_TRUE(s.IsReady());
    EXPECT_TRUE(log.Contains("!!!!!!!!!!!!!!!!!!!!TCPSocket.Connect 'Game' 127.0.0.1:" + std::to_string(peer->Port())));
    for (std::uint64_t time : {7U, 8U})
    {
        auto ping = kest::proto::StableProto::New<PingACK>();
        ping->Time = time;
        s.RawSend(std::move(ping), true); // the second argument changes nothing
    }
    // The socket is not pumped after the connect: RawSend alone has to bring both packets onto the
    // wire.
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.ReceivedCount() >= 2; }));
    const std::vector<TcpTestPeer::Packet> packets = peer->Received();
    ASSERT_EQ(packets.size(), 2U);
    for (std::uint16_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(packets[i].Id, PingACK::kMessageID);
        EXPECT_EQ(packets[i].Ser, i);
        // Plain on the wire: the body follows the 7 bytes of length, id, sequence and flag unchanged.
        EXPECT_EQ(Bytes(packets[i].Wire.begin() + 7, packets[i].Wire.end()), packets[i].Body);
    }
    // The body starts with the Time of the first ping, 7, so the packets arrived in the order they
    // were sent.
    EXPECT_EQ(packets[0].Body[0], 7);
    EXPECT_FALSE(log.Contains("Handshake"));
}

TEST_F(ClassicTcpSocketTest, PlainPacketsAreTakenAsTheyComeAndPingsMeasureNothing)
{
    // Seeds that would key a decipher: the plain peer never uses them, and neither does the socket.
    TcpTestPeer::Options options;
    options.Plain = true;
    options.EnSeed = 0x12345671;
    options.DeSeed = 0x0BADF00D;
    peer->Configure(options);
    auto& events = mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
    std::vector<std::int32_t> heard;
    // Kept in a named variable because the same listener is needed to remove it. It refers to a
    // local and the event system outlives the test, so it must be removed before returning.
    const mox::events::EventHandler<std::int32_t> listener([&heard](std::int32_t value) { heard.push_back(value); });
    events.AddEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, listener);

    TcpSocket& s = Connect();
    PingACK ping;
    // All eight bytes differ, so a swapped or altered byte would change the value.
    ping.Time = 0x0102030405060708ULL;
    peer->Send(ping);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !got.empty(); }, &got));
    EXPECT_EQ(dynamic_cast<PingACK&>(*got[0]).Time, 0x0102030405060708ULL);
    // Receiving a ping leaves the latency at zero and raises no ping event.
    EXPECT_EQ(s.Lantancy(), 0);
    EXPECT_TRUE(heard.empty());
    events.RemoveEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, listener);
}

TEST_F(ClassicTcpSocketTest, WrongSequenceNumberIsLoggedAndDropped)
{
    TcpSocket& s = Connect();
    PingACK ping;
    TcpTestPeer::Bend skip;
    // The peer's first packet would carry 0; the shift makes it 1 while the socket still expects
    // 0, hence the numbers in the log text.
    skip.SerDelta = 1;
    peer->Send(ping, skip);
    ASSERT_TRUE(PumpUntil(s, [&] { return log.Contains("Game conn ser error, expect 0 got 1"); }));
}

TEST_F(ClassicTcpSocketTest, PeerCloseGivesRecvZeroAndStops)
{
    TcpSocket& s = Connect();
    auto ping = kest::proto::StableProto::New<PingACK>();
    s.Send(std::move(ping));
    peer->CloseConnections();
    // An orderly close by the other side is a receive of zero bytes, and that is the reason the
    // socket logs.
    ASSERT_TRUE(PumpUntil(s, [&] { return log.Contains("Game stop reason: recv 0"); }));
    EXPECT_FALSE(s.IsConnected());
    // The send sequence reads 0 after the stop, ready for a connection that starts from zero
    // again.
    EXPECT_EQ(s.SendSer(), 0);
    EXPECT_TRUE(log.Contains("TCPSocket.Stop 'Game'"));
    EXPECT_FALSE(log.Contains("----------------"));
}

// The raw 16-bit length field and the value the socket reports for it. It is read as signed:
// 0x8000 becomes -32768 and 0xFFFF becomes -1.
struct LengthCase
{
    std::uint16_t field;
    std::int32_t read;
};

class ClassicTcpLengthTest : public ClassicTcpSocketTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(ClassicTcpLengthTest, LengthOutsideTwoTo32767EndsReceiving)
{
    TcpSocket& s = Connect();
    const LengthCase c = GetParam();
    // More than a bare header, so the length and not a lack of data ends the receiving. The length
    // goes in low byte first: 0x8000 is written as 0x00, 0x80.
    Bytes junk(64, 0x55);
    junk[0] = static_cast<std::uint8_t>(c.field & 0xFF);
    junk[1] = static_cast<std::uint8_t>(c.field >> 8);
    peer->SendRaw(junk);
    const std::string reason = "Game stop reason: begin recv failed:" + std::to_string(c.read);
    ASSERT_TRUE(PumpUntil(s, [&] { return log.Contains(reason); }));
    EXPECT_TRUE(log.Contains("param: 0 "));
    EXPECT_FALSE(s.IsConnected());
    EXPECT_TRUE(log.Contains("TCPSocket.Close 'Game'"));
}

// 0 and 1 lie just below the smallest accepted length and 0x8000 just above the largest, 32767.
// That 2 itself is accepted shows in the short packet test below.
INSTANTIATE_TEST_SUITE_P(Lengths, ClassicTcpLengthTest,
                         ::testing::Values(LengthCase{0, 0}, LengthCase{1, 1}, LengthCase{0x8000, -32768},
                                           LengthCase{0xFFFF, -1}));

TEST_F(ClassicTcpSocketTest, ShortPacketsAreDroppedAndReceivingGoesOn)
{
    TcpSocket& s = Connect();
    // A length of 2 covers just the length field itself. The packet is dropped and does not count
    // in the sequence.
    peer->SendRaw({0x02, 0x00});
    // Id and sequence 0 without the flag: dropped, the sequence number counted.
    peer->SendRaw({0x06, 0x00, 0xBD, 0xE4, 0x00, 0x00});
    PingACK ping;
    ping.Time = 9;
    TcpTestPeer::Bend next;
    // Raw sends do not advance the peer's own counter, so its ping would carry 0. The socket has
    // counted one dropped packet and expects 1; had it counted both, it would expect 2 and refuse
    // the ping.
    next.SerDelta = 1;
    peer->Send(ping, next);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !got.empty(); }, &got));
    EXPECT_EQ(dynamic_cast<PingACK&>(*got[0]).Time, 9U);
}

TEST_F(ClassicTcpSocketTest, LiteralAddressGivenBeforeStartIsWhereItConnects)
{
    // The constructor's address is replaced before Start, so port 1 is not the one that gets
    // dialled.
    socket = std::make_unique<TcpSocket>("127.0.0.1:1");
    socket->Name("Game");
    socket->Address(peer->Address());
    EXPECT_EQ(socket->port(), peer->Port());
    EXPECT_EQ(socket->ipAddress(), "127.0.0.1");
    socket->Start();
    EXPECT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
}

TEST_F(ClassicTcpSocketTest, HostNameIsNeverResolvedAndLeavesTheTarget)
{
    testing_support::FixedResolver resolver({"127.0.0.2"});
    socket = std::make_unique<TcpSocket>(peer->Address());
    socket->SetResolver(resolver);
    socket->Name("Game");
    // The text of the address changes, but the target stays the literal one from the constructor,
    // which is why the connect still succeeds.
    socket->Address("peer.test:" + std::to_string(peer->Port()));
    EXPECT_EQ(socket->Address(), "peer.test:" + std::to_string(peer->Port()));
    EXPECT_EQ(socket->ip(), "127.0.0.1");
    socket->Start();
    EXPECT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
    EXPECT_FALSE(log.Contains("BeginGetHostEntry"));
}

TEST_F(ClassicTcpSocketTest, StartWithoutALiteralAddressLogsAndIsNotConnecting)
{
    // These include an address without a port, a host name with a valid port, and a literal IP
    // whose port is not a number. The log is cleared on each pass so that one address cannot pass
    // on another's line.
    for (const char* address : {"", "no-port", "name.test:80", "127.0.0.1:http"})
    {
        SCOPED_TRACE(address);
        log.Clear();
        TcpSocket s(address);
        s.Name("Game");
        s.Start();
        EXPECT_TRUE(log.Contains("TCPSocket address error:Game"));
        EXPECT_FALSE(s.Connecting());
        EXPECT_FALSE(log.Contains("TCPSocket.Connect"));
    }
}

TEST_F(ClassicTcpSocketTest, RefusedConnectLogsItsErrorAndTheStopReason)
{
    // The address is read before the peer is destroyed; after that nothing listens on the port and
    // the connect is refused.
    const std::string address = peer->Address();
    peer.reset();
    socket = std::make_unique<TcpSocket>(address);
    socket->Name("Game");
    socket->Start();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return log.Contains("Game stop reason: endConnect failed:"); }));
    EXPECT_GE(log.Errors().size(), 1U);
}

} // namespace
