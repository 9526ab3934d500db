/*
 * Drives TCPSocket against a scripted peer over loopback, from connecting and the handshake to
 * numbering, length limits, paused reading, address lookup and teardown. A test usually calls
 * Connect and often Handshake, makes the peer send well-formed, bent or raw packets, and pumps the
 * socket until a condition holds or time runs out. The outcome is then read from the messages
 * pumped out, the packets the peer recorded, the captured log and the socket's own state. The
 * fixture owns the fake clock and the event system that Connect hands to the socket.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/TCPSocket.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/FixedResolver.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{

using client::PoolPtr;
using kest::network::CipherConstants;
using kest::network::TCPSocket;
using kest::proto::IProtoMessage;
using kest::proto::MessageMeta;
using testing_support::TcpTestPeer;
using wire_tests::PumpUntil;
using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<PoolPtr<IProtoMessage>>;

template <class T>
std::size_t CountOf(const Messages& got)
{
    std::size_t n = 0;
    for (const auto& msg : got)
    {
        n += dynamic_cast<const T*>(msg.get()) != nullptr ? 1U : 0U;
    }
    return n;
}

// Members are destroyed in reverse order, so the socket goes first, before the peer, the events,
// the clock and the log it was working with. Keep it declared last.
class TcpSocketTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageMeta::StaticInit(); }

    // Builds a fresh socket named Pvp and waits until both ends see the connection; the handshake
    // is left to the test. The reference is good until socket is reset or Connect is called again.
    // Name, clock, events and session values are set before Start.
    TCPSocket& Connect(const TcpTestPeer::Options& options = {})
    {
        peer->Configure(options);
        socket = std::make_unique<TCPSocket>(peer->Address());
        socket->Name("Pvp");
        socket->SetClock(clock);
        socket->SetEventSystem(events);
        socket->SessionEnv(0x0102030405060708LL);
        socket->SessionToken(0xA1B2C3D4U);
        socket->Start();
        EXPECT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
        // A connect can complete on the socket's side before the peer has accepted it, and a
        // packet sent by the peer in between would have no connection to go to.
        EXPECT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.OpenConnections() >= 1; }));
        return *socket;
    }

    // Waits for both ends, as the peer gets ready only after reading the ReadyACK. A failed ASSERT
    // leaves just this helper; the test itself goes on.
    void Handshake()
    {
        socket->Handshake();
        ASSERT_TRUE(PumpUntil(*socket, [&] { return socket->IsReady() && peer->Ready(); }));
    }

    // The count covers the packets since the peer was made, over reconnects too, so a test in
    // mid-connection takes ReceivedCount first and asks for more than that.
    bool PeerGot(std::size_t count)
    {
        return peer->WaitUntil([count](const TcpTestPeer& p) { return p.ReceivedCount() >= count; });
    }

    testing_support::LogCapture log;
    engine::FakeClock clock{5000};
    mox::events::EventSystem events;
    std::unique_ptr<TcpTestPeer> peer = std::make_unique<TcpTestPeer>(CipherConstants::Current());
    std::unique_ptr<TCPSocket> socket;
};

TEST_F(TcpSocketTest, HandshakeGoesOutPlainThenReadyCarriesTheSessionEnciphered)
{
    TCPSocket& s = Connect();
    EXPECT_FALSE(s.IsReady());
    s.Handshake();
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return peer->Ready(); }, &got));

    const std::vector<TcpTestPeer::Packet> packets = peer->Received();
    ASSERT_GE(packets.size(), 2U);
    // Length 9, counting its own two bytes, low byte first; id 0x978F; sequence 0; flag 0; then a
    // body of two zero bytes.
    EXPECT_EQ(packets[0].Wire, (Bytes{0x09, 0x00, 0x8F, 0x97, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(packets[1].Id, kest::proto::ReadyACK::kMessageID);
    EXPECT_EQ(packets[1].Ser, 1);
    // On the wire it is not the plain body: the peer had to decipher it.
    EXPECT_NE(Bytes(packets[1].Wire.begin() + 7, packets[1].Wire.end()), packets[1].Body);
    EXPECT_EQ(peer->ReadyId(), 0x0102030405060708LL);
    EXPECT_EQ(peer->ReadyToken(), 0xA1B2C3D4U);
    EXPECT_TRUE(s.IsReady());
    EXPECT_EQ(CountOf<kest::proto::HandShakeACK>(got), 1U);
    EXPECT_TRUE(log.Contains("TCPSocket.Handshake OK'Pvp'"));
}

TEST_F(TcpSocketTest, PingSetsLatencyFromTheStopwatchAndBroadcastsEvent11)
{
    TCPSocket& s = Connect();
    Handshake();
    std::vector<std::int32_t> heard;
    events.AddEventListener<std::int32_t>(
        kest::Events::EVENT_ON_PING,
        mox::events::EventHandler<std::int32_t>([&heard](std::int32_t value) { heard.push_back(value); }));
    kest::proto::PingACK ping;
    ping.Time = 1000;
    // The stopwatch began at the fixture's 5000, so it reads 1040 now, and 1040 - 1000 gives the
    // latency of 40. The clock is set before the ping goes out so that the socket cannot handle it
    // at the old time.
    clock.Set(5000 + 1040);
    peer->Send(ping);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return CountOf<kest::proto::PingACK>(got) == 1; }, &got));
    EXPECT_EQ(s.Lantancy(), 40);
    EXPECT_EQ(heard, std::vector<std::int32_t>{40});
}

TEST_F(TcpSocketTest, LatencyWrapsIn32Bits)
{
    TCPSocket& s = Connect();
    Handshake();
    kest::proto::PingACK ping;
    ping.Time = 0xFFFFFFF0ULL + (7ULL << 32); // only the low 32 bits count
    // The stopwatch reads 0x10, and 0x10 - 0xFFFFFFF0 wraps to 0x20 in 32 bits: a ping stamped
    // just before the wrap still gives a small latency.
    clock.Set(5000 + 0x10);
    peer->Send(ping);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return CountOf<kest::proto::PingACK>(got) == 1; }, &got));
    EXPECT_EQ(s.Lantancy(), 0x20);
}

TEST_F(TcpSocketTest, WrongSequenceNumberDropsThatPacketAndEveryLaterOne)
{
    TCPSocket& s = Connect();
    Handshake();
    kest::proto::PingACK ping;
    peer->Send(ping);
    peer->Send(ping);
    peer->Send(ping); // 1, 2, 3 accepted; 4 expected next
    // The expected number does not move on an error: 5 and 6 are both measured against 4, so each
    // later packet fails as well.
    TcpTestPeer::Bend skip;
    skip.SerDelta = 1;
    peer->Send(ping, skip); // 5
    peer->Send(ping, skip); // 6
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return log.Contains("expect 4 got 6"); }, &got));
    PumpUntil(
        s, [&] { return CountOf<kest::proto::PingACK>(got) >= 3; }, &got);
    EXPECT_EQ(CountOf<kest::proto::PingACK>(got), 3U);
    EXPECT_TRUE(log.Contains("Pvp conn ser error, expect 4 got 5"));
    EXPECT_TRUE(log.Contains("Pvp conn ser error, expect 4 got 6"));
}

TEST_F(TcpSocketTest, PeerCloseIsReportedOnceAndStopsTheSocket)
{
    TCPSocket& s = Connect();
    Handshake();
    peer->CloseConnections();
    ASSERT_TRUE(PumpUntil(s, [&] { return log.Contains("Pvp stop reason: recv 0"); }));
    EXPECT_FALSE(s.IsConnected());
    EXPECT_FALSE(s.IsReady());
    EXPECT_TRUE(log.Contains("TCPSocket.Stop 'Pvp'"));
    const std::size_t lines = log.Entries().size();
    EXPECT_EQ(s.Receive(), nullptr);
    EXPECT_EQ(log.Entries().size(), lines);
}

TEST_F(TcpSocketTest, GameConnectionAddsTheSeparatorLine)
{
    // Set up by hand because Connect names the socket Pvp, and the separator line goes with the
    // name Game.
    peer->Configure({});
    socket = std::make_unique<TCPSocket>(peer->Address());
    socket->Name("Game");
    socket->Start();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.Accepted() == 1; }));
    peer->CloseConnections();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return log.Contains("Game stop reason: recv 0"); }));
    EXPECT_TRUE(log.Contains("----------------"));
}

TEST_F(TcpSocketTest, MessagesBeforeTheHandshakeAreReleasedUnsent)
{
    const testing_support::PoolBalance balance;
    TCPSocket& s = Connect();
    s.Send(kest::proto::StableProto::New<kest::proto::PingACK>());
    // The dropped ping uses no sequence number; otherwise the handshake request would go out as 1
    // and not 0.
    EXPECT_EQ(s.SendSer(), 0);
    s.Handshake();
    ASSERT_TRUE(PeerGot(1));
    EXPECT_EQ(peer->Received()[0].Id, kest::proto::HandShakeREQ::kMessageID);
    EXPECT_EQ(peer->Received()[0].Ser, 0);
    Messages got;
    PumpUntil(
        s, [&] { return s.IsReady(); }, &got);
    // Messages held here, and those still in the socket, must be back in the pool before the
    // balance is read.
    got.clear();
    s.Stop();
    EXPECT_EQ(balance.Differences(), "");
}

TEST_F(TcpSocketTest, StopThenStartNumbersFromZeroAndStartsPlain)
{
    TCPSocket& s = Connect();
    Handshake();
    s.Send(kest::proto::StableProto::New<kest::proto::PingACK>());
    // Request 0, ReadyACK 1 and ping 2 have gone out, so 3 is next.
    EXPECT_EQ(s.SendSer(), 3);
    s.Stop();
    EXPECT_EQ(s.SendSer(), 0);
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.OpenConnections() == 0; }));
    // Counted after the old connection is gone, so that index before is the first packet of the
    // new one.
    const std::size_t before = peer->ReceivedCount();
    s.Start();
    ASSERT_TRUE(PumpUntil(s, [&] { return s.IsConnected(); }));
    s.Handshake();
    ASSERT_TRUE(PeerGot(before + 1));
    // The same bytes as in a first handshake: sequence 0 and a plain body, so neither the count
    // nor the key outlives Stop.
    EXPECT_EQ(peer->Received()[before].Wire, (Bytes{0x09, 0x00, 0x8F, 0x97, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(TcpSocketTest, StartWhileConnectedOrConnectingDoesNothing)
{
    TCPSocket& s = Connect();
    s.Start();
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.Accepted() == 1; }));
    EXPECT_EQ(peer->Accepted(), 1U);
    s.Stop();
    s.Start();
    s.Start(); // still connecting
    ASSERT_TRUE(PumpUntil(s, [&] { return s.IsConnected(); }));
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.Accepted() == 2; }));
    EXPECT_EQ(peer->Accepted(), 2U);
}

TEST_F(TcpSocketTest, SpecialTypesWaitApartForPopMessage)
{
    TCPSocket& s = Connect();
    s.RegisterSpecialType<kest::proto::GameJoinACK>();
    // Registering twice must not deliver twice: one pop below gets the message and the next gets
    // null.
    s.RegisterSpecialType<kest::proto::GameJoinACK>();
    Handshake();
    kest::proto::GameJoinACK join;
    join.SelfPlayerIndex = 3;
    kest::proto::PingACK ping;
    peer->Send(join);
    // Sent after the join, so once the ping comes out the join has been sorted too, and its
    // absence from got means something.
    peer->Send(ping);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return CountOf<kest::proto::PingACK>(got) == 1; }, &got));
    EXPECT_EQ(CountOf<kest::proto::GameJoinACK>(got), 0U);
    EXPECT_EQ(s.PopMessage<kest::proto::VerifyACK>(), nullptr);
    PoolPtr<kest::proto::GameJoinACK> popped = s.PopMessage<kest::proto::GameJoinACK>();
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->SelfPlayerIndex, 3);
    EXPECT_EQ(s.PopMessage<kest::proto::GameJoinACK>(), nullptr);
}

TEST_F(TcpSocketTest, SplitAndCoalescedWritesDecodeAlike)
{
    for (const bool oneByteWrites : {true, false})
    {
        SCOPED_TRACE(oneByteWrites);
        // A new peer starts its counts from nothing. The socket of the last round was reset at its
        // end, so it does not outlive the peer replaced here.
        peer = std::make_unique<TcpTestPeer>(CipherConstants::Current());
        TcpTestPeer::Options options;
        options.OneBytePerWrite = oneByteWrites;
        TCPSocket& s = Connect(options);
        Handshake();
        kest::proto::PingACK a;
        a.Time = 11;
        kest::proto::GameNotifyACK b;
        b.FrameID = 22;
        kest::proto::PingACK c;
        c.Time = 33;
        if (oneByteWrites)
        {
            peer->Send(a);
            peer->Send(b);
            peer->Send(c);
        }
        else
        {
            peer->SendCoalesced({&a, &b, &c});
        }
        Messages got;
        ASSERT_TRUE(PumpUntil(
            s, [&] { return got.size() >= 3; }, &got));
        ASSERT_EQ(got.size(), 3U);
        EXPECT_EQ(dynamic_cast<kest::proto::PingACK&>(*got[0]).Time, 11U);
        EXPECT_EQ(dynamic_cast<kest::proto::GameNotifyACK&>(*got[1]).FrameID, 22);
        EXPECT_EQ(dynamic_cast<kest::proto::PingACK&>(*got[2]).Time, 33U);
        socket.reset();
    }
}

TEST_F(TcpSocketTest, GameLoadProgressIsLoggedOnArrival)
{
    TCPSocket& s = Connect();
    Handshake();
    kest::proto::GameLoadProgressACK progress;
    progress.Progress = {10, 20};
    peer->Send(progress);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return got.size() == 1; }, &got));
    EXPECT_TRUE(log.Contains("recive GameLoadProgressACK"));
}

TEST_F(TcpSocketTest, ShortBodyIsLoggedAndDeliveredAsRead)
{
    TCPSocket& s = Connect();
    Handshake();
    kest::proto::PingACK ping;
    ping.Time = 5;
    ping.ServerTime = 6;
    TcpTestPeer::Bend cut;
    cut.CutBody = 4;
    // Header 7 and body 16 less the 4 cut bytes make 19, so the packet is whole by its length and
    // the fault lies in the body. The missing bytes belong to ServerTime, the second 8; Time is
    // read in full.
    cut.LengthField = 7 + 16 - 4;
    peer->Send(ping, cut);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return got.size() == 1; }, &got));
    EXPECT_TRUE(log.Contains("Message unmarshal failed: 58557"));
    EXPECT_EQ(dynamic_cast<kest::proto::PingACK&>(*got[0]).Time, 5U);
}

// A length field outside what a packet can be. Before the handshake everything travels plain.
struct LengthCase
{
    // The field is read as a signed 16-bit number, so 0x9000, or 36864, comes out as -28672. A
    // value below 2 could not even cover the field's own two bytes.
    std::uint16_t field;
    std::int32_t read;
};

class TcpLengthTest : public TcpSocketTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(TcpLengthTest, LengthOutsideTwoTo32767EndsTheConnection)
{
    TCPSocket& s = Connect();
    std::vector<std::string> ends;
    s.Disconnected.Add([&ends](std::string_view reason) { ends.emplace_back(reason); });
    const LengthCase c = GetParam();
    Bytes junk = {static_cast<std::uint8_t>(c.field & 0xFF), static_cast<std::uint8_t>(c.field >> 8)};
    junk.resize(64, 0x55);
    peer->SendRaw(junk);
    const std::string reason = "begin recv failed:" + std::to_string(c.read);
    ASSERT_TRUE(PumpUntil(s, [&] { return !s.IsConnected(); })) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Contains("Pvp stop reason: " + reason));
    EXPECT_TRUE(log.Contains("param: 0 "));
    EXPECT_EQ(ends, std::vector<std::string>{reason});
    EXPECT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.OpenConnections() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Lengths, TcpLengthTest,
                         ::testing::Values(LengthCase{0, 0}, LengthCase{1, 1}, LengthCase{0x8000, -32768},
                                           LengthCase{0xFFFF, -1}, LengthCase{0x9000, -28672}));

TEST_F(TcpSocketTest, PacketsShorterThanTheHeaderAreDroppedAndReceivingGoesOn)
{
    TCPSocket& s = Connect();
    // N = 2 (no payload), then N = 3..5 (no whole message id and sequence number): dropped, not counted.
    peer->SendRaw({0x02, 0x00});
    peer->SendRaw({0x03, 0x00, 0x01});
    peer->SendRaw({0x04, 0x00, 0x01, 0x02});
    peer->SendRaw({0x05, 0x00, 0x01, 0x02, 0x03});
    // N = 6: a PingACK id and sequence 0 without the flag: dropped, but the sequence number counted.
    peer->SendRaw({0x06, 0x00, 0xBD, 0xE4, 0x00, 0x00});
    kest::proto::PingACK ping;
    ping.Time = 9;
    TcpTestPeer::Bend next;
    // Of the raw packets just the six-byte one used a number, 0, so the socket expects 1 while the
    // peer would send 0.
    next.SerDelta = 1; // the peer's own count did not see the raw packets
    peer->Send(ping, next);
    Messages got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !got.empty(); }, &got));
    EXPECT_EQ(dynamic_cast<kest::proto::PingACK&>(*got[0]).Time, 9U);
    EXPECT_FALSE(log.Contains("conn ser error"));
    EXPECT_FALSE(log.Contains("stop reason"));
    const std::vector<std::string> errors = log.Errors();
    // Lengths 3 to 6 leave 1 to 4 bytes after the length field and log an error each; length 2 is
    // dropped without one.
    ASSERT_EQ(errors.size(), 4U);
    EXPECT_EQ(errors[0], "Pvp packet shorter than the header: 1 bytes");
    EXPECT_EQ(errors[3], "Pvp packet shorter than the header: 4 bytes");
}

TEST_F(TcpSocketTest, PayloadsAbove32765BytesAreNotSent)
{
    TCPSocket& s = Connect();
    Handshake();
    const std::size_t before = peer->ReceivedCount();
    const std::uint16_t ser = s.SendSer();
    // Body: a 2-byte count and 4 bytes an element; with the 5 header bytes 8189 elements make 32763 bytes.
    PoolPtr<kest::proto::GameLoadProgressACK> fits = kest::proto::StableProto::New<kest::proto::GameLoadProgressACK>();
    fits->Progress.assign(8189, 1);
    s.Send(std::move(fits));
    EXPECT_EQ(s.SendSer(), ser + 1);
    PoolPtr<kest::proto::GameLoadProgressACK> tooBig =
        kest::proto::StableProto::New<kest::proto::GameLoadProgressACK>();
    // The limit of 32765 leaves room for the two length bytes within 32767, the largest length the
    // receiving side accepts.
    tooBig->Progress.assign(8190, 1); // 32767 payload bytes
    s.Send(std::move(tooBig));
    // The failed message uses no number, so the ping after it takes ser + 1 and the peer sees no
    // gap.
    EXPECT_EQ(s.SendSer(), ser + 1);
    EXPECT_TRUE(log.Contains("Message marshal failed: Kest.Proto.GameLoadProgressACK"));
    EXPECT_TRUE(log.Contains("RawSend Encode Failed, payloadSize = -1"));
    s.Send(kest::proto::StableProto::New<kest::proto::PingACK>());
    ASSERT_TRUE(PeerGot(before + 2));
    const std::vector<TcpTestPeer::Packet> packets = peer->Received();
    EXPECT_EQ(packets[before].Wire.size(), 32765U);
    EXPECT_EQ(packets[before + 1].Id, kest::proto::PingACK::kMessageID);
    EXPECT_EQ(packets[before + 1].Ser, ser + 1);
}

TEST_F(TcpSocketTest, UnregisteredMessageSendsNothingAndKeepsTheKeysInStep)
{
    TCPSocket& s = Connect();
    Handshake();
    const std::size_t before = peer->ReceivedCount();
    s.Send(kest::proto::ProtocolObject::New<kest::proto::CoinUpdateACK>());
    EXPECT_TRUE(log.Contains("Message marshal failed: unregistered id 0"));
    EXPECT_TRUE(log.Contains("RawSend Encode Failed, payloadSize = -1"));
    s.Send(kest::proto::StableProto::New<kest::proto::PingACK>());
    ASSERT_TRUE(PeerGot(before + 1));
    EXPECT_EQ(peer->ReceivedCount(), before + 1);
    EXPECT_EQ(peer->Received()[before].Id, kest::proto::PingACK::kMessageID);
}

TEST_F(TcpSocketTest, TwoAddressesRaceAndTheLaterConnectIsClosed)
{
    peer = std::make_unique<TcpTestPeer>(CipherConstants::Current(), true);
    testing_support::FixedResolver resolver({"127.0.0.1", "127.0.0.2"});
    socket = std::make_unique<TCPSocket>("");
    socket->Address("arena.test:" + std::to_string(peer->Port()));
    socket->Name("Pvp");
    socket->SetResolver(resolver);
    socket->Start();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return socket->IsConnected(); }));
    // Both addresses get a connect and the peer accepts both; the socket keeps one and closes the
    // other, so the two counts are awaited together.
    ASSERT_TRUE(peer->WaitUntil([](const TcpTestPeer& p) { return p.Accepted() == 2 && p.OpenConnections() == 1; }));
    EXPECT_TRUE(log.Contains("call BeginGetHostEntry 'Pvp' arena.test"));
    EXPECT_TRUE(log.Contains("call EndGetHostEntry 'Pvp'"));
    EXPECT_TRUE(log.Contains("Begin connect 'Pvp'"));
    socket->Handshake();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return socket->IsReady(); }));
    // The socket is a member and would otherwise live longer than the local resolver it was given.
    socket.reset();
}

TEST_F(TcpSocketTest, AddressErrorsStayConnectingUntilStop)
{
    // No port, a port that is not a number, one above 65535, and a dotted host of five parts. Each
    // is refused before a lookup starts, and Start leaves the socket connecting, which Stop then
    // clears.
    for (const char* address : {"no-port", "127.0.0.1:http", "127.0.0.1:70000", "300.1.2.3.4:80"})
    {
        SCOPED_TRACE(address);
        log.Clear();
        TCPSocket s(address);
        s.Name("Login");
        s.Start();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"TCPSocket address error:Login"});
        EXPECT_FALSE(log.Contains("call BeginGetHostEntry"));
        EXPECT_TRUE(s.Connecting());
        s.Stop();
        EXPECT_FALSE(s.Connecting());
    }
}

TEST_F(TcpSocketTest, AHandshakeReplyThatDoesNotDecodeFailsTheConnection)
{
    TcpTestPeer::Options silent;
    // The peer must not answer by itself, or its good reply would come before the cut one sent
    // here.
    silent.NeverHandshake = true;
    TCPSocket& s = Connect(silent);
    std::vector<std::string> ends;
    s.Disconnected.Add([&ends](std::string_view reason) { ends.emplace_back(reason); });
    s.Handshake();
    ASSERT_TRUE(PeerGot(1));
    kest::proto::HandShakeACK ack;
    ack.EnSeed = 0x12345671;
    ack.DeSeed = 0x0BADF00D;
    TcpTestPeer::Bend cut; // DeSeed cut off
    cut.CutBody = 4;
    cut.LengthField = 7 + 8 - 4;
    peer->Send(ack, cut);
    ASSERT_TRUE(PumpUntil(s, [&] { return !s.IsConnected(); }));
    EXPECT_FALSE(s.Handshaked());
    // A short ping is still delivered, but a short handshake reply ends the connection, and
    // Handshaked stays false.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Message unmarshal failed: 630", "TCPSocket.Handshake failed 'Pvp'"}));
    EXPECT_FALSE(log.Contains("TCPSocket.Handshake OK"));
    EXPECT_EQ(ends, std::vector<std::string>{"handshake failed"});
}

TEST_F(TcpSocketTest, ReadingPausesAbove4MiBWaitingAndResumesAsReceiveDrains)
{
    TCPSocket& s = Connect();
    // 131 packets of 32,025 payload bytes are the first to pass 4 MiB; the pings after them wait in the kernel
    // until the first packet is decoded, and keep the queue below the mark from then on.
    kest::proto::CheckFSyncStateACK big;
    big.CheckSum.assign(8000, 3);
    kest::proto::PingACK ping;
    // Sends from its own thread, since Send may be held up once the socket stops reading, and this
    // thread has to get on to draining.
    std::thread sender(
        [&]
        {
            for (int i = 0; i < 131; ++i)
            {
                big.FrameID = i;
                peer->Send(big);
            }
            for (int i = 0; i < 3; ++i)
            {
                peer->Send(ping);
            }
        });
    // Waits without receiving, so the queue can only grow: 130 packets hold 4163250 bytes, below
    // the 4194304 of 4 MiB, and the 131st makes 4195275.
    const bool paused = wire_tests::WaitFor([&] { return log.Contains("Pvp reading paused: "); });
    Messages got;
    const bool drained = PumpUntil(
        s, [&] { return got.size() == 134; }, &got, std::chrono::milliseconds(5000));
    // Joined before the ASSERTs: they return on failure, and destroying a thread that is still
    // joinable ends the whole program.
    sender.join();
    ASSERT_TRUE(paused);
    ASSERT_TRUE(drained);
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log.Entries())
    {
        if (entry.text.find("reading") != std::string::npos)
        {
            lines.push_back(entry.text);
        }
    }
    // One pair and no more. With the first big packet gone 4163250 bytes wait, and three pings of
    // 21 payload bytes add 63, which does not reach the mark again.
    EXPECT_EQ(lines, (std::vector<std::string>{"Pvp reading paused: 4195275 bytes waiting", "Pvp reading resumed"}));
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        if (i < 131)
        {
            EXPECT_EQ(dynamic_cast<kest::proto::CheckFSyncStateACK&>(*got[i]).FrameID, static_cast<std::int32_t>(i));
        }
        else
        {
            EXPECT_NE(dynamic_cast<kest::proto::PingACK*>(got[i].get()), nullptr);
        }
    }
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(TcpSocketTest, FailedLookupIsLogged)
{
    testing_support::FixedResolver resolver({}, "no such host");
    socket = std::make_unique<TCPSocket>("");
    socket->Address("nowhere.test:1");
    socket->SetResolver(resolver);
    socket->Start();
    ASSERT_TRUE(PumpUntil(*socket, [&] { return log.Contains("EndGetHostEntry: no such host"); }));
}

TEST_F(TcpSocketTest, ManyStartStopCyclesWithThePeerSending)
{
    const testing_support::PoolBalance balance;
    TCPSocket& s = Connect();
    kest::proto::PingACK ping;
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        s.Start();
        // 20 of the 1000 cycles let the connect finish; the others stop the socket while it may
        // still be connecting.
        if (cycle % 50 == 0)
        {
            PumpUntil(s, [&] { return s.IsConnected(); });
        }
        peer->Send(ping);
        s.Receive();
        const auto before = std::chrono::steady_clock::now();
        s.Stop();
        ASSERT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    }
    // Destroying the socket gives up what it still holds, so the balance has to be read after
    // this.
    socket.reset();
    EXPECT_EQ(balance.Differences(), "");
}

TEST_F(TcpSocketTest, DestroyingASocketWithAReceivePending)
{
    for (int i = 0; i < 20; ++i)
    {
        TCPSocket& s = Connect();
        (void)s;
        kest::proto::PingACK ping;
        // The test never receives this ping, so the socket is destroyed with a read under way or a
        // message waiting.
        peer->Send(ping);
        socket.reset();
    }
}

TEST(TcpSocketStatics, PrintBytes)
{
    const Bytes bytes = {1, 200, 3};
    EXPECT_EQ(TCPSocket::PrintBytes(bytes, 3), "[1 200 3 ]");
    // The second argument limits the bytes printed; each is followed by a blank, the last one too.
    EXPECT_EQ(TCPSocket::PrintBytes(bytes, 2), "[1 200 ]");
    EXPECT_EQ(TCPSocket::PrintBytes(bytes, 0), "[]");
}

TEST(TcpSocketStatics, OnlyTheHandshakeMessagesPassTheGate)
{
    kest::proto::HandShakeREQ req;
    kest::proto::ReadyACK ready;
    kest::proto::PingACK ping;
    EXPECT_TRUE(TCPSocket::IsStaticMsg(&req));
    EXPECT_TRUE(TCPSocket::IsStaticMsg(&ready));
    EXPECT_FALSE(TCPSocket::IsStaticMsg(&ping));
    // Null is answered with false, so a caller need not check for it first.
    EXPECT_FALSE(TCPSocket::IsStaticMsg(nullptr));
}

} // namespace
