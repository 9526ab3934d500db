/*
 * Carries a connection through its life on the I/O service: competing connects, the winner's
 * adoption, then a chain of reads that alternates between a two-byte length and a body. Each
 * complete body is deciphered, checked against the sequence and queued for the main thread, which
 * takes packets and stop reasons from here. One read is outstanding at a time, and its completion
 * starts the next, so receive state needs no lock. State that both threads touch sits behind
 * mutexes or atomics, and completions compare generations to notice that their connection was
 * stopped.
 */
#include "net/wire/TcpStream.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "net/proto/MatchMessages.hpp"
#include "net/wire/MoxCipher.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

// Returns a copy made under the lock, since BeginStart may rewrite the name while a completion is
// logging.
std::string TcpCore::Name() const
{
    std::lock_guard lock(nameGuard);
    return name;
}

std::string TcpCore::AddressText() const
{
    std::lock_guard lock(nameGuard);
    return address;
}

// The returned pointer keeps the connection object alive even if Stop takes it out of the core
// right afterwards.
std::shared_ptr<TcpConn> TcpCore::SafeConn() const
{
    std::lock_guard lock(connGuard);
    return connection;
}

void TcpCore::SetConnecting(bool value)
{
    std::lock_guard lock(connectingGuard);
    connecting = value;
}

bool TcpCore::IsConnecting() const
{
    std::lock_guard lock(connectingGuard);
    return connecting;
}

// Holds a reason that ends no connection, such as one failed connect among several. It replaces a
// reason not yet taken.
void TcpCore::NotifyStop(std::string reason)
{
    std::lock_guard lock(notifyStopGuard);
    notifyStop = TcpStopReason{std::move(reason), false, 0};
}

void TcpCore::EndConnection(const TcpConn& conn, std::string reason)
{
    std::lock_guard lock(notifyStopGuard);
    // The generation goes along so that ReportStopReason can tell whether the connection that
    // ended is still the current one.
    notifyStop = TcpStopReason{std::move(reason), true, conn.generation};
}

TcpStopReason TcpCore::TakeNotifyStop()
{
    // Lock order here is the queue first, then the stop reason. Holding both means no packet can
    // be queued between the emptiness test and the taking of the reason.
    std::lock_guard queueLock(bufferQueueGuard);
    if (!bufferQueue.empty())
    {
        return {};
    }
    std::lock_guard lock(notifyStopGuard);
    TcpStopReason reason;
    // Leaves an empty reason behind, so each one is reported once.
    std::swap(reason, notifyStop);
    return reason;
}

// Steps the key once per packet, whatever its length, and uses the stepped key: the second packet
// goes out under Step(Step(k)). Both ends must therefore count the same packets. Load and store
// are separate operations, so calls must not overlap.
void TcpCore::Encipher(const CipherConstants& constants, std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    const std::uint32_t key = constants.Step(encodeKey.load());
    encodeKey.store(key);
    MoxEncipherBytes(dest, src, len, key);
}

void TcpCore::Decipher(const CipherConstants& constants, std::uint8_t* dest, const std::uint8_t* src, std::int32_t len)
{
    const std::uint32_t key = constants.Step(decodeKey.load());
    decodeKey.store(key);
    MoxDecipherBytes(dest, src, len, key);
}

// Starts a connect to each address without waiting for the one before; HandleConnected keeps the
// first that succeeds. The generation is tested again for each host, so a Stop ends the loop
// early.
void TcpCore::BeginConnect(std::uint64_t gen, const CipherConstants& constants,
                           const std::vector<asio::ip::address>& hosts, std::int32_t port)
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
        auto conn = std::make_shared<TcpConn>(io, gen, constants);
        std::error_code ec;
        const asio::ip::tcp::endpoint endpoint(host, static_cast<std::uint16_t>(port));
        conn->sock.open(endpoint.protocol(), ec);
        // Each option is set only if the step before it worked, so ec still holds the first
        // failure below. That failure costs this address alone; the loop goes on.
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
        // The captured pointers keep core and connection alive until the completion has run, even
        // if the socket object is gone by then.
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
        // Other attempts may still succeed, so connecting is left as it is.
        NotifyStop("endConnect failed:" + ec.message());
        if (policy.ClassicConnectLogs)
        {
            engine::Log::Error(ec.message());
        }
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
        // Tested again under the lock, because Stop may have run since the first test. With two
        // addresses that both answer, the second finds a connection set and closes its own socket.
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
        // Descriptor and flag are filled in before the connection is published below, so whoever
        // gets it from SafeConn can send at once.
        conn->fd = conn->sock.native_handle();
        conn->connected.store(true);
        std::lock_guard connLock(connGuard);
        connection = conn;
    }
    if (policy.ClassicConnectLogs)
    {
        engine::Log::Info(fmt::format("!!!!!!!!!!!!!!!!!!!!TCPSocket.Connect '{0}' {1}", Name(), remote));
    }
    else
    {
        engine::Log::Info(fmt::format("TCPSocket.Connect OK '{0}' {1}", Name(), remote));
    }
    BeginReadHead(conn);
}

void TcpCore::BeginReadHead(const std::shared_ptr<TcpConn>& conn)
{
    conn->recv.ReadingBody = false;
    conn->recv.SizeToRead = 2;
    conn->recv.SizeReceived = 0;
    BeginRecv(conn);
}

void TcpCore::BeginRecv(const std::shared_ptr<TcpConn>& conn)
{
    // Also ends the chain for a Resume that was posted just before the connection was stopped.
    if (!conn->connected.load() || Stale(*conn))
    {
        return;
    }
    TcpRecvState& state = conn->recv;
    // Asks for no more than the current head or body still lacks, so bytes of the next packet stay
    // in the system's buffer. With 60 of 100 bytes in, it reads 40 to offset 60.
    const std::int32_t asked = std::min(TcpSocketBase::BufferSize, state.SizeToRead - state.SizeReceived);
    conn->sock.async_read_some(asio::buffer(state.Buffer.data() + state.SizeReceived, static_cast<std::size_t>(asked)),
                               [self = shared_from_this(), conn](const std::error_code& ec, std::size_t count)
                               { self->EndRecv(conn, ec, count); });
}

void TcpCore::EndRecv(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec, std::size_t count)
{
    // Tested before the error: closing a socket aborts its pending read, and that must not be
    // reported as an end.
    if (Stale(*conn))
    {
        return;
    }
    // Receiving ends here; the connection stays set (and connected) until the main thread handles the end.
    if (ec == asio::error::eof || (!ec && count == 0))
    {
        EndConnection(*conn, "recv 0");
        return;
    }
    if (ec)
    {
        EndConnection(*conn, "end recv failed" + ec.message());
        return;
    }
    TcpRecvState& state = conn->recv;
    state.SizeReceived += static_cast<std::int32_t>(count);
    if (state.SizeReceived < state.SizeToRead)
    {
        BeginRecv(conn);
        return;
    }
    if (state.ReadingBody)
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
    TcpRecvState& state = conn->recv;
    // Signed on purpose of the range check: the bytes FF FF read as -1 and fall under n < 2, so no
    // length above 32767 gets through.
    std::int16_t length = 0;
    std::memcpy(&length, state.Buffer.data(), sizeof(length));
    const std::int32_t n = length;
    // The length is checked before anything is read: outside 2..32767 the stream cannot be framed any more.
    if (n < 2)
    {
        const std::int32_t toRead = n - 2;
        engine::Log::Error(fmt::format("param: {0} {1} {2}", 0, std::min(TcpSocketBase::BufferSize, toRead), toRead));
        EndConnection(*conn, "begin recv failed:" + std::to_string(n));
        return;
    }
    if (n == 2)
    {
        // A packet without a header: nothing to read. The peer stepped its key for it, so do we.
        if (CipherOn())
        {
            Decipher(conn->cipher, state.Buffer.data(), state.Buffer.data(), 0);
        }
        BeginReadHead(conn);
        return;
    }
    state.ReadingBody = true;
    // The length included its own two bytes: 12 means a body of 10.
    state.SizeToRead = n - 2;
    state.SizeReceived = 0;
    BeginRecv(conn);
}

void TcpCore::ReadBody(const std::shared_ptr<TcpConn>& conn)
{
    TcpRecvState& state = conn->recv;
    const std::int32_t len = state.SizeToRead;
    std::uint8_t* data = state.Buffer.data();
    // Deciphered in place and before any check, because the key has to step even for a packet that
    // is then dropped.
    if (CipherOn())
    {
        Decipher(conn->cipher, data, data, len);
    }
    // Message id and sequence number first: a packet that has both counts against the sequence even when its
    // flag byte is missing.
    if (len < TcpSocketBase::HeaderSize - 1)
    {
        engine::Log::Error(fmt::format("{0} packet shorter than the header: {1} bytes", Name(), len));
        BeginReadHead(conn);
        return;
    }
    std::uint16_t msgId = 0;
    std::uint16_t ser = 0;
    std::memcpy(&msgId, data, 2);
    std::memcpy(&ser, data + 2, 2);
    // A mismatch drops the packet but leaves the connection and the expected number alone:
    // expecting 7 and getting 9, it still expects 7.
    if (ser != state.RecvSer)
    {
        engine::Log::Error(fmt::format("{0} conn ser error, expect {1} got {2}", Name(), state.RecvSer, ser));
        BeginReadHead(conn);
        return;
    }
    state.RecvSer = static_cast<std::uint16_t>(state.RecvSer + 1);
    if (len < TcpSocketBase::HeaderSize)
    {
        engine::Log::Error(fmt::format("{0} packet shorter than the header: {1} bytes", Name(), len));
        BeginReadHead(conn);
        return;
    }
    bool pause = false;
    {
        std::lock_guard lock(bufferQueueGuard);
        // Stop raises the generation before it clears the queue under this lock. A packet is thus
        // either queued before the clearing or turned away here, and cannot slip in behind it.
        if (Stale(*conn))
        {
            return;
        }
        TCPRecvBuffer packet;
        packet.Size = len;
        packet.MsgID = msgId;
        // Copied, because the next length is read into the same receive buffer.
        packet.Buffer.assign(data, data + len);
        bufferQueue.push_back(std::move(packet));
        queuedBytes += static_cast<std::size_t>(len);
        if (queuedBytes > TcpSocketBase::MaxQueuedBytes)
        {
            // No further read is started until DecodeOne or ClearQueue hands this connection to
            // Resume. Meanwhile the system's receive buffer fills and TCP flow control slows the
            // peer.
            pausedConn = conn;
            pause = true;
            // Under the lock, so that it comes before the main thread's line of the resume.
            engine::Log::Info(fmt::format("{0} reading paused: {1} bytes waiting", Name(), queuedBytes));
        }
    }
    if (policy.LogGameLoadProgress && msgId == proto::GameLoadProgressACK::kMessageID)
    {
        engine::Log::Error("recive GameLoadProgressACK");
    }
    // Uses the local flag, not pausedConn: the main thread may already have taken that and posted
    // a Resume, and reading here as well would run two chains.
    if (!pause)
    {
        BeginReadHead(conn);
    }
}

void TcpCore::Resume(std::shared_ptr<TcpConn> conn)
{
    // Posted rather than called, because the receive state belongs to the I/O thread.
    asio::post(io, [self = shared_from_this(), conn = std::move(conn)] { self->BeginReadHead(conn); });
}

void TcpCore::PostClose(std::shared_ptr<TcpConn> conn)
{
    // Closing on the I/O thread keeps it from colliding with a read being started there. The
    // handler owns the connection, so it lives until it is closed, whatever becomes of the core.
    asio::post(io,
               [conn = std::move(conn)]
               {
                   std::error_code ignored;
                   conn->connected.store(false);
                   conn->sock.shutdown(asio::socket_base::shutdown_receive, ignored);
                   conn->sock.close(ignored);
               });
}

} // namespace kest::network
