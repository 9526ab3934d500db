// Keyed priority queue against the usual pairing of std::priority_queue with an unordered_map, at 8, 1,000 and
// 100,000 entries: one enqueue plus one dequeue at steady size, and one removal by key plus its re-enqueue. Target:
// BM_Keyed_RemoveByKey within 3x of BM_Baseline_EnqueueDequeue at every size (removal by key is logarithmic).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/core/KeyedPriorityQueue.hpp"

namespace
{

using Value = std::shared_ptr<int>;
using Keyed = client::KeyedPriorityQueue<std::string, Value, std::uint64_t>;

// Puts the same keys and the same seeded priorities through client::KeyedPriorityQueue and through
// Baseline, so that matching benchmarks differ only in the container. One pair fills n entries,
// then enqueues a spare key and dequeues once per round; the other removes a key by name and puts
// it back with a new priority. Keys and the shared value are built before the timed loops, which
// keeps string formatting out of the figures. A change to one benchmark's set-up needs the same
// change in its twin.
std::vector<std::string> MakeKeys(std::size_t n)
{
    std::vector<std::string> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        keys.push_back(fmt::format("t{}", i));
    }
    return keys;
}

// The baseline: a heap of (due, key) and a map from key to value. Removal by key is lazy: the map entry goes, the
// heap entry is skipped when it surfaces.
struct Baseline
{
    using Entry = std::pair<std::uint64_t, std::string>;
    // std::greater puts the smallest pair on top, so the lowest priority surfaces first. Equal
    // priorities are ordered by key text, which puts "t10" before "t9".
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    std::unordered_map<std::string, Value> values;

    // Each call pushes a heap entry, while the map keeps one value per key, so the heap can hold
    // more entries than the map.
    void Enqueue(const std::string& key, const Value& value, std::uint64_t priority)
    {
        heap.emplace(priority, key);
        values[key] = value;
    }

    // Pops until it meets a key that the map still holds; an empty heap gives null.
    Value Dequeue()
    {
        while (!heap.empty())
        {
            // Copied, because pop() destroys the entry that top() refers to.
            const std::string key = heap.top().second;
            heap.pop();
            const auto it = values.find(key);
            if (it != values.end())
            {
                Value v = std::move(it->second);
                values.erase(it);
                return v;
            }
        }
        return nullptr;
    }

    // Touches the map alone, so the cost is a hash lookup with no heap reordering. An unknown key
    // gives null.
    Value Remove(const std::string& key)
    {
        const auto it = values.find(key);
        if (it == values.end())
        {
            return nullptr;
        }
        Value v = std::move(it->second);
        values.erase(it);
        return v;
    }
};

void BM_Keyed_EnqueueDequeue(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // One key more than the n prefilled ones: keys[n] is reserved for the entry that the loop
    // adds.
    const auto keys = MakeKeys(n + 1);
    const auto value = std::make_shared<int>(1);
    Keyed queue;
    std::mt19937_64 random(7);
    for (std::size_t i = 0; i < n; ++i)
    {
        queue.Enqueue(keys[i], value, random() % 1000000);
    }
    std::uint64_t due = 0;
    for (auto _ : state)
    {
        queue.Enqueue(keys[n], value, due += 3);
        benchmark::DoNotOptimize(queue.Dequeue());
    }
}

void BM_Baseline_EnqueueDequeue(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = MakeKeys(n + 1);
    const auto value = std::make_shared<int>(1);
    Baseline queue;
    std::mt19937_64 random(7);
    for (std::size_t i = 0; i < n; ++i)
    {
        queue.Enqueue(keys[i], value, random() % 1000000);
    }
    std::uint64_t due = 0;
    for (auto _ : state)
    {
        queue.Enqueue(keys[n], value, due += 3);
        benchmark::DoNotOptimize(queue.Dequeue());
    }
}

void BM_Keyed_RemoveByKey(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = MakeKeys(n);
    const auto value = std::make_shared<int>(1);
    Keyed queue;
    std::mt19937_64 random(7);
    for (std::size_t i = 0; i < n; ++i)
    {
        queue.Enqueue(keys[i], value, random() % 1000000);
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::string& key = keys[next];
        // 7919 shares no factor with 8, 1000 or 100000, so the walk visits every key before it
        // repeats one. With n = 1000 it goes 0, 919, 838. An n that is a multiple of 7919 would
        // stay on key 0.
        next = (next + 7919) % n;
        benchmark::DoNotOptimize(queue.Remove(key));
        // Puts the key back, so that the walk finds it again on its next pass.
        queue.Enqueue(key, value, random() % 1000000);
    }
}

void BM_Baseline_RemoveByKey(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = MakeKeys(n);
    const auto value = std::make_shared<int>(1);
    Baseline queue;
    std::mt19937_64 random(7);
    for (std::size_t i = 0; i < n; ++i)
    {
        queue.Enqueue(keys[i], value, random() % 1000000);
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::string& key = keys[next];
        next = (next + 7919) % n;
        benchmark::DoNotOptimize(queue.Remove(key));
        queue.Enqueue(key, value, random() % 1000000);
        // Each round leaves the removed key's old heap entry in place and pushes another. With n =
        // 1000 the heap passes 4000 entries after 3001 rounds and is then cut back to 1000,
        // outside the measured time.
        if (queue.heap.size() > 4 * n)
        {
            // Keep the lazy heap from growing without bound: rebuild it from the map.
            state.PauseTiming();
            decltype(queue.heap) fresh;
            std::uint64_t p = 0;
            for (const auto& [k, v] : queue.values)
            {
                // The map stores no priorities, so the entries get 1 to n in its iteration order.
                // This benchmark does not dequeue, so that order is not read.
                fresh.emplace(++p, k);
            }
            queue.heap = std::move(fresh);
            state.ResumeTiming();
        }
    }
}

BENCHMARK(BM_Keyed_EnqueueDequeue)->Arg(8)->Arg(1000)->Arg(100000);
BENCHMARK(BM_Baseline_EnqueueDequeue)->Arg(8)->Arg(1000)->Arg(100000);
BENCHMARK(BM_Keyed_RemoveByKey)->Arg(8)->Arg(1000)->Arg(100000);
BENCHMARK(BM_Baseline_RemoveByKey)->Arg(8)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
