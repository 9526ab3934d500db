#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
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
#include "platform/engine/Clock.hpp"
#include "platform/http/Server.hpp"
#include "tests/support/LobbyModel.hpp"
#include "tests/support/MatchRoster.hpp"
#include "tests/support/TcpTestPeer.hpp"
#include "tests/support/UdpTestPeer.hpp"

namespace testing_support
{
namespace chain
{
class EconomyLedger;
}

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

// What the login and game servers share in wallet mode: the challenges given, the game tokens issued for
// accepted proofs and the addresses the proofs recovered. Any thread.
class WalletLedger
{
public:
    struct Challenge
    {
        std::string Address;
        std::string Expiry;
        std::int64_t ExpiresAt = 0;
        bool Used = false;
    };

    void AddChallenge(const std::string& nonce, Challenge challenge);
    // The challenge of that nonce for that address, marked used; none when it is unknown, of another address,
    // used, or expired at `now`.
    std::optional<Challenge> TakeChallenge(const std::string& nonce, const std::string& address, std::int64_t now);
    void Issue(const std::string& gameToken, const std::string& address);
    bool Issued(const std::string& gameToken) const;
    // The address a game token was issued for; none for a token never issued.
    std::optional<std::string> AddressOf(const std::string& gameToken) const;
    // The addresses accepted proofs recovered, in order.
    std::vector<std::string> Signers() const;
    // Every secret handed out or received so far (nonces, signatures, game tokens), for checks that none leaks.
    std::vector<std::string> Secrets() const;
    void NoteSecret(const std::string& secret);

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, Challenge>> m_challenges;
    std::vector<std::pair<std::string, std::string>> m_tokens;
    std::vector<std::string> m_secrets;
};

// Releases a held reply (a test's hand on the server's timing); a hold is waited for at most 10 s.
class ReplyGate
{
public:
    void Open();
    // Waits until open (at most 10 s); whether it opened.
    bool Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// The login server: answers VerifyREQ with the scripted VerifyACK, whose Default names the game server. In wallet
// mode (Script::Wallet set) it answers "challenge:<address>" with a random 64-digit nonce and an expiry 120 s
// ahead, and "proof:<address>:<nonce>:<signature>" with a random game token when the signature of its own six
// login lines recovers the address and the nonce is its own, unused and unexpired (else Verify_Failed, 17).
class LoginServerRole
{
public:
    // The refusals and holds of wallet mode.
    struct WalletKnobs
    {
        // Sent in place of a random nonce or of now + ExpirySeconds.
        std::optional<std::string> Nonce;
        std::optional<std::string> Expiry;
        std::int64_t ExpirySeconds = 120;
        // A game token in the challenge reply (which the client refuses).
        std::string ChallengeGameToken;
        // The proof answered with this code and no game token, whatever it holds.
        std::optional<std::int32_t> RefuseProof;
        // The challenge reply waits until this opens.
        std::shared_ptr<ReplyGate> HoldChallenge;
    };

    struct Script
    {
        std::string Userid = "local-user";
        std::string LoginToken = "login-token-5551";
        std::string GameToken = "game-token-7001";
        std::string GameIP = "127.0.0.1";
        std::int32_t GamePort = 10300;
        std::int32_t ServerID = 1;
        std::string ServerName = "Local";
        // Wallet mode: the ledger shared with the game server, the host its login lines name.
        std::shared_ptr<WalletLedger> Wallet;
        std::string LoginHost = "127.0.0.1";
        WalletKnobs Knobs;
    };

    // The six lines a wallet signs to log in, joined by "\n".
    static std::string WalletLoginText(const std::string& host, const std::string& address, const std::string& nonce,
                                       const std::string& expiry);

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
    std::unique_ptr<kest::proto::IProtoMessage> AnswerWallet(const std::string& token);

    // The peer last: it is destroyed first, so its thread (which answers from the script) has ended before the
    // rest goes.
    Script m_script;
    std::atomic<std::size_t> m_verified{0};
    TcpTestPeer m_peer;
};

// What the game server keeps of match ends: every PVEMatchEndREQ in order, answered from the ledger (the award it
// asked for, IsLeader as asked, the scripted Bonus, LeaderBonus and Limitted), and the room settlements:
// RoomSettlementACK for a game is Finalized, with LeaderBonus, from its FinalAfterPolls-th RoomSettlementREQ on.
// Any thread.
class MatchEndLedger
{
public:
    struct Knobs
    {
        std::int32_t Bonus = 0;
        std::int32_t LeaderBonus = 0;
        bool Limitted = false;
        std::uint32_t FinalAfterPolls = 3;
        std::int64_t SettlementLeaderBonus = 0;
    };

    MatchEndLedger();
    explicit MatchEndLedger(Knobs knobs);
    // Fills the reply of a match-end or settlement request; other packets are left alone.
    void Answer(const TcpTestPeer::Packet& packet, kest::proto::IProtoMessage& reply);
    // The end requests, in order.
    std::vector<kest::proto::PVEMatchEndREQ> Ends() const;
    // The sum of the awards asked for.
    std::int64_t Awarded() const;
    // The settlement requests of that game so far.
    std::uint32_t Polls(std::int64_t gameId) const;

private:
    Knobs m_knobs;
    mutable std::mutex m_mutex;
    std::vector<kest::proto::PVEMatchEndREQ> m_ends;
    std::int64_t m_awarded = 0;
    std::vector<std::pair<std::int64_t, std::uint32_t>> m_polls;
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
        // Wallet mode: LoginREQ must carry a game token the login server issued (else LoginACK code 17).
        std::shared_ptr<WalletLedger> Wallet;
        // Called on the peer's thread with every reply, after the fields above are set and before it goes out
        // (scripted field values). It must not call the role or the peer.
        std::function<void(kest::proto::IProtoMessage&)> EditReply;
        // The economy requests (quote, purchase, reservation, exchange start and report) are answered by this
        // ledger (its knobs may drop them); unset: default replies. In wallet mode an accepted LoginREQ names
        // the ledger's account.
        std::shared_ptr<chain::EconomyLedger> Economy;
        // The lobby model (LobbyModel): a player per connection (team ids from PlayerID on, names from Name on:
        // "local-player", "local-player-2", ...) and the rooms, answering EnterGameREQ, GetCoinREQ,
        // ChangeNameREQ, TeamStatusREQ and the room requests itself and pushing the room notices and PVPReadyACK
        // to the members (LeaderOfflineNortifyACK when a leader's connection drops, its room dismissed);
        // EditReply shapes only the other replies.
        std::optional<LobbyScript> Lobby;
        // The match ends and room settlements (PVEMatchEndREQ, RoomSettlementREQ); unset: default replies.
        std::shared_ptr<MatchEndLedger> MatchEnd;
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
    // The lobby model when the script has one, else null.
    LobbyModel* Lobby() const { return m_lobby.get(); }
    // Sends the model's notices (Outgoing::Connection names each one's connection).
    void Deliver(const std::vector<TcpTestPeer::Outgoing>& messages);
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
    std::unique_ptr<LobbyModel> m_lobby;
    TcpTestPeer m_peer;
};

// The wallet registry: GET <path>?page=N&entries=M answers {"count": N, "data": [{"id", "name"}, ...]} with the
// entries of that page. On 127.0.0.1 (or the given address) at the given port, 0: any free one.
class RegistryServerRole
{
public:
    static constexpr std::string_view Path = "/wallets";

    explicit RegistryServerRole(std::vector<std::pair<std::string, std::string>> entries = DefaultEntries(),
                                const std::string& host = "127.0.0.1", int port = 0);
    // Nine entries with MetaMask third and TokenPocket eighth.
    static std::vector<std::pair<std::string, std::string>> DefaultEntries();
    int Port() const { return m_server.Port(); }
    // "http://<host>:<port>/wallets".
    std::string Url() const { return m_url; }
    std::size_t Requests() const { return m_requests.load(); }
    // The status of the answers from now on (the body stays the page).
    void SetStatus(int status) { m_status.store(status); }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::atomic<int> m_status{200};
    std::atomic<std::size_t> m_requests{0};
    std::string m_url;
    http::Server m_server;
};

// The match server. TCP: ReadyACK must carry the match's GameID and Token before GameJoinREQ is answered (naming
// the UDP port). UDP, in one of two modes:
// - relay (until StartFrames): each FrameDataREQ comes back to the last source as a one-frame FrameDataACK with
//   the request's Token and CheckSum (the login end-to-end test);
// - frames (from StartFrames): a frame clock at 30 frames a second (Script::FrameClock) numbers frames from the
//   start id; frame N holds, per player in index order, the latest command received since frame N - 1 (its
//   PlayerIndex set to the player's), players without one left out. Players are told apart by their token
//   (Script::PlayerTokens); a player's address is the source of the first datagram carrying its token. Each
//   player gets the new frames in FrameDataACKs with its own token and checksum, at most 63 frames and 1,472
//   bytes a datagram; RecoverFrameREQ is answered from the kept frames with RecoverFrameACKs covering
//   [BeginFrame, min(EndFrame, latest)], split by size; RTTConfirmACK comes back with ServerFrameID = the latest
//   frame. FrameFaults bend the live datagrams (never the resent ones).
// Roster mode (Script::Roster) serves the several clients of the lobby's match, each known by its slot's join
// token (ReadyACK, then GameJoinREQ): GameJoinACK gives the slot's index and frame token, IsFirst on the slot's
// first join only; a load report of 100 counts once per client; the load completes for all at once (see
// RosterKnobs) and the frames start when they are ready. A rejoining client's report of 100 is answered with
// GameLoadCompletedACK Playing (RejoinStatus), the start frame and the newest frame, and its frame address is
// learned again. A command whose PlayerIndex is not its sender's slot is dropped and counted. Check codes go
// to a MatchHashCheck whose reports go to every connected client. Coins the clients report are logged only.
// The frame clock runs on the role's thread and in PumpFrames. Every wait is bounded.
class MatchServerRole
{
public:
    static constexpr std::int32_t FramesPerSecond = 30;
    static constexpr std::int32_t MaxFramesPerDatagram = 63;
    static constexpr std::size_t DatagramLimit = 1472;
    // Frames kept for resending; older ones are forgotten.
    static constexpr std::size_t MaxHistory = std::size_t{1} << 17;

    // Faults of the live frame stream, each counted in the datagrams of one player.
    struct FrameFaults
    {
        std::uint32_t DropEvery = 0;        // leave out every n-th
        bool Duplicate = false;             // send each twice
        bool Reorder = false;               // swap each pair
        std::uint32_t DelayFrames = 0;      // hold each back this many frame ticks
        std::uint32_t WrongTokenEvery = 0;  // every n-th carries another token
        std::uint32_t BadChecksumEvery = 0; // every n-th carries a checksum one off
        bool Stall = false;                 // send none (frames are still made, kept and resent on request)
        std::uint32_t FarFutureEvery = 0;   // every n-th frame tick also sends an empty frame far ahead
        std::int32_t FarFutureOffset = 100000;
        // Stall while the newest frame is in [StallAtFrame, StallAtFrame + StallFrames) (0: never).
        std::int32_t StallAtFrame = 0;
        std::int32_t StallFrames = 0;
    };

    // The knobs of roster mode.
    struct RosterKnobs
    {
        // The load completes when every client that joined reported 100, or this long after the first report;
        // the frames start when every client of the completed load sent GameReadyACK, or this long after the
        // first did. Milliseconds of the frame clock.
        std::uint64_t StartWaitMs = 10000;
        // A check report goes out this long after a frame's first code at the latest.
        std::uint64_t HashWaitMs = 2000;
        // The JSON-lines log of the match (frames sent, check codes, reports, coins, deaths, joins); empty: none.
        std::string LogPath;
        // The TCP connection of client CloseSlot is closed once the newest frame reaches CloseAtFrame (0: never).
        std::int32_t CloseAtFrame = 0;
        std::size_t CloseSlot = 0;
        FrameFaults Faults;
    };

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
        // The frame side's players: their UDP tokens, index = player index; empty: one player with UDPToken.
        std::vector<std::uint32_t> PlayerTokens;
        // The frame clock (milliseconds); null: the steady clock. It must outlive the role.
        const engine::IClock* FrameClock = nullptr;

        // The TCP side: the rest of GameJoinACK (IsFirst is true on the first join only), the players whose load
        // reports of 100 complete the load, and the knobs.
        std::int32_t JoinCode = 0;
        std::int32_t MatchTime = 120; // seconds
        std::int32_t FSyncReportIntervalFrame = 0;
        std::int64_t LeaderTeamId = 0;
        std::int32_t MapId = 0;
        std::int32_t FoodTypeId = 0;
        std::int32_t ExpectedPlayers = 1;
        // No handshake and no answer at all.
        bool Silent = false;
        // The load never completes.
        bool NoCompletion = false;
        // The load-completed status a rejoiner gets (4: Playing).
        std::int32_t RejoinStatus = 4;
        // The frame token a rejoin's GameJoinACK names; 0: UDPToken. Name it in PlayerTokens too, so that the
        // frame side sends with it.
        std::uint32_t RejoinUDPToken = 0;

        // Roster mode (a roster set): a match of several clients, below; the single-client fields above but the
        // TCP side's rest of GameJoinACK, FrameClock and the faults are then unused.
        std::shared_ptr<MatchRoster> Roster;
        RosterKnobs Knobs;
    };

    // What the TCP side saw.
    struct TcpCounts
    {
        std::size_t Progress = 0;  // load reports
        std::size_t Completed = 0; // GameLoadCompletedACK sent
        std::size_t Ready = 0;     // GameReadyACK
        std::size_t Checks = 0;    // CheckFSyncStateACK
        std::size_t Uploads = 0;   // UploadClientStateACK
        std::size_t Coins = 0;     // CoinUpdateREQ
        std::size_t Deaths = 0;    // PlayerDeadREQ
        std::size_t TimeUps = 0;   // MatchTimeUpREQ
        std::size_t Exits = 0;     // PlayerExitGameREQ
    };

    // What the frame side saw of one player.
    struct FrameClient
    {
        std::uint32_t Token = 0;
        std::uint16_t Port = 0; // 0 until learned
        std::size_t Commands = 0;
        std::size_t Probes = 0;
        std::size_t RecoverRequests = 0;
        std::size_t FromOtherPorts = 0; // datagrams with this token from another source than its address
        std::size_t LiveDatagrams = 0;  // sent to it, after the faults
        std::size_t ForgedCommands = 0; // roster mode: commands naming another PlayerIndex, dropped
    };

    // What roster mode saw.
    struct RosterCounts
    {
        std::size_t Joins = 0;
        std::size_t Rejoins = 0;
        std::size_t Reports = 0; // ReportFSyncHashACK rounds
        std::size_t Deaths = 0;  // PlayerDeadREQ
        std::size_t Conflicts = 0;
        std::vector<std::int32_t> Mismatches;
        bool Started = false;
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
    TcpCounts Counts() const;
    // The check messages received, in order: frame id and the three values.
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> Checks() const;

    // The datagram of a FrameDataACK holding one frame with the request's command; empty when the datagram is
    // no whole FrameDataREQ.
    static std::vector<std::uint8_t> RelayFrame(const std::vector<std::uint8_t>& request);

    // Frames mode from now, the first frame numbered startFrameId (the match flow calls it on GameReadyACK).
    void StartFrames(std::int32_t startFrameId);
    void SetFrameFaults(const FrameFaults& faults);
    // Makes and sends the frames the frame clock has come to; the role's thread calls it every few ms. Any
    // thread.
    void PumpFrames();
    // The latest frame made; startFrameId - 1 before the first, 0 before StartFrames.
    std::int32_t LatestFrame() const;
    std::vector<FrameClient> FrameClients() const;
    // Datagrams whose token is no player's.
    std::size_t UnknownTokenDatagrams() const;
    RosterCounts Roster() const;
    // Roster mode's timed steps (the waits, the reports, the close fault); the role's thread calls it every few
    // ms. Any thread but the peer's.
    void PumpRoster();

private:
    struct FramePlayer;
    struct FrameSide;
    struct RosterSide;

    std::unique_ptr<kest::proto::IProtoMessage> Answer(const TcpTestPeer::Packet& packet);
    // GameJoinACK with the match's fields (address, seed, rates, times, leader, map, food).
    std::unique_ptr<kest::proto::GameJoinACK> JoinReply() const;
    // The match messages after the join.
    std::unique_ptr<kest::proto::IProtoMessage> AnswerMatch(const TcpTestPeer::Packet& packet);
    // Roster mode's TCP answers.
    std::unique_ptr<kest::proto::IProtoMessage> AnswerRoster(const TcpTestPeer::Packet& packet);
    void CompleteLoad(RosterSide& side);
    void OnDatagram(const UdpTestPeer::Datagram& datagram);
    // Sends a live datagram to the player, with the reorder and duplicate faults; the frame side's lock held.
    void Emit(FramePlayer& player, std::vector<std::uint8_t> datagram);
    void Run();

    // The TCP peer after everything its answers touch (the UDP peer's address included), and the UDP peer after
    // everything its handler touches, as above.
    Script m_script;
    std::atomic<bool> m_admitted{false};
    std::atomic<std::size_t> m_joined{0};
    std::atomic<std::size_t> m_relayed{0};
    mutable std::mutex m_countsMutex;
    TcpCounts m_counts;
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> m_checks;
    std::size_t m_reportsThisJoin = 0;
    bool m_completedThisJoin = false;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<RosterSide> m_roster;
    std::unique_ptr<FrameSide> m_frames;
    UdpTestPeer m_udp;
    TcpTestPeer m_peer;
    std::thread m_thread;
};

} // namespace testing_support
