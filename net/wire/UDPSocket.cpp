/*
 * Carries framed messages as IPv4 UDP datagrams between the game's main thread and one remote
 * endpoint. Start parses the address or requests a name lookup, whose answer waits in a shared
 * slot until Update opens the socket. From then on a receive thread filters datagrams into a
 * bounded ring of pooled buffers, and Receive takes them out and decodes them one at a time.
 * Sending encodes into one member buffer and goes out directly from the calling thread. Update
 * keeps probing until Receive meets the probe's answer. Stop joins the thread before closing the
 * descriptors it uses.
 */
#include "net/wire/UDPSocket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "framework/pools/SafeObjectPool.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

using client::PoolPtr;
using proto::IProtoMessage;

// A name lookup's answer, shared with the lookup's callback so that it may come after Stop or after the socket
// is gone. The main thread takes it in Update.
struct UdpResolveSlot
{
    std::mutex guard;
    // Raised by each lookup in Start and by each Stop; an answer is stored only if it still
    // carries the current number, so a late one cannot open a socket for an abandoned start.
    std::uint64_t generation = 0;
    std::optional<std::uint32_t> address; // network order
    std::int32_t port = 0;
};

namespace
{

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// Errors after which receiving goes on: interruptions and the ICMP refusals of an unconnected socket.
bool TransientReceiveError(int error)
{
    // EAGAIN can follow a successful poll, because the read is made with MSG_DONTWAIT and the
    // datagram may be gone by then. An error not listed here ends the receive thread.
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK || error == ECONNREFUSED ||
           error == EHOSTUNREACH || error == ENETUNREACH || error == EMSGSIZE;
}

// Low byte first, whatever the host's order: 300 (0x012C) is stored as 0x2C, 0x01.
void WriteU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

UDPSocket::UDPSocket(std::string_view address)
    : BaseSocket(address), m_clock(&engine::SteadyClock::Instance()), m_ring(MaxQueued),
      m_resolve(std::make_shared<UdpResolveSlot>())
{
}

UDPSocket::~UDPSocket()
{
    // Stop joins the receive thread, so nothing can be queued after the drain that follows. The
    // ring holds raw pointers, and without that drain the waiting buffers would not be released.
    UDPSocket::Stop();
    _Clean();
}

std::size_t UDPSocket::Queued() const
{
    std::lock_guard lock(m_bufferQueueGuard);
    return m_ring.size();
}

void UDPSocket::Start()
{
    // A remote is set only while a socket is open, so a second Start changes nothing until Stop.
    // This also keeps BeginConnect from assigning over a thread that is still joinable, which
    // would terminate the process.
    if (m_hasRemote)
    {
        return;
    }
    std::string host;
    std::int32_t port = 0;
    if (!SpliteAddress(Address(), host, port))
    {
        engine::Log::Error(fmt::format("UDPSocket address error:{0}", Address()));
        return;
    }
    engine::Log::Info(fmt::format("UDPSocket.Connect '{0}' {1}", Name(), Address()));
    if (!NeedResolve(host))
    {
        in_addr parsed{};
        if (::inet_pton(AF_INET, host.c_str(), &parsed) != 1)
        {
            engine::Log::Error(fmt::format("UDPSocket address error:{0}", Address()));
            return;
        }
        BeginConnect(Endpoint{parsed.s_addr, htons(static_cast<std::uint16_t>(port))});
        return;
    }
    std::uint64_t gen = 0;
    {
        std::lock_guard lock(m_resolve->guard);
        gen = ++m_resolve->generation;
        m_resolve->address.reset();
    }
    // The callback captures the slot and copies of the texts, never `this`, since it may run after
    // the socket is destroyed. It leaves only an address behind; opening the socket is left to
    // ApplyResolved.
    BeginGetHostEntry(host,
                      [slot = m_resolve, gen, port, name = Name(),
                       address = Address()](const std::string& error, const std::vector<std::string>& addresses)
                      {
                          engine::Log::Info(fmt::format("call EndGetHostEntry '{0}'", name));
                          if (!error.empty())
                          {
                              engine::Log::Error(fmt::format("EndGetHostEntry: {0}", error));
                          }
                          for (const std::string& text : addresses)
                          {
                              in_addr parsed{};
                              // The first text that parses as IPv4 is taken and the rest are
                              // ignored. With a lookup error nothing matches, so the loop falls
                              // through to the "not resolve" line.
                              if (error.empty() && ::inet_pton(AF_INET, text.c_str(), &parsed) == 1)
                              {
                                  std::lock_guard lock(slot->guard);
                                  if (slot->generation == gen)
                                  {
                                      slot->address = parsed.s_addr;
                                      slot->port = port;
                                  }
                                  return;
                              }
                          }
                          engine::Log::Error(fmt::format("UDP DNS not resolve: {0}", address));
                      });
}

void UDPSocket::ApplyResolved()
{
    std::optional<std::uint32_t> address;
    std::int32_t port = 0;
    {
        std::lock_guard lock(m_resolve->guard);
        // Swapping with an empty optional takes the answer out, so one lookup leads to at most one
        // connection attempt. The lock is released before BeginConnect makes its system calls.
        address.swap(m_resolve->address);
        port = m_resolve->port;
    }
    if (address && !m_hasRemote)
    {
        BeginConnect(Endpoint{*address, htons(static_cast<std::uint16_t>(port))});
    }
}

void UDPSocket::BeginConnect(Endpoint endpoint)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int wakeFd = fd < 0 ? -1 : ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0 || wakeFd < 0)
    {
        engine::Log::Error("UDPSocket open error:" + ErrorText(errno));
        if (fd >= 0)
        {
            ::close(fd);
        }
        return;
    }
    // The remote and m_fd must both be set before the opening datagram, because SendDatagram reads
    // them from the members.
    m_remote = endpoint;
    m_hasRemote = true;
    const int size = 65536;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    m_fd = fd;
    m_wakeFd = wakeFd;
    // The opening datagram, empty; it also gives the socket its local port.
    SendDatagram(0);
    // Stop leaves undecoded datagrams in the ring; they are dropped here, before the new thread
    // starts, so that they do not mix with the new connection's.
    _Clean();
    m_stopping.store(false);
    m_receiveError.store(0);
    m_receiveErrorReported = false;
    ReceiveThread = std::thread([this, fd, wakeFd, endpoint] { IOThreadRecv(fd, wakeFd, endpoint); });
    m_detectConn.store(1);
}

void UDPSocket::_Clean()
{
    std::lock_guard lock(m_bufferQueueGuard);
    m_ring.drain([](UDPRecvBuffer* buffer) { buffer->Release(); });
}

void UDPSocket::IOThreadRecv(int fd, int wakeFd, Endpoint remote)
{
    try
    {
        while (!m_stopping.load())
        {
            // The timeout is infinite, so Stop relies on the second descriptor to end the wait.
            // After an EINTR both revents are still zero and the loop simply goes round again.
            pollfd waits[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            {
                m_receiveError.store(errno);
                return;
            }
            if (m_stopping.load())
            {
                return;
            }
            // POLLERR also leads to recvfrom, which collects the pending error; left uncollected,
            // it would make poll return at once every time.
            if ((waits[0].revents & (POLLIN | POLLERR)) == 0)
            {
                continue;
            }
            // From here the thread owns the buffer: each path below must either release it or hand
            // it to Enqueue.
            UDPRecvBuffer* buffer = client::SafeObjectPool3<UDPRecvBuffer>::Get();
            sockaddr_in from{};
            socklen_t fromLen = sizeof(from);
            // MSG_TRUNC: the datagram's whole length, also when it was longer than the buffer.
            const ssize_t count = ::recvfrom(fd, buffer->Buffer.data(), buffer->Buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                                             reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (count < 0)
            {
                // Saved first, because Release may run code that changes errno.
                const int error = errno;
                buffer->Release();
                if (TransientReceiveError(error))
                {
                    continue;
                }
                m_receiveError.store(error);
                return;
            }
            if (count == 0)
            {
                buffer->Release();
                continue;
            }
            // Both sides are in network order, so they are compared without conversion. The socket
            // is not connected, so the kernel does not filter senders itself.
            if (from.sin_family != AF_INET || from.sin_addr.s_addr != remote.addr || from.sin_port != remote.port)
            {
                buffer->Release();
                m_foreignDropped.fetch_add(1);
                continue;
            }
            // With MSG_TRUNC a 1500-byte datagram gives count 1500 against a buffer of 1472 and is
            // dropped; one of exactly 1472 is kept.
            if (count > static_cast<ssize_t>(buffer->Buffer.size()))
            {
                // Cut to the buffer, it would read as a shorter message that the server never sent.
                buffer->Release();
                m_truncatedDropped.fetch_add(1);
                continue;
            }
            buffer->DataLen = static_cast<std::int32_t>(count);
            Enqueue(buffer);
        }
    }
    catch (...)
    {
        // A pool failure: nothing more is received until the next Start.
        m_receiveError.store(EIO);
    }
}

// Takes ownership of the buffer. When 2048 are already waiting, the newcomer is dropped and the
// older ones stay; its release happens outside the lock.
void UDPSocket::Enqueue(UDPRecvBuffer* buffer)
{
    {
        std::lock_guard lock(m_bufferQueueGuard);
        if (m_ring.size() < MaxQueued)
        {
            m_ring.push_back(buffer);
            return;
        }
    }
    buffer->Release();
    m_overflowDropped.fetch_add(1);
}

// May be called repeatedly or without a Start, as each step checks whether there is something to
// undo. The flag is set before the wake-up write, so the woken thread sees it and returns; closing
// the descriptors before the join could leave the thread polling a reused number.
void UDPSocket::Stop()
{
    if (ReceiveThread.joinable())
    {
        m_stopping.store(true);
        const std::uint64_t one = 1;
        if (::write(m_wakeFd, &one, sizeof(one)) < 0)
        {
            engine::Log::Error("UDPSocket thread stop:" + ErrorText(errno));
        }
        ReceiveThread.join();
    }
    if (m_fd >= 0)
    {
        if (::close(m_fd) != 0)
        {
            engine::Log::Error("UDPSocket close error:" + ErrorText(errno));
        }
        m_fd = -1;
    }
    if (m_wakeFd >= 0)
    {
        ::close(m_wakeFd);
        m_wakeFd = -1;
    }
    {
        std::lock_guard lock(m_resolve->guard);
        ++m_resolve->generation;
        m_resolve->address.reset();
    }
    m_hasRemote = false;
    m_remote = Endpoint{};
    m_detectConn.store(0);
}

void UDPSocket::Update()
{
    // Runs first, so a socket opened by a fresh answer can send its first probe in the same
    // Update.
    ApplyResolved();
    if (m_detectConn.load() != 0)
    {
        DetectConnection();
    }
}

void UDPSocket::DetectConnection()
{
    const std::int64_t now = static_cast<std::int64_t>(m_clock->NowMs());
    // Strictly greater: after a probe at 5000 ms, 6000 sends nothing and 6001 sends the next.
    if (now - m_lastPing > DetectIntervalMs)
    {
        engine::Log::Info("UDP Detect connection start...");
        Send(proto::StableProto::New<proto::UDPDetectACK>());
        m_lastPing = now;
    }
}

void UDPSocket::Send(PoolPtr<IProtoMessage> msg)
{
    if (msg == nullptr || !m_hasRemote)
    {
        return;
    }
    const std::int32_t size = EncodeMessage(*msg);
    // The bytes are already in m_sendBuffer, so the message can go back before the system call.
    msg.reset();
    if (size >= 0)
    {
        SendDatagram(size);
    }
}

std::int32_t UDPSocket::EncodeMessage(const IProtoMessage& msg)
{
    const proto::MetaInfo* meta = proto::MessageMeta::GetMetaByID(msg.GetMessageID());
    if (meta == nullptr)
    {
        // An empty datagram would read as the opening one: nothing goes out.
        engine::Log::Error(fmt::format("Message marshal failed: unregistered id {0}", msg.GetMessageID()));
        return -1;
    }
    m_encodeStream.Init(std::span<std::uint8_t>(m_sendBuffer));
    // Two zero fields reserve the four header bytes, because the length is known only after the
    // body is written. A 10-byte body gives 14, header included, which then overwrites the first
    // field; the id overwrites the second.
    if (!m_encodeStream.WriteUInt16(0) || !m_encodeStream.WriteUInt16(0) || !msg.Marshal(m_encodeStream))
    {
        engine::Log::Error("Message marshal failed: " + std::string(meta->Type.FullName));
        return -1;
    }
    const auto size = static_cast<std::int32_t>(m_encodeStream.Length());
    WriteU16(m_sendBuffer.data(), static_cast<std::uint16_t>(size));
    WriteU16(m_sendBuffer.data() + 2, meta->ID);
    return size;
}

// Failure is only logged, so callers cannot tell whether the datagram left.
void UDPSocket::SendDatagram(std::int32_t size)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = m_remote.addr;
    to.sin_port = m_remote.port;
    if (::sendto(m_fd, m_sendBuffer.data(), static_cast<std::size_t>(size), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&to), sizeof(to)) < 0)
    {
        engine::Log::Error(ErrorText(errno));
    }
}

// Null does not prove the queue is empty: a datagram that fails to decode and a probe answer also
// return null, each using up one buffer. A receive error is logged once, and datagrams queued
// before it are still delivered.
PoolPtr<IProtoMessage> UDPSocket::Receive()
{
    const int error = m_receiveError.load();
    if (error != 0 && !m_receiveErrorReported)
    {
        m_receiveErrorReported = true;
        engine::Log::Error("UDPSocket receive error:" + ErrorText(error));
    }
    UDPRecvBuffer* buffer = nullptr;
    {
        std::lock_guard lock(m_bufferQueueGuard);
        if (m_ring.empty())
        {
            return nullptr;
        }
        buffer = m_ring.pop_front();
    }
    PoolPtr<IProtoMessage> msg = DecodeMessage(*buffer);
    // Released only after decoding, since the decoder reads straight from this buffer and the
    // receive thread may refill it once it is back in the pool.
    buffer->Release();
    if (msg != nullptr && dynamic_cast<const proto::UDPDetectACK*>(msg.get()) != nullptr)
    {
        engine::Log::Info("UDP Detect connection ok!");
        m_detectConn.store(0);
        return nullptr;
    }
    return msg;
}

PoolPtr<IProtoMessage> UDPSocket::DecodeMessage(const UDPRecvBuffer& buffer)
{
    // DataLen goes along because a pooled buffer keeps older bytes beyond it; releasing resets
    // only the length.
    m_decodeStream.Init(std::span<const std::uint8_t>(buffer.Buffer), buffer.DataLen, 0);
    std::uint16_t length = 0;
    std::uint16_t msgId = 0;
    if (!m_decodeStream.ReadUInt16(length) || !m_decodeStream.ReadUInt16(msgId))
    {
        return nullptr;
    }
    PoolPtr<IProtoMessage> msg = proto::UDPMsg::CreateMessageByID(msgId);
    if (msg == nullptr)
    {
        return nullptr;
    }
    if (!msg->Unmarshal(m_decodeStream))
    {
        const proto::MetaInfo* meta = proto::MessageMeta::GetMetaByID(msgId);
        engine::Log::Error(fmt::format("Message unmarshal failed, msgId: {0}{1}, size = {2}, data.length = {3}", msgId,
                                       meta != nullptr ? meta->Type.FullName : std::string_view(), buffer.DataLen,
                                       Mtu));
        return nullptr;
    }
    return msg;
}

} // namespace kest::network
