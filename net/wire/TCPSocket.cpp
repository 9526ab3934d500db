/*
 * Adds the handshake, packet cipher keys and ping timing to TcpSocketBase. Start resolves the
 * address if needed and posts the connect to the I/O thread; Handshake then sends HandShakeREQ.
 * Poll decodes messages into the queue, and Receive takes them out and looks for the HandShakeACK
 * whose seeds set the keys. ReadyACK answers it, and from then on SendAllowed accepts other
 * messages. The keys live in the shared TcpCore, while the handshake flag belongs to the socket.
 */
#include "net/wire/TCPSocket.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>

#include <asio.hpp>
#include <fmt/format.h>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/MoxCipher.hpp"
#include "net/wire/TcpStream.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

using client::PoolPtr;
using proto::IProtoMessage;

namespace
{
const TcpPolicy kPolicy{};
} // namespace

TCPSocket::TCPSocket(std::string_view address, IOService& service) : TcpSocketBase(address, service, kPolicy) {}

TCPSocket::~TCPSocket() = default;

void TCPSocket::Start()
{
    if (IsConnected() || Connecting())
    {
        return;
    }
    const std::uint64_t gen = BeginStart();
    // Zero point for ElapsedMs, and so for the ping times; each new start moves it.
    m_watchStartMs = Clock().NowMs();
    // The lambdas below copy this shared pointer instead of capturing the socket, so the core
    // stays alive until they have run, even if the socket is gone.
    const std::shared_ptr<TcpCore>& core = Core();
    const CipherConstants constants = core->cipher;
    std::string host;
    std::int32_t port = 0;
    std::error_code literalError;
    asio::ip::address literal;
    const bool split = SpliteAddress(Address(), host, port);
    const bool resolve = split && NeedResolve(host);
    if (split && !resolve)
    {
        literal = asio::ip::make_address(host, literalError);
    }
    // literalError has a meaning just for hosts that skip the lookup, hence the !resolve test
    // beside it.
    if (!split || (!resolve && literalError))
    {
        engine::Log::Error(fmt::format("TCPSocket address error:{0}", Name()));
        return;
    }
    if (!resolve)
    {
        asio::post(core->io,
                   [core, gen, constants, literal, port] { core->BeginConnect(gen, constants, {literal}, port); });
        return;
    }
    BeginGetHostEntry(host,
                      [core, gen, constants, port](const std::string& error, const std::vector<std::string>& addresses)
                      {
                          engine::Log::Info(fmt::format("call EndGetHostEntry '{0}'", core->Name()));
                          if (!error.empty())
                          {
                              engine::Log::Error(fmt::format("EndGetHostEntry: {0}", error));
                              return;
                          }
                          std::vector<asio::ip::address> hosts;
                          for (const std::string& text : addresses)
                          {
                              // Texts that do not parse are dropped, and the rest keep the
                              // resolver's order.
                              std::error_code ec;
                              const asio::ip::address parsed = asio::ip::make_address(text, ec);
                              if (!ec)
                              {
                                  hosts.push_back(parsed);
                              }
                          }
                          if (hosts.empty())
                          {
                              return;
                          }
                          // gen travels through the lookup, so BeginConnect receives the number of
                          // the start that asked for it.
                          asio::post(core->io, [core, gen, constants, hosts = std::move(hosts), port]
                                     { core->BeginConnect(gen, constants, hosts, port); });
                      });
}

void TCPSocket::OnClose()
{
    // The next connection has to shake hands again: SendAllowed goes back to the static messages
    // until new seeds arrive.
    m_handshaked = false;
    Core()->encodeKey.store(0);
    Core()->decodeKey.store(0);
    TcpSocketBase::OnClose();
}

void TCPSocket::Send(PoolPtr<IProtoMessage> msg)
{
    RawSend(std::move(msg), false);
}

void TCPSocket::RawSend(PoolPtr<IProtoMessage> msg, bool enableQzEncrypt)
{
    SendPacket(std::move(msg), enableQzEncrypt);
}

// Before the handshake just HandShakeREQ and ReadyACK may go out, as they are what completes it.
bool TCPSocket::SendAllowed(const IProtoMessage& msg) const
{
    return m_handshaked || IsStaticMsg(&msg);
}

// The packet cipher takes precedence, and enableQzEncrypt has no effect while it is on. Otherwise
// the optional Qz step overwrites payload in place, and the base class then seals the result into
// dest.
void TCPSocket::SealPayload(std::uint8_t* dest, std::uint8_t* payload, std::int32_t len, bool enableQzEncrypt)
{
    if (Core()->CipherOn())
    {
        MoxEncrypt(dest, payload, len);
        return;
    }
    if (enableQzEncrypt)
    {
        QzEncrypt(payload, payload, len, m_sendSer);
    }
    TcpSocketBase::SealPayload(dest, payload, len, enableQzEncrypt);
}

PoolPtr<IProtoMessage> TCPSocket::Receive()
{
    PoolPtr<IProtoMessage> msg = TcpSocketBase::Receive();
    // The handshake advances when the owner takes messages out, not when Poll decodes them. The
    // message is still returned to the caller, including the HandShakeACK.
    if (msg != nullptr && !m_handshaked)
    {
        OnHandshake(msg.get());
    }
    return msg;
}

std::uint64_t TCPSocket::ElapsedMs() const
{
    return Clock().NowMs() - m_watchStartMs;
}

// Handles at most one decoded message per call. Without a message it reports whether input was
// taken; with one it returns true.
bool TCPSocket::Poll()
{
    Decoded decoded = DecodeOne();
    PoolPtr<IProtoMessage> msg = std::move(decoded.msg);
    if (msg == nullptr)
    {
        return decoded.taken;
    }
    if (!decoded.complete && !m_handshaked && dynamic_cast<const proto::HandShakeACK*>(msg.get()) != nullptr)
    {
        // Seeds that did not arrive must not switch the cipher off: the connection fails like a failed connect.
        engine::Log::Error(fmt::format("TCPSocket.Handshake failed '{0}'", Name()));
        msg.reset();
        StopForEnd("handshake failed");
        return true;
    }
    bool isPing = false;
    std::int32_t lantancy = 0;
    if (const auto* ping = dynamic_cast<const proto::PingACK*>(msg.get()))
    {
        // Both times are cut to 32 bits, so the unsigned difference survives a wrap of the
        // counter: now 5 and Time 4294967290 give 11 ms.
        const auto now = static_cast<std::uint32_t>(ElapsedMs());
        lantancy = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(ping->Time));
        isPing = true;
    }
    // Gives the message away, so the latency had to be worked out from ping before this.
    PushMessage(std::move(msg));
    if (isPing)
    {
        // Set before the broadcast, so the stored value is already current when handlers run.
        m_lantancy = lantancy;
        BroadcastPing(lantancy);
    }
    return true;
}

void TCPSocket::BroadcastPing(std::int32_t lantancy)
{
    // An event system set on the socket wins over the one from MoxWorld.
    mox::events::EventSystem& events =
        m_events != nullptr ? *m_events : mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
    events.BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, lantancy);
}

void TCPSocket::Handshake()
{
    engine::Log::Info(fmt::format("TCPSocket.Handshake '{0}'", Name()));
    Send(proto::StableProto::New<proto::HandShakeREQ>());
}

// dynamic_cast of a null pointer gives null, so a null msg is not static.
bool TCPSocket::IsStaticMsg(const IProtoMessage* msg)
{
    return dynamic_cast<const proto::HandShakeREQ*>(msg) != nullptr ||
           dynamic_cast<const proto::ReadyACK*>(msg) != nullptr;
}

void TCPSocket::OnHandshake(IProtoMessage* msg)
{
    // Other messages received before the handshake are ignored here.
    const auto* ack = dynamic_cast<const proto::HandShakeACK*>(msg);
    if (ack == nullptr)
    {
        return;
    }
    // The keys are stored before ReadyACK is sent, so SealPayload already sees them for that
    // message.
    MoxSetSecurityInfo(ack->EnSeed, ack->DeSeed);
    PoolPtr<proto::ReadyACK> ready = proto::StableProto::New<proto::ReadyACK>();
    ready->Token = m_sessionToken;
    ready->ID = m_sessionEnv;
    Send(std::move(ready));
    // Set after the send; ReadyACK does not need the flag, because IsStaticMsg lets it through.
    m_handshaked = true;
    engine::Log::Info(fmt::format("TCPSocket.Handshake OK'{0}'", Name()));
}

bool TCPSocket::MoxSetSecurityInfo(std::uint32_t enSeed, std::uint32_t deSeed)
{
    const CipherConstants& cipher = Core()->cipher;
    std::uint32_t encodeKey = enSeed;
    // The low four bits of the seed say how often it is stepped, 0 to 15 times. Seed 0x23 is
    // stepped three times, while 0x20 becomes the key unchanged. The limit comes from the seed,
    // not from the changing key.
    for (std::uint32_t i = 0; i < (enSeed & 0xFU); ++i)
    {
        encodeKey = cipher.Step(encodeKey);
    }
    std::uint32_t decodeKey = deSeed;
    for (std::uint32_t i = 0; i < (deSeed & 0xFU); ++i)
    {
        decodeKey = cipher.Step(decodeKey);
    }
    Core()->encodeKey.store(encodeKey);
    Core()->decodeKey.store(decodeKey);
    return true;
}

std::uint32_t TCPSocket::authcryptRand(std::uint32_t sed)
{
    // Uses the current constants, whereas the key setup above uses those held in the core.
    return CipherConstants::Current().Step(sed);
}

void TCPSocket::MoxEncrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    Core()->Encipher(Core()->cipher, dest, src, len);
}

void TCPSocket::MoxDecrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    Core()->Decipher(Core()->cipher, dest, src, len);
}

} // namespace kest::network
