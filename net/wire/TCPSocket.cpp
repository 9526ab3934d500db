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
#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

using client::PoolPtr;
using proto::IProtoMessage;

// One connection attempt and, if it wins, the connection. Its asio socket is touched on the service thread
// only; the main thread writes the native handle when sending.
struct TcpConn
{
    explicit TcpConn(asio::io_context& context, std::uint64_t gen) : sock(context), generation(gen) {}

    asio::ip::tcp::socket sock;
    int fd = -1;
    const std::uint64_t generation;
    std::atomic<bool> connected{false};
    // Receive state, service thread only.
    bool readingBody = false;
    std::int32_t sizeToRead = 0;
    std::int32_t sizeReceived = 0;
    std::uint16_t recvSer = 0;
    std::array<std::uint8_t, TCPSocket::BufferSize> buffer{};
};

// What the completions touch. Shared by the socket and every pending completion, so a completion that comes
// after Stop or after the socket is gone finds it alive; a completion of an older start sees another generation
// and touches nothing.
struct TcpCore : std::enable_shared_from_this<TcpCore>
{
    explicit TcpCore(IOService& service) : io(service.Context()) {}

    asio::io_context& io;
    std::atomic<std::uint64_t> generation{0};
    // Read once: the completion thread uses them without a lock.
    const CipherConstants cipher = CipherConstants::Current();
    std::atomic<std::uint32_t> encodeKey{0};
    std::atomic<std::uint32_t> decodeKey{0};

    mutable std::mutex nameGuard;
    std::string name;
    std::string address;

    std::mutex multiConn;
    mutable std::mutex connGuard;
    std::shared_ptr<TcpConn> connection;
    mutable std::mutex connectingGuard;
    bool connecting = false;
    std::mutex notifyStopGuard;
    std::string notifyStop;

    std::mutex bufferQueueGuard;
    std::deque<TCPRecvBuffer> bufferQueue;
    std::size_t queuedBytes = 0;
    std::shared_ptr<TcpConn> pausedConn;

    std::string Name() const
    {
        std::lock_guard lock(nameGuard);
        return name;
    }
    std::string AddressText() const
    {
        std::lock_guard lock(nameGuard);
        return address;
    }
    std::shared_ptr<TcpConn> SafeConn() const
    {
        std::lock_guard lock(connGuard);
        return connection;
    }
    void SetConnecting(bool value)
    {
        std::lock_guard lock(connectingGuard);
        connecting = value;
    }
    bool IsConnecting() const
    {
        std::lock_guard lock(connectingGuard);
        return connecting;
    }
    void NotifyStop(std::string reason)
    {
        std::lock_guard lock(notifyStopGuard);
        notifyStop = std::move(reason);
    }
    std::string TakeNotifyStop()
    {
        std::lock_guard lock(notifyStopGuard);
        std::string reason;
        reason.swap(notifyStop);
        return reason;
    }
    bool Stale(const TcpConn& conn) const { return conn.generation != generation.load(); }
    bool CipherOn() const { return encodeKey.load() != 0 && decodeKey.load() != 0; }

    void Decipher(std::uint8_t* data, std::int32_t len)
    {
        const std::uint32_t key = cipher.Step(decodeKey.load());
        decodeKey.store(key);
        MoxDecipherBytes(data, data, len, key);
    }

    void BeginConnect(std::uint64_t gen, const std::vector<asio::ip::address>& hosts, std::int32_t port);
    void HandleConnected(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec);
    void BeginReadHead(const std::shared_ptr<TcpConn>& conn);
    void BeginRecv(const std::shared_ptr<TcpConn>& conn);
    void EndRecv(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec, std::size_t count);
    void EndReadHead(const std::shared_ptr<TcpConn>& conn);
    void ReadBody(const std::shared_ptr<TcpConn>& conn);
    // Closes a socket on the service thread.
    void PostClose(std::shared_ptr<TcpConn> conn);
};

void TcpCore::BeginConnect(std::uint64_t gen, const std::vector<asio::ip::address>& hosts, std::int32_t port)
{
    const std::string logName = Name();
    const std::string addressText = AddressText();
    for (const asio::ip::address& host : hosts)
    {
        if (gen != generation.load())
        {
            return;
        }
        engine::Log::Info(
            fmt::format("Begin connect '{0}' {1} -> {2}:{3}", logName, addressText, host.to_string(), port));
        auto conn = std::make_shared<TcpConn>(io, gen);
        std::error_code ec;
        const asio::ip::tcp::endpoint endpoint(host, static_cast<std::uint16_t>(port));
        conn->sock.open(endpoint.protocol(), ec);
        if (!ec)
        {
            conn->sock.set_option(asio::ip::tcp::no_delay(true), ec);
        }
        if (!ec)
        {
            conn->sock.set_option(asio::socket_base::send_buffer_size(65536), ec);
        }
        if (!ec)
        {
            conn->sock.set_option(asio::socket_base::receive_buffer_size(65536), ec);
        }
        if (ec)
        {
            NotifyStop("beginConnect failed:" + ec.message());
            continue;
        }
        conn->sock.async_connect(endpoint, [self = shared_from_this(), conn](const std::error_code& result)
                                 { self->HandleConnected(conn, result); });
    }
}

void TcpCore::HandleConnected(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec)
{
    if (Stale(*conn))
    {
        std::error_code ignored;
        conn->sock.close(ignored);
        return;
    }
    if (ec)
    {
        NotifyStop("endConnect failed:" + ec.message());
        return;
    }
    if (!conn->sock.is_open())
    {
        engine::Log::Info(fmt::format("TCPSocket.TryConnect failed '{0}' {1}", Name(), AddressText()));
        return;
    }
    std::string remote;
    {
        std::lock_guard lock(multiConn);
        if (Stale(*conn) || SafeConn() != nullptr)
        {
            std::error_code ignored;
            conn->sock.close(ignored);
            return;
        }
        SetConnecting(false);
        std::error_code endpointError;
        const asio::ip::tcp::endpoint peer = conn->sock.remote_endpoint(endpointError);
        remote = endpointError ? std::string("?") : fmt::format("{}:{}", peer.address().to_string(), peer.port());
        conn->fd = conn->sock.native_handle();
        conn->connected.store(true);
        std::lock_guard connLock(connGuard);
        connection = conn;
    }
    engine::Log::Info(fmt::format("TCPSocket.Connect OK '{0}' {1}", Name(), remote));
    BeginReadHead(conn);
}

void TcpCore::BeginReadHead(const std::shared_ptr<TcpConn>& conn)
{
    conn->readingBody = false;
    conn->sizeToRead = 2;
    conn->sizeReceived = 0;
    BeginRecv(conn);
}

void TcpCore::BeginRecv(const std::shared_ptr<TcpConn>& conn)
{
    if (!conn->connected.load() || Stale(*conn))
    {
        return;
    }
    const std::int32_t asked = std::min(TCPSocket::BufferSize, conn->sizeToRead - conn->sizeReceived);
    conn->sock.async_read_some(asio::buffer(conn->buffer.data() + conn->sizeReceived, static_cast<std::size_t>(asked)),
                               [self = shared_from_this(), conn](const std::error_code& ec, std::size_t count)
                               { self->EndRecv(conn, ec, count); });
}

void TcpCore::EndRecv(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec, std::size_t count)
{
    if (Stale(*conn))
    {
        return;
    }
    if (ec == asio::error::eof || (!ec && count == 0))
    {
        conn->connected.store(false);
        NotifyStop("recv 0");
        return;
    }
    if (ec)
    {
        conn->connected.store(false);
        NotifyStop("end recv failed" + ec.message());
        return;
    }
    conn->sizeReceived += static_cast<std::int32_t>(count);
    if (conn->sizeReceived < conn->sizeToRead)
    {
        BeginRecv(conn);
        return;
    }
    if (conn->readingBody)
    {
        ReadBody(conn);
    }
    else
    {
        EndReadHead(conn);
    }
}

void TcpCore::EndReadHead(const std::shared_ptr<TcpConn>& conn)
{
    std::int16_t length = 0;
    std::memcpy(&length, conn->buffer.data(), sizeof(length));
    const std::int32_t n = length;
    // The length is checked before anything is read: outside 2..32767 the stream cannot be framed any more.
    if (n < 2)
    {
        const std::int32_t toRead = n - 2;
        engine::Log::Error(fmt::format("param: {0} {1} {2}", 0, std::min(TCPSocket::BufferSize, toRead), toRead));
        NotifyStop("begin recv failed:" + std::to_string(n));
        return;
    }
    if (n == 2)
    {
        // A packet without a header: nothing to read. The peer stepped its key for it, so do we.
        if (CipherOn())
        {
            Decipher(conn->buffer.data(), 0);
        }
        BeginReadHead(conn);
        return;
    }
    conn->readingBody = true;
    conn->sizeToRead = n - 2;
    conn->sizeReceived = 0;
    BeginRecv(conn);
}

void TcpCore::ReadBody(const std::shared_ptr<TcpConn>& conn)
{
    const std::int32_t len = conn->sizeToRead;
    std::uint8_t* data = conn->buffer.data();
    if (CipherOn())
    {
        Decipher(data, len);
    }
    if (len < TCPSocket::HeaderSize)
    {
        engine::Log::Error(fmt::format("{0} packet shorter than the header: {1} bytes", Name(), len));
        BeginReadHead(conn);
        return;
    }
    std::uint16_t msgId = 0;
    std::uint16_t ser = 0;
    std::memcpy(&msgId, data, 2);
    std::memcpy(&ser, data + 2, 2);
    if (ser != conn->recvSer)
    {
        engine::Log::Error(fmt::format("{0} conn ser error, expect {1} got {2}", Name(), conn->recvSer, ser));
        BeginReadHead(conn);
        return;
    }
    conn->recvSer = static_cast<std::uint16_t>(conn->recvSer + 1);
    bool pause = false;
    {
        std::lock_guard lock(bufferQueueGuard);
        if (Stale(*conn))
        {
            return;
        }
        TCPRecvBuffer packet;
        packet.Size = len;
        packet.MsgID = msgId;
        packet.Buffer.assign(data, data + len);
        bufferQueue.push_back(std::move(packet));
        queuedBytes += static_cast<std::size_t>(len);
        if (queuedBytes > TCPSocket::MaxQueuedBytes)
        {
            pausedConn = conn;
            pause = true;
        }
    }
    if (msgId == proto::GameLoadProgressACK::kMessageID)
    {
        engine::Log::Error("recive GameLoadProgressACK");
    }
    if (!pause)
    {
        BeginReadHead(conn);
    }
}

void TcpCore::PostClose(std::shared_ptr<TcpConn> conn)
{
    asio::post(io,
               [conn = std::move(conn)]
               {
                   std::error_code ignored;
                   conn->connected.store(false);
                   conn->sock.shutdown(asio::socket_base::shutdown_receive, ignored);
                   conn->sock.close(ignored);
               });
}

namespace
{
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

TCPSocket::TCPSocket(std::string_view address, IOService& service)
    : BaseSocket(address), m_core(std::make_shared<TcpCore>(service)), m_clock(&engine::SteadyClock::Instance()),
      m_payloadBuffer(static_cast<std::size_t>(BufferSize)), m_sendBuffer(static_cast<std::size_t>(BufferSize))
{
}

TCPSocket::~TCPSocket()
{
    if (m_core->SafeConn() != nullptr || m_core->IsConnecting())
    {
        // Not virtual from here: the derived parts are gone.
        TCPSocket::Stop();
    }
}

bool TCPSocket::IsConnected() const
{
    const std::shared_ptr<TcpConn> conn = m_core->SafeConn();
    return conn != nullptr && conn->connected.load();
}

bool TCPSocket::Connecting() const
{
    return m_core->IsConnecting();
}

void TCPSocket::Start()
{
    if (IsConnected() || m_core->IsConnecting())
    {
        return;
    }
    m_core->SetConnecting(true);
    m_core->TakeNotifyStop();
    m_watchStartMs = m_clock->NowMs();
    {
        std::lock_guard lock(m_core->nameGuard);
        m_core->name = Name();
        m_core->address = Address();
    }
    engine::Log::Info(fmt::format("TCPSocket.Connect '{0}' {1}", Name(), Address()));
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
    if (!split || (!resolve && literalError))
    {
        engine::Log::Error(fmt::format("TCPSocket address error:{0}", Name()));
        return;
    }
    const std::uint64_t gen = m_core->generation.fetch_add(1) + 1;
    if (!resolve)
    {
        asio::post(m_core->io, [core = m_core, gen, literal, port] { core->BeginConnect(gen, {literal}, port); });
        return;
    }
    BeginGetHostEntry(host,
                      [core = m_core, gen, port](const std::string& error, const std::vector<std::string>& addresses)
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
                          asio::post(core->io, [core, gen, hosts = std::move(hosts), port]
                                     { core->BeginConnect(gen, hosts, port); });
                      });
}

void TCPSocket::Stop()
{
    engine::Log::Info(fmt::format("TCPSocket.Stop '{0}' {1} {2} {3}", Name(), Address(), BoolText(IsConnected()),
                                  BoolText(m_core->IsConnecting())));
    std::shared_ptr<TcpConn> conn;
    {
        std::lock_guard lock(m_core->multiConn);
        m_core->generation.fetch_add(1);
        std::lock_guard connLock(m_core->connGuard);
        conn.swap(m_core->connection);
    }
    if (conn != nullptr)
    {
        m_core->PostClose(std::move(conn));
        engine::Log::Info(fmt::format("TCPSocket.Close '{0}'", Name()));
    }
    OnClose();
    if (ReceiveThread.joinable())
    {
        ReceiveThread.join();
    }
}

void TCPSocket::OnClose()
{
    m_sendSer = 0;
    m_core->SetConnecting(false);
    m_handshaked = false;
    m_core->encodeKey.store(0);
    m_core->decodeKey.store(0);
    ClearQueue();
}

void TCPSocket::Send(PoolPtr<IProtoMessage> msg)
{
    RawSend(std::move(msg), false);
}

void TCPSocket::RawSend(PoolPtr<IProtoMessage> msg, bool enableQzEncrypt)
{
    const std::shared_ptr<TcpConn> conn = m_core->SafeConn();
    if (msg == nullptr || conn == nullptr || !conn->connected.load() || (!m_handshaked && !IsStaticMsg(msg.get())))
    {
        return;
    }
    const std::int32_t payloadSize = Encode(*msg);
    msg.reset();
    if (payloadSize < 0)
    {
        engine::Log::Error("RawSend Encode Failed, payloadSize = -1");
        return;
    }
    const std::uint16_t length = static_cast<std::uint16_t>(payloadSize + 2);
    std::memcpy(m_sendBuffer.data(), &length, sizeof(length));
    if (m_core->CipherOn())
    {
        MoxEncrypt(m_sendBuffer.data() + 2, m_payloadBuffer.data(), payloadSize);
    }
    else
    {
        if (enableQzEncrypt)
        {
            QzEncrypt(m_payloadBuffer.data(), m_payloadBuffer.data(), payloadSize, m_sendSer);
        }
        std::memcpy(m_sendBuffer.data() + 2, m_payloadBuffer.data(), static_cast<std::size_t>(payloadSize));
    }
    if (m_core->SafeConn() == conn)
    {
        SendFull(conn->fd, payloadSize + 2);
    }
}

std::int32_t TCPSocket::Encode(const IProtoMessage& msg)
{
    const proto::MetaInfo* meta = proto::MessageMeta::GetMetaByID(msg.GetMessageID());
    if (meta == nullptr)
    {
        // A bare length would look like a packet to the peer and step its key: nothing goes out.
        engine::Log::Error(fmt::format("Message marshal failed: unregistered id {0}", msg.GetMessageID()));
        return -1;
    }
    m_encodeStream.Init(std::span<std::uint8_t>(m_payloadBuffer.data(), static_cast<std::size_t>(MaxPayload)));
    const bool ok = m_encodeStream.WriteUInt16(meta->ID) && m_encodeStream.WriteUInt16(m_sendSer) &&
                    m_encodeStream.WriteUInt8(0) && msg.Marshal(m_encodeStream);
    if (!ok)
    {
        engine::Log::Error("Message marshal failed: " + std::string(meta->Type.FullName));
        return -1;
    }
    m_sendSer = static_cast<std::uint16_t>(m_sendSer + 1);
    return static_cast<std::int32_t>(m_encodeStream.Length());
}

void TCPSocket::SendFull(int fd, std::int32_t size)
{
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    std::int32_t offset = 0;
    while (offset < size)
    {
        const ssize_t sent = ::send(fd, m_sendBuffer.data() + offset, static_cast<std::size_t>(size - offset),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            offset += static_cast<std::int32_t>(sent);
            if (offset < size)
            {
                engine::Log::Error(fmt::format("Short send: {0} {1} {2}", Name(), offset, size));
            }
        }
        else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            // The stream is gone; the receive side reports it.
            return;
        }
        const std::int64_t elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
        if (offset < size && elapsed > SendTimeoutMs)
        {
            engine::Log::Error(fmt::format("Send timeout {0}", Name()));
            // Part of a packet went out: the peer can no longer frame this stream.
            m_core->NotifyStop("send timeout");
            return;
        }
        if (offset < size && sent <= 0)
        {
            pollfd waiter{fd, POLLOUT, 0};
            ::poll(&waiter, 1, static_cast<int>(std::max<std::int64_t>(1, SendTimeoutMs + 1 - elapsed)));
        }
    }
}

PoolPtr<IProtoMessage> TCPSocket::Receive()
{
    Polling();
    PoolPtr<IProtoMessage> msg = PopMessage();
    if (msg == nullptr)
    {
        const std::string reason = m_core->TakeNotifyStop();
        if (!reason.empty())
        {
            engine::Log::Info(fmt::format("{0} stop reason: {1}", Name(), reason));
            if (Name() == "Game")
            {
                engine::Log::Error("----------------");
            }
            if (reason == "recv 0" || reason == "send timeout")
            {
                Stop();
            }
        }
        return nullptr;
    }
    if (!m_handshaked)
    {
        OnHandshake(msg.get());
    }
    return msg;
}

void TCPSocket::Polling()
{
    TCPRecvBuffer packet;
    std::shared_ptr<TcpConn> resume;
    {
        std::lock_guard lock(m_core->bufferQueueGuard);
        if (m_core->bufferQueue.empty())
        {
            return;
        }
        packet = std::move(m_core->bufferQueue.front());
        m_core->bufferQueue.pop_front();
        m_core->queuedBytes -= static_cast<std::size_t>(packet.Size);
        if (m_core->pausedConn != nullptr && m_core->queuedBytes <= MaxQueuedBytes)
        {
            resume.swap(m_core->pausedConn);
        }
    }
    if (resume != nullptr)
    {
        asio::post(m_core->io, [core = m_core, resume] { core->BeginReadHead(resume); });
    }
    PoolPtr<IProtoMessage> msg = proto::MessageMeta::CreateMessageByID(packet.MsgID);
    if (msg == nullptr)
    {
        return;
    }
    m_decodeStream.Init(std::span<const std::uint8_t>(packet.Buffer), packet.Size, HeaderSize);
    if (!msg->Unmarshal(m_decodeStream))
    {
        engine::Log::Error("Message unmarshal failed: " + std::to_string(packet.MsgID));
    }
    bool isPing = false;
    std::int32_t lantancy = 0;
    if (const auto* ping = dynamic_cast<const proto::PingACK*>(msg.get()))
    {
        const std::uint32_t now = static_cast<std::uint32_t>(m_clock->NowMs() - m_watchStartMs);
        lantancy = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(ping->Time));
        isPing = true;
    }
    PushMessage(std::move(msg));
    if (isPing)
    {
        m_lantancy = lantancy;
        BroadcastPing(lantancy);
    }
}

void TCPSocket::BroadcastPing(std::int32_t lantancy)
{
    mox::events::EventSystem& events =
        m_events != nullptr ? *m_events : mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
    events.BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, lantancy);
}

void TCPSocket::PushMessage(PoolPtr<IProtoMessage> msg)
{
    const proto::TypeKey* type = proto::MessageMeta::MsgToSelfType(msg.get());
    if (type == nullptr)
    {
        return;
    }
    if (std::find(m_tagTypeList.begin(), m_tagTypeList.end(), type->Index) != m_tagTypeList.end())
    {
        std::lock_guard lock(m_tagListLock);
        m_tagList.push_back(std::move(msg));
        return;
    }
    BaseSocket::PushMessage(std::move(msg));
}

void TCPSocket::RegisterSpecialType(std::type_index type)
{
    if (std::find(m_tagTypeList.begin(), m_tagTypeList.end(), type) == m_tagTypeList.end())
    {
        m_tagTypeList.push_back(type);
    }
}

PoolPtr<IProtoMessage> TCPSocket::PopTagged(std::type_index type)
{
    std::lock_guard lock(m_tagListLock);
    for (auto it = m_tagList.begin(); it != m_tagList.end(); ++it)
    {
        const proto::TypeKey* key = proto::MessageMeta::MsgToSelfType(it->get());
        if (key != nullptr && key->Index == type)
        {
            PoolPtr<IProtoMessage> msg = std::move(*it);
            m_tagList.erase(it);
            return msg;
        }
    }
    return nullptr;
}

void TCPSocket::ClearQueue()
{
    BaseSocket::ClearQueue();
    std::vector<PoolPtr<IProtoMessage>> dropped;
    {
        std::lock_guard lock(m_tagListLock);
        dropped.swap(m_tagList);
    }
    dropped.clear();
    if (!ClearTCPBufferQueueWhenStop)
    {
        return;
    }
    std::shared_ptr<TcpConn> resume;
    {
        std::lock_guard lock(m_core->bufferQueueGuard);
        m_core->bufferQueue.clear();
        m_core->queuedBytes = 0;
        resume.swap(m_core->pausedConn);
    }
    if (resume != nullptr)
    {
        asio::post(m_core->io, [core = m_core, resume] { core->BeginReadHead(resume); });
    }
}

std::string TCPSocket::PrintBytes(std::span<const std::uint8_t> bytes, std::int32_t n)
{
    std::string text = "[";
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < count; ++i)
    {
        text += std::to_string(bytes[i]);
        text += ' ';
    }
    text += ']';
    return text;
}

void TCPSocket::Handshake()
{
    engine::Log::Info(fmt::format("TCPSocket.Handshake '{0}'", Name()));
    Send(proto::StableProto::New<proto::HandShakeREQ>());
}

bool TCPSocket::IsStaticMsg(const IProtoMessage* msg)
{
    return dynamic_cast<const proto::HandShakeREQ*>(msg) != nullptr ||
           dynamic_cast<const proto::ReadyACK*>(msg) != nullptr;
}

void TCPSocket::OnHandshake(IProtoMessage* msg)
{
    const auto* ack = dynamic_cast<const proto::HandShakeACK*>(msg);
    if (ack == nullptr)
    {
        return;
    }
    MoxSetSecurityInfo(ack->EnSeed, ack->DeSeed);
    PoolPtr<proto::ReadyACK> ready = proto::StableProto::New<proto::ReadyACK>();
    ready->Token = m_sessionToken;
    ready->ID = m_sessionEnv;
    Send(std::move(ready));
    m_handshaked = true;
    engine::Log::Info(fmt::format("TCPSocket.Handshake OK'{0}'", Name()));
}

bool TCPSocket::MoxSetSecurityInfo(std::uint32_t enSeed, std::uint32_t deSeed)
{
    const CipherConstants& cipher = m_core->cipher;
    std::uint32_t encodeKey = enSeed;
    for (std::uint32_t i = 0; i < (enSeed & 0xFU); ++i)
    {
        encodeKey = cipher.Step(encodeKey);
    }
    std::uint32_t decodeKey = deSeed;
    for (std::uint32_t i = 0; i < (deSeed & 0xFU); ++i)
    {
        decodeKey = cipher.Step(decodeKey);
    }
    m_core->encodeKey.store(encodeKey);
    m_core->decodeKey.store(decodeKey);
    return true;
}

std::uint32_t TCPSocket::authcryptRand(std::uint32_t sed)
{
    return CipherConstants::Current().Step(sed);
}

void TCPSocket::MoxEncrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    const std::uint32_t key = m_core->cipher.Step(m_core->encodeKey.load());
    m_core->encodeKey.store(key);
    MoxEncipherBytes(dest, src, len, key);
}

void TCPSocket::MoxDecrypt(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    const std::uint32_t key = m_core->cipher.Step(m_core->decodeKey.load());
    m_core->decodeKey.store(key);
    MoxDecipherBytes(dest, src, len, key);
}

} // namespace kest::network
