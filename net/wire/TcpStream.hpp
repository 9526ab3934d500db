#pragma once

// The connection side shared by the TCP sockets (TCPSocket and the older TcpSocket): connect, the receive chain
// (head, body, optional decipher, sequence check, packet queue) and closing. Included by the sockets' sources
// only; it carries asio.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <asio.hpp>

#include "net/wire/CipherConstants.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/RingQueue.hpp"
#include "net/wire/TcpSocketBase.hpp"

namespace kest::network
{

// What differs between the sockets on the completion side.
struct TcpPolicy
{
    // Decipher received payloads once both keys are set.
    bool Decipher = true;
    // Log "recive GameLoadProgressACK" when one is queued.
    bool LogGameLoadProgress = true;
    // The older socket's connect lines: the failed connect's message as an error, and
    // "!!!!!!!!!!!!!!!!!!!!TCPSocket.Connect '{0}' {1}" instead of "TCPSocket.Connect OK '{0}' {1}".
    bool ClassicConnectLogs = false;
    // Log an error line "----------------" when the "Game" socket reports a stop reason.
    bool GameStopLine = true;
    // Log "RawSend Encode Failed, payloadSize = -1" when a message does not encode.
    bool LogEncodeFailure = true;
};

// The receive state of one connection: service thread only.
struct TcpRecvState
{
    bool ReadingBody = false;
    std::int32_t SizeToRead = 0;
    std::int32_t SizeReceived = 0;
    std::uint16_t RecvSer = 0;
    std::array<std::uint8_t, TcpSocketBase::BufferSize> Buffer{};
};

// One connection attempt and, if it wins, the connection. Its asio socket is touched on the service thread
// only; the main thread writes the native handle when sending. `connected` is set when the connect wins and
// cleared when the socket closes: a connection that ended (peer close, read error, bad length, send time-out)
// stays connected until the main thread has handled its end and stopped it.
struct TcpConn
{
    TcpConn(asio::io_context& context, std::uint64_t gen, const CipherConstants& constants)
        : sock(context), generation(gen), cipher(constants)
    {
    }

    asio::ip::tcp::socket sock;
    int fd = -1;
    const std::uint64_t generation;
    // The key step's constants, as they were when the Start that made this connection ran.
    const CipherConstants cipher;
    std::atomic<bool> connected{false};
    TcpRecvState recv;
};

// A stop reason as the main thread takes it: the text, and whether it is the end of the connection of that
// generation (connect failures are only reported).
struct TcpStopReason
{
    std::string text;
    bool ends = false;
    std::uint64_t generation = 0;
};

// What the completions touch. Shared by the socket and every pending completion, so a completion that comes
// after Stop or after the socket is gone finds it alive; a completion of an older start sees another generation
// and touches nothing.
struct TcpCore : std::enable_shared_from_this<TcpCore>
{
    TcpCore(IOService& service, const TcpPolicy& rules) : io(service.Context()), policy(rules) {}

    asio::io_context& io;
    const TcpPolicy policy;
    std::atomic<std::uint64_t> generation{0};
    // The constants of the current start (CipherConstants::Current() at each Start): main thread only. The
    // completion side uses its connection's copy.
    CipherConstants cipher = CipherConstants::Current();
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
    TcpStopReason notifyStop;

    std::mutex bufferQueueGuard;
    RingQueue<TCPRecvBuffer> bufferQueue;
    std::size_t queuedBytes = 0;
    std::shared_ptr<TcpConn> pausedConn;

    std::string Name() const;
    std::string AddressText() const;
    std::shared_ptr<TcpConn> SafeConn() const;
    void SetConnecting(bool value);
    bool IsConnecting() const;
    // A reason that is only reported (a failed connect).
    void NotifyStop(std::string reason);
    // The end of a connection: reported once and, while it is still the current one, stopped by the main thread.
    void EndConnection(const TcpConn& conn, std::string reason);
    // The held reason, taken only when no undecoded packet waits (what came before an end is decoded first);
    // an empty text when there is none.
    TcpStopReason TakeNotifyStop();
    bool Stale(const TcpConn& conn) const { return conn.generation != generation.load(); }
    bool CipherOn() const { return policy.Decipher && encodeKey.load() != 0 && decodeKey.load() != 0; }
    // One packet through each direction's cipher: the direction's key takes its step, then the bytes go through
    // the transform (in place is fine). The receive chain and the socket's MoxDecrypt share Decipher.
    void Encipher(const CipherConstants& constants, std::uint8_t* dest, const std::uint8_t* src, std::int32_t len);
    void Decipher(const CipherConstants& constants, std::uint8_t* dest, const std::uint8_t* src, std::int32_t len);

    // Service thread: one connect per host, the first to complete wins.
    void BeginConnect(std::uint64_t gen, const CipherConstants& constants, const std::vector<asio::ip::address>& hosts,
                      std::int32_t port);
    void HandleConnected(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec);
    void BeginReadHead(const std::shared_ptr<TcpConn>& conn);
    void BeginRecv(const std::shared_ptr<TcpConn>& conn);
    void EndRecv(const std::shared_ptr<TcpConn>& conn, const std::error_code& ec, std::size_t count);
    void EndReadHead(const std::shared_ptr<TcpConn>& conn);
    void ReadBody(const std::shared_ptr<TcpConn>& conn);
    // Any thread: resumes a connection paused on a full packet queue.
    void Resume(std::shared_ptr<TcpConn> conn);
    // Closes a socket on the service thread.
    void PostClose(std::shared_ptr<TcpConn> conn);
};

} // namespace kest::network
