// The main thread's cost per message of the long connection's per-frame pump (decode, the receive log line into
// a discarding sink, dispatch to the coin handler, release) for CoinNotifyACK, beside the socket's bare decode of
// the same packets in the same run; and the frames a burst takes at 60 frames a second. The packets come from a
// loopback peer and are queued before the timed part. Run with --benchmark_format=json for JSON.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "net/messaging/LongConnMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/TcpStream.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/LoginSession.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{

using kest::messenger::MessengerClocks;
using kest::messenger::MessengerManager;
using testing_support::TcpTestPeer;

// A long connection that can tell how many packets its receive chain has queued and not yet decoded.
class PumpMessenger final : public kest::messenger::LongConnMessenger
{
public:
    std::size_t QueuedPackets() const
    {
        std::lock_guard lock(Core()->bufferQueueGuard);
        return Core()->bufferQueue.size();
    }
};

// The manager (for the log line and dispatch, with the lobby's handlers), one connection to a loopback peer and
// a discarding log sink, for the length of one benchmark.
class Pump
{
public:
    Pump() : m_sink(engine::Log::Subscribe([](const engine::LogEntry& entry) { benchmark::DoNotOptimize(entry.text); }))
    {
        engine::Log::SetStderrSink(false);
        kest::network::MsgFuncClassAttribute::SetModules({&client::LobbyHandlerTable()});
        MessengerClocks::SetRealClock(&m_real);
        m_scenes.SetPlaying(false);
        m_manager = m_scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
        m_messenger.Address(m_peer.Address());
        bool ready = false;
        m_manager->StartCoroutine(m_messenger.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
        for (int spin = 0; spin < 100000 && !ready; ++spin)
        {
            m_scenes.BeginFrame(1000);
            m_scenes.RunUpdate();
            m_scenes.RunEndOfFrame();
            ::poll(nullptr, 0, 0);
        }
        m_ok = ready && m_peer.WaitReady();
    }
    ~Pump()
    {
        m_manager->StopAll();
        m_messenger.Stop();
        MessengerClocks::SetRealClock(nullptr);
        kest::network::MsgFuncClassAttribute::SetModules({});
        engine::Log::Unsubscribe(m_sink);
    }
    Pump(const Pump&) = delete;
    Pump& operator=(const Pump&) = delete;

    bool Ok() const { return m_ok; }
    PumpMessenger& Messenger() { return m_messenger; }

    // Sends `count` coin notices in one write and waits (at most a few seconds) until all are queued.
    bool Queue(std::size_t count)
    {
        std::vector<kest::proto::CoinNotifyACK> coins(count);
        std::vector<const kest::proto::IProtoMessage*> msgs;
        for (kest::proto::CoinNotifyACK& coin : coins)
        {
            coin.Coin = 12345;
            msgs.push_back(&coin);
        }
        m_peer.SendCoalesced(msgs);
        for (int spin = 0; spin < 1000000 && m_messenger.QueuedPackets() < count; ++spin)
        {
            ::poll(nullptr, 0, 0);
        }
        return m_messenger.QueuedPackets() == count;
    }

private:
    engine::Log::Token m_sink;
    engine::FakeClock m_real{100000};
    TcpTestPeer m_peer{kest::network::CipherConstants::Current()};
    PumpMessenger m_messenger;
    engine::SceneManager m_scenes;
    MessengerManager* m_manager = nullptr;
    bool m_ok = false;
};

constexpr std::size_t Batch = 500;

void Report(benchmark::State& state, std::uint64_t allocations)
{
    const auto messages = state.iterations() * static_cast<std::int64_t>(Batch);
    state.SetItemsProcessed(messages);
    state.counters["per_message_us"] = benchmark::Counter(static_cast<double>(messages) * 1e-6,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_message"] = static_cast<double>(allocations) / static_cast<double>(messages);
}

// Update as each frame runs it: five messages each, Batch / 5 updates per iteration.
void BM_PumpUpdate(benchmark::State& state)
{
    Pump pump;
    if (!pump.Ok())
    {
        state.SkipWithError("no connection");
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!pump.Queue(Batch))
        {
            state.SkipWithError("burst not queued");
            break;
        }
        testing_support::SignedInController().SetCoin(0);
        const std::uint64_t before = bench_support::Allocations();
        state.ResumeTiming();
        for (std::size_t i = 0; i < Batch / 5; ++i)
        {
            pump.Messenger().Update();
        }
        state.PauseTiming();
        allocations += bench_support::Allocations() - before;
        if (testing_support::SignedInController().Coin() != 12345 || pump.Messenger().QueuedPackets() != 0)
        {
            state.SkipWithError("not all delivered");
            break;
        }
        state.ResumeTiming();
    }
    Report(state, allocations);
}

// The socket's decode of the same packets and the message's release, nothing else.
void BM_BareDecode(benchmark::State& state)
{
    Pump pump;
    if (!pump.Ok())
    {
        state.SkipWithError("no connection");
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!pump.Queue(Batch))
        {
            state.SkipWithError("burst not queued");
            break;
        }
        const std::uint64_t before = bench_support::Allocations();
        state.ResumeTiming();
        for (std::size_t i = 0; i < Batch; ++i)
        {
            client::PoolPtr<kest::proto::IProtoMessage> msg = pump.Messenger().Receive();
            benchmark::DoNotOptimize(msg.get());
        }
        state.PauseTiming();
        allocations += bench_support::Allocations() - before;
        state.ResumeTiming();
    }
    Report(state, allocations);
}

// A burst of state.range(0) messages pumped by one Update a frame: the frames it takes and their wall time at
// 60 frames a second, beside the main thread's own time for it.
void BM_BurstAt60Fps(benchmark::State& state)
{
    Pump pump;
    if (!pump.Ok())
    {
        state.SkipWithError("no connection");
        return;
    }
    const auto count = static_cast<std::size_t>(state.range(0));
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!pump.Queue(count))
        {
            state.SkipWithError("burst not queued");
            break;
        }
        state.ResumeTiming();
        frames = 0;
        while (pump.Messenger().QueuedPackets() > 0 && frames <= static_cast<std::int64_t>(count))
        {
            pump.Messenger().Update();
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["wall_ms_at_60fps"] = static_cast<double>(frames) * 1000.0 / 60.0;
}

BENCHMARK(BM_PumpUpdate);
BENCHMARK(BM_BareDecode);
BENCHMARK(BM_BurstAt60Fps)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
