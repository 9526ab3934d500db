// UDP frame channel: Send + echo + Receive through UDPSocket against plain sendto/recvfrom of the same bytes to
// the same echoing peer, decoding rate of queued datagrams, and allocations per datagram.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/UDPSocket.hpp"
#include "platform/engine/Log.hpp"
#include "tests/support/UdpTestPeer.hpp"

namespace
{

using testing_support::UdpTestPeer;

UdpTestPeer::Options Echoing()
{
    UdpTestPeer::Options options;
    options.EchoAll = true;
    options.Record = false;
    return options;
}

// Waits for one message, at most a second.
bool ReceiveOne(kest::network::UDPSocket& socket)
{
    // The first 1001 tries follow each other directly, since an echo usually comes back quickly.
    // From spin 1001 on a system call separates them; with no descriptors and a zero timeout it
    // returns at once instead of sleeping.
    for (int spin = 0; spin < 1000000; ++spin)
    {
        if (socket.Receive() != nullptr)
        {
            return true;
        }
        if (spin > 1000)
        {
            ::poll(nullptr, 0, 0);
        }
    }
    return false;
}

void BM_UdpSocketRoundTrip(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    kest::proto::MessageMeta::StaticInit();
    UdpTestPeer peer;
    peer.Configure(Echoing());
    kest::network::UDPSocket socket(peer.Address());
    socket.Start();
    // A hundred untimed round trips come before the allocation baseline, so what the first
    // messages allocate is not charged to the timed ones. A missing echo is ignored here; only the
    // timed loop treats it as an error.
    for (int i = 0; i < 100; ++i)
    {
        socket.Send(kest::proto::StableProto::New<kest::proto::PlayerActionACK>());
        ReceiveOne(socket);
    }
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        socket.Send(kest::proto::StableProto::New<kest::proto::PlayerActionACK>());
        if (!ReceiveOne(socket))
        {
            // SkipWithError only marks the run as failed and does not leave the loop, so the break
            // has to follow it.
            state.SkipWithError("echo lost");
            break;
        }
    }
    state.counters["allocations_per_datagram"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainRoundTrip(benchmark::State& state)
{
    UdpTestPeer peer;
    peer.Configure(Echoing());
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(peer.Port());
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Four bytes are given and the language sets the other eight to zero, so sendto always passes
    // 12 bytes.
    const std::uint8_t datagram[12] = {0x0C, 0x00, 0x1A, 0x4E};
    std::uint8_t back[1472];
    for (auto _ : state)
    {
        ::sendto(fd, datagram, sizeof(datagram), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        // Waiting in poll for up to 1000 ms keeps a lost datagram from blocking recv forever. Zero
        // means timeout and a negative value an error; both end the run.
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 1000) <= 0)
        {
            state.SkipWithError("echo lost");
            break;
        }
        benchmark::DoNotOptimize(::recv(fd, back, sizeof(back), 0));
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
}

// Decoding alone: 512 datagrams queued, then drained by Receive.
void BM_UdpDecodeQueued(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    kest::proto::MessageMeta::StaticInit();
    UdpTestPeer peer;
    kest::network::UDPSocket socket(peer.Address());
    socket.Start();
    // The peer can send only once it has a client, so this wait has to come before the first
    // SendToClient.
    peer.WaitUntil([](const UdpTestPeer& p) { return p.HasClient(); });
    const std::vector<std::uint8_t> bytes = UdpTestPeer::Frame(kest::proto::PlayerActionACK());
    constexpr std::size_t Batch = 512;
    for (auto _ : state)
    {
        // Sending and arrival are kept off the clock, which leaves only the Receive calls in the
        // measured time.
        state.PauseTiming();
        for (std::size_t i = 0; i < Batch; ++i)
        {
            peer.SendToClient(bytes);
        }
        // The wait is bounded, so a datagram that never arrives cannot hang the run.
        for (int spin = 0; spin < 100000 && socket.Queued() < Batch; ++spin)
        {
            ::poll(nullptr, 0, 0);
        }
        state.ResumeTiming();
        // Draining down to zero means the next batch starts from an empty queue.
        while (socket.Queued() > 0)
        {
            benchmark::DoNotOptimize(socket.Receive());
        }
    }
    // An item is a datagram, not an iteration: 10 iterations count as 5120 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Batch));
    // kIsRate divides the value by the elapsed seconds, so scaling the total by 0.005 gives
    // datagrams per 5 ms. At 1,000,000 datagrams a second the counter shows 5000.
    state.counters["decoded_per_5ms"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<std::int64_t>(Batch)) * 0.005,
                           benchmark::Counter::kIsRate);
}

// Most of a round trip can be spent waiting, which CPU time leaves out, so both round trips are
// measured by the wall clock.
BENCHMARK(BM_UdpSocketRoundTrip)->UseRealTime();
BENCHMARK(BM_PlainRoundTrip)->UseRealTime();
BENCHMARK(BM_UdpDecodeQueued);

} // namespace

BENCHMARK_MAIN();
