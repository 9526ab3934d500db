/*
 * Runs a real UDPSocket against a scripted UdpTestPeer and checks what goes on the wire, what is
 * queued or dropped, and that pooled objects find their way back. The fixture's Open() configures
 * the peer, starts the socket and waits until the peer has a client. Incoming datagrams are queued
 * by the socket's receive thread and decoded when the test calls Receive(), so tests first wait on
 * counters such as Queued() and then assert. Probe timing follows a fake clock, moved by the tests
 * and read in Update(). Pool and log helpers compare the state before and after.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/pools/SafeObjectPool.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/wire/UDPSocket.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/net/CountingNew.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/UdpTestPeer.hpp"

namespace
{

using client::PoolPtr;
using kest::network::UDPRecvBuffer;
using kest::network::UDPSocket;
using kest::proto::IProtoMessage;
using testing_support::UdpTestPeer;
using wire_tests::PumpUntil;
using Bytes = std::vector<std::uint8_t>;

// A probe is a bare four-byte header whose bytes 2 and 3 hold the message id. The size is compared
// first, which also keeps the two index reads in range for empty datagrams.
std::size_t Probes(const UdpTestPeer& peer)
{
    std::size_t n = 0;
    for (const auto& d : peer.Received())
    {
        n += d.Bytes.size() == 4 && d.Bytes[2] == 0x91 && d.Bytes[3] == 0x4C ? 1U : 0U;
    }
    return n;
}

// UDP delivers a datagram without payload as a datagram of its own. Start() sends one, so it sits
// at index 0 of Received() and the first real message at index 1.
std::size_t EmptyDatagrams(const UdpTestPeer& peer)
{
    std::size_t n = 0;
    for (const auto& d : peer.Received())
    {
        n += d.Bytes.empty() ? 1U : 0U;
    }
    return n;
}

// The members are destroyed in reverse order, so the socket goes before the peer, the clock and
// the log capture that it works with.
class UdpSocketTest : public ::testing::Test
{
protected:
    void SetUp() override { kest::proto::MessageMeta::StaticInit(); }

    // The peer is configured and the clock set before Start(), because Start() already sends a
    // datagram and begins receiving. Waiting for HasClient() lets a test call SendToClient() right
    // after Open(). EXPECT is used since ASSERT needs a function returning void.
    UDPSocket& Open(const UdpTestPeer::Options& options = {})
    {
        peer.Configure(options);
        socket = std::make_unique<UDPSocket>(peer.Address());
        socket->Name("FSync");
        socket->SetClock(clock);
        socket->Start();
        EXPECT_TRUE(peer.WaitUntil([](const UdpTestPeer& p) { return p.HasClient(); }));
        return *socket;
    }

    testing_support::LogCapture log;
    // Stands at 5000 ms until a test moves it, so the probe interval can be tested to the
    // millisecond.
    engine::FakeClock clock{5000};
    UdpTestPeer peer;
    std::unique_ptr<UDPSocket> socket;
};

TEST_F(UdpSocketTest, PlayerActionGoesOutAsTwelveBytes)
{
    UDPSocket& s = Open();
    PoolPtr<kest::proto::PlayerActionACK> action = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    action->PlayerIndex = 1;
    action->Time = 0x01020304;
    s.Send(std::move(action));
    ASSERT_TRUE(peer.WaitUntil([](const UdpTestPeer& p) { return p.Received().size() == 2; }));
    // Index 0 is the empty datagram from Start(); the action follows at index 1.
    const Bytes bytes = peer.Received()[1].Bytes;
    ASSERT_EQ(bytes.size(), 12U);
    // The first two bytes are the whole length, 12, low byte first; the next two are the message
    // id. That leaves eight bytes of payload.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x0C, 0x00, 0x1A, 0x4E}));
}

TEST_F(UdpSocketTest, OneProbePerMoreThanASecondUntilAnswered)
{
    UdpTestPeer::Options options;
    // Without an answer DetectConn() stays true, so Update() goes on probing.
    options.AnswerDetect = false;
    UDPSocket& s = Open(options);
    EXPECT_TRUE(s.DetectConn());
    // 5001 and 5500 come too early after 5000. 7001 is exactly 1000 ms after the probe at 6001 and
    // 8002 exactly 1000 ms after the one at 7002, so neither sends: the interval has to be
    // exceeded, not just reached.
    for (const std::uint64_t t : {5000U, 5001U, 5500U, 6001U, 7001U, 7002U, 8002U})
    {
        clock.Set(t);
        s.Update();
    }
    // A last datagram after the probes: once the peer has it, it has read everything sent before it.
    s.Send(kest::proto::StableProto::New<kest::proto::PlayerActionACK>());
    // Twelve bytes tell the closing action from the four-byte probes and the empty first datagram.
    ASSERT_TRUE(peer.WaitUntil([](const UdpTestPeer& p)
                               { return !p.Received().empty() && p.Received().back().Bytes.size() == 12; }));
    // Probes at 5000, 6001 and 7002: each more than 1000 ms after the one before.
    EXPECT_EQ(Probes(peer), 3U);
    EXPECT_TRUE(log.Contains("UDP Detect connection start..."));
}

TEST_F(UdpSocketTest, AnsweredProbeIsSwallowedAndProbingEnds)
{
    UDPSocket& s = Open();
    s.Update();
    std::vector<PoolPtr<IProtoMessage>> got;
    // The probe's answer is handled inside Receive(), so the loop has to pump the socket for
    // DetectConn() to turn false. The answer itself must not come out as a message, which is why
    // got stays empty.
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !s.DetectConn(); }, &got));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(log.Contains("UDP Detect connection ok!"));
    // Far past the one-second interval: a socket that was still probing would send again at the
    // next Update().
    clock.Advance(5000);
    s.Update();
    s.Update();
    EXPECT_EQ(Probes(peer), 1U);
}

TEST_F(UdpSocketTest, StartTwiceSendsOneEmptyDatagram)
{
    UDPSocket& s = Open();
    // If this call sent another empty datagram, it would go out before the action, and the count
    // of empty ones below would be two.
    s.Start();
    s.Send(kest::proto::StableProto::New<kest::proto::PlayerActionACK>());
    ASSERT_TRUE(peer.WaitUntil([](const UdpTestPeer& p) { return p.Received().size() == 2; }));
    EXPECT_EQ(EmptyDatagrams(peer), 1U);
}

TEST_F(UdpSocketTest, StopThenStartDropsWhatWasQueued)
{
    // Taken before Open(), so the buffers the socket takes from its pools while it runs are part
    // of the comparison.
    const testing_support::PoolBalance balance;
    UDPSocket& s = Open();
    kest::proto::PlayerActionACK action;
    for (int i = 0; i < 3; ++i)
    {
        peer.SendToClient(action);
    }
    // The receive thread fills the queue on its own time; stopping earlier could leave fewer than
    // three datagrams in it.
    ASSERT_TRUE(wire_tests::WaitFor([&] { return s.Queued() == 3; }));
    s.Stop();
    EXPECT_FALSE(s.Started());
    EXPECT_FALSE(s.DetectConn());
    // Stop() leaves the queue as it is. It is the next Start() that empties it, so a new session
    // never hands out datagrams of the old one.
    EXPECT_EQ(s.Queued(), 3U);
    s.Start();
    EXPECT_EQ(s.Queued(), 0U);
    // Destroys the socket before the comparison, so that a buffer it still holds is not counted as
    // missing.
    socket.reset();
    EXPECT_EQ(balance.Differences(), "");
}

TEST_F(UdpSocketTest, ShortAndUnknownDatagramsAreDroppedSilently)
{
    UDPSocket& s = Open();
    // Three bytes are too few for the two-byte length and the two-byte id.
    peer.SendToClient(Bytes{0x03, 0x00, 0x1A});
    peer.SendToClient(Bytes{0x04, 0x00, 0x01, 0x00}); // id 1 is not registered
    // Both datagrams count as queued: the receive thread does not look at their content, Receive()
    // does.
    ASSERT_TRUE(wire_tests::WaitFor([&] { return s.Queued() == 2; }));
    // Removes what was logged while opening, so the final check sees just the two Receive() calls.
    log.Clear();
    // A null result therefore does not prove that the queue was empty; it can also mean that a
    // datagram was dropped.
    EXPECT_EQ(s.Receive(), nullptr);
    EXPECT_EQ(s.Receive(), nullptr);
    EXPECT_EQ(s.Queued(), 0U);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UdpSocketTest, ForeignDatagramsNeverReachReceive)
{
    UDPSocket& s = Open();
    // If it were accepted, this detect answer would end probing. DetectConn() still being true at
    // the end shows that it had no effect.
    kest::proto::UDPDetectACK forged;
    peer.SendForeign(UdpTestPeer::Frame(forged));
    kest::proto::PlayerActionACK action;
    peer.SendForeign(UdpTestPeer::Frame(action));
    std::vector<PoolPtr<IProtoMessage>> got;
    // Receive() runs throughout the wait, so a foreign datagram that slipped through would show up
    // in got.
    ASSERT_TRUE(PumpUntil(
        s, [&] { return s.ForeignDropped() == 2; }, &got));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(s.DetectConn());
}

TEST_F(UdpSocketTest, SendWhileStoppedReleasesTheMessage)
{
    const testing_support::PoolBalance balance;
    // This socket is never started. Send() takes over the message all the same, so it must give it
    // back to its pool instead of keeping it.
    UDPSocket s(peer.Address());
    s.Send(kest::proto::StableProto::New<kest::proto::PlayerActionACK>());
    EXPECT_EQ(balance.Differences(), "");
}

TEST_F(UdpSocketTest, AddressErrorsDoNotStart)
{
    // One address without a port, one whose port is not a number and one whose host is not a valid
    // IPv4 address. Each must leave the socket stopped and write exactly one error naming the
    // address.
    for (const char* address : {"no-port", "127.0.0.1:x", "999.1.1.1:5"})
    {
        log.Clear();
        UDPSocket s(address);
        s.Start();
        EXPECT_FALSE(s.Started()) << address;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{std::string("UDPSocket address error:") + address}) << address;
    }
}

TEST_F(UdpSocketTest, ADatagramLongerThanABufferIsDroppedAndCounted)
{
    UDPSocket& s = Open();
    kest::proto::PlayerActionACK action;
    action.Time = 77;
    // A whole PlayerActionACK at its front: cut to the buffer it would read as one.
    Bytes longer = UdpTestPeer::Frame(action);
    // One byte more than a receive buffer holds, with zeros behind the valid twelve-byte message.
    longer.resize(UDPSocket::Mtu + 1, 0);
    peer.SendToClient(longer);
    // The second action marks the end of the wait: once it arrives, the long datagram before it
    // has been dealt with. Time 78 instead of 77 proves which of the two was delivered.
    action.Time = 78;
    peer.SendToClient(action);
    std::vector<PoolPtr<IProtoMessage>> got;
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !got.empty(); }, &got));
    EXPECT_EQ(s.TruncatedDropped(), 1U);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(dynamic_cast<kest::proto::PlayerActionACK&>(*got[0]).Time, 78);
    // Exactly a buffer's worth is whole.
    Bytes full = UdpTestPeer::Frame(action);
    // The zeros behind the message do no harm: the datagram is still delivered and the truncation
    // count stays at one.
    full.resize(UDPSocket::Mtu, 0);
    peer.SendToClient(full);
    got.clear();
    ASSERT_TRUE(PumpUntil(
        s, [&] { return !got.empty(); }, &got));
    EXPECT_EQ(s.TruncatedDropped(), 1U);
}

TEST_F(UdpSocketTest, TheQueueHolds2048DatagramsAndCountsTheRest)
{
    const testing_support::PoolBalance balance;
    UDPSocket& s = Open();
    const Bytes action = UdpTestPeer::Frame(kest::proto::PlayerActionACK{});
    // In small batches, each taken in by the receive thread before the next, so the kernel drops none.
    constexpr std::uint64_t Total = 2048 + 37;
    // 2085 datagrams go out as 65 batches of 32 and a last one of 5. Nothing is received
    // meanwhile, so the queue fills to 2048 and the last 37 are counted as overflow.
    for (std::uint64_t sent = 0; sent < Total;)
    {
        for (int i = 0; i < 32 && sent < Total; ++i, ++sent)
        {
            peer.SendToClient(action);
        }
        // Queued plus dropped equals sent once the receive thread has taken in the whole batch.
        ASSERT_TRUE(wire_tests::WaitFor([&] { return s.Queued() + s.OverflowDropped() == sent; })) << sent;
    }
    EXPECT_EQ(s.Queued(), UDPSocket::MaxQueued);
    EXPECT_EQ(s.OverflowDropped(), 37U);
    std::size_t received = 0;
    // Each datagram holds a valid action, so the first null here does mean an empty queue.
    while (s.Receive() != nullptr)
    {
        ++received;
    }
    EXPECT_EQ(received, UDPSocket::MaxQueued);
    EXPECT_EQ(balance.Differences(), "");
}

// The descriptor of this process's UDP socket bound to the local port, or -1.
int UdpDescriptorOfPort(std::uint16_t port)
{
    // Descriptors 0 to 2 are the standard streams. A number that is closed or is no socket fails
    // in getsockopt and is skipped; SO_TYPE rules out a TCP socket on the same port number.
    for (int fd = 3; fd < 4096; ++fd)
    {
        int type = 0;
        socklen_t typeLen = sizeof(type);
        sockaddr_in local{};
        socklen_t localLen = sizeof(local);
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLen) == 0 && type == SOCK_DGRAM &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) == 0 && local.sin_family == AF_INET &&
            ntohs(local.sin_port) == port)
        {
            return fd;
        }
    }
    return -1;
}

TEST_F(UdpSocketTest, AReceiveErrorEndsReceivingAndIsWrittenOnce)
{
    UDPSocket& s = Open();
    ASSERT_TRUE(peer.WaitUntil([](const UdpTestPeer& p) { return !p.Received().empty(); }));
    // The source port the peer saw is the socket's own local port, which leads to its descriptor.
    const int fd = UdpDescriptorOfPort(peer.Received()[0].SourcePort);
    ASSERT_GE(fd, 0);
    // The socket's descriptor now names something that is no socket: the receive thread's next read fails for
    // good.
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(devNull, 0);
    // dup2 closes the socket's descriptor and reuses its number in one step, so no other open can
    // take the number in between.
    ASSERT_EQ(::dup2(devNull, fd), fd);
    ::close(devNull);
    // The thread waits on the socket it had; a datagram wakes it up.
    peer.SendToClient(UdpTestPeer::Frame(kest::proto::PlayerActionACK{}));
    const std::string line = std::string("UDPSocket receive error:") + std::strerror(ENOTSOCK);
    // Receive() is called in each round, so the line is found whichever side writes it. The five
    // calls after that show that it is not written again.
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            s.Receive();
            return log.Contains(line);
        }));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(s.Receive(), nullptr);
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{line});
    // Stop() must still complete although receiving has already ended.
    s.Stop();
    EXPECT_FALSE(s.Started());
}

// Frames for FrameDataACK from a pool of the test's own.
class TestFrame final : public kest::proto::FrameRecord
{
    MOX_TYPE_NAME(TestFrame, "Tests.TestFrame")
};

// FrameDataACK takes its frames from here while decoding, so frames lost by a failed decode show
// up in the pool balance.
class TestFrameSource final : public kest::proto::FrameSource
{
public:
    kest::proto::FrameRecord* TakeFrame() override { return client::SafeObjectPool2<TestFrame>::Get(); }
};

TEST_F(UdpSocketTest, TruncatedFrameDataGivesEverythingBackToThePools)
{
    TestFrameSource source;
    // The source is a static pointer to a local object, so it has to be cleared again before this
    // test returns.
    kest::proto::FrameDataACK::SetFrameSource(&source);
    UDPSocket& s = Open();
    // A frame message with two frames of one command each, cut inside the second frame.
    kest::proto::FrameDataACK frames;
    TestFrame first;
    TestFrame second;
    first.MsgCount = 1;
    first.Msg[0] = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    second.MsgCount = 1;
    second.Msg[0] = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    frames.Buffer[0] = &first;
    frames.Buffer[1] = &second;
    frames.FrameCount = 2;
    const Bytes whole = UdpTestPeer::Frame(frames);
    // The two frames are locals and do not belong to a pool, so the message lets go of them before
    // its own cleanup.
    frames.Buffer.fill(nullptr);
    frames.FrameCount = 0;
    // Gives the commands back before the balance is taken, so the balance covers the decoding
    // alone.
    first.ReleaseMessages();
    second.ReleaseMessages();

    const testing_support::PoolBalance balance;
    // Decoding gets through the first frame and into the second before the bytes run out, so there
    // are frames and commands to give back.
    peer.SendToClient(Bytes(whole.begin(), whole.end() - 3));
    ASSERT_TRUE(wire_tests::WaitFor([&] { return s.Queued() == 1; }));
    EXPECT_EQ(s.Receive(), nullptr);
    EXPECT_TRUE(log.Contains("Message unmarshal failed, msgId: 21012Kest.Proto.FrameDataACK, size = "));
    EXPECT_EQ(balance.Differences(), "");
    kest::proto::FrameDataACK::SetFrameSource(nullptr);
}

TEST_F(UdpSocketTest, ManyStartStopCyclesWithThePeerSending)
{
    UdpTestPeer::Options options;
    options.Record = false;
    UDPSocket& s = Open(options);
    kest::proto::PlayerActionACK action;
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        // In the first cycle the socket is already running, and this call changes nothing.
        s.Start();
        peer.SendToClient(action);
        s.Receive();
        const auto before = std::chrono::steady_clock::now();
        s.Stop();
        // Stop() has to end a receive thread that may be waiting for data; the limit shows that it
        // does not sit out a long timeout.
        ASSERT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    }
}

TEST_F(UdpSocketTest, SoakOfEchoedDatagramsAllocatesNothingAndGrowsNoPool)
{
    UdpTestPeer::Options options;
    options.Record = false;
    options.EchoAll = true;
    UDPSocket& s = Open(options);
    constexpr int Total = 100000;
    constexpr int Window = 16;
    constexpr int WarmUp = 2000;
    int sent = 0;
    int received = 0;
    std::uint64_t allocationsAtWarm = 0;
    std::int64_t buffersAtWarm = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto progress = std::chrono::steady_clock::now();
    while (received < Total && std::chrono::steady_clock::now() < deadline)
    {
        // Keeps at most 16 datagrams under way, so the number of pooled objects in use stays
        // bounded and can settle during the warm-up.
        while (sent < Total && sent - received < Window)
        {
            PoolPtr<kest::proto::PlayerActionACK> action =
                kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
            action->Time = sent;
            s.Send(std::move(action));
            ++sent;
        }
        PoolPtr<IProtoMessage> msg = s.Receive();
        if (msg == nullptr)
        {
            ::poll(nullptr, 0, 1);
            // Loopback may still drop a datagram under load: after 200 ms without one, top the window up.
            if (std::chrono::steady_clock::now() - progress > std::chrono::milliseconds(200))
            {
                // Takes one datagram as lost, so the loop above sends another. With 16 sent and
                // none back, sent becomes 15 and the window has room for one.
                --sent;
                progress = std::chrono::steady_clock::now();
            }
            continue;
        }
        progress = std::chrono::steady_clock::now();
        ++received;
        // By now the pools should have reached their working size; anything allocated or made from
        // here on counts as growth.
        if (received == WarmUp)
        {
            allocationsAtWarm = net_tests::ThreadAllocations();
            buffersAtWarm = client::SafeObjectPool3<UDPRecvBuffer>::Instance().MadeCount();
        }
    }
    ASSERT_EQ(received, Total);
    EXPECT_EQ(net_tests::ThreadAllocations(), allocationsAtWarm);
    EXPECT_EQ(client::SafeObjectPool3<UDPRecvBuffer>::Instance().MadeCount(), buffersAtWarm);
    socket.reset();
    auto& pool = client::SafeObjectPool3<UDPRecvBuffer>::Instance();
    // With the socket gone, each buffer ever made must be back in the pool.
    EXPECT_EQ(pool.MadeCount(), pool.FreeCount());
}

} // namespace
