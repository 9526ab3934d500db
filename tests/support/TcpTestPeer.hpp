#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/proto/IProtoMessage.hpp"
#include "net/wire/CipherConstants.hpp"

namespace testing_support
{

// A server end of the TCP packet protocol on 127.0.0.1 (and optionally 127.0.0.2), port 0, for tests and local
// tools. Its framing, handshake and cipher are its own code, kept apart from the client's so that each checks
// the other. It answers HandShakeREQ with HandShakeACK in plain as its sequence 0, takes ReadyACK (recording ID
// and Token), enciphers from then on while both keys are non-zero, and echoes PingACK with ServerTime set. A
// first packet after HandShakeACK that does not read as ReadyACK (sequence 1) fails the handshake: the error
// line "test peer: handshake failed, no ReadyACK" and the connection closed, as a server does with a client
// on other cipher constants. A thread of its own accepts and reads; sends run on the caller's thread. Every
// wait is bounded.
class TcpTestPeer
{
public:
    struct Packet;
    struct Outgoing;

    struct Options
    {
        std::uint32_t EnSeed = 0x12345671; // the client's send seed
        std::uint32_t DeSeed = 0x0BADF00D; // the client's receive seed
        bool NeverHandshake = false;
        bool WithholdPings = false;
        std::uint64_t PingServerTime = 777;
        bool OneBytePerWrite = false;
        // Reads nothing more from the open connections (the client's sends back up until they time out).
        bool StopReading = false;
        // Plain mode, for the older socket: no handshake answer, nothing enciphered or deciphered, and the
        // peer may send as soon as a connection is open.
        bool Plain = false;
        // Called on the peer's thread for every packet read; a message it returns is sent back at once on the
        // same connection. It must not call the peer. When it throws, or its message does not fit in one packet,
        // the peer logs one error line and sends nothing for that packet.
        std::function<std::unique_ptr<kest::proto::IProtoMessage>(const Packet&)> Answer;
        // In place of Answer when set: the messages it returns go out in order, each on the connection it names
        // (0: the packet's own), those of closed or unknown connections dropped. The same rules as Answer.
        std::function<std::vector<Outgoing>(const Packet&)> AnswerMany;
        // Called on the peer's thread when a connection ends from the client's side (or by CloseConnections),
        // with its id; the messages it returns go out as AnswerMany's do (to the other open connections).
        std::function<std::vector<Outgoing>(std::uint64_t connection)> Dropped;
    };

    // One packet the peer read, deciphered.
    struct Packet
    {
        std::uint16_t Id = 0;
        std::uint16_t Ser = 0;
        std::vector<std::uint8_t> Body;
        // The bytes as they came, length field included.
        std::vector<std::uint8_t> Wire;
        // The connection it came on: 1 for the first accepted, 2 for the next, and so on.
        std::uint64_t Connection = 0;
    };

    // One message AnswerMany sends.
    struct Outgoing
    {
        std::uint64_t Connection = 0;
        std::unique_ptr<kest::proto::IProtoMessage> Message;
    };

    // How one sent packet is bent.
    struct Bend
    {
        std::int32_t SerDelta = 0;     // added to the sequence number
        std::int32_t LengthField = -1; // written instead of the true length (-1: true length)
        std::int32_t CutBody = 0;      // body bytes left out (the length still counts them: a truncated body)
        bool Plain = false;            // not enciphered even when the keys are on
    };

    // The largest body one packet carries: the length field counts itself and the whole packet, at most 32,767
    // bytes (the client reads it as signed), and id, sequence number and flag take 5 of them.
    static constexpr std::size_t MaxBodyBytes = 32767 - 2 - 5;

    explicit TcpTestPeer(kest::network::CipherConstants constants, bool alsoSecondAddress = false);
    ~TcpTestPeer();
    TcpTestPeer(const TcpTestPeer&) = delete;
    TcpTestPeer& operator=(const TcpTestPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    // "127.0.0.1:<port>".
    std::string Address() const;
    // Set before the client connects.
    void Configure(const Options& options);

    // Waits up to the limit for the condition, checked whenever the peer's state changes.
    bool WaitUntil(const std::function<bool(const TcpTestPeer&)>& condition,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) const;
    bool WaitReady(std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) const;

    std::size_t Accepted() const;
    std::size_t OpenConnections() const;
    bool Ready() const;
    std::int64_t ReadyId() const;
    std::uint32_t ReadyToken() const;
    std::vector<Packet> Received() const;
    std::size_t ReceivedCount() const;

    // Sends one packet on the first open connection with the peer's next sequence number; throws when the body
    // does not fit in one packet.
    void Send(const kest::proto::IProtoMessage& msg, const Bend& bend);
    void Send(const kest::proto::IProtoMessage& msg) { Send(msg, Bend{}); }
    // Several packets in one write.
    void SendCoalesced(const std::vector<const kest::proto::IProtoMessage*>& msgs);
    // Sends on that connection (Packet::Connection) with its next sequence number; false when it is not open.
    // Throws as Send does.
    bool SendTo(std::uint64_t connection, const kest::proto::IProtoMessage& msg);
    // The open connections, first accepted first.
    std::vector<std::uint64_t> Connections() const;
    // Bytes as they are, on the first open connection.
    void SendRaw(const std::vector<std::uint8_t>& bytes);
    // Closes every connection (the client reads 0 bytes).
    void CloseConnections();
    // Closes that one connection (Packet::Connection); false when it is not open.
    bool Close(std::uint64_t connection);

    // The peer's own key step and byte transforms.
    static std::uint32_t StepKey(const kest::network::CipherConstants& constants, std::uint32_t key);
    static void Encipher(std::uint8_t* data, std::size_t len, std::uint32_t key);
    static void Decipher(std::uint8_t* data, std::size_t len, std::uint32_t key);

private:
    struct Conn;

    void Run();
    void OnReadable(Conn& conn);
    void OnPacket(Conn& conn, std::vector<std::uint8_t> wire);
    // Sends each message on the connection it names (0: `own`), skipping closed or unknown ones.
    void SendOutgoing(Conn* own, const std::vector<Outgoing>& messages);
    std::vector<std::uint8_t> Frame(Conn& conn, const kest::proto::IProtoMessage& msg, const Bend& bend);
    void Write(Conn& conn, const std::vector<std::uint8_t>& bytes);
    Conn* FirstOpen();
    // The open connection of that id, or nullptr.
    Conn* Find(std::uint64_t connection);

    kest::network::CipherConstants m_constants;
    Options m_options;
    std::vector<int> m_listeners;
    std::uint16_t m_port = 0;
    int m_wake[2] = {-1, -1};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::unique_ptr<Conn>> m_conns;
    std::vector<Packet> m_received;
    std::size_t m_accepted = 0;
    bool m_ready = false;
    std::int64_t m_readyId = 0;
    std::uint32_t m_readyToken = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace testing_support
