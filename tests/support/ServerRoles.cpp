/*
 * Plays the login, game, registry and match servers for tests. Each TCP role hands its peer a
 * callback that turns a packet into a reply, built from the role's script and then adjusted by
 * shared ledgers, which carry wallet logins, purchases and match results between roles. The match
 * role also runs a thread that makes frames by the clock, sends them over UDP through the
 * configured faults and, with a roster, moves several clients from load to start. Its callbacks
 * and that thread share state under mutexes.
 */
#include "tests/support/ServerRoles.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/proto/AllMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/WallClock.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/RandomBytes.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "tests/support/MatchHashCheck.hpp"
#include "tests/support/PacketDecode.hpp"
#include "tests/support/chain/EconomyLedger.hpp"

namespace testing_support
{
namespace
{

constexpr std::string_view Req = "REQ";
constexpr std::string_view Ack = "ACK";

// The id of the catalogue's message named stem + suffix, without building the name.
std::optional<std::uint16_t> IdOf(std::string_view stem, std::string_view suffix)
{
    std::optional<std::uint16_t> id;
    VisitCatalogue(
        [&]<class T>(std::type_identity<T>)
        {
            constexpr std::string_view name = mox::TypeName<T>::Short;
            // With the lengths adding up exactly, the two halves can neither overlap nor leave a
            // gap: stem "Login" and suffix "REQ" need a name of 5 + 3 = 8 characters. Without the
            // length test a longer name with the same start and end would pass.
            if (name.size() != stem.size() + suffix.size() || !name.starts_with(stem) || !name.ends_with(suffix))
            {
                return false;
            }
            id = T::kMessageID;
            return true;
        });
    return id;
}

// The name of the message with this id, empty when the catalogue has none; MakeReply relies on
// that empty name to give no reply. The comma expression stores the name and yields true in one
// go.
std::string_view NameOf(std::uint16_t id)
{
    std::string_view name;
    VisitCatalogue([&]<class T>(std::type_identity<T>)
                   { return T::kMessageID == id ? (name = mox::TypeName<T>::Short, true) : false; });
    return name;
}

// Appends the lowest bytes of the value, least significant first: 0x1234 in 2 bytes gives 34 12.
// Negative numbers are cast to an unsigned 32-bit type by the callers, so -1 in 4 bytes is FF FF
// FF FF.
void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

// The reverse of PutLe: it walks from the highest byte down, so 34 12 reads as 0x1234. It does not
// check the range; callers must know that in holds at + bytes bytes.
std::uint64_t GetLe(const std::vector<std::uint8_t>& in, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
    {
        value = (value << 8) | in[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Writes the datagram's total length into its first two bytes.
void Seal(std::vector<std::uint8_t>& datagram)
{
    // The length counts its own two bytes and goes in little-endian. Call it last, after
    // everything is appended, on a buffer whose first two bytes are already reserved.
    datagram[0] = static_cast<std::uint8_t>(datagram.size() & 0xFFU);
    datagram[1] = static_cast<std::uint8_t>(datagram.size() >> 8);
}

// A FrameDataACK datagram around a body (token, checksum, count, frames).
std::vector<std::uint8_t> LiveDatagram(const std::vector<std::uint8_t>& body)
{
    // Two bytes of length, two of message id, then the body from offset 4. A body with one empty
    // frame has 9 + 5 = 14 bytes, so its datagram has 18 and starts with 12 00.
    std::vector<std::uint8_t> datagram(4 + body.size());
    datagram[2] = static_cast<std::uint8_t>(kest::proto::FrameDataACK::kMessageID & 0xFFU);
    datagram[3] = static_cast<std::uint8_t>(kest::proto::FrameDataACK::kMessageID >> 8);
    std::copy(body.begin(), body.end(), datagram.begin() + 4);
    Seal(datagram);
    return datagram;
}

// A PlayerActionACK body: PlayerIndex u8, Dir i8, Button u8, Time i32, Combo i8.
constexpr std::size_t ActionSize = 8;
// A frame body's room in a datagram: the datagram less its length and id (and, resent, the byte block's count
// and the server frame that follow).
constexpr std::size_t LiveBodyLimit = MatchServerRole::DatagramLimit - 4;
// Ten bytes go to the wrapping of a resent body: 4 for length and id, 2 for the block's count, 4
// for the server frame. Changing the reply's layout in OnDatagram means changing this too.
constexpr std::size_t RecoverBodyLimit = MatchServerRole::DatagramLimit - 4 - 2 - 4;

TcpTestPeer::Options
WithAnswer(std::function<std::unique_ptr<kest::proto::IProtoMessage>(const TcpTestPeer::Packet&)> answer)
{
    // Everything but the answer stays at the peer's defaults, that is, without any fault asked
    // for.
    TcpTestPeer::Options options;
    options.Answer = std::move(answer);
    return options;
}

// Random bytes as lower-case hexadecimal digits.
std::string RandomHex(std::size_t bytes)
{
    // Two digits per byte, so 32 bytes give a text of 64. Failing random bytes raise an exception,
    // so a nonce or token is not built from the zeros the buffer starts with.
    std::vector<std::uint8_t> raw(bytes);
    if (!evm::FillRandom(raw.data(), raw.size()))
    {
        throw std::runtime_error("no random bytes");
    }
    return evm::ToHex(raw);
}

// Fills the reply of an economy request from the ledger; false when the ledger drops it. Other packets: true.
bool AnswerEconomy(chain::EconomyLedger& ledger, const TcpTestPeer::Packet& packet, kest::proto::IProtoMessage& reply)
{
    using namespace kest::proto;
    // One path for all economy requests; Req and Ack are the lambda's own types here and hide the
    // suffix constants of the same names. The cast of the reply holds because MakeReply builds the
    // reply from the request's own stem, so a BuyCoinREQ comes with a BuyCoinACK.
    const auto answer = [&]<class Req, class Ack>(std::type_identity<Req>, std::type_identity<Ack>, auto fill)
    {
        // Asked before decoding, so a dropped reply also leaves the ledger's accounts untouched by
        // this request.
        if (ledger.Dropped(Ack::kName))
        {
            return false;
        }
        const std::optional<Req> request = Decode<Req>(packet);
        // A body that does not read leaves the reply as MakeReply made it; it is still sent.
        if (request)
        {
            fill(*request, static_cast<Ack&>(reply));
        }
        return true;
    };
    switch (packet.Id)
    {
        case BuyCoinQuoteREQ::kMessageID:
            return answer(std::type_identity<BuyCoinQuoteREQ>{}, std::type_identity<BuyCoinQuoteACK>{},
                          [&](const auto& req, auto& ack) { ledger.Quote(req, ack); });
        case BuyCoinREQ::kMessageID:
            return answer(std::type_identity<BuyCoinREQ>{}, std::type_identity<BuyCoinACK>{},
                          [&](const auto& req, auto& ack) { ledger.Buy(req, ack); });
        case CheckSignatureREQ::kMessageID:
            return answer(std::type_identity<CheckSignatureREQ>{}, std::type_identity<CheckSignatureACK>{},
                          [&](const auto& req, auto& ack) { ledger.Reserve(req, ack); });
        // Start takes nothing from the request, yet the body must still decode before the ledger
        // is called.
        case StartExchangeREQ::kMessageID:
            return answer(std::type_identity<StartExchangeREQ>{}, std::type_identity<StartExchangeACK>{},
                          [&](const auto&, auto& ack) { ledger.Start(ack); });
        case ExchangeCoinREQ::kMessageID:
            return answer(std::type_identity<ExchangeCoinREQ>{}, std::type_identity<ExchangeCoinACK>{},
                          [&](const auto& req, auto& ack) { ledger.Exchange(req, ack); });
        default:
            return true;
    }
}

// Keeps empty parts, so the number of parts is the number of separators plus one: "a::b" gives
// "a", "" and "b", and an empty text gives one empty part. AnswerWallet tests that number to tell
// the token forms apart.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t at = text.find(separator, begin);
        parts.push_back(text.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
        if (at == std::string::npos)
        {
            return parts;
        }
        begin = at + 1;
    }
}

} // namespace

// A nonce is not checked for repeats. With a fixed nonce from the knobs the same one can be stored
// several times, each entry with its own address, expiry and used mark.
void WalletLedger::AddChallenge(const std::string& nonce, Challenge challenge)
{
    std::lock_guard lock(m_mutex);
    m_challenges.emplace_back(nonce, std::move(challenge));
}

std::optional<WalletLedger::Challenge> WalletLedger::TakeChallenge(const std::string& nonce, const std::string& address,
                                                                   std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    for (auto& [known, challenge] : m_challenges)
    {
        // Test and mark happen under one lock, so of two proofs with the same challenge one wins.
        // A wrong address does not use the challenge up. The limit is exclusive: with ExpiresAt
        // 100 it is good at 99 and gone at 100.
        if (known == nonce && challenge.Address == address && !challenge.Used && now < challenge.ExpiresAt)
        {
            challenge.Used = true;
            return challenge;
        }
    }
    return std::nullopt;
}

// From here on the game server that shares this ledger accepts the token in a login and can look
// up whose it is.
void WalletLedger::Issue(const std::string& gameToken, const std::string& address)
{
    std::lock_guard lock(m_mutex);
    m_tokens.emplace_back(gameToken, address);
}

// The first entry with the token decides; none for a token that was not issued.
std::optional<std::string> WalletLedger::AddressOf(const std::string& gameToken) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [token, address] : m_tokens)
    {
        if (token == gameToken)
        {
            return address;
        }
    }
    return std::nullopt;
}

bool WalletLedger::Issued(const std::string& gameToken) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [token, address] : m_tokens)
    {
        if (token == gameToken)
        {
            return true;
        }
    }
    return false;
}

std::vector<std::string> WalletLedger::Secrets() const
{
    std::lock_guard lock(m_mutex);
    // Noted signatures first, then nonces and game tokens. Challenges that were used or have
    // expired are still listed, so a log check covers them as well.
    std::vector<std::string> secrets = m_secrets;
    for (const auto& [nonce, challenge] : m_challenges)
    {
        secrets.push_back(nonce);
    }
    for (const auto& [token, address] : m_tokens)
    {
        secrets.push_back(token);
    }
    return secrets;
}

void WalletLedger::NoteSecret(const std::string& secret)
{
    std::lock_guard lock(m_mutex);
    m_secrets.push_back(secret);
}

std::vector<std::string> WalletLedger::Signers() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> signers;
    // One entry per issued token in order of issue, so an address that logged in twice is listed
    // twice.
    for (const auto& [token, address] : m_tokens)
    {
        signers.push_back(address);
    }
    return signers;
}

// The flag is set under the lock and the waiters are woken after it is released, so they need not
// block on it at once. The gate stays open: a Wait that comes later returns without waiting.
void ReplyGate::Open()
{
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_opened.notify_all();
}

bool ReplyGate::Wait()
{
    std::unique_lock lock(m_mutex);
    // The predicate covers a gate opened before the wait as well as a wake-up without cause. False
    // means that ten seconds went by and the gate was still shut.
    return m_opened.wait_for(lock, std::chrono::seconds(10), [&] { return m_open; });
}

// The exact text a wallet signs. AnswerWallet hashes it again to recover the signer, so a changed
// space, line end or field order recovers a different address and every proof is refused.
std::string LoginServerRole::WalletLoginText(const std::string& host, const std::string& address,
                                             const std::string& nonce, const std::string& expiry)
{
    return fmt::format("Coilrun Arena wallet login\nServer: {}\nChain ID: 42161\nWallet: {}\nNonce: {}\nExpires: {}",
                       host, address, nonce, expiry);
}

// Two steps travel in one message type. "challenge:<address>" stores and returns a nonce with its
// expiry; "proof:<address>:<nonce>:<signature>" must match a stored challenge and be signed by
// that address to get a game token. MakeReply builds a VerifyACK, which is why its result can be
// cast and taken over.
std::unique_ptr<kest::proto::IProtoMessage> LoginServerRole::AnswerWallet(const std::string& token)
{
    const WalletKnobs& knobs = m_script.Knobs;
    auto ack =
        std::unique_ptr<kest::proto::VerifyACK>(static_cast<kest::proto::VerifyACK*>(MakeReply(m_script).release()));
    // The scripted ids and tokens must not reach a wallet client, above all not in a refusal; the
    // server's address and port stay.
    ack->Userid.clear();
    ack->LoginToken.clear();
    ack->GameToken.clear();
    const std::int64_t now = engine::WallClock::NowUnixSeconds();
    const std::vector<std::string> parts = Split(token, ':');
    if (parts.size() == 2 && parts[0] == "challenge")
    {
        const std::string nonce = knobs.Nonce.value_or(RandomHex(32));
        // Zero or negative ExpirySeconds give a challenge that is already out of time when its
        // proof comes, as TakeChallenge wants now below this value.
        const std::int64_t expiresAt = now + knobs.ExpirySeconds;
        // The knob changes the text the client sees and signs; the time test still uses expiresAt.
        // So an odd expiry text can be tried without making the challenge expire.
        const std::string expiry = knobs.Expiry.value_or(std::to_string(expiresAt));
        // Stored before the reply leaves, so a quick proof finds it. The expiry goes in as text
        // because the signed message must be rebuilt letter by letter.
        m_script.Wallet->AddChallenge(nonce, {parts[1], expiry, expiresAt, false});
        ack->Userid = nonce;
        ack->LoginToken = expiry;
        ack->GameToken = knobs.ChallengeGameToken;
        if (knobs.HoldChallenge)
        {
            // The result of the wait is not looked at: the reply goes out when the gate opens or
            // after the gate's own time limit, whichever is first.
            knobs.HoldChallenge->Wait();
        }
        return ack;
    }
    // Refusal is the starting point from here. Each failed check below returns the reply as it is,
    // and the code is reset once all have passed.
    ack->Code = static_cast<kest::proto::ErrCode>(17);
    if (parts.size() != 4 || parts[0] != "proof")
    {
        return ack;
    }
    // Comes before the challenge is taken, so a proof refused by the knob leaves the nonce usable
    // for another try.
    if (knobs.RefuseProof)
    {
        ack->Code = static_cast<kest::proto::ErrCode>(*knobs.RefuseProof);
        return ack;
    }
    const std::string& address = parts[1];
    // Noted before it is parsed, so a malformed signature is among the secrets too.
    m_script.Wallet->NoteSecret(parts[3]);
    const std::optional<evm::Signature> signature = evm::Signature::Parse(parts[3]);
    // Taken even when the signature did not parse: a bad proof with the right nonce and address
    // uses the challenge up, and the client has to ask for a new one.
    const std::optional<WalletLedger::Challenge> challenge = m_script.Wallet->TakeChallenge(parts[2], address, now);
    if (!signature || !challenge)
    {
        return ack;
    }
    // The host comes from the script, not from the client, so a text signed for another server
    // recovers another address and fails the next test.
    const std::optional<evm::Address> signer = evm::Secp256k1::Shared().Recover(
        evm::PersonalMessageDigest(WalletLoginText(m_script.LoginHost, address, parts[2], challenge->Expiry)),
        *signature);
    // Compared as text, so the address in the token must be spelled as ToString writes it, letter
    // case included.
    if (!signer || signer->ToString() != address)
    {
        return ack;
    }
    ack->Code = kest::proto::ErrCode{};
    ack->GameToken = RandomHex(16);
    // Issued before the reply is returned, so the game server knows the token by the time the
    // client can show it.
    m_script.Wallet->Issue(ack->GameToken, address);
    return ack;
}

std::optional<std::uint16_t> MessageIdByName(std::string_view name)
{
    // With an empty suffix the length and prefix tests together mean equality with the whole name.
    return IdOf(name, {});
}

std::unique_ptr<kest::proto::IProtoMessage> MakeMessageByName(std::string_view name)
{
    std::unique_ptr<kest::proto::IProtoMessage> made;
    // Creates the message with its default fields; the result is null when no type of the
    // catalogue has the name.
    VisitCatalogue([&]<class T>(std::type_identity<T>)
                   { return mox::TypeName<T>::Short == name ? (made = std::make_unique<T>(), true) : false; });
    return made;
}

LoginServerRole::LoginServerRole(kest::network::CipherConstants constants) : LoginServerRole(constants, Script{}) {}

LoginServerRole::LoginServerRole(kest::network::CipherConstants constants, Script script)
    : m_script(std::move(script)), m_peer(constants)
{
    m_peer.Configure(WithAnswer([this](const TcpTestPeer::Packet& packet) { return Answer(packet); }));
}

void LoginServerRole::SetFaults(TcpTestPeer::Options options)
{
    // The caller's own Answer is overwritten, so changing faults can't stop the role from
    // answering.
    options.Answer = [this](const TcpTestPeer::Packet& packet) { return Answer(packet); };
    m_peer.Configure(options);
}

std::unique_ptr<kest::proto::IProtoMessage> LoginServerRole::MakeReply(const Script& script)
{
    // Code is left at its default here; refusals are made by changing the finished reply.
    auto ack = std::make_unique<kest::proto::VerifyACK>();
    ack->Userid = script.Userid;
    ack->LoginToken = script.LoginToken;
    ack->GameToken = script.GameToken;
    ack->SelfIP = "127.0.0.1";
    ack->Default.ServerID = script.ServerID;
    ack->Default.Name = script.ServerName;
    ack->Default.IP = script.GameIP;
    ack->Default.Port = script.GamePort;
    return ack;
}

std::unique_ptr<kest::proto::IProtoMessage> LoginServerRole::Answer(const TcpTestPeer::Packet& packet)
{
    if (packet.Id != kest::proto::VerifyREQ::kMessageID)
    {
        return nullptr;
    }
    // Counts verify requests as they arrive, refused and unreadable ones included.
    m_verified.fetch_add(1);
    if (m_script.Wallet)
    {
        const std::optional<kest::proto::VerifyREQ> request = Decode<kest::proto::VerifyREQ>(packet);
        // With a wallet ledger the scripted login is out of reach: another channel, or a body that
        // does not read, gets code 17 and no game token.
        if (!request || request->Channel != "wallet")
        {
            auto refused = MakeReply(m_script);
            auto& ack = static_cast<kest::proto::VerifyACK&>(*refused);
            ack.Code = static_cast<kest::proto::ErrCode>(17);
            ack.GameToken.clear();
            return refused;
        }
        return AnswerWallet(request->ChannelToken);
    }
    return MakeReply(m_script);
}

GameServerRole::GameServerRole(kest::network::CipherConstants constants) : GameServerRole(constants, Script{}) {}

// Without a Lobby in the script m_lobby stays null and each request gets at most one reply.
// SetFaults with default options does the wiring, so the callbacks are set up in one place.
GameServerRole::GameServerRole(kest::network::CipherConstants constants, Script script)
    : m_script(std::move(script)), m_lobby(m_script.Lobby ? std::make_unique<LobbyModel>(*m_script.Lobby) : nullptr),
      m_peer(constants)
{
    SetFaults(TcpTestPeer::Options{});
}

void GameServerRole::SetFaults(TcpTestPeer::Options options)
{
    // With a lobby the plain reply is made first and handed to the lobby, which can turn it into
    // messages for several connections. The single Answer is cleared so that this path is the one
    // in use, and the lobby is also asked when a connection drops.
    if (m_lobby != nullptr)
    {
        options.Answer = nullptr;
        options.AnswerMany = [this](const TcpTestPeer::Packet& packet)
        { return m_lobby->Answer(packet, Answer(packet), m_script.PlayerID, m_script.Name); };
        options.Dropped = [this](std::uint64_t connection) { return m_lobby->Dropped(connection); };
    }
    else
    {
        options.Answer = [this](const TcpTestPeer::Packet& packet) { return Answer(packet); };
    }
    m_peer.Configure(options);
}

void GameServerRole::Deliver(const std::vector<TcpTestPeer::Outgoing>& messages)
{
    for (const TcpTestPeer::Outgoing& out : messages)
    {
        // Entries without a message are skipped, so a list can be passed on unfiltered.
        if (out.Message != nullptr)
        {
            m_peer.SendTo(out.Connection, *out.Message);
        }
    }
}

std::vector<std::chrono::nanoseconds> GameServerRole::PingRoundTrips() const
{
    std::lock_guard lock(m_tripsMutex);
    return m_trips;
}

// Measures from a PingACK to the next packet of another kind: a PingACK at 100 ms and a request at
// 130 ms give 30 ms. A second PingACK restarts the measurement, and a packet with no ping before
// it changes nothing.
void GameServerRole::TimeRoundTrip(std::uint16_t id) const
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_tripsMutex);
    if (id == kest::proto::PingACK::kMessageID)
    {
        m_pingSeen = now;
    }
    else if (m_pingSeen)
    {
        // Past MaxRoundTrips the time is thrown away, but the mark below is still cleared, so a
        // later packet is not measured from an old ping.
        if (m_trips.size() < MaxRoundTrips)
        {
            m_trips.push_back(now - *m_pingSeen);
        }
        m_pingSeen.reset();
    }
}

std::optional<std::uint16_t> GameServerRole::RequestAnsweredWith(std::string_view replyName)
{
    // The handshake is excluded because the peer answers it by itself, and the name must be a
    // known message, not just end in ACK. "LoginACK" then loses its last three letters and is
    // looked up as "Login" + "REQ".
    if (replyName == kest::proto::HandShakeACK::kName || !replyName.ends_with(Ack) || !MessageIdByName(replyName))
    {
        return std::nullopt;
    }
    return IdOf(replyName.substr(0, replyName.size() - Ack.size()), Req);
}

// Builds a reply from the script alone, without touching any ledger. Login and enter-game carry
// scripted values, the handshake gives null, and the rest is found by name: a request ending in
// REQ gets the message with the same stem and ACK, or null when there is none.
std::unique_ptr<kest::proto::IProtoMessage> GameServerRole::MakeReply(const Script& script, std::uint16_t requestId)
{
    using namespace kest::proto;
    std::unique_ptr<IProtoMessage> reply;
    if (requestId == LoginREQ::kMessageID)
    {
        auto ack = std::make_unique<LoginACK>();
        ack->GameToken = script.GameToken;
        reply = std::move(ack);
    }
    else if (requestId == EnterGameREQ::kMessageID)
    {
        auto ack = std::make_unique<EnterGameACK>();
        ack->ID = script.PlayerID;
        ack->Name = script.Name;
        reply = std::move(ack);
    }
    else if (requestId != HandShakeREQ::kMessageID)
    {
        // TeamStatusREQ and every other request (the handshake is the peer's own): its reply at the defaults (code 0).
        const std::string_view name = NameOf(requestId);
        // The strict size test keeps at least one letter of stem and also turns away the empty
        // name of an unknown id.
        if (name.size() > Req.size() && name.ends_with(Req))
        {
            reply = MakeMessageByName(std::string(name.substr(0, name.size() - Req.size())) + std::string(Ack));
        }
    }
    if (reply != nullptr && script.EditReply)
    {
        // Last step here, so the hook sees the scripted values and can change them. The economy
        // and match-end ledgers write into the reply after this and can overwrite what it set.
        script.EditReply(*reply);
    }
    return reply;
}

MatchEndLedger::MatchEndLedger() : MatchEndLedger(Knobs{}) {}

MatchEndLedger::MatchEndLedger(Knobs knobs) : m_knobs(knobs) {}

void MatchEndLedger::Answer(const TcpTestPeer::Packet& packet, kest::proto::IProtoMessage& reply)
{
    using namespace kest::proto;
    // Both ids are tested because the cast below depends on the reply's real type. Packets of
    // other kinds pass through with the reply unchanged.
    if (packet.Id == PVEMatchEndREQ::kMessageID && reply.GetMessageID() == PVEMatchEndACK::kMessageID)
    {
        const std::optional<PVEMatchEndREQ> request = Decode<PVEMatchEndREQ>(packet);
        if (!request)
        {
            // An unreadable request is not recorded or added to the total; the reply goes out with
            // the values it came with.
            return;
        }
        auto& ack = static_cast<PVEMatchEndACK&>(reply);
        std::lock_guard lock(m_mutex);
        m_ends.push_back(*request);
        // Each request adds its coins, so one that is sent twice counts twice here and appears
        // twice in Ends.
        m_awarded += request->AwardCoin;
        ack.AwardCoin = request->AwardCoin;
        ack.IsLeader = request->IsLeader;
        ack.Bonus = m_knobs.Bonus;
        ack.LeaderBonus = m_knobs.LeaderBonus;
        ack.Limitted = m_knobs.Limitted;
    }
    else if (packet.Id == RoomSettlementREQ::kMessageID && reply.GetMessageID() == RoomSettlementACK::kMessageID)
    {
        const std::optional<RoomSettlementREQ> request = Decode<RoomSettlementREQ>(packet);
        if (!request)
        {
            return;
        }
        auto& ack = static_cast<RoomSettlementACK&>(reply);
        std::lock_guard lock(m_mutex);
        // Polls are counted per game id, in a list that gets an entry at 0 on the first poll and
        // is then counted up like the rest.
        auto found = std::find_if(m_polls.begin(), m_polls.end(),
                                  [&](const auto& entry) { return entry.first == request->GameID; });
        if (found == m_polls.end())
        {
            m_polls.emplace_back(request->GameID, 0U);
            found = std::prev(m_polls.end());
        }
        ++found->second;
        ack.GameID = request->GameID;
        // With FinalAfterPolls 3 the first two polls answer not final with a bonus of 0, the third
        // and later ones final with the bonus. A value of 0 or 1 makes the first poll final.
        ack.Finalized = found->second >= m_knobs.FinalAfterPolls;
        ack.LeaderBonus = ack.Finalized ? m_knobs.SettlementLeaderBonus : 0;
    }
}

std::vector<kest::proto::PVEMatchEndREQ> MatchEndLedger::Ends() const
{
    std::lock_guard lock(m_mutex);
    return m_ends;
}

std::int64_t MatchEndLedger::Awarded() const
{
    std::lock_guard lock(m_mutex);
    return m_awarded;
}

std::uint32_t MatchEndLedger::Polls(std::int64_t gameId) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [id, count] : m_polls)
    {
        if (id == gameId)
        {
            return count;
        }
    }
    // A game nobody asked about has no entry and counts as 0 polls.
    return 0;
}

// Runs one request through the layers in order: time it, build the scripted reply, refuse an
// unknown wallet token, let the economy ledger fill or drop the reply, let the match-end ledger
// fill it, then count. Null sends nothing and does not raise the answered count.
std::unique_ptr<kest::proto::IProtoMessage> GameServerRole::Answer(const TcpTestPeer::Packet& packet) const
{
    TimeRoundTrip(packet.Id);
    std::unique_ptr<kest::proto::IProtoMessage> reply = MakeReply(m_script, packet.Id);
    if (reply != nullptr && packet.Id == kest::proto::LoginREQ::kMessageID && m_script.Wallet)
    {
        const std::optional<kest::proto::LoginREQ> request = Decode<kest::proto::LoginREQ>(packet);
        // The login must show a game token the wallet ledger issued. A refusal still counts as
        // answered, but returns before m_loggedIn is set or the economy gets an account.
        if (!request || !m_script.Wallet->Issued(request->Token))
        {
            auto& ack = static_cast<kest::proto::LoginACK&>(*reply);
            ack.Code = static_cast<kest::proto::ErrCode>(17);
            ack.GameToken = 0;
            m_answered.fetch_add(1);
            return reply;
        }
    }
    if (reply != nullptr && m_script.Economy && !AnswerEconomy(*m_script.Economy, packet, *reply))
    {
        return nullptr;
    }
    if (reply != nullptr && m_script.MatchEnd)
    {
        m_script.MatchEnd->Answer(packet, *reply);
    }
    if (reply != nullptr)
    {
        if (packet.Id == kest::proto::LoginREQ::kMessageID)
        {
            m_loggedIn.store(true);
            if (m_script.Wallet && m_script.Economy)
            {
                if (const auto request = Decode<kest::proto::LoginREQ>(packet))
                {
                    // Ties the two ledgers together: the address that signed for this token
                    // becomes the economy's account, so it must be set at login, before the first
                    // purchase is answered.
                    if (const auto address = m_script.Wallet->AddressOf(request->Token))
                    {
                        m_script.Economy->SetAccount(*address);
                    }
                }
            }
        }
        m_answered.fetch_add(1);
    }
    return reply;
}

RegistryServerRole::RegistryServerRole(std::vector<std::pair<std::string, std::string>> entries,
                                       const std::string& host, int port)
    : m_entries(std::move(entries))
{
    m_server.Get(std::string(Path),
                 [this](const http::Server::Request& request)
                 {
                     // Counted for every request, whatever status is set, so tests can see
                     // repeated fetches.
                     m_requests.fetch_add(1);
                     const auto number = [&](const char* name, std::size_t fallback)
                     {
                         const auto found = request.query.find(name);
                         // Missing, empty or non-numeric values fall back to the default. At most
                         // six digits are taken, so stoul can neither fail nor overflow.
                         if (found == request.query.end() || found->second.empty() || found->second.size() > 6 ||
                             found->second.find_first_not_of("0123456789") != std::string::npos)
                         {
                             return fallback;
                         }
                         return static_cast<std::size_t>(std::stoul(found->second));
                     };
                     const std::size_t page = std::max<std::size_t>(1, number("page", 1));
                     const std::size_t count = number("entries", 20);
                     nlohmann::json data = nlohmann::json::array();
                     // Pages count from 1. With the nine default entries, page 2 of 5 covers
                     // indices 5 to 8 and stops at the end of the list; a page past the end, or a
                     // size of 0, gives an empty array.
                     for (std::size_t i = (page - 1) * count; i < m_entries.size() && i < page * count; ++i)
                     {
                         data.push_back({{"id", m_entries[i].first}, {"name", m_entries[i].second}});
                     }
                     // The count is that of the whole list, not of this page, so a client can work
                     // out how many pages there are.
                     const nlohmann::json body = {{"count", m_entries.size()}, {"data", data}};
                     // The status can be changed while the server runs; the body is the same for
                     // an error status.
                     return http::Server::Reply{m_status.load(), body.dump()};
                 });
    if (m_server.Start(host, port) == 0)
    {
        throw std::runtime_error(fmt::format("registry: can not listen on {}:{}", host, port));
    }
    // Uses the port the server reports, not the argument, so the URL names the one really listened
    // on.
    m_url = fmt::format("http://{}:{}{}", host, m_server.Port(), Path);
}

std::vector<std::pair<std::string, std::string>> RegistryServerRole::DefaultEntries()
{
    return {{"w1", "Wallet One"},   {"w2", "Wallet Two"},  {"w3", "MetaMask"},
            {"w4", "Wallet Four"},  {"w5", "Wallet Five"}, {"w6", "Wallet Six"},
            {"w7", "Wallet Seven"}, {"w8", "TokenPocket"}, {"w9", "Wallet Nine"}};
}

// The frame server's view of one player. Its position in FrameSide::players is its player index,
// which OnDatagram gets by subtracting pointers, so the vector must not be reordered.
struct MatchServerRole::FramePlayer
{
    FrameClient seen;
    // The latest command since the last frame, PlayerIndex already the player's.
    std::optional<std::array<std::uint8_t, ActionSize>> pending;
    // Drives the faults that hit every n-th datagram; kept per player, so one client's losses do
    // not depend on how many others there are.
    std::uint64_t sentLive = 0;     // live datagrams meant for it, before the faults
    bool reached = false;           // whether live frames have gone to its address
    std::vector<std::uint8_t> held; // the first of a pair being swapped
};

// Everything behind the frame clock: the players, the kept frames, the delayed datagrams and the
// faults. OnDatagram fills in commands and ports, PumpFrames makes and sends the frames.
struct MatchServerRole::FrameSide
{
    // One made frame: its wire form and the sum of its commands' checksums.
    struct Frame
    {
        std::vector<std::uint8_t> bytes;
        std::uint32_t checkSum = 0;
    };
    struct Delayed
    {
        // Counted in ticks, the rounds that made frames, not in milliseconds; a round that catches
        // up several frames is one tick.
        std::uint64_t dueTick = 0;
        std::size_t player = 0;
        std::vector<std::uint8_t> bytes;
    };

    explicit FrameSide(const Script& script)
        : clock(script.FrameClock != nullptr ? script.FrameClock : &engine::SteadyClock::Instance())
    {
        // A roster overrides PlayerTokens, and those override the single UDPToken. A list never
        // comes out empty without a roster: with no player tokens there is one player with the
        // script's token.
        std::vector<std::uint32_t> tokens =
            script.PlayerTokens.empty() ? std::vector<std::uint32_t>{script.UDPToken} : script.PlayerTokens;
        if (script.Roster)
        {
            // A player per slot, bots included (nobody holds their tokens), so that indices are slots.
            tokens.clear();
            for (const MatchRoster::Slot& slot : script.Roster->Slots())
            {
                tokens.push_back(slot.UDPToken);
            }
        }
        for (const std::uint32_t token : tokens)
        {
            FramePlayer player;
            player.seen.Token = token;
            players.push_back(std::move(player));
        }
    }

    // The pointer stays good because players is filled in the constructor and does not grow later.
    // Null for a token of no player.
    FramePlayer* Find(std::uint32_t token)
    {
        for (FramePlayer& player : players)
        {
            if (player.seen.Token == token)
            {
                return &player;
            }
        }
        return nullptr;
    }

    // The id of the newest frame in the history (startId - 1 before the first).
    std::int32_t Latest() const
    {
        // With historyStart 1 an empty history gives 0 and three frames give 3. The sum is done
        // unsigned, where passing the largest id wraps instead of being undefined.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(historyStart) +
                                         static_cast<std::uint32_t>(history.size()) - 1U);
    }

    // Makes the next frame: with withCommands, every player's pending command (then forgotten).
    void MakeFrame(bool withCommands)
    {
        Frame frame;
        const std::int32_t id = Latest() + 1;
        // A frame on the wire is its id in 4 bytes, a command count, then 10 bytes per command: 2
        // for the id and 8 for the body. Two commands make 25 bytes. The count is a placeholder
        // until the loop is done.
        PutLe(frame.bytes, static_cast<std::uint32_t>(id), 4);
        frame.bytes.push_back(0);
        std::uint8_t count = 0;
        for (FramePlayer& player : players)
        {
            if (!withCommands || !player.pending.has_value())
            {
                continue;
            }
            const std::array<std::uint8_t, ActionSize>& action = *player.pending;
            PutLe(frame.bytes, kest::proto::PlayerActionACK::kMessageID, 2);
            // Example for the sum below: index 1, Dir -1, Button 2, Time 0x105 and Combo 3 give 2,
            // 0x300, 0xF000, 0x100000 and 0x05000000, together 0x0510F302. Several commands in a
            // frame are added with wrap-around.
            frame.bytes.insert(frame.bytes.end(), action.begin(), action.end());
            // The command checksum: Button, Combo & 0xF, Dir & 0xF, PlayerIndex & 0xF, the low byte of Time.
            frame.checkSum += static_cast<std::uint32_t>(action[2]) | ((action[7] & 0xFU) << 8U) |
                              ((action[1] & 0xFU) << 12U) | ((action[0] & 0xFU) << 20U) |
                              (static_cast<std::uint32_t>(action[3]) << 24U);
            ++count;
            // Must come after the last use of action, which refers into this optional. It also
            // makes sure a command appears in one frame and is not repeated in the next.
            player.pending.reset();
        }
        frame.bytes[4] = count;
        history.push_back(std::move(frame));
        if (history.size() > MaxHistory)
        {
            history.pop_front();
            // Moves along with the removed frame, so that historyStart stays the id of the first
            // kept one; Latest and Pack both compute from that.
            historyStart = static_cast<std::int32_t>(static_cast<std::uint32_t>(historyStart) + 1U);
        }
    }

    // Frame bodies (token, checksum, count, frames) covering the kept frames of [begin, end], each at most 63
    // frames and limit bytes.
    std::vector<std::vector<std::uint8_t>> Pack(std::uint32_t token, std::int32_t begin, std::int32_t end,
                                                std::size_t limit) const
    {
        std::vector<std::vector<std::uint8_t>> bodies;
        // The wanted range is cut to what is kept, in 64 bits so that extreme ids from a request
        // can't overflow the loop. If nothing is left, the loop does not run and the result is
        // empty.
        const std::int64_t first = std::max<std::int64_t>(begin, historyStart);
        const std::int64_t last = std::min<std::int64_t>(end, Latest());
        std::vector<std::uint8_t> body;
        std::uint32_t sum = 0;
        std::uint8_t count = 0;
        const auto flush = [&]
        {
            if (count == 0)
            {
                return;
            }
            // Checksum and count are known when the body is full, so they go over the zeros
            // written at its start: bytes 4 to 7 and byte 8.
            for (int i = 0; i < 4; ++i)
            {
                body[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>((sum >> (8 * i)) & 0xFFU);
            }
            body[8] = count;
            bodies.push_back(std::move(body));
            // A moved-from vector has no promised content, so it is cleared before the next body
            // is started in it.
            body.clear();
            sum = 0;
            count = 0;
        };
        for (std::int64_t id = first; id <= last; ++id)
        {
            const Frame& frame = history[static_cast<std::size_t>(id - historyStart)];
            // The count > 0 part lets a frame that is larger than the limit go out alone in its
            // own body; without it an empty body would be flushed for nothing. Small frames are
            // split by number: 100 of 5 bytes become 63 and 37 where the limit allows it.
            if (count == MaxFramesPerDatagram || (count > 0 && body.size() + frame.bytes.size() > limit))
            {
                flush();
            }
            if (count == 0)
            {
                PutLe(body, token, 4);
                PutLe(body, 0, 4);
                body.push_back(0);
            }
            body.insert(body.end(), frame.bytes.begin(), frame.bytes.end());
            sum += frame.checkSum;
            ++count;
        }
        // Sends off the last, partly filled body; with no frames in range flush does nothing.
        flush();
        return bodies;
    }

    // Guards the whole struct. Where locks are nested, the order is RosterSide::mutex,
    // m_countsMutex, this one, then logMutex; taking one of the first two while holding this one
    // could deadlock. LatestFrame and StartFrames lock it themselves, so they can't be called with
    // it held.
    mutable std::mutex mutex;
    std::condition_variable wake;
    const engine::IClock* clock;
    std::vector<FramePlayer> players;
    bool started = false;
    std::int32_t startId = 0;
    std::uint64_t startMs = 0;
    // Follows the clock, not the history: after a long pause it jumps to the due number even
    // though fewer frames were made.
    std::uint64_t made = 0;  // frames the clock has come to
    std::uint64_t ticks = 0; // times frames were made
    std::int32_t historyStart = 1;
    std::deque<Frame> history;
    std::deque<Delayed> delayed;
    FrameFaults faults;
    std::size_t unknownTokens = 0;
};

// State of a match with several clients, from handshake through load and start to the hash
// reports. The packet callback changes it and the role's thread acts on time limits and empties
// the outbox, both under mutex.
struct MatchServerRole::RosterSide
{
    // One client slot of the roster.
    struct Client
    {
        std::uint64_t connection = 0; // the connection of its latest join
        std::size_t joins = 0;
        // Compared with joins: equal means that the current join has had its answer, so a second
        // report of 100 gets none, while the next rejoin makes them differ again.
        std::size_t answeredJoin = 0; // the join whose load report was answered (rejoins and latecomers)
        bool reported = false;        // a load report of 100 before the load completed
        bool completed = false;       // GameLoadCompletedACK sent
        bool ready = false;
    };

    RosterSide(std::size_t slots, const RosterKnobs& knobs) : clients(slots), hash(slots, knobs.HashWaitMs)
    {
        if (!knobs.LogPath.empty())
        {
            log.open(knobs.LogPath, std::ios::out | std::ios::trunc);
            if (!log)
            {
                // A log that was asked for but can't be opened fails the construction, so a test
                // does not run on without it.
                throw std::runtime_error("match server: cannot write the log " + knobs.LogPath);
            }
        }
    }

    // One JSON line; tokens never go in (the callers write "[redacted]" in their place).
    void Log(const nlohmann::json& line)
    {
        // A lock of its own, because Log is called under the roster's mutex as well as under the
        // frame mutex. Without a log path the stream is closed and the line is dropped.
        std::lock_guard lock(logMutex);
        if (log.is_open())
        {
            log << line.dump() << '\n';
            // Flushed line by line, so the log can be read while the match is still running.
            log.flush();
        }
    }

    std::mutex mutex;
    std::map<std::uint64_t, std::size_t> admitted; // connection -> slot, from ReadyACK
    std::vector<Client> clients;
    MatchHashCheck hash;
    bool loadCompleted = false;
    bool started = false;
    bool closed = false;
    // The moment of the first report of 100 and, next, of the first ready message; the start waits
    // are measured from them. Empty means the wait has not begun.
    std::optional<std::uint64_t> firstReportMs;
    std::optional<std::uint64_t> firstReadyMs;
    // Messages for other connections than the one being answered, sent by PumpRoster.
    std::vector<TcpTestPeer::Outgoing> outbox;
    RosterCounts counts;

    std::mutex logMutex;
    std::ofstream log;
};

MatchServerRole::MatchServerRole(kest::network::CipherConstants constants) : MatchServerRole(constants, Script{}) {}

MatchServerRole::MatchServerRole(kest::network::CipherConstants constants, Script script)
    : m_script(std::move(script)),
      m_roster(m_script.Roster ? std::make_unique<RosterSide>(m_script.Roster->Size(), m_script.Knobs) : nullptr),
      m_frames(std::make_unique<FrameSide>(m_script)), m_peer(constants)
{
    if (m_roster)
    {
        // The knobs' faults apply to roster matches; a match of one gets its faults through
        // SetFrameFaults.
        m_frames->faults = m_script.Knobs.Faults;
    }
    TcpTestPeer::Options options = WithAnswer([this](const TcpTestPeer::Packet& packet) { return Answer(packet); });
    options.NeverHandshake = m_script.Silent;
    m_peer.Configure(options);
    m_udp.SetHandler([this](const UdpTestPeer::Datagram& datagram) { OnDatagram(datagram); });
    // Started last, when the script, both sides and the peers it works on are in place.
    m_thread = std::thread([this] { Run(); });
}

void MatchServerRole::SetFaults(TcpTestPeer::Options options)
{
    // The options replace the constructor's as a whole, so NeverHandshake is now what the caller
    // gives, not the script's Silent.
    options.Answer = [this](const TcpTestPeer::Packet& packet) { return Answer(packet); };
    m_peer.Configure(options);
}

MatchServerRole::~MatchServerRole()
{
    {
        // The flag is set under the mutex that Run waits with, so the wake-up can't fall between
        // its test and its sleep.
        std::lock_guard lock(m_frames->mutex);
        m_stop.store(true);
    }
    m_frames->wake.notify_all();
    m_thread.join();
    // The handler refers to this object, so it is taken away before the members go.
    m_udp.SetHandler(nullptr);
}

// The part of a join reply that is equal for all clients. The callers add what differs: the player
// index, the frame token and whether it is the first join.
std::unique_ptr<kest::proto::GameJoinACK> MatchServerRole::JoinReply() const
{
    auto ack = std::make_unique<kest::proto::GameJoinACK>();
    // An empty address in the script means the role's own UDP peer; a given one can point clients
    // elsewhere.
    ack->UDPAddress = m_script.UDPAddress.empty() ? m_udp.Address() : m_script.UDPAddress;
    ack->Seed = m_script.Seed;
    ack->FrameRate = m_script.FrameRate;
    ack->MatchTime = m_script.MatchTime;
    ack->FSyncReportIntervalFrame = m_script.FSyncReportIntervalFrame;
    ack->LeaderTeamId = m_script.LeaderTeamId;
    ack->MapId = m_script.MapId;
    ack->FoodTypeId = m_script.FoodTypeId;
    return ack;
}

std::unique_ptr<kest::proto::IProtoMessage> MatchServerRole::Answer(const TcpTestPeer::Packet& packet)
{
    using namespace kest::proto;
    if (m_roster)
    {
        return AnswerRoster(packet);
    }
    // The body starts with the game id in 8 bytes and the token in 4, little-endian. Both must
    // match, and a later ReadyACK with wrong values takes the admission back. Before that a join
    // gets no reply.
    if (packet.Id == ReadyACK::kMessageID && packet.Body.size() >= 12)
    {
        std::uint64_t id = 0;
        std::uint32_t token = 0;
        for (int i = 7; i >= 0; --i)
        {
            id = (id << 8) | packet.Body[static_cast<std::size_t>(i)];
        }
        for (int i = 11; i >= 8; --i)
        {
            token = (token << 8) | packet.Body[static_cast<std::size_t>(i)];
        }
        m_admitted.store(static_cast<std::int64_t>(id) == m_script.GameID && token == m_script.Token);
        return nullptr;
    }
    if (packet.Id == GameJoinREQ::kMessageID && m_admitted.load())
    {
        std::unique_ptr<GameJoinACK> ack = JoinReply();
        ack->Code = static_cast<ErrCode>(m_script.JoinCode);
        ack->SelfPlayerIndex = m_script.SelfPlayerIndex;
        ack->UDPToken = m_script.UDPToken;
        // fetch_add returns the count before this join, so the first join sees 0. From the second
        // on the client may get another frame token; a RejoinUDPToken of 0 keeps the usual one.
        ack->IsFirst = m_joined.fetch_add(1) == 0;
        if (!ack->IsFirst && m_script.RejoinUDPToken != 0)
        {
            ack->UDPToken = m_script.RejoinUDPToken;
        }
        std::lock_guard lock(m_countsMutex);
        // Starts the load count afresh, so a rejoining client gets its own load-completed message.
        m_reportsThisJoin = 0;
        m_completedThisJoin = false;
        return ack;
    }
    return AnswerMatch(packet);
}

namespace
{
// Reads into the caller's object, which suits replies that go on with default values; after false
// the fields are not to be trusted as the client's.
template <class T>
bool DecodeBody(const TcpTestPeer::Packet& packet, T& msg)
{
    kest::InputBitstream iss;
    iss.Init(std::span<const std::uint8_t>(packet.Body));
    return msg.Unmarshal(iss);
}
} // namespace

// Counts what a client reports and gives the few replies a match of one needs. Roster matches end
// up here as well for the packets AnswerRoster does not finish itself. The counts lock is held
// throughout, also while LatestFrame and StartFrames take the frame lock.
std::unique_ptr<kest::proto::IProtoMessage> MatchServerRole::AnswerMatch(const TcpTestPeer::Packet& packet)
{
    using namespace kest::proto;
    std::lock_guard lock(m_countsMutex);
    if (packet.Id == GameLoadProgressREQ::kMessageID)
    {
        ++m_counts.Progress;
        GameLoadProgressREQ report;
        if (!DecodeBody(packet, report) || report.Progress < 100)
        {
            return nullptr;
        }
        // Reports are counted, not clients: with ExpectedPlayers 2 the second report of 100
        // completes the load, whoever sent it. Values below 1 act as 1.
        ++m_reportsThisJoin;
        // A client reports 100 twice on a first start: the load completes once per join.
        if (m_script.NoCompletion || m_completedThisJoin ||
            m_reportsThisJoin < static_cast<std::size_t>(std::max(1, m_script.ExpectedPlayers)))
        {
            return nullptr;
        }
        m_completedThisJoin = true;
        ++m_counts.Completed;
        auto completed = std::make_unique<GameLoadCompletedACK>();
        const bool rejoin = m_joined.load() > 1;
        completed->Status =
            rejoin ? static_cast<MatchGameStatus>(m_script.RejoinStatus) : MatchGameStatus::LoadCompleted;
        completed->StartFrameId = 1;
        const std::int32_t latest = LatestFrame();
        // CurrentFrameId is at least 1, the start frame, even when no frame has been made yet.
        completed->CurrentFrameId = latest > 0 ? latest : 1;
        return completed;
    }
    if (packet.Id == GameReadyACK::kMessageID)
    {
        ++m_counts.Ready;
        // The first ready starts the clock; a rejoiner's ready finds frames already made and must
        // not restart them. LatestFrame is also 0 between the start and the first frame, when
        // starting again loses nothing.
        if (LatestFrame() == 0)
        {
            StartFrames(1);
        }
        return nullptr;
    }
    if (packet.Id == CheckFSyncStateACK::kMessageID)
    {
        ++m_counts.Checks;
        CheckFSyncStateACK check;
        auto report = std::make_unique<ReportFSyncHashACK>();
        std::uint32_t sum = 0;
        if (DecodeBody(packet, check))
        {
            for (const std::int32_t value : check.CheckSum)
            {
                // Added unsigned so that it wraps: 0x7FFFFFFF and 1 give 0x80000000, which is sent
                // as the negative number with those bits. A body that does not read gives a sum of
                // 0.
                sum += static_cast<std::uint32_t>(value);
            }
            // Bounded so that a long match does not grow the list without end; the earliest checks
            // are the ones kept.
            if (m_checks.size() < MaxHistory)
            {
                m_checks.emplace_back(check.FrameID, check.CheckSum);
            }
        }
        // One client: its wrapping sum of the three values.
        report->AllHash = {static_cast<std::int32_t>(sum)};
        return report;
    }
    if (packet.Id == UploadClientStateACK::kMessageID)
    {
        ++m_counts.Uploads;
    }
    else if (packet.Id == CoinUpdateREQ::kMessageID)
    {
        ++m_counts.Coins;
    }
    else if (packet.Id == PlayerDeadREQ::kMessageID)
    {
        ++m_counts.Deaths;
    }
    else if (packet.Id == MatchTimeUpREQ::kMessageID)
    {
        ++m_counts.TimeUps;
    }
    else if (packet.Id == PlayerExitGameREQ::kMessageID)
    {
        // The one report of this group that gets a reply.
        ++m_counts.Exits;
        return std::make_unique<PlayerExitGameACK>();
    }
    return nullptr;
}

std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> MatchServerRole::Checks() const
{
    std::lock_guard lock(m_countsMutex);
    return m_checks;
}

MatchServerRole::TcpCounts MatchServerRole::Counts() const
{
    std::lock_guard lock(m_countsMutex);
    return m_counts;
}

// Turns one command into a frame that holds just that command, by copying byte ranges without
// decoding them. A 26-byte request, with an 8-byte command body, becomes a 28-byte reply: the two
// added bytes are the frame count and the command count. Empty for a request of another shape.
std::vector<std::uint8_t> MatchServerRole::RelayFrame(const std::vector<std::uint8_t>& request)
{
    // Request: length u16, id u16, Token u32, CheckSum i32, FrameID i32, command id u16, command body.
    constexpr std::size_t Head = 4;
    constexpr std::size_t Fixed = 14;
    if (request.size() < Head + Fixed || (request[0] | (request[1] << 8)) != static_cast<int>(request.size()) ||
        (request[2] | (request[3] << 8)) != kest::proto::FrameDataREQ::kMessageID)
    {
        return {};
    }
    // Reply: length, id, Token, CheckSum, one frame: FrameID i32, one command (its id and body).
    std::vector<std::uint8_t> reply(2);
    PutLe(reply, kest::proto::FrameDataACK::kMessageID, 2);
    // Token and checksum are copied as the client sent them; nothing is computed here.
    reply.insert(reply.end(), request.begin() + Head, request.begin() + Head + 8);
    reply.push_back(1);
    reply.insert(reply.end(), request.begin() + Head + 8, request.begin() + Head + 12);
    reply.push_back(1);
    reply.insert(reply.end(), request.begin() + Head + 12, request.end());
    reply[0] = static_cast<std::uint8_t>(reply.size() & 0xFFU);
    reply[1] = static_cast<std::uint8_t>(reply.size() >> 8);
    return reply;
}

// Loops about every 2 ms until the destructor stops it. The pumps take their locks themselves, so
// the frame mutex is taken after them and held just for the wait.
void MatchServerRole::Run()
{
    while (!m_stop.load())
    {
        PumpFrames();
        PumpRoster();
        std::unique_lock lock(m_frames->mutex);
        m_frames->wake.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_stop.load(); });
    }
}

void MatchServerRole::OnDatagram(const UdpTestPeer::Datagram& datagram)
{
    using namespace kest::proto;
    const std::vector<std::uint8_t>& bytes = datagram.Bytes;
    // The length in the datagram must equal the bytes received; cut-off or padded ones are
    // ignored.
    if (bytes.size() < 4 || GetLe(bytes, 0, 2) != bytes.size())
    {
        return;
    }
    const auto id = static_cast<std::uint16_t>(GetLe(bytes, 2, 2));
    std::unique_lock lock(m_frames->mutex);
    FrameSide& side = *m_frames;
    if (!side.started)
    {
        // The relay needs nothing from the frame state, so the lock is given up before it builds
        // and sends the reply. In this phase a command comes straight back as its own frame.
        lock.unlock();
        // Several clients: nothing to relay to before the frames start.
        if (id == FrameDataREQ::kMessageID && !m_roster)
        {
            const std::vector<std::uint8_t> reply = RelayFrame(bytes);
            if (!reply.empty())
            {
                m_udp.SendToClient(reply);
                m_relayed.fetch_add(1);
            }
        }
        return;
    }
    constexpr std::size_t Body = 4;
    // Every kind handled below starts with the frame token, so it must be there before the player
    // can be looked up.
    if (bytes.size() < Body + 4)
    {
        return;
    }
    const auto token = static_cast<std::uint32_t>(GetLe(bytes, Body, 4));
    FramePlayer* player = side.Find(token);
    if (player == nullptr)
    {
        ++side.unknownTokens;
        return;
    }
    FrameClient& seen = player->seen;
    // The first datagram with a player's token fixes its port. The same token from another port is
    // counted and ignored until a rejoin sets the port back to 0.
    if (seen.Port == 0)
    {
        seen.Port = datagram.SourcePort;
    }
    if (seen.Port != datagram.SourcePort)
    {
        ++seen.FromOtherPorts;
        return;
    }
    if (id == FrameDataREQ::kMessageID && bytes.size() >= Body + 14 + ActionSize &&
        GetLe(bytes, Body + 12, 2) == PlayerActionACK::kMessageID)
    {
        // The command body starts after token, checksum, frame id and command id: 14 bytes into
        // the body, or offset 18.
        std::array<std::uint8_t, ActionSize> action{};
        std::copy_n(bytes.begin() + Body + 14, ActionSize, action.begin());
        const auto index = static_cast<std::uint8_t>(player - side.players.data());
        if (m_roster && action[0] != index)
        {
            // Nobody steers another's snake.
            ++seen.ForgedCommands;
            m_roster->Log({{"event", "forged"}, {"slot", index}, {"index", action[0]}});
            return;
        }
        // In a match of one the index is simply overwritten with the player's own; with a roster
        // it is already equal at this point.
        action[0] = index;
        // Replaces a command still waiting, so of several sent between two frames the last one
        // counts, though each raises Commands.
        player->pending = action;
        ++seen.Commands;
    }
    else if (id == RTTConfirmACK::kMessageID && bytes.size() >= Body + 16)
    {
        // Token, Time and ClientFrameID as they came; ServerFrameID the latest frame.
        std::vector<std::uint8_t> reply(bytes.begin(), bytes.begin() + Body + 12);
        PutLe(reply, static_cast<std::uint32_t>(side.Latest()), 4);
        m_udp.SendTo(seen.Port, reply);
        ++seen.Probes;
    }
    else if (id == RecoverFrameREQ::kMessageID && bytes.size() >= Body + 12)
    {
        ++seen.RecoverRequests;
        const auto begin = static_cast<std::int32_t>(GetLe(bytes, Body + 4, 4));
        const auto end = static_cast<std::int32_t>(GetLe(bytes, Body + 8, 4));
        // Each body becomes a datagram of its own. Frames no longer kept are left out by Pack, and
        // if none of the range is left no reply goes out.
        for (const std::vector<std::uint8_t>& body : side.Pack(token, begin, end, RecoverBodyLimit))
        {
            std::vector<std::uint8_t> reply(2);
            PutLe(reply, RecoverFrameACK::kMessageID, 2);
            // The body travels as a byte block with its count in front; the newest frame id
            // follows it, so the client can see how far behind it is.
            PutLe(reply, body.size(), 2);
            reply.insert(reply.end(), body.begin(), body.end());
            PutLe(reply, static_cast<std::uint32_t>(side.Latest()), 4);
            Seal(reply);
            m_udp.SendTo(seen.Port, reply);
        }
    }
}

// Starts or restarts the frame clock now. Clearing the history and setting historyStart to the
// given id makes Latest one less than it, so the first frame made gets exactly that id.
void MatchServerRole::StartFrames(std::int32_t startFrameId)
{
    std::lock_guard lock(m_frames->mutex);
    FrameSide& side = *m_frames;
    side.started = true;
    side.startId = startFrameId;
    side.startMs = side.clock->NowMs();
    side.made = 0;
    side.history.clear();
    side.historyStart = startFrameId;
}

void MatchServerRole::SetFrameFaults(const FrameFaults& faults)
{
    std::lock_guard lock(m_frames->mutex);
    m_frames->faults = faults;
}

std::int32_t MatchServerRole::LatestFrame() const
{
    std::lock_guard lock(m_frames->mutex);
    return m_frames->started ? m_frames->Latest() : 0;
}

std::vector<MatchServerRole::FrameClient> MatchServerRole::FrameClients() const
{
    std::lock_guard lock(m_frames->mutex);
    std::vector<FrameClient> clients;
    for (const FramePlayer& player : m_frames->players)
    {
        clients.push_back(player.seen);
    }
    return clients;
}

std::size_t MatchServerRole::UnknownTokenDatagrams() const
{
    std::lock_guard lock(m_frames->mutex);
    return m_frames->unknownTokens;
}

void MatchServerRole::PumpFrames()
{
    std::lock_guard lock(m_frames->mutex);
    FrameSide& side = *m_frames;
    if (!side.started)
    {
        return;
    }
    const std::uint64_t now = side.clock->NowMs();
    // Computed from the start, not from the last round, so rounding does not add up: at 20 frames
    // a second, 120 ms make 2 frames due and 150 ms make 3. A clock behind the start gives 0
    // instead of an unsigned wrap.
    const std::uint64_t due = now > side.startMs ? (now - side.startMs) * FramesPerSecond / 1000 : 0;
    if (due <= side.made)
    {
        return;
    }
    const std::int32_t first = side.Latest() + 1;
    // After a long pause no more frames are made than the history can hold. Ids still run on
    // without a gap, since they come from Latest and not from the clock.
    const std::uint64_t count = std::min<std::uint64_t>(due - side.made, MaxHistory);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        // Waiting commands go into the first frame of a round; the others that catch up are empty.
        side.MakeFrame(i == 0);
    }
    side.made = due;
    ++side.ticks;
    const FrameFaults& faults = side.faults;
    // A stall stops sending, not making, so the frames can still be asked for by recovery.
    // StallAtFrame 100 with StallFrames 50 holds back the rounds whose newest frame is 100 to 149.
    const bool stalled = faults.Stall || (faults.StallAtFrame > 0 && side.Latest() >= faults.StallAtFrame &&
                                          side.Latest() < faults.StallAtFrame + faults.StallFrames);
    if (m_roster)
    {
        nlohmann::json to = nlohmann::json::array();
        for (std::size_t i = 0; i < side.players.size(); ++i)
        {
            if (side.players[i].seen.Port != 0 && !stalled)
            {
                to.push_back(i);
            }
        }
        m_roster->Log({{"event", "frames"}, {"first", first}, {"last", side.Latest()}, {"to", to}});
    }
    for (FramePlayer& player : side.players)
    {
        if (player.seen.Port == 0 || stalled)
        {
            continue;
        }
        // A client heard from only after the frames started gets them all from the first on, as a server does
        // that sends to a client once it knows its address; later gaps (the faults) it recovers by itself.
        const std::int32_t from = player.reached ? first : 1;
        player.reached = true;
        for (std::vector<std::uint8_t>& body : side.Pack(player.seen.Token, from, side.Latest(), LiveBodyLimit))
        {
            ++player.sentLive;
            // Tested on the count before any loss, so DropEvery 3 loses the datagrams 3, 6, 9 and
            // so on. A dropped one skips the other faults.
            if (faults.DropEvery != 0 && player.sentLive % faults.DropEvery == 0)
            {
                continue;
            }
            if (faults.WrongTokenEvery != 0 && player.sentLive % faults.WrongTokenEvery == 0)
            {
                // Flips bits in the lowest token byte, so the result surely differs from the
                // client's token.
                body[0] ^= 0xA5;
            }
            if (faults.BadChecksumEvery != 0 && player.sentLive % faults.BadChecksumEvery == 0)
            {
                // Changes the lowest checksum byte; even FF, which wraps to 00, no longer matches
                // the frames.
                ++body[4];
            }
            std::vector<std::uint8_t> datagram = LiveDatagram(body);
            if (faults.DelayFrames != 0)
            {
                // At tick 10 with DelayFrames 3 it goes out in the round of tick 13. The player is
                // kept as an index, and the datagram passes Emit then, so reordering and doubling
                // still apply.
                side.delayed.push_back({side.ticks + faults.DelayFrames,
                                        static_cast<std::size_t>(&player - side.players.data()), datagram});
                continue;
            }
            Emit(player, std::move(datagram));
        }
        // An extra datagram with a right token, one empty frame and the matching checksum 0, wrong
        // in nothing but its id. It bypasses Emit, so it is not counted as live.
        if (faults.FarFutureEvery != 0 && side.ticks % faults.FarFutureEvery == 0)
        {
            std::vector<std::uint8_t> body;
            PutLe(body, player.seen.Token, 4);
            PutLe(body, 0, 4);
            body.push_back(1);
            PutLe(body, static_cast<std::uint32_t>(side.Latest()) + static_cast<std::uint32_t>(faults.FarFutureOffset),
                  4);
            body.push_back(0);
            m_udp.SendTo(player.seen.Port, LiveDatagram(body));
        }
    }
    // New entries join at the back, so under an unchanged delay the front is the earliest due and
    // the loop can stop at the first that is not.
    while (!side.delayed.empty() && side.delayed.front().dueTick <= side.ticks)
    {
        FrameSide::Delayed held = std::move(side.delayed.front());
        side.delayed.pop_front();
        Emit(side.players[held.player], std::move(held.bytes));
    }
}

void MatchServerRole::Emit(FramePlayer& player, std::vector<std::uint8_t> datagram)
{
    const FrameFaults& faults = m_frames->faults;
    // The first of a pair waits here and goes out after the second: 1, 2, 3, 4 arrive as 2, 1, 4,
    // 3. Together with Duplicate the second is sent twice and the held one once. If Reorder is
    // switched off in between, the next datagram still releases it.
    if (faults.Reorder && player.held.empty())
    {
        player.held = std::move(datagram);
        return;
    }
    const int copies = faults.Duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i)
    {
        m_udp.SendTo(player.seen.Port, datagram);
        ++player.seen.LiveDatagrams;
    }
    if (!player.held.empty())
    {
        m_udp.SendTo(player.seen.Port, player.held);
        ++player.seen.LiveDatagrams;
        player.held.clear();
    }
}

// Answers for a match of several clients. A connection first shows a join token and is bound to
// that slot; every later packet is judged by the slot, not by what it claims. Messages meant for
// other connections too are not returned but queued or collected for PumpRoster to send.
std::unique_ptr<kest::proto::IProtoMessage> MatchServerRole::AnswerRoster(const TcpTestPeer::Packet& packet)
{
    using namespace kest::proto;
    RosterSide& side = *m_roster;
    const std::uint64_t now = m_frames->clock->NowMs();
    if (packet.Id == ReadyACK::kMessageID && packet.Body.size() >= 12)
    {
        const auto id = static_cast<std::int64_t>(GetLe(packet.Body, 0, 8));
        const auto token = static_cast<std::uint32_t>(GetLe(packet.Body, 8, 4));
        const std::optional<std::size_t> slot = m_script.Roster->SlotOfJoinToken(token);
        std::lock_guard lock(side.mutex);
        if (id == m_script.GameID && slot.has_value())
        {
            // Binds the connection to the slot. A rejoin comes over a new connection and adds a
            // second entry for the same slot.
            side.admitted[packet.Connection] = *slot;
            m_admitted.store(true);
        }
        side.Log({{"event", "handshake"},
                  {"connection", packet.Connection},
                  {"admitted", slot.has_value()},
                  {"token", "[redacted]"}});
        return nullptr;
    }
    std::unique_lock lock(side.mutex);
    const auto admitted = side.admitted.find(packet.Connection);
    if (admitted == side.admitted.end())
    {
        // Nothing for a connection that did not show a token of the match.
        return nullptr;
    }
    const std::size_t slot = admitted->second;
    RosterSide::Client& client = side.clients[slot];
    if (packet.Id == GameJoinREQ::kMessageID)
    {
        GameJoinREQ request;
        std::unique_ptr<GameJoinACK> ack = JoinReply();
        // The token is checked again against the slot of the handshake, so a connection admitted
        // for slot 0 can't join with slot 1's token. A refusal changes neither the join counts nor
        // the connection on file.
        if (!DecodeBody(packet, request) || request.GameID != m_script.GameID ||
            m_script.Roster->SlotOfJoinToken(request.Token) != slot)
        {
            ack->Code = ErrCode::Common_InvalidArgument;
            side.Log({{"event", "join refused"}, {"slot", slot}, {"token", "[redacted]"}});
            return ack;
        }
        ++client.joins;
        // The newest connection replaces the old one; reports, the load message and the forced
        // close all go by it.
        client.connection = packet.Connection;
        ++side.counts.Joins;
        m_joined.fetch_add(1);
        ack->SelfPlayerIndex = static_cast<std::int32_t>(slot);
        ack->UDPToken = m_script.Roster->Slots()[slot].UDPToken;
        ack->IsFirst = client.joins == 1;
        if (!ack->IsFirst)
        {
            ++side.counts.Rejoins;
            // A rejoiner may send its frame traffic from a new socket: its address is learned again.
            std::lock_guard frames(m_frames->mutex);
            // The player's reached mark stays set, so the rejoiner gets live frames from the
            // current ones on and has to recover the earlier ones itself.
            m_frames->players[slot].seen.Port = 0;
        }
        side.Log({{"event", "join"},
                  {"slot", slot},
                  {"connection", packet.Connection},
                  {"first", ack->IsFirst},
                  {"token", "[redacted]"},
                  {"udp_token", "[redacted]"}});
        return ack;
    }
    if (packet.Id == GameLoadProgressREQ::kMessageID)
    {
        {
            std::lock_guard counts(m_countsMutex);
            ++m_counts.Progress;
        }
        GameLoadProgressREQ report;
        // Partial progress is just counted, and so is a report from a client that was admitted but
        // has not joined.
        if (!DecodeBody(packet, report) || report.Progress < 100 || client.joins == 0)
        {
            return nullptr;
        }
        if (!side.loadCompleted)
        {
            // A second report of 100 (a first start sends two) counts once.
            client.reported = true;
            // Keeps the time of the first report; later ones must not push the wait back.
            side.firstReportMs = side.firstReportMs.value_or(now);
            std::size_t reported = 0;
            for (const RosterSide::Client& each : side.clients)
            {
                reported += each.reported ? 1U : 0U;
            }
            // Waits for the slots that members took, not for all client slots, since nobody will
            // report for an untaken one. The message for this client too goes through the outbox,
            // hence no direct reply below.
            if (reported >= m_script.Roster->Assigned())
            {
                CompleteLoad(side);
            }
            return nullptr;
        }
        // One answer per join. A client served by CompleteLoad that reports again is turned away;
        // after a rejoin joins is 2 and answeredJoin 1, so the first report of 100 is answered and
        // the second is not.
        if ((client.completed && client.joins == 1) || client.answeredJoin == client.joins)
        {
            return nullptr;
        }
        // A rejoin, or a client later than the load: it comes into the match as it stands.
        client.answeredJoin = client.joins;
        client.completed = true;
        auto completed = std::make_unique<GameLoadCompletedACK>();
        // Before the frames start a latecomer is told the same as the others; afterwards it gets
        // the scripted status and the newest frame to catch up to.
        completed->Status =
            side.started ? static_cast<MatchGameStatus>(m_script.RejoinStatus) : MatchGameStatus::LoadCompleted;
        completed->StartFrameId = 1;
        const std::int32_t latest = side.started ? LatestFrame() : 0;
        completed->CurrentFrameId = latest > 0 ? latest : 1;
        {
            std::lock_guard counts(m_countsMutex);
            ++m_counts.Completed;
        }
        side.Log({{"event", "load completed"},
                  {"slots", {slot}},
                  {"status", static_cast<std::int32_t>(completed->Status)},
                  {"current", completed->CurrentFrameId}});
        return completed;
    }
    if (packet.Id == GameReadyACK::kMessageID)
    {
        {
            std::lock_guard counts(m_countsMutex);
            ++m_counts.Ready;
        }
        client.ready = true;
        side.firstReadyMs = side.firstReadyMs.value_or(now);
        // Clients without a completed load don't hold the start up, so slots that nobody joined
        // count as ready here.
        const bool all = std::all_of(side.clients.begin(), side.clients.end(),
                                     [](const RosterSide::Client& each) { return !each.completed || each.ready; });
        if (side.loadCompleted && !side.started && all)
        {
            side.started = true;
            side.counts.Started = true;
            StartFrames(1);
            side.Log({{"event", "start"}, {"frame", 1}, {"waited", false}});
        }
        return nullptr;
    }
    if (packet.Id == CheckFSyncStateACK::kMessageID)
    {
        CheckFSyncStateACK check;
        const bool read = DecodeBody(packet, check);
        {
            std::lock_guard counts(m_countsMutex);
            ++m_counts.Checks;
            if (read && m_checks.size() < MaxHistory)
            {
                m_checks.emplace_back(check.FrameID, check.CheckSum);
            }
        }
        if (!read)
        {
            return nullptr;
        }
        // Indexed by the value of Outcome, so the order and number of the texts must follow that
        // enum.
        static constexpr const char* Outcomes[] = {"taken", "repeat", "conflict", "late", "ignored"};
        // Just hands the values in. The comparison result goes to all connected clients once
        // PumpRoster finds it due, not to this one as a reply.
        const MatchHashCheck::Outcome outcome = side.hash.Take(slot, check.FrameID, check.CheckSum, now);
        if (outcome != MatchHashCheck::Outcome::Repeat)
        {
            side.Log({{"event", "check"},
                      {"slot", slot},
                      {"frame", check.FrameID},
                      {"values", check.CheckSum},
                      {"code", MatchHashCheck::Code(check.CheckSum)},
                      {"outcome", Outcomes[static_cast<int>(outcome)]}});
        }
        return nullptr;
    }
    if (packet.Id == PlayerDeadREQ::kMessageID)
    {
        // Its simulation stands still from here: its codes count no more. The coins are the client's word only.
        PlayerDeadREQ dead;
        const bool read = DecodeBody(packet, dead);
        side.hash.MarkDead(slot);
        ++side.counts.Deaths;
        side.Log({{"event", "dead"},
                  {"slot", slot},
                  {"frame", LatestFrame()},
                  {"coin", read ? nlohmann::json(dead.TotalCoin) : nlohmann::json()}});
    }
    else if (packet.Id == CoinUpdateREQ::kMessageID)
    {
        CoinUpdateREQ coin;
        const bool read = DecodeBody(packet, coin);
        side.Log({{"event", "coin"},
                  {"slot", slot},
                  {"frame", LatestFrame()},
                  {"coin", read ? nlohmann::json(coin.Coin) : nlohmann::json()}});
    }
    else if (packet.Id == MatchTimeUpREQ::kMessageID || packet.Id == PlayerExitGameREQ::kMessageID)
    {
        side.Log({{"event", packet.Id == MatchTimeUpREQ::kMessageID ? "time up" : "exit"},
                  {"slot", slot},
                  {"frame", LatestFrame()}});
    }
    // Released because AnswerMatch uses no roster state and takes the counts lock itself. From
    // here slot data must not be touched.
    lock.unlock();
    // The rest as in a match of one.
    return AnswerMatch(packet);
}

// Ends the load phase for the clients that have reported and queues their messages. The caller
// must hold side.mutex. Those that did not report are left out and get their answer from
// AnswerRoster when they do.
void MatchServerRole::CompleteLoad(RosterSide& side)
{
    side.loadCompleted = true;
    nlohmann::json slots = nlohmann::json::array();
    for (std::size_t slot = 0; slot < side.clients.size(); ++slot)
    {
        RosterSide::Client& client = side.clients[slot];
        if (!client.reported)
        {
            continue;
        }
        client.completed = true;
        // Marks this join as answered, so the second report of 100 of a first start gets no
        // further message.
        client.answeredJoin = client.joins;
        auto completed = std::make_unique<kest::proto::GameLoadCompletedACK>();
        completed->Status = kest::proto::MatchGameStatus::LoadCompleted;
        completed->StartFrameId = 1;
        completed->CurrentFrameId = 1;
        side.outbox.push_back({client.connection, std::move(completed)});
        slots.push_back(slot);
        std::lock_guard counts(m_countsMutex);
        ++m_counts.Completed;
    }
    side.Log({{"event", "load completed"}, {"slots", slots}, {"status", 2}, {"current", 1}});
}

// The timed half of a roster match, called from the role's thread. Under the lock it updates who
// is connected, applies the time limits and gathers messages; sending and closing come after the
// lock is released, so no peer call is made while packets wait for the roster.
void MatchServerRole::PumpRoster()
{
    if (!m_roster)
    {
        return;
    }
    RosterSide& side = *m_roster;
    const RosterKnobs& knobs = m_script.Knobs;
    const std::vector<std::uint64_t> open = m_peer.Connections();
    const std::uint64_t now = m_frames->clock->NowMs();
    std::vector<TcpTestPeer::Outgoing> out;
    std::optional<std::uint64_t> close;
    {
        std::lock_guard lock(side.mutex);
        std::vector<std::uint64_t> connected;
        for (std::size_t slot = 0; slot < side.clients.size(); ++slot)
        {
            const RosterSide::Client& client = side.clients[slot];
            // A slot counts as connected if it has joined and its latest connection is still open;
            // an old connection that lingers after a rejoin does not count.
            const bool on = client.joins > 0 && std::find(open.begin(), open.end(), client.connection) != open.end();
            side.hash.SetConnected(slot, on);
            if (on)
            {
                connected.push_back(client.connection);
            }
        }
        if (!side.loadCompleted && side.firstReportMs && now - *side.firstReportMs >= knobs.StartWaitMs)
        {
            CompleteLoad(side);
        }
        if (side.loadCompleted && !side.started && side.firstReadyMs && now - *side.firstReadyMs >= knobs.StartWaitMs)
        {
            side.started = true;
            side.counts.Started = true;
            StartFrames(1);
            // The field tells a start forced by the time limit from one where every loaded client
            // was ready, which AnswerRoster logs with false.
            side.Log({{"event", "start"}, {"frame", 1}, {"waited", true}});
        }
        for (MatchHashCheck::Report& report : side.hash.TakeDue(now))
        {
            ++side.counts.Reports;
            side.Log(
                {{"event", "report"}, {"frame", report.Frame}, {"all", report.AllHash}, {"mismatch", report.Mismatch}});
            for (const std::uint64_t connection : connected)
            {
                // A fresh message per connection, since each outgoing entry owns the one it
                // carries.
                auto message = std::make_unique<kest::proto::ReportFSyncHashACK>();
                message->Index = report.Frame;
                message->AllHash = report.AllHash;
                out.push_back({connection, std::move(message)});
            }
        }
        if (knobs.CloseAtFrame > 0 && !side.closed && side.started && knobs.CloseSlot < side.clients.size() &&
            LatestFrame() >= knobs.CloseAtFrame)
        {
            // A dead client's rejoin would chase nothing: the next live one's connection goes instead (live: joined,
            // connected, no PlayerDeadREQ, as the hash check counts it).
            side.closed = true;
            for (std::size_t k = 0; k < side.clients.size(); ++k)
            {
                // Starts at the chosen slot and wraps around: with 3 clients and CloseSlot 1 the
                // order is 1, 2, 0.
                const std::size_t slot = (knobs.CloseSlot + k) % side.clients.size();
                if (side.hash.Live(slot))
                {
                    close = side.clients[slot].connection;
                    side.Log({{"event", "close"}, {"slot", slot}, {"frame", LatestFrame()}});
                    break;
                }
            }
        }
        std::move(side.outbox.begin(), side.outbox.end(), std::back_inserter(out));
        // The moved-out entries are left without a message, so they have to be removed or the next
        // round would take them again.
        side.outbox.clear();
    }
    for (const TcpTestPeer::Outgoing& message : out)
    {
        try
        {
            m_peer.SendTo(message.Connection, *message.Message);
        }
        catch (const std::exception& error)
        {
            // One failed send, say to a connection that has just gone, is logged and the rest
            // still go out. An exception leaving this function would end the role's thread and
            // with it the program.
            engine::Log::Error(std::string("match server: not sent: ") + error.what());
        }
    }
    if (close)
    {
        // Closed after sending, so reports gathered in the same round are sent to this client
        // first.
        m_peer.Close(*close);
    }
}

MatchServerRole::RosterCounts MatchServerRole::Roster() const
{
    if (!m_roster)
    {
        return {};
    }
    std::lock_guard lock(m_roster->mutex);
    // A copy taken under the lock; conflicts and mismatches are kept by the hash check and are
    // filled in here. Without a roster all counts are at their defaults.
    RosterCounts counts = m_roster->counts;
    counts.Conflicts = m_roster->hash.Conflicts();
    counts.Mismatches = m_roster->hash.Mismatches();
    return counts;
}

} // namespace testing_support
