/*
 * Checks the packet cipher of TCPSocket against the test peer's code, first on plain buffers and
 * then over a loopback connection. Both ends keep one key per direction: the seed is stepped as
 * often as its low four bits say, then the key steps once more before each packet, so the two ends
 * have to count the same packets. The constants behind a step can come from a stored setting and
 * are shared state, read through CipherConstants::Current. A test that replaces them does so
 * through a guard that restores the old ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/TCPSocket.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{

using kest::network::CipherConstants;
using kest::network::TCPSocket;
using testing_support::TcpTestPeer;
using Bytes = std::vector<std::uint8_t>;

// Applies the peer's key step n times in a row; n = 0 gives the key back unchanged.
std::uint32_t Steps(const CipherConstants& k, std::uint32_t key, std::uint32_t n)
{
    for (std::uint32_t i = 0; i < n; ++i)
    {
        key = TcpTestPeer::StepKey(k, key);
    }
    return key;
}

// The peer's side of one direction: its key after the pre-steps of the seed.
struct PeerKey
{
    // Must stay declared before key: members are initialised in declaration order, and the
    // initialiser of key already steps with k.
    CipherConstants k;
    std::uint32_t key;
    // A seed ending in hex F takes 15 pre-steps, one ending in 0 takes none.
    PeerKey(const CipherConstants& constants, std::uint32_t seed) : k(constants), key(Steps(k, seed, seed & 0xFU)) {}
    void Decipher(Bytes& data)
    {
        // The step comes before the bytes are touched and does not look at the size, so an empty
        // packet moves the key as well. Call this once for each packet, in sending order.
        key = TcpTestPeer::StepKey(k, key);
        TcpTestPeer::Decipher(data.data(), data.size(), key);
    }
    void Encipher(Bytes& data)
    {
        key = TcpTestPeer::StepKey(k, key);
        TcpTestPeer::Encipher(data.data(), data.size(), key);
    }
};

TEST(CipherTest, RandomPayloadsRoundTripAgainstThePeersCodeBothWays)
{
    const CipherConstants k = CipherConstants::Current();
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 50; ++trial)
    {
        const auto enSeed = static_cast<std::uint32_t>(random());
        const auto deSeed = static_cast<std::uint32_t>(random());
        TCPSocket socket;
        socket.MoxSetSecurityInfo(enSeed, deSeed);
        // The directions cross over: the peer reads with the seed the socket enciphers with, and
        // writes with the one the socket deciphers with.
        PeerKey peerReceive(k, enSeed);
        PeerKey peerSend(k, deSeed);
        for (int packet = 0; packet < 8; ++packet)
        {
            // Lengths run from 0 to 299, so an empty packet can turn up between others and has to
            // leave both ends in step.
            Bytes plain(random() % 300);
            for (auto& b : plain)
            {
                b = static_cast<std::uint8_t>(random());
            }
            Bytes wire = plain;
            socket.MoxEncrypt(wire.data(), wire.data(), static_cast<std::int32_t>(wire.size()));
            peerReceive.Decipher(wire);
            EXPECT_EQ(wire, plain);

            Bytes back = plain;
            peerSend.Encipher(back);
            socket.MoxDecrypt(back.data(), back.data(), static_cast<std::int32_t>(back.size()));
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(CipherTest, EqualPayloadsComeOutDifferent)
{
    TCPSocket socket;
    socket.MoxSetSecurityInfo(0x12345678U, 0x9ABCDEF0U);
    Bytes a(16, 0x42);
    Bytes b(16, 0x42);
    socket.MoxEncrypt(a.data(), a.data(), 16);
    socket.MoxEncrypt(b.data(), b.data(), 16);
    EXPECT_NE(a, b);
}

TEST(CipherTest, OneByteIsTheByteXorTheLowByteOfTheSteppedKey)
{
    const CipherConstants k = CipherConstants::Current();
    // Low four bits 0: no pre-steps, the first packet takes one step of the seed.
    const std::uint32_t seed = 0xCAFEBAB0U;
    TCPSocket socket;
    socket.MoxSetSecurityInfo(seed, seed);
    std::uint8_t byte = 0x5A;
    socket.MoxEncrypt(&byte, &byte, 1);
    EXPECT_EQ(byte, static_cast<std::uint8_t>(0x5A ^ (k.Step(seed) & 0xFF)));
    // The key steps for an empty packet too.
    socket.MoxEncrypt(&byte, &byte, 0);
    byte = 0x5A;
    socket.MoxEncrypt(&byte, &byte, 1);
    // Three steps by now: one for the first byte, one for the empty packet, one for this byte.
    // Were the empty packet not counted, the key would be two steps from the seed.
    EXPECT_EQ(byte, static_cast<std::uint8_t>(0x5A ^ (Steps(k, seed, 3) & 0xFF)));
}

TEST(CipherTest, SeedsArePreSteppedByTheirLowFourBits)
{
    const CipherConstants k = CipherConstants::Current();
    // Steps until the first byte comes out, pre-steps plus the packet's own: 0 + 1, 1 + 1, 15 + 1
    // and 7 + 1. The last seed shows that the high bits do not add to the count.
    for (const std::uint32_t seed : {0x10U, 0x11U, 0x1FU, 0xFFFFFFF7U})
    {
        TCPSocket socket;
        socket.MoxSetSecurityInfo(seed, 1);
        std::uint8_t byte = 0;
        socket.MoxEncrypt(&byte, &byte, 1);
        EXPECT_EQ(byte, static_cast<std::uint8_t>(Steps(k, seed, (seed & 0xFU) + 1) & 0xFF)) << seed;
    }
}

// A step multiplies and adds in 32 bits, as the call with 7 shows, but the sentinel gives 0. The
// Qz functions leave the bytes as they were.
TEST(CipherTest, SentinelStepsToZeroAndTheQzFamilyIsInert)
{
    const CipherConstants k = CipherConstants::Current();
    EXPECT_EQ(k.Step(k.ResetSentinel), 0U);
    EXPECT_EQ(TCPSocket::authcryptRand(k.ResetSentinel), 0U);
    EXPECT_EQ(TCPSocket::authcryptRand(7), 7U * k.Multiplier + k.Addend);
    Bytes data = {1, 2, 3};
    TCPSocket::QzEncrypt(data.data(), data.data(), 3, 0);
    TCPSocket::QzDecrypt(data.data(), data.data(), 3, 0);
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
    EXPECT_TRUE(TCPSocket::QzSetSecurityInfo("anything"));
}

TEST(CipherConstantsTest, SettingTextParsesOnlyThreeDecimal32BitValuesWithAMultiplier)
{
    EXPECT_EQ(CipherConstants::Parse("1,2,3"), (CipherConstants{1, 2, 3}));
    EXPECT_EQ(CipherConstants::Parse("4294967295,0,0"), (CipherConstants{4294967295U, 0, 0}));
    // Refused are a wrong number of fields, signs, blanks, letters and empty fields, 4294967296 as
    // one more than 32 bits hold, and a first value of 0. The other two values may be 0, as the
    // case above shows.
    for (const char* bad :
         {"", "1,2", "1,2,3,4", "a,b,c", "4294967296,1,1", "-1,2,3", "1,,3", " 1,2,3", "1,2,3 ", "0,12345,7"})
    {
        EXPECT_EQ(CipherConstants::Parse(bad), std::nullopt) << bad;
    }
    // The default text has to parse, or this would read an empty optional. It also has to be in
    // the exact form ToSettingText writes.
    EXPECT_EQ(CipherConstants::Parse(CipherConstants::DefaultSettingText)->ToSettingText(),
              CipherConstants::DefaultSettingText);
}

TEST(CipherConstantsTest, TheSettingGivesItsConstantsTheDefaultWhenAbsentAndRaisesWhenMalformed)
{
    const CipherConstants defaults = *CipherConstants::Parse(CipherConstants::DefaultSettingText);
    engine::StoredSettings settings;
    EXPECT_EQ(CipherConstants::FromSettings(settings), defaults);
    settings.SetString(CipherConstants::SettingKey, "22695477,1,7");
    EXPECT_EQ(CipherConstants::FromSettings(settings), (CipherConstants{22695477, 1, 7}));
    const std::string refused =
        "the stored setting \"NetCipherConstants\" is malformed: " + std::string(CipherConstants::MalformedWhy);
    struct Case
    {
        std::function<void()> store;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[&] { settings.SetString(CipherConstants::SettingKey, "1,2"); }, refused},
        {[&] { settings.SetString(CipherConstants::SettingKey, "0,1,7"); }, refused},
        {[&] { settings.SetString(CipherConstants::SettingKey, ""); }, refused},
        {[&] { settings.SetInt(CipherConstants::SettingKey, 7); },
         "the stored setting \"NetCipherConstants\" is malformed: not a text"},
    };
    for (const Case& c : cases)
    {
        c.store();
        try
        {
            static_cast<void>(CipherConstants::FromSettings(settings));
            ADD_FAILURE() << "no error for " << c.text;
        }
        catch (const engine::MalformedSetting& error)
        {
            EXPECT_EQ(std::string(error.what()), c.text);
        }
    }
}

// Installs constants for one test and puts the previous ones back.
class InstalledConstants
{
public:
    // m_before is filled in the initialiser list, before the body installs the new constants; the
    // other way round it would save the new ones.
    explicit InstalledConstants(const CipherConstants& constants) : m_before(CipherConstants::Current())
    {
        CipherConstants::Install(constants);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests do not inherit the
    // constants.
    ~InstalledConstants() { CipherConstants::Install(m_before); }

private:
    CipherConstants m_before;
};

class CipherLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override { kest::proto::MessageMeta::StaticInit(); }

    // Connects, handshakes and sends one PingACK from each side; whether the peer's echo came back.
    bool PingRoundTrip(TCPSocket& socket, TcpTestPeer& peer)
    {
        socket.Start();
        if (!wire_tests::PumpUntil(socket, [&] { return socket.IsConnected(); }))
        {
            return false;
        }
        socket.Handshake();
        if (!wire_tests::PumpUntil(socket, [&] { return socket.IsReady() && peer.Ready(); }))
        {
            return false;
        }
        socket.Send(kest::proto::StableProto::New<kest::proto::PingACK>());
        std::vector<client::PoolPtr<kest::proto::IProtoMessage>> got;
        return wire_tests::PumpUntil(
            socket,
            [&]
            {
                for (const auto& msg : got)
                {
                    if (const auto* ping = dynamic_cast<const kest::proto::PingACK*>(msg.get()))
                    {
                        return ping->ServerTime == 777;
                    }
                }
                return false;
            },
            &got, std::chrono::milliseconds(300));
    }

    testing_support::LogCapture log;
};

TEST_F(CipherLoopbackTest, ConstantsFromTheSettingsAreWhatBothEndsUse)
{
    engine::StoredSettings settings;
    settings.SetString(CipherConstants::SettingKey, "22695477,1,7");
    const CipherConstants second = CipherConstants::FromSettings(settings);
    ASSERT_EQ(second, (CipherConstants{22695477, 1, 7}));
    // Stays alive to the end of the test, so the second block also runs its socket on these
    // constants, against a peer on the default ones.
    const InstalledConstants installed(second);
    {
        TcpTestPeer peer(second);
        TCPSocket socket(peer.Address());
        EXPECT_TRUE(PingRoundTrip(socket, peer));
    }
    {
        // A peer on the default constants cannot read the enciphered ReadyACK, so it never gets ready.
        TcpTestPeer peer(*CipherConstants::Parse(CipherConstants::DefaultSettingText));
        TCPSocket socket(peer.Address());
        EXPECT_FALSE(PingRoundTrip(socket, peer));
    }
}

TEST_F(CipherLoopbackTest, SeedZeroKeepsTheConnectionPlain)
{
    TcpTestPeer peer(CipherConstants::Current());
    TcpTestPeer::Options options;
    options.EnSeed = 0;
    peer.Configure(options);
    TCPSocket socket(peer.Address());
    socket.SessionToken(5);
    ASSERT_TRUE(PingRoundTrip(socket, peer));
    const std::vector<TcpTestPeer::Packet> packets = peer.Received();
    // The request, the ReadyACK and the ping at least; without this check an empty list would pass
    // the loop below unseen.
    ASSERT_GE(packets.size(), 3U);
    for (const TcpTestPeer::Packet& packet : packets)
    {
        // Seven bytes come before the body: two of length, two of message id, two of sequence
        // number and one flag byte.
        EXPECT_EQ(Bytes(packet.Wire.begin() + 7, packet.Wire.end()), packet.Body) << packet.Id;
    }
    EXPECT_EQ(peer.ReadyToken(), 5U);
}

} // namespace
