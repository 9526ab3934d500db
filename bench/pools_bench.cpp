// Get+Release of a warm pool against new+delete of the same type, on one thread and on four at once (each thread its
// own items), and a producer/consumer run on pool 3. Target: SafePoolGetRelease at most 0.5x NewDelete on one
// thread; the four-thread runs show that the pools do not serialise their users.
#include <benchmark/benchmark.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "framework/core/TypeName.hpp"
#include "framework/pools/ObjectPool.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "net/messaging/HotFixObjectPool.hpp"

namespace
{

struct PlainMsg : client::PooledObject
{
    MOX_TYPE_NAME(PlainMsg, "Bench.PlainMsg")
    int payload[16] = {};
};

struct SafeMsg : client::SafePooledObject
{
    MOX_TYPE_NAME(SafeMsg, "Bench.SafeMsg")
    int payload[16] = {};
};

struct HotMsg : kest::HotfixPooledObject
{
    MOX_TYPE_NAME(HotMsg, "Bench.HotMsg")
    int payload[16] = {};
};

struct Datagram : client::SafePooledObject
{
    MOX_TYPE_NAME(Datagram, "Bench.Datagram")
    unsigned char bytes[1472] = {};
};

void NewDelete(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto* msg = new PlainMsg();
        benchmark::DoNotOptimize(msg);
        delete msg;
    }
}
BENCHMARK(NewDelete);
BENCHMARK(NewDelete)->Threads(4);

void PlainPoolGetRelease(benchmark::State& state)
{
    client::ObjectPool<PlainMsg>::Get()->Release();
    for (auto _ : state)
    {
        PlainMsg* msg = client::ObjectPool<PlainMsg>::Get();
        benchmark::DoNotOptimize(msg);
        msg->Release();
    }
}
BENCHMARK(PlainPoolGetRelease);

void SafePoolGetRelease(benchmark::State& state)
{
    client::SafeObjectPool<SafeMsg>::Get()->Release();
    for (auto _ : state)
    {
        SafeMsg* msg = client::SafeObjectPool<SafeMsg>::Get();
        benchmark::DoNotOptimize(msg);
        msg->Release();
    }
}
BENCHMARK(SafePoolGetRelease);
BENCHMARK(SafePoolGetRelease)->Threads(4);

void HotfixPoolGetRelease(benchmark::State& state)
{
    kest::HotFixObjectPool<HotMsg>::Get()->Release();
    for (auto _ : state)
    {
        HotMsg* msg = kest::HotFixObjectPool<HotMsg>::Get();
        benchmark::DoNotOptimize(msg);
        msg->Release();
    }
}
BENCHMARK(HotfixPoolGetRelease);

// A receiver thread takes buffers from pool 3 and queues them; this thread drains and releases them.
void Pool3ProducerConsumer(benchmark::State& state)
{
    constexpr int Items = 10000;
    for (auto _ : state)
    {
        std::mutex guard;
        std::deque<Datagram*> queue;
        std::atomic<bool> done{false};
        std::thread producer(
            [&]
            {
                for (int i = 0; i < Items; ++i)
                {
                    Datagram* d = client::SafeObjectPool3<Datagram>::Get();
                    std::lock_guard lock(guard);
                    queue.push_back(d);
                }
                done.store(true);
            });
        int drained = 0;
        while (drained < Items)
        {
            Datagram* d = nullptr;
            {
                std::lock_guard lock(guard);
                if (!queue.empty())
                {
                    d = queue.front();
                    queue.pop_front();
                }
            }
            if (d != nullptr)
            {
                d->Release();
                ++drained;
            }
        }
        producer.join();
    }
    state.SetItemsProcessed(state.iterations() * Items);
}
BENCHMARK(Pool3ProducerConsumer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
