/*
 * Drives a connection from the main thread: starts and stops it, frames and sends packets, and
 * turns queued packets into messages. Outgoing data runs from Encode through SealPayload to
 * SendFull by way of two member buffers, so one send must finish before the next begins. Incoming
 * packets leave the core's queue in DecodeOne, are sorted by PushMessage and handed out by
 * Receive. The core is shared with the I/O thread under its mutexes, and its generation number
 * marks work of an earlier start as stale. Receive has to be called regularly, because it also
 * restarts paused reading and handles a connection's end.
 */
#include "net/wire/TcpSocketBase.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "net/messaging/MessageMeta.hpp"
#include "net/wire/TcpStream.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

using client::PoolPtr;
using proto::IProtoMessage;

namespace
{
// Gives the log its capitalised spelling; fmt would print a bool as true or false.
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

TcpSocketBase::TcpSocketBase(std::string_view address, IOService& service, const TcpPolicy& policy)
    : BaseSocket(address), m_core(std::make_shared<TcpCore>(service, policy)),
      m_clock(&engine::SteadyClock::Instance()), m_payloadBuffer(static_cast<std::size_t>(BufferSize)),
      m_sendBuffer(static_cast<std::size_t>(BufferSize))
{
}

// A socket that is neither connected nor connecting skips Stop, and so its log line.
TcpSocketBase::~TcpSocketBase()
{
    if (m_core->SafeConn() != nullptr || m_core->IsConnecting())
    {
        // Not virtual from here: the derived parts are gone.
        TcpSocketBase::Stop();
    }
}

bool TcpSocketBase::IsConnected() const
{
    const std::shared_ptr<TcpConn> conn = m_core->SafeConn();
    return conn != nullptr && conn->connected.load();
}

bool TcpSocketBase::Connecting() const
{
    return m_core->IsConnecting();
}

std::uint64_t TcpSocketBase::BeginStart()
{
    // Set before the generation is returned, so the flag is already up when a connect of this
    // start can complete and clear it.
    m_core->SetConnecting(true);
    {
        std::lock_guard lock(m_core->notifyStopGuard);
        m_core->notifyStop = TcpStopReason{};
    }
    m_core->cipher = CipherConstants::Current();
    {
        std::lock_guard lock(m_core->nameGuard);
        m_core->name = Name();
        m_core->address = Address();
    }
    engine::Log::Info(fmt::format("TCPSocket.Connect '{0}' {1}", Name(), Address()));
    // fetch_add gives the old value, hence the + 1: from generation 4 both the counter and the
    // result are 5. Completions that still carry 4 are stale from here on.
    return m_core->generation.fetch_add(1) + 1;
}

void TcpSocketBase::Stop()
{
    engine::Log::Info(fmt::format("TCPSocket.Stop '{0}' {1} {2} {3}", Name(), Address(), BoolText(IsConnected()),
                                  BoolText(m_core->IsConnecting())));
    std::shared_ptr<TcpConn> conn;
    {
        // HandleConnected adopts a connection under the same lock. Either it finished first and
        // its connection is swapped out here, or it runs later, sees the new generation and closes
        // its socket.
        std::lock_guard lock(m_core->multiConn);
        m_core->generation.fetch_add(1);
        std::lock_guard connLock(m_core->connGuard);
        conn.swap(m_core->connection);
    }
    std::string reason;
    // Taken out rather than copied, so that a later Stop by the owner reports an empty reason.
    reason.swap(m_endReason);
    const bool closed = conn != nullptr;
    if (closed)
    {
        m_core->PostClose(std::move(conn));
        engine::Log::Info(fmt::format("TCPSocket.Close '{0}'", Name()));
    }
    OnClose();
    if (ReceiveThread.joinable())
    {
        ReceiveThread.join();
    }
    if (closed)
    {
        // Comes last, when queues and counters are already reset, so a handler may start the
        // socket again. A Stop while still connecting had no connection and fires nothing.
        Disconnected.Invoke(reason);
    }
}

void TcpSocketBase::StopForEnd(std::string_view reason)
{
    // Must be stored before Stop, which picks it up for Disconnected.
    m_endReason = std::string(reason);
    Stop();
}

void TcpSocketBase::OnClose()
{
    m_sendSer = 0;
    m_core->SetConnecting(false);
    ClearQueue();
}

bool TcpSocketBase::SendAllowed(const IProtoMessage&) const
{
    return true;
}

void TcpSocketBase::SealPayload(std::uint8_t* dest, std::uint8_t* payload, std::int32_t len, bool)
{
    std::memcpy(dest, payload, static_cast<std::size_t>(len));
}

void TcpSocketBase::SendPacket(PoolPtr<IProtoMessage> msg, bool enableQzEncrypt)
{
    const std::shared_ptr<TcpConn> conn = m_core->SafeConn();
    // Checked before encoding: a message turned away here uses up no sequence number and leaves
    // the cipher key where it was.
    if (msg == nullptr || conn == nullptr || !conn->connected.load() || !SendAllowed(*msg))
    {
        return;
    }
    const std::int32_t payloadSize = Encode(*msg);
    // The bytes are in m_payloadBuffer now, so the message is released before a send that may
    // block for seconds.
    msg.reset();
    if (payloadSize < 0)
    {
        if (m_core->policy.LogEncodeFailure)
        {
            engine::Log::Error("RawSend Encode Failed, payloadSize = -1");
        }
        return;
    }
    // The length counts itself: a payload of 10 bytes gives 12. MaxPayload keeps the sum at 32767
    // or less, which the receiving side can still read as a positive signed 16-bit number.
    const std::uint16_t length = static_cast<std::uint16_t>(payloadSize + 2);
    std::memcpy(m_sendBuffer.data(), &length, sizeof(length));
    SealPayload(m_sendBuffer.data() + 2, m_payloadBuffer.data(), payloadSize, enableQzEncrypt);
    // Only the main thread clears the connection, so it is still the one taken above.
    SendFull(conn, payloadSize + 2);
}

std::int32_t TcpSocketBase::Encode(const IProtoMessage& msg)
{
    const proto::MetaInfo* meta = proto::MessageMeta::GetMetaByID(msg.GetMessageID());
    if (meta == nullptr)
    {
        // A bare length would look like a packet to the peer and step its key: nothing goes out.
        engine::Log::Error(fmt::format("Message marshal failed: unregistered id {0}", msg.GetMessageID()));
        return -1;
    }
    // The stream is limited to MaxPayload, not to the whole buffer, so that the two length bytes
    // still fit in front.
    m_encodeStream.Init(std::span<std::uint8_t>(m_payloadBuffer.data(), static_cast<std::size_t>(MaxPayload)));
    // The three header fields make up HeaderSize: 2 + 2 + 1 bytes. The first write that fails ends
    // the chain.
    const bool ok = m_encodeStream.WriteUInt16(meta->ID) && m_encodeStream.WriteUInt16(m_sendSer) &&
                    m_encodeStream.WriteUInt8(0) && msg.Marshal(m_encodeStream);
    if (!ok)
    {
        engine::Log::Error("Message marshal failed: " + std::string(meta->Type.FullName));
        return -1;
    }
    // Steps only after a successful encode, so a failed message leaves no gap in the sequence. It
    // wraps from 65535 to 0, as the receiver's counter does.
    m_sendSer = static_cast<std::uint16_t>(m_sendSer + 1);
    return static_cast<std::int32_t>(m_encodeStream.Length());
}

// Sends the whole packet or gives up, blocking the caller meanwhile. Each send is non-blocking;
// waiting is left to poll, in short slices, so that the time-out follows the socket's own clock.
void TcpSocketBase::SendFull(const std::shared_ptr<TcpConn>& conn, std::int32_t size)
{
    // The time-out counts from the first write that did not take the whole packet: a packet that goes out at
    // once reads no clock.
    std::optional<std::uint64_t> start;
    std::int32_t offset = 0;
    while (offset < size)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the process.
        const ssize_t sent = ::send(conn->fd, m_sendBuffer.data() + offset, static_cast<std::size_t>(size - offset),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            offset += static_cast<std::int32_t>(sent);
            if (offset == size)
            {
                return;
            }
            engine::Log::Error(fmt::format("Short send: {0} {1} {2}", Name(), offset, size));
        }
        else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            // The stream is gone; the receive side reports it.
            return;
        }
        const std::uint64_t now = m_clock->NowMs();
        if (!start)
        {
            start = now;
        }
        const auto elapsed = static_cast<std::int64_t>(now - *start);
        if (elapsed > SendTimeoutMs)
        {
            engine::Log::Error(fmt::format("Send timeout {0}", Name()));
            // Part of a packet may have gone out: the peer can no longer frame this stream, so it ends here.
            m_core->EndConnection(*conn, "send timeout");
            return;
        }
        // After a partial write the next send is tried at once; the wait is for a full socket
        // buffer. With 2995 ms gone it lasts at most 6 ms, which is just enough to pass the limit.
        if (sent <= 0)
        {
            pollfd waiter{conn->fd, POLLOUT, 0};
            ::poll(&waiter, 1,
                   static_cast<int>(std::clamp<std::int64_t>(SendTimeoutMs + 1 - elapsed, 1, SendWaitSliceMs)));
        }
    }
}

TcpSocketBase::Decoded TcpSocketBase::DecodeOne()
{
    Decoded out;
    TCPRecvBuffer packet;
    std::shared_ptr<TcpConn> resume;
    {
        std::lock_guard lock(m_core->bufferQueueGuard);
        if (m_core->bufferQueue.empty())
        {
            return out;
        }
        packet = m_core->bufferQueue.pop_front();
        m_core->queuedBytes -= static_cast<std::size_t>(packet.Size);
        // Reading restarts once the total is back at the limit. The swap empties pausedConn, so
        // one pause leads to one Resume; a second would start a second read chain on the
        // connection.
        if (m_core->pausedConn != nullptr && m_core->queuedBytes <= MaxQueuedBytes)
        {
            resume.swap(m_core->pausedConn);
        }
    }
    if (resume != nullptr)
    {
        engine::Log::Info(fmt::format("{0} reading resumed", Name()));
        m_core->Resume(std::move(resume));
    }
    out.taken = true;
    out.msg = proto::MessageMeta::CreateMessageByID(packet.MsgID);
    // An unknown id still counts as taken, so callers can tell a skipped packet from an empty
    // queue.
    if (out.msg == nullptr)
    {
        return out;
    }
    m_decodeStream.Init(std::span<const std::uint8_t>(packet.Buffer), packet.Size, HeaderSize);
    out.complete = out.msg->Unmarshal(m_decodeStream);
    if (!out.complete)
    {
        engine::Log::Error("Message unmarshal failed: " + std::to_string(packet.MsgID));
    }
    return out;
}

bool TcpSocketBase::Poll()
{
    Decoded decoded = DecodeOne();
    if (decoded.msg != nullptr)
    {
        PushMessage(std::move(decoded.msg));
    }
    return decoded.taken;
}

PoolPtr<IProtoMessage> TcpSocketBase::Receive()
{
    Poll();
    PoolPtr<IProtoMessage> msg = PopMessage();
    if (msg == nullptr)
    {
        ReportStopReason();
    }
    return msg;
}

void TcpSocketBase::ReportStopReason()
{
    // Comes back empty while undecoded packets wait, so the reason stays held for a later call.
    const TcpStopReason reason = m_core->TakeNotifyStop();
    if (reason.text.empty())
    {
        return;
    }
    engine::Log::Info(fmt::format("{0} stop reason: {1}", Name(), reason.text));
    if (m_core->policy.GameStopLine && Name() == "Game")
    {
        engine::Log::Error("----------------");
    }
    // A failed connect attempt has ends false and is just logged. The generation test keeps the
    // end of connection 4 from stopping connection 5.
    if (reason.ends && reason.generation == m_core->generation.load() && m_core->SafeConn() != nullptr)
    {
        StopForEnd(reason.text);
    }
}

// Sorts by the message's own type: registered types go to the tagged list, the rest to the
// ordinary queue. A message without a type key is dropped.
void TcpSocketBase::PushMessage(PoolPtr<IProtoMessage> msg)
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

void TcpSocketBase::RegisterSpecialType(std::type_index type)
{
    if (std::find(m_tagTypeList.begin(), m_tagTypeList.end(), type) == m_tagTypeList.end())
    {
        m_tagTypeList.push_back(type);
    }
}

// Searches from the front, and since messages are appended at the back, the oldest match is
// returned. Null when none waits.
PoolPtr<IProtoMessage> TcpSocketBase::PopTagged(std::type_index type)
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

void TcpSocketBase::ClearQueue()
{
    BaseSocket::ClearQueue();
    std::vector<PoolPtr<IProtoMessage>> dropped;
    {
        std::lock_guard lock(m_tagListLock);
        // Swapped out so that the messages are released after the lock is given up.
        dropped.swap(m_tagList);
    }
    dropped.clear();
    // When undecoded packets are kept, the byte count and a paused connection stay as well;
    // DecodeOne resumes reading as it drains them.
    if (!ClearsUndecodedPackets())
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
    // A connection that was stopped (this runs in OnClose) stays where it is.
    if (resume != nullptr && !m_core->Stale(*resume))
    {
        engine::Log::Info(fmt::format("{0} reading resumed", Name()));
        m_core->Resume(std::move(resume));
    }
}

std::string TcpSocketBase::PrintBytes(std::span<const std::uint8_t> bytes, std::int32_t n)
{
    std::string text = "[";
    // A negative n counts as 0 and a large one is cut to the span: bytes 1 2 3 with n = 2 give "[1
    // 2 ]", with n = -1 "[]".
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < count; ++i)
    {
        text += std::to_string(bytes[i]);
        text += ' ';
    }
    text += ']';
    return text;
}

} // namespace kest::network
