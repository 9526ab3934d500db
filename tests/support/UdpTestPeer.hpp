#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/proto/IProtoMessage.hpp"

namespace testing_support
{

// A server end of the UDP datagram protocol on 127.0.0.1, port 0, for tests and local tools, with its own
// framing code. It answers UDPDetectACK with UDPDetectACK, records datagrams and their sources (unless told not
// to), can echo every datagram back, hands each datagram to a handler, sends to the last source or to a chosen
// one, and sends from a second socket to play a foreign source. A thread of its own receives; sends run on the
// caller's thread (any thread).
class UdpTestPeer
{
public:
    struct Datagram
    {
        std::vector<std::uint8_t> Bytes;
        std::uint16_t SourcePort = 0;
    };

    // What the receive thread does with each datagram from the client.
    struct Options
    {
        bool AnswerDetect = true;
        bool EchoAll = false;        // send every other datagram straight back
        bool Record = true;          // keep the datagrams (off for soak runs: then only counted)
        std::uint32_t DropEvery = 0; // echo: leave out every n-th
        bool Duplicate = false;      // echo: send twice
        bool Reorder = false;        // echo: swap each pair
    };

    UdpTestPeer();
    ~UdpTestPeer();
    UdpTestPeer(const UdpTestPeer&) = delete;
    UdpTestPeer& operator=(const UdpTestPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    std::string Address() const;
    void Configure(const Options& options);
    // Called on the receive thread with every datagram from a client but the detect probes it answers, after
    // it is recorded; it may send. Set it before the first datagram, and the peer must not outlive what it
    // touches; null removes it.
    void SetHandler(std::function<void(const Datagram&)> handler);

    bool WaitUntil(const std::function<bool(const UdpTestPeer&)>& condition,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) const;
    std::vector<Datagram> Received() const;
    std::uint64_t ReceivedCount() const { return m_count.load(); }
    bool HasClient() const;

    // The datagram of a message as the peer frames it: length, id, body; cut drops bytes from the end.
    static std::vector<std::uint8_t> Frame(const kest::proto::IProtoMessage& msg, std::size_t cut = 0);
    // To the client's last source address.
    void SendToClient(const std::vector<std::uint8_t>& bytes);
    void SendToClient(const kest::proto::IProtoMessage& msg) { SendToClient(Frame(msg)); }
    // To 127.0.0.1 at that port (host order, as Datagram::SourcePort), from the peer's socket.
    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) const;
    // The same, from the peer's second socket (another source port).
    void SendForeign(const std::vector<std::uint8_t>& bytes);

private:
    void Run();
    void Echo(const std::uint8_t* data, std::size_t len);
    // To the client's last source address, from the socket `fd`.
    void SendToClientFrom(int fd, const std::vector<std::uint8_t>& bytes);

    int m_fd = -1;
    int m_foreignFd = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Options m_options;
    std::function<void(const Datagram&)> m_handler;
    std::vector<Datagram> m_received;
    bool m_hasClient = false;
    std::uint16_t m_clientPort = 0; // network order
    std::vector<std::uint8_t> m_held;
    std::uint32_t m_echoed = 0;
    std::atomic<std::uint64_t> m_count{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace testing_support
