// A game request of 64 body bytes sent through TCPSocket (encode, cipher, framing, the full-send loop) over
// loopback TCP, in packets per second, beside a plain send() of a packet of the same size on a connection of the
// same kind to the same reading peer, in the same run: counters socket_packets_per_second,
// plain_packets_per_second and ratio_to_plain (target: at least 0.8). Run with --benchmark_format=json for JSON.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/TCPSocket.hpp"
#include "net/wire/TcpStream.hpp"
#include "platform/engine/Log.hpp"

namespace
{

constexpr std::uint32_t EnSeed = 0x12345671;
constexpr std::uint32_t DeSeed = 0x0BADF00D;

void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A loopback server that reads and drops everything. On a connection whose first packet is HandShakeREQ it
// answers HandShakeACK (plain, sequence 0), so that the client's cipher is on from its ReadyACK.
class Sink
{
public:
    Sink()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        socklen_t len = sizeof(addr);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        {
            return;
        }
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~Sink()
    {
        m_stop.store(true);
        if (m_thread.joinable())
        {
            m_thread.join();
        }
        for (int fd : m_conns)
        {
            ::close(fd);
        }
        if (m_listener >= 0)
        {
            ::close(m_listener);
        }
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    std::uint16_t Port() const { return m_port; }
    std::uint64_t BytesRead() const { return m_read.load(); }

private:
    void Run()
    {
        std::vector<std::uint8_t> chunk(1 << 16);
        std::vector<bool> greeted;
        while (!m_stop.load())
        {
            std::vector<pollfd> waits{{m_listener, POLLIN, 0}};
            for (int fd : m_conns)
            {
                waits.push_back({fd, POLLIN, 0});
            }
            if (::poll(waits.data(), waits.size(), 20) <= 0)
            {
                continue;
            }
            if ((waits[0].revents & POLLIN) != 0)
            {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                {
                    const int one = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                    m_conns.push_back(fd);
                    greeted.push_back(false);
                }
            }
            for (std::size_t i = 1; i < waits.size(); ++i)
            {
                if ((waits[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                {
                    continue;
                }
                const ssize_t count = ::recv(waits[i].fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
                if (count <= 0)
                {
                    continue;
                }
                if (!greeted[i - 1])
                {
                    greeted[i - 1] = true;
                    // HandShakeREQ: 09 00 8F 97 ...
                    if (count >= 4 && chunk[2] == 0x8F && chunk[3] == 0x97)
                    {
                        Greet(waits[i].fd);
                    }
                }
                m_read.fetch_add(static_cast<std::uint64_t>(count));
            }
        }
    }

    static void Greet(int fd)
    {
        std::vector<std::uint8_t> ack;
        PutLe(ack, 2 + 5 + 8, 2);
        PutLe(ack, kest::proto::HandShakeACK::kMessageID, 2);
        PutLe(ack, 0, 2);
        ack.push_back(0);
        PutLe(ack, EnSeed, 4);
        PutLe(ack, DeSeed, 4);
        (void)!::send(fd, ack.data(), ack.size(), MSG_NOSIGNAL);
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::vector<int> m_conns;
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_read{0};
    std::thread m_thread;
};

// The request: a room to create, with a name that makes its body 64 bytes.
client::PoolPtr<kest::proto::SquadCreateREQ> Request()
{
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadCreateREQ>();
    req->SquadName = "Friday night arena, six players max";
    req->SquadName.resize(64 - 2 - 6 * 4, '.');
    req->LevelLimit = 3;
    req->EnterCost = 500;
    req->PlayerCount = 6;
    req->MapId = 2;
    req->FoodTypeId = 1;
    req->GameTime = 300;
    return req;
}

// Packet bytes of the request: length, id, sequence number, flag, body.
constexpr std::size_t PacketBytes = 2 + 5 + 64;
// Requests made ahead of the timed sends, a batch at a time.
constexpr std::size_t Batch = 1024;

// A TCPSocket that lets the plain send write its connection's descriptor.
class BenchSocket final : public kest::network::TCPSocket
{
public:
    using TCPSocket::TCPSocket;
    int NativeHandle() const
    {
        const std::shared_ptr<kest::network::TcpConn> conn = Core()->SafeConn();
        return conn != nullptr ? conn->fd : -1;
    }
};

// Connected to the sink and handshaked (its cipher on); false when that did not happen within two seconds.
bool Ready(BenchSocket& socket)
{
    socket.Start();
    for (int spin = 0; spin < 2000 && !socket.IsConnected(); ++spin)
    {
        ::poll(nullptr, 0, 1);
    }
    socket.Handshake();
    for (int spin = 0; spin < 2000 && !socket.IsReady(); ++spin)
    {
        socket.Receive();
        ::poll(nullptr, 0, 1);
    }
    return socket.IsReady();
}

// Writes the bytes with send(), waiting in poll() while the send buffer is full, as any writer of a
// non-blocking socket must; false on an error.
bool PlainSend(int fd, const std::vector<std::uint8_t>& packet)
{
    std::size_t sent = 0;
    while (sent < packet.size())
    {
        const ssize_t n = ::send(fd, packet.data() + sent, packet.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            return false;
        }
        pollfd waiter{fd, POLLOUT, 0};
        ::poll(&waiter, 1, 10);
    }
    return true;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Each iteration: a block of Batch requests handed to TCPSocket::Send (which encodes, enciphers, frames and
// writes each), then a block of as many plain sends of the same packet size on a connection of the same kind
// (made and handshaked by a TCPSocket too, so its options and its registration with the I/O service are the
// same), both to the same reading peer. The blocks alternate, so both see the same load of the machine; each is
// timed on the wall clock. The requests are made before their block.
void BM_SendBesidePlain(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    kest::proto::MessageMeta::StaticInit();
    Sink sink;
    const std::string address = "127.0.0.1:" + std::to_string(sink.Port());
    BenchSocket socket(address);
    BenchSocket plain(address);
    if (!Ready(socket) || !Ready(plain))
    {
        state.SkipWithError("no handshake");
        return;
    }
    const int fd = plain.NativeHandle();
    const std::vector<std::uint8_t> packet(PacketBytes, 0x5A);
    std::vector<client::PoolPtr<kest::proto::SquadCreateREQ>> requests(Batch);
    double socketSeconds = 0;
    double plainSeconds = 0;
    std::size_t blocks = 0;
    const std::uint16_t before = socket.SendSer();
    for (auto _ : state)
    {
        for (auto& req : requests)
        {
            req = Request();
        }
        const auto start = std::chrono::steady_clock::now();
        for (auto& req : requests)
        {
            socket.Send(std::move(req));
        }
        const auto middle = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < Batch; ++i)
        {
            if (!PlainSend(fd, packet))
            {
                state.SkipWithError("send failed");
                return;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        socketSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        ++blocks;
    }
    if (static_cast<std::uint16_t>(socket.SendSer() - before) != static_cast<std::uint16_t>(blocks * Batch))
    {
        state.SkipWithError("a request was not sent");
    }
    const double packets = static_cast<double>(blocks) * Batch;
    state.counters["socket_packets_per_second"] = packets / socketSeconds;
    state.counters["plain_packets_per_second"] = packets / plainSeconds;
    state.counters["ratio_to_plain"] = plainSeconds / socketSeconds;
    state.counters["packet_bytes"] = static_cast<double>(PacketBytes);
    socket.Stop();
    plain.Stop();
}

BENCHMARK(BM_SendBesidePlain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
