#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "net/proto/AllMessages.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/CipherConstants.hpp"
#include "tests/support/TcpTestPeer.hpp"
#include "tests/support/UdpTestPeer.hpp"

namespace testing_support
{

// The messages the game server reads and sends: the connection, lobby and economy messages. Calls
// fn(std::type_identity<T>{}) for each class in catalogue order until a call returns true; whether one did.
template <class Fn>
bool VisitCatalogue(Fn&& fn)
{
    using namespace kest::proto;
    const auto visit = [&]<class... T>(TypeList<T...>) { return (fn(std::type_identity<T>{}) || ...); };
    return visit(ConnectionMessagesTypes{}) || visit(LobbyMessagesTypes{}) || visit(EconomyMessagesTypes{});
}

// The wire id of the catalogue's message with that simple class name ("TeamStatusACK"); none for a name that is
// no message of the catalogue. Allocates nothing. Any thread.
std::optional<std::uint16_t> MessageIdByName(std::string_view name);

// A message of the catalogue made by its simple class name, fields at their defaults; null for a name that is no
// message of the catalogue. Any thread.
std::unique_ptr<kest::proto::IProtoMessage> MakeMessageByName(std::string_view name);

// The login server: answers VerifyREQ with the scripted VerifyACK, whose Default names the game server.
class LoginServerRole
{
public:
    struct Script
    {
        std::string Userid = "local-user";
        std::string LoginToken = "login-token-5551";
        std::string GameToken = "game-token-7001";
        std::string GameIP = "127.0.0.1";
        std::int32_t GamePort = 10300;
        std::int32_t ServerID = 1;
        std::string ServerName = "Local";
    };

    explicit LoginServerRole(kest::network::CipherConstants constants);
    LoginServerRole(kest::network::CipherConstants constants, Script script);
    // The VerifyACK this server answers with. Any thread.
    static std::unique_ptr<kest::proto::IProtoMessage> MakeReply(const Script& script);
    TcpTestPeer& Peer() { return m_peer; }
    std::size_t Verified() const { return m_verified.load(); }
    // The peer's fault knobs; the role keeps answering (the options' own Answer is replaced).
    void SetFaults(TcpTestPeer::Options options);

private:
    std::unique_ptr<kest::proto::IProtoMessage> Answer(const TcpTestPeer::Packet& packet);

    // The peer last: it is destroyed first, so its thread (which answers from the script) has ended before the
    // rest goes.
    Script m_script;
    std::atomic<std::size_t> m_verified{0};
    TcpTestPeer m_peer;
};

// The game server: answers LoginREQ, EnterGameREQ, TeamStatusREQ and any other request of the catalogue with
// its "ACK" (the scripted ones filled in, the others at their defaults). The peer records ReadyACK.ID; Push
// sends a message on the open connection.
class GameServerRole
{
public:
    struct Script
    {
        std::int64_t GameToken = 0x1234ABCD5678LL;
        std::int32_t PlayerID = 4242;
        std::string Name = "local-player";
        // Called on the peer's thread with every reply, after the fields above are set and before it goes out
        // (scripted field values). It must not call the role or the peer.
        std::function<void(kest::proto::IProtoMessage&)> EditReply;
    };

    explicit GameServerRole(kest::network::CipherConstants constants);
    GameServerRole(kest::network::CipherConstants constants, Script script);
    // The reply this server sends to the request with that id, as the script shapes it (EditReply included);
    // null for a packet it does not answer. Any thread.
    static std::unique_ptr<kest::proto::IProtoMessage> MakeReply(const Script& script, std::uint16_t requestId);
    // The id of the request this server answers with the reply of that class name ("TeamStatusACK" ->
    // TeamStatusREQ's id): "<X>REQ" with "<X>ACK", both of the catalogue, but not the handshake (the peer's own);
    // none for a class it never replies with. Allocates nothing. Any thread.
    static std::optional<std::uint16_t> RequestAnsweredWith(std::string_view replyName);
    TcpTestPeer& Peer() { return m_peer; }
    void Push(const kest::proto::IProtoMessage& msg) { m_peer.Send(msg); }
    std::size_t Answered() const { return m_answered.load(); }
    // LoginREQ was answered at least once.
    bool LoggedIn() const { return m_loggedIn.load(); }
    void SetFaults(TcpTestPeer::Options options);

    // The round trips this server sees, in order: each from reading a PingACK (the peer echoes it at once) to
    // reading the next packet that is no ping. A client that sends a request in the frame that handles the
    // echo makes this the same span as its own Lantancy: its ping's way here and the echo's way back, the wait
    // for its next frame, seen from the other end. At most MaxRoundTrips are kept (the first ones).
    static constexpr std::size_t MaxRoundTrips = 4096;
    std::vector<std::chrono::nanoseconds> PingRoundTrips() const;

private:
    std::unique_ptr<kest::proto::IProtoMessage> Answer(const TcpTestPeer::Packet& packet) const;
    void TimeRoundTrip(std::uint16_t id) const;

    // The peer last, as above.
    Script m_script;
    mutable std::atomic<std::size_t> m_answered{0};
    mutable std::atomic<bool> m_loggedIn{false};
    mutable std::mutex m_tripsMutex;
    mutable std::optional<std::chrono::steady_clock::time_point> m_pingSeen;
    mutable std::vector<std::chrono::nanoseconds> m_trips;
    TcpTestPeer m_peer;
};

// The match server: TCP, where ReadyACK must carry the match's GameID and Token before GameJoinREQ is answered
// (naming the UDP port), and UDP, where each FrameDataREQ comes back as a one-frame FrameDataACK with the
// request's Token and CheckSum. A thread of its own relays; every wait is bounded.
class MatchServerRole
{
public:
    struct Script
    {
        std::int64_t GameID = 90017;
        std::uint32_t Token = 0x5EC2E7A1U;
        std::uint32_t UDPToken = 0x0DDC0FFEU;
        std::int32_t SelfPlayerIndex = 0;
        std::int32_t Seed = 31;
        std::int32_t FrameRate = 15;
        // The UDP address GameJoinACK names; empty: the UDP peer's own.
        std::string UDPAddress;
    };

    explicit MatchServerRole(kest::network::CipherConstants constants);
    MatchServerRole(kest::network::CipherConstants constants, Script script);
    ~MatchServerRole();
    MatchServerRole(const MatchServerRole&) = delete;
    MatchServerRole& operator=(const MatchServerRole&) = delete;

    TcpTestPeer& Peer() { return m_peer; }
    UdpTestPeer& Udp() { return m_udp; }
    const Script& GetScript() const { return m_script; }
    // ReadyACK came with the match's GameID and Token.
    bool Admitted() const { return m_admitted.load(); }
    std::size_t Joined() const { return m_joined.load(); }
    std::size_t Relayed() const { return m_relayed.load(); }
    void SetFaults(TcpTestPeer::Options options);

    // The datagram of a FrameDataACK holding one frame with the request's command; empty when the datagram is
    // no whole FrameDataREQ.
    static std::vector<std::uint8_t> RelayFrame(const std::vector<std::uint8_t>& request);

private:
    std::unique_ptr<kest::proto::IProtoMessage> Answer(const TcpTestPeer::Packet& packet);
    void Relay();

    // The TCP peer after everything its answers touch (the UDP peer's address included), as above.
    Script m_script;
    std::atomic<bool> m_admitted{false};
    std::atomic<std::size_t> m_joined{0};
    std::atomic<std::size_t> m_relayed{0};
    std::atomic<bool> m_stop{false};
    UdpTestPeer m_udp;
    TcpTestPeer m_peer;
    std::thread m_thread;
};

} // namespace testing_support
