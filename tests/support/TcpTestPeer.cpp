/*
 * Runs a TCP server on loopback addresses that plays the other end of the client's connection in
 * tests. A thread of its own polls the sockets in Run; OnReadable cuts the received bytes into
 * packets, and OnPacket deciphers, records and answers them and carries the handshake through.
 * Outgoing messages go through Frame, which numbers and enciphers them, and then Write. Test
 * threads call the public methods, sharing connections, options and records with the peer thread
 * under m_mutex. After each round of events m_changed is notified, which is what WaitUntil relies
 * on.
 */
#include "tests/support/TcpTestPeer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "net/proto/ConnectionMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Exception.hpp"
#include "platform/engine/Log.hpp"
#include "tests/support/WaitOnChange.hpp"

namespace testing_support
{
namespace
{

// Message ids as they stand in the first two bytes of a payload, lowest byte first.
constexpr std::uint16_t kHandShakeREQ = 38799;
constexpr std::uint16_t kHandShakeACK = 630;
constexpr std::uint16_t kReadyACK = 2276;
constexpr std::uint16_t kPingACK = 58557;

std::uint16_t ReadLe16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Starts at the last byte, which is the highest, and shifts down to the first: 34 12 in hex with
// bytes = 2 gives 0x1234. The result holds at most 8 bytes.
std::uint64_t ReadLe(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
    {
        value = (value << 8) | at[i];
    }
    return value;
}

// Overwrites two bytes that must already exist; the vector is not grown.
void PutLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Returns a listening descriptor that the caller owns, or -1 with nothing left open. Port 0 lets
// the system choose a free one.
int Listen(const char* ip, std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &addr.sin_addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 16) != 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

} // namespace

// The state of one accepted connection. Entries stay in m_conns after closing, with open set to
// false, so the pointers that Run, Find and FirstOpen hand around keep pointing at live objects.
struct TcpTestPeer::Conn
{
    int fd = -1;
    std::uint64_t id = 0;
    bool open = true;
    // Bytes received but not yet cut into packets; may end in the middle of one.
    std::vector<std::uint8_t> inbox;
    // The number the next outgoing packet carries. It goes up by one per framed packet and wraps
    // from 65535 to 0.
    std::uint16_t sendSer = 0;
    std::uint32_t encodeKey = 0;
    std::uint32_t decodeKey = 0;
    bool decodeOn = false;      // HandShakeACK sent: the client's packets come enciphered
    bool awaitingReady = false; // HandShakeACK sent, ReadyACK not yet read
    bool encodeOn = false;      // ReadyACK read: ours go enciphered
};

// One step of a linear congruential sequence modulo 2^32: with multiplier 5 and addend 3, key 1
// becomes 8. The sentinel gives 0 instead, and a connection with either key at 0 sends and reads
// its following packets unenciphered.
std::uint32_t TcpTestPeer::StepKey(const kest::network::CipherConstants& constants, std::uint32_t key)
{
    if (key == constants.ResetSentinel)
    {
        return 0;
    }
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(key) * constants.Multiplier + constants.Addend) &
                                      0xFFFFFFFFULL);
}

// Each output byte is the running sum, modulo 256, of the input bytes XORed with the key bytes,
// which are taken lowest first and repeat every four. With key 0x04030201 the bytes 10 20 (hex)
// become 11 33: 10^01 = 11, then 11 + (20^02) = 33. The sum starts at 0 for every packet.
void TcpTestPeer::Encipher(std::uint8_t* data, std::size_t len, std::uint32_t key)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < len; ++i)
    {
        const unsigned keyByte = (key >> (8 * (i % 4))) & 0xFFU;
        sum = (sum + (data[i] ^ keyByte)) & 0xFFU;
        data[i] = static_cast<std::uint8_t>(sum);
    }
}

// Undoes Encipher in place: the difference of two neighbouring cipher bytes is the XORed byte. For
// 11 33 with the same key, 33 - 11 = 22 and 22^02 = 20.
void TcpTestPeer::Decipher(std::uint8_t* data, std::size_t len, std::uint32_t key)
{
    unsigned previous = 0;
    for (std::size_t i = 0; i < len; ++i)
    {
        // Kept aside because the next round needs the cipher byte after data[i] has been
        // overwritten.
        const unsigned cipherByte = data[i];
        const unsigned keyByte = (key >> (8 * (i % 4))) & 0xFFU;
        data[i] = static_cast<std::uint8_t>(((cipherByte - previous) & 0xFFU) ^ keyByte);
        previous = cipherByte;
    }
}

TcpTestPeer::TcpTestPeer(kest::network::CipherConstants constants, bool alsoSecondAddress) : m_constants(constants)
{
    const int first = Listen("127.0.0.1", 0);
    if (first < 0)
    {
        throw std::runtime_error("test peer cannot listen on 127.0.0.1");
    }
    // The first listener was bound to port 0, so the real port has to be asked for. The second
    // address must listen on that same port.
    sockaddr_in bound{};
    socklen_t len = sizeof(bound);
    ::getsockname(first, reinterpret_cast<sockaddr*>(&bound), &len);
    m_port = ntohs(bound.sin_port);
    m_listeners.push_back(first);
    if (alsoSecondAddress)
    {
        const int second = Listen("127.0.0.2", m_port);
        if (second < 0)
        {
            ::close(first);
            throw std::runtime_error("test peer cannot listen on 127.0.0.2");
        }
        m_listeners.push_back(second);
    }
    // Run waits in poll without a time limit; this pipe lets the destructor wake it.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        throw std::runtime_error("test peer pipe");
    }
    // Started last, so that the thread finds the listeners and the pipe in place.
    m_thread = std::thread([this] { Run(); });
}

// Setting m_stop alone would not end a waiting poll, hence the byte into the pipe. The descriptors
// are closed after the join, as the thread may be using them until then.
TcpTestPeer::~TcpTestPeer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    const char byte = 1;
    (void)!::write(m_wake[1], &byte, 1);
    m_thread.join();
    for (auto& conn : m_conns)
    {
        // The peer thread has already closed the others, and their numbers may since belong to
        // different files.
        if (conn->open)
        {
            ::close(conn->fd);
        }
    }
    for (int fd : m_listeners)
    {
        ::close(fd);
    }
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void TcpTestPeer::Configure(const Options& options)
{
    // Run and the packet handlers read the options under the same lock, so a change never falls in
    // the middle of a packet. StopReading counts from the next wait list Run builds.
    std::lock_guard lock(m_mutex);
    m_options = options;
}

std::string TcpTestPeer::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

bool TcpTestPeer::WaitUntil(const std::function<bool(const TcpTestPeer&)>& condition,
                            std::chrono::milliseconds limit) const
{
    return WaitOnChange(
        m_mutex, m_changed, [&] { return condition(*this); }, limit);
}

bool TcpTestPeer::WaitReady(std::chrono::milliseconds limit) const
{
    // The condition gets the peer itself and may use its locking getters, as here with Ready.
    return WaitUntil([](const TcpTestPeer& peer) { return peer.Ready(); }, limit);
}

std::size_t TcpTestPeer::Accepted() const
{
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

std::size_t TcpTestPeer::OpenConnections() const
{
    std::lock_guard lock(m_mutex);
    std::size_t open = 0;
    for (const auto& conn : m_conns)
    {
        open += conn->open ? 1U : 0U;
    }
    return open;
}

// Set by the first ReadyACK read on any connection, and it stays set when that connection closes.
bool TcpTestPeer::Ready() const
{
    std::lock_guard lock(m_mutex);
    return m_ready;
}

std::int64_t TcpTestPeer::ReadyId() const
{
    std::lock_guard lock(m_mutex);
    return m_readyId;
}

std::uint32_t TcpTestPeer::ReadyToken() const
{
    std::lock_guard lock(m_mutex);
    return m_readyToken;
}

// Hands out a copy, since the peer thread may append to the list as soon as the lock is released.
std::vector<TcpTestPeer::Packet> TcpTestPeer::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::size_t TcpTestPeer::ReceivedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

// The earliest accepted connection that is still open, or null. The caller holds m_mutex, also
// while it uses the pointer.
TcpTestPeer::Conn* TcpTestPeer::FirstOpen()
{
    for (auto& conn : m_conns)
    {
        if (conn->open)
        {
            return conn.get();
        }
    }
    return nullptr;
}

// Lays out one packet: length (2 bytes), id (2), serial (2), a zero byte, then the body. The
// length counts itself, so a body of 3 bytes gives 10. Framing uses up a serial and, once
// enciphering is on, a key step, so packets must be written in the order they were framed.
std::vector<std::uint8_t> TcpTestPeer::Frame(Conn& conn, const kest::proto::IProtoMessage& msg, const Bend& bend)
{
    std::vector<std::uint8_t> body(MaxBodyBytes);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!msg.Marshal(out))
    {
        // Thrown before the serial and the key move, so a message that does not encode leaves the
        // connection's sequence intact.
        throw std::runtime_error("test peer: body does not encode");
    }
    body.resize(static_cast<std::size_t>(out.Length()));
    std::vector<std::uint8_t> payload(5);
    PutLe16(payload, 0, msg.GetMessageID());
    // The delta bends just the number on the wire; sendSer still goes up by one.
    PutLe16(payload, 2, static_cast<std::uint16_t>(conn.sendSer + bend.SerDelta));
    payload[4] = 0;
    payload.insert(payload.end(), body.begin(), body.end());
    // Taken before the cut, so a shortened packet still announces its full length: a body of 10
    // with CutBody 4 says 17 but sends 13 bytes. The cut stops at the five header bytes.
    const std::size_t trueLength = payload.size() + 2;
    payload.resize(payload.size() - std::min<std::size_t>(payload.size() - 5, static_cast<std::size_t>(bend.CutBody)));
    conn.sendSer = static_cast<std::uint16_t>(conn.sendSer + 1);
    // The key is stepped before use, once per enciphered packet. A packet bent to Plain does not
    // step it.
    if (conn.encodeOn && conn.encodeKey != 0 && conn.decodeKey != 0 && !bend.Plain)
    {
        conn.encodeKey = StepKey(m_constants, conn.encodeKey);
        Encipher(payload.data(), payload.size(), conn.encodeKey);
    }
    std::vector<std::uint8_t> wire(2 + payload.size());
    // The length goes out unenciphered. A LengthField of 0 or more replaces the true one; a
    // negative value means no change.
    PutLe16(
        wire, 0,
        static_cast<std::uint16_t>(bend.LengthField >= 0 ? static_cast<std::size_t>(bend.LengthField) : trueLength));
    std::copy(payload.begin(), payload.end(), wire.begin() + 2);
    return wire;
}

// Called with m_mutex held. A send may take fewer bytes than offered, so the loop goes on from the
// offset reached.
void TcpTestPeer::Write(Conn& conn, const std::vector<std::uint8_t>& bytes)
{
    const std::size_t step = m_options.OneBytePerWrite ? 1 : bytes.size();
    for (std::size_t offset = 0; offset < bytes.size() && conn.open;)
    {
        const ssize_t sent =
            ::send(conn.fd, bytes.data() + offset, std::min(step, bytes.size() - offset), MSG_NOSIGNAL);
        if (sent <= 0)
        {
            // The rest is dropped and the connection is not closed here; that is left to the peer
            // thread when it reads.
            return;
        }
        offset += static_cast<std::size_t>(sent);
    }
}

// Without an open connection the message is dropped silently and no serial is used.
void TcpTestPeer::Send(const kest::proto::IProtoMessage& msg, const Bend& bend)
{
    std::lock_guard lock(m_mutex);
    if (Conn* conn = FirstOpen())
    {
        Write(*conn, Frame(*conn, msg, bend));
    }
}

// True says that the connection was open, not that the bytes arrived.
bool TcpTestPeer::SendTo(std::uint64_t connection, const kest::proto::IProtoMessage& msg)
{
    std::lock_guard lock(m_mutex);
    Conn* conn = Find(connection);
    if (conn == nullptr)
    {
        return false;
    }
    Write(*conn, Frame(*conn, msg, Bend{}));
    return true;
}

std::vector<std::uint64_t> TcpTestPeer::Connections() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::uint64_t> ids;
    for (const auto& conn : m_conns)
    {
        if (conn->open)
        {
            ids.push_back(conn->id);
        }
    }
    return ids;
}

TcpTestPeer::Conn* TcpTestPeer::Find(std::uint64_t connection)
{
    for (auto& conn : m_conns)
    {
        if (conn->open && conn->id == connection)
        {
            return conn.get();
        }
    }
    return nullptr;
}

// The messages are framed one by one in list order, each with its own serial and key step, and
// then handed to a single Write, so that several packets can reach the client in one read.
void TcpTestPeer::SendCoalesced(const std::vector<const kest::proto::IProtoMessage*>& msgs)
{
    std::lock_guard lock(m_mutex);
    if (Conn* conn = FirstOpen())
    {
        std::vector<std::uint8_t> all;
        for (const kest::proto::IProtoMessage* msg : msgs)
        {
            const std::vector<std::uint8_t> wire = Frame(*conn, *msg, Bend{});
            all.insert(all.end(), wire.begin(), wire.end());
        }
        Write(*conn, all);
    }
}

// Goes past Frame: the bytes are sent as given, and neither the serial nor the key moves.
void TcpTestPeer::SendRaw(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(m_mutex);
    if (Conn* conn = FirstOpen())
    {
        Write(*conn, bytes);
    }
}

void TcpTestPeer::CloseConnections()
{
    std::lock_guard lock(m_mutex);
    for (auto& conn : m_conns)
    {
        if (conn->open)
        {
            // The peer thread sees the end and closes the descriptor.
            ::shutdown(conn->fd, SHUT_RDWR);
        }
    }
}

// The connection still counts as open after this returns, until the peer thread has read the end
// of the stream.
bool TcpTestPeer::Close(std::uint64_t connection)
{
    std::lock_guard lock(m_mutex);
    Conn* conn = Find(connection);
    if (conn == nullptr)
    {
        return false;
    }
    ::shutdown(conn->fd, SHUT_RDWR);
    return true;
}

// Each round builds the wait list under the lock, waits without it so that tests can call in, and
// takes it again to handle the events.
void TcpTestPeer::Run()
{
    for (;;)
    {
        // The order is fixed: wake pipe, listeners, connections. The loops below find their
        // entries by it, at 1 + i and at 1 + listeners + i.
        std::vector<pollfd> waits;
        std::vector<Conn*> polled;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
            {
                return;
            }
            waits.push_back({m_wake[0], POLLIN, 0});
            for (int fd : m_listeners)
            {
                waits.push_back({fd, POLLIN, 0});
            }
            for (auto& conn : m_conns)
            {
                // With StopReading the connections are left out of the wait, so their bytes stay
                // in the socket; new ones are still accepted.
                if (conn->open && !m_options.StopReading)
                {
                    waits.push_back({conn->fd, POLLIN, 0});
                    polled.push_back(conn.get());
                }
            }
        }
        if (::poll(waits.data(), waits.size(), -1) < 0)
        {
            // An interrupted wait, for example, starts again with a fresh list.
            continue;
        }
        std::lock_guard lock(m_mutex);
        if (m_stop)
        {
            return;
        }
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
        {
            if ((waits[1 + i].revents & POLLIN) != 0)
            {
                const int fd = ::accept4(m_listeners[i], nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                {
                    // Sends small writes at once instead of letting the system gather them, which
                    // matters for OneBytePerWrite.
                    const int one = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                    auto conn = std::make_unique<Conn>();
                    conn->fd = fd;
                    ++m_accepted;
                    // The count is raised first, so an id is not 0, the value by which an Outgoing
                    // means the connection being answered.
                    conn->id = m_accepted;
                    m_conns.push_back(std::move(conn));
                }
            }
        }
        // Goes over the connections that were polled; one accepted in this round has no entry in
        // waits and is read from the next round on.
        for (std::size_t i = 0; i < polled.size(); ++i)
        {
            if ((waits[1 + m_listeners.size() + i].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                OnReadable(*polled[i]);
            }
        }
        m_changed.notify_all();
    }
}

// Takes one chunk per round and cuts as many whole packets from the inbox as it holds; a partial
// one waits for more bytes.
void TcpTestPeer::OnReadable(Conn& conn)
{
    std::uint8_t chunk[65536];
    const ssize_t count = ::recv(conn.fd, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (count <= 0)
    {
        ::close(conn.fd);
        conn.open = false;
        if (m_options.Dropped)
        {
            try
            {
                // The connection is already marked closed and own is null, so a notice can reach
                // other connections but not the lost one.
                SendOutgoing(nullptr, m_options.Dropped(conn.id));
            }
            catch (...)
            {
                engine::LogCurrentException("test peer: no notice of closed connection " + std::to_string(conn.id) +
                                            ": ");
            }
        }
        return;
    }
    conn.inbox.insert(conn.inbox.end(), chunk, chunk + count);
    while (conn.open && conn.inbox.size() >= 2)
    {
        // The length is signed and counts its own two bytes. From 0x8000 up it turns negative, and
        // like 0 or 1 it closes the connection, as no packet boundary can be found after it.
        const auto length = static_cast<std::int16_t>(ReadLe16(conn.inbox.data()));
        if (length < 2)
        {
            ::close(conn.fd);
            conn.open = false;
            return;
        }
        if (conn.inbox.size() < static_cast<std::size_t>(length))
        {
            return;
        }
        std::vector<std::uint8_t> wire(conn.inbox.begin(), conn.inbox.begin() + length);
        // Removed before the packet is handled. OnPacket may close the connection, which is why
        // the loop tests open again.
        conn.inbox.erase(conn.inbox.begin(), conn.inbox.begin() + length);
        OnPacket(conn, std::move(wire));
    }
}

// Connection 0 stands for own, which may be null. Entries with a null message or a target that is
// gone are passed over.
void TcpTestPeer::SendOutgoing(Conn* own, const std::vector<Outgoing>& messages)
{
    for (const Outgoing& out : messages)
    {
        Conn* target = out.Connection == 0 ? own : Find(out.Connection);
        if (target != nullptr && target->open && out.Message != nullptr)
        {
            Write(*target, Frame(*target, *out.Message, Bend{}));
        }
    }
}

void TcpTestPeer::OnPacket(Conn& conn, std::vector<std::uint8_t> wire)
{
    // Deciphering works on this copy, so that Packet::Wire keeps the bytes as they arrived.
    std::vector<std::uint8_t> payload(wire.begin() + 2, wire.end());
    if (conn.decodeOn && conn.encodeKey != 0 && conn.decodeKey != 0)
    {
        // One step per packet, as in Frame, and taken before the size check: a packet too short to
        // record still moves the key.
        conn.decodeKey = StepKey(m_constants, conn.decodeKey);
        Decipher(payload.data(), payload.size(), conn.decodeKey);
    }
    if (payload.size() < 5)
    {
        return;
    }
    Packet packet;
    packet.Id = ReadLe16(payload.data());
    packet.Ser = ReadLe16(payload.data() + 2);
    packet.Body.assign(payload.begin() + 5, payload.end());
    packet.Wire = std::move(wire);
    packet.Connection = conn.id;
    // The first packet after our HandShakeACK must be a ReadyACK with serial 1 and at least 12
    // body bytes. Anything else closes the connection and is not recorded.
    if (conn.awaitingReady && (packet.Id != kReadyACK || packet.Ser != 1 || packet.Body.size() < 12))
    {
        engine::Log::Error("test peer: handshake failed, no ReadyACK");
        ::shutdown(conn.fd, SHUT_RDWR);
        ::close(conn.fd);
        conn.open = false;
        return;
    }
    m_received.push_back(packet);

    // AnswerMany takes precedence over Answer. Both run on the peer thread with m_mutex held, and
    // before the built-in replies below.
    if (m_options.AnswerMany)
    {
        try
        {
            SendOutgoing(&conn, m_options.AnswerMany(packet));
        }
        catch (...)
        {
            engine::LogCurrentException("test peer: no answer to packet " + std::to_string(packet.Id) + ": ");
        }
    }
    else if (m_options.Answer)
    {
        // Nothing leaves the peer's thread: a reply that cannot be made or framed is logged and not sent (and
        // takes no sequence number).
        try
        {
            if (std::unique_ptr<kest::proto::IProtoMessage> answer = m_options.Answer(packet))
            {
                Write(conn, Frame(conn, *answer, Bend{}));
            }
        }
        catch (...)
        {
            engine::LogCurrentException("test peer: no answer to packet " + std::to_string(packet.Id) + ": ");
        }
    }
    // In this mode the built-in handshake and ping replies are off; the packet has been recorded
    // and the hooks have run.
    if (m_options.Plain)
    {
        return;
    }
    if (packet.Id == kHandShakeREQ && !m_options.NeverHandshake)
    {
        kest::proto::HandShakeACK ack;
        ack.EnSeed = m_options.EnSeed;
        ack.DeSeed = m_options.DeSeed;
        Write(conn, Frame(conn, ack, Bend{}));
        // The client's send seed keys our receive side and the other way round, each pre-stepped by its low
        // four bits.
        conn.decodeKey = m_options.EnSeed;
        // A seed of 0x23 has 3 in its low four bits and is stepped three times; 0x20 is used as it
        // is.
        for (std::uint32_t i = 0; i < (m_options.EnSeed & 0xFU); ++i)
        {
            conn.decodeKey = StepKey(m_constants, conn.decodeKey);
        }
        conn.encodeKey = m_options.DeSeed;
        for (std::uint32_t i = 0; i < (m_options.DeSeed & 0xFU); ++i)
        {
            conn.encodeKey = StepKey(m_constants, conn.encodeKey);
        }
        // Switched on after the ACK is written; our own side stays unenciphered until the ReadyACK
        // is read.
        conn.decodeOn = true;
        conn.awaitingReady = true;
    }
    else if (packet.Id == kReadyACK && packet.Body.size() >= 12)
    {
        // The body holds an 8-byte id followed by a 4-byte token. A hook's answer to this packet
        // was framed above, before encodeOn, and so went out unenciphered.
        conn.awaitingReady = false;
        m_readyId = static_cast<std::int64_t>(ReadLe(packet.Body.data(), 8));
        m_readyToken = static_cast<std::uint32_t>(ReadLe(packet.Body.data() + 8, 4));
        m_ready = true;
        conn.encodeOn = true;
    }
    else if (packet.Id == kPingACK && !m_options.WithholdPings && packet.Body.size() >= 8)
    {
        kest::proto::PingACK ping;
        // Returns the client's own time from the first 8 body bytes, next to the server time set
        // in the options.
        ping.Time = ReadLe(packet.Body.data(), 8);
        ping.ServerTime = m_options.PingServerTime;
        Write(conn, Frame(conn, ping, Bend{}));
    }
}

} // namespace testing_support
