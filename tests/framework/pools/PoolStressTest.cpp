// Pools shared between threads, bounded by counts. Run under the tsan preset too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "framework/pools/SafeObjectPoolProfile.hpp"
#include "tests/support/PoolBalance.hpp"

namespace
{

// Test types have pools and counts of their own here, so the figures a test expects do not include
// items made by another test.
struct RecvBuffer : client::SafePooledObject
{
    MOX_TYPE_NAME(RecvBuffer, "Tests.Stress.RecvBuffer")
    int payload = 0;
    void OnCreate() override { payload = 0; }
};

struct Shared : client::SafePooledObject
{
    MOX_TYPE_NAME(Shared, "Tests.Stress.Shared")
};

struct FirstUse : client::SafePooledObject
{
    MOX_TYPE_NAME(FirstUse, "Tests.Stress.FirstUse")
};

struct Handoff : client::SafePooledObject
{
    MOX_TYPE_NAME(Handoff, "Tests.Stress.Handoff")
};

TEST(PoolStressTest, ProducerTakesBuffersAndMainThreadReleasesThem)
{
    using Pool = client::SafeObjectPool3<RecvBuffer>;
    testing_support::PoolBalance balance;
    // Of 100000 items, those with i = 0, 10, ..., 99990 go straight back on the producer, which is
    // 10000; the other 90000 cross the queue.
    constexpr int Items = 100000;
    std::mutex guard;
    // A pointer in the queue carries the duty to release: the producer drops its claim on pushing,
    // and the main thread releases what it pops.
    std::deque<RecvBuffer*> queue;
    // Written under guard by the producer; the main thread reads it without the lock, which is
    // sound because join has ended the producer by then.
    std::size_t maxDepth = 0;
    std::atomic<bool> done{false};

    std::thread producer(
        [&]
        {
            for (int i = 0; i < Items; ++i)
            {
                RecvBuffer* buffer = Pool::Get();
                buffer->payload = i;
                if (i % 10 == 0)
                {
                    buffer->Release(); // an empty datagram: the receiver gives it back itself
                    continue;
                }
                std::lock_guard lock(guard);
                queue.push_back(buffer);
                maxDepth = std::max(maxDepth, queue.size());
            }
            // Set after the last push, so whoever sees true knows that nothing more will enter the
            // queue.
            done.store(true);
        });

    int drained = 0;
    for (;;)
    {
        RecvBuffer* buffer = nullptr;
        {
            // The lock covers just the pop; Release runs outside it, so pool calls on the two
            // threads can overlap.
            std::lock_guard lock(guard);
            if (!queue.empty())
            {
                buffer = queue.front();
                queue.pop_front();
            }
        }
        if (buffer != nullptr)
        {
            ASSERT_TRUE(buffer->objUsing());
            buffer->Release();
            ++drained;
            continue;
        }
        if (done.load())
        {
            // The queue was seen empty before done was read, and the producer may have pushed its
            // last buffers in between. A second look under the lock catches those; breaking on
            // done alone would leave them unreleased and drained too low.
            std::lock_guard lock(guard);
            if (queue.empty())
            {
                break;
            }
            continue;
        }
        std::this_thread::yield();
    }
    producer.join();

    EXPECT_EQ(drained, Items - Items / 10);
    // Buffers in use at one moment are those queued plus at most one in the producer's hand and
    // one in the main thread's, hence the 2. A pool that made new items while free ones lay unused
    // would go past this.
    EXPECT_LE(Pool::Instance().MadeCount(), static_cast<std::int64_t>(maxDepth) + 2);
    EXPECT_EQ(Pool::Instance().Count(), Pool::Instance().MadeCount());
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

TEST(PoolStressTest, TwoThreadsReleasingOneItemGiveItBackOnce)
{
    using Pool = client::SafeObjectPool2<Shared>;
    constexpr int Rounds = 10000;
    Shared* item = Pool::Get();
    // Three parties: the two releasers and the main thread. Between finish and the next start the
    // releasers touch nothing, so the main thread can read Count and replace item, which they hold
    // by reference, without a lock.
    std::barrier start(3);
    std::barrier finish(3);
    auto releaser = [&]
    {
        for (int round = 0; round < Rounds; ++round)
        {
            start.arrive_and_wait();
            // Both threads release the same pointer in the same round; one call has to win and the
            // other must change nothing.
            item->Release();
            finish.arrive_and_wait();
        }
    };
    std::thread first(releaser);
    std::thread second(releaser);
    int wrong = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        const int before = Pool::Instance().Count();
        start.arrive_and_wait();
        finish.arrive_and_wait();
        // The one item is out when before is read, so the count goes from 0 to 1. A result of 2
        // means a double return, 0 a lost one. Rounds are tallied, not asserted, so the barriers
        // are never abandoned halfway.
        wrong += Pool::Instance().Count() == before + 1 ? 0 : 1;
        item = Pool::Get(); // pool 2 throws if the item had been pushed twice
    }
    first.join();
    second.join();
    EXPECT_EQ(wrong, 0);
    item->Release();
    EXPECT_EQ(Pool::Instance().Count(), 1);
}

// A thread keeps the last item it was handed and gave back for its next Get; everything else is on the shared stack.
TEST(PoolStressTest, ItemsGivenBackOnOneThreadServeTheOthersAndAnEndingThreadGivesUpItsItem)
{
    using Pool = client::SafeObjectPool2<Handoff>;
    client::TypeProfile& profile = client::SafeObjectPoolProfile::GetProfile<Handoff>();

    // Handed out here, given back on another thread: this thread gets it again.
    Handoff* item = Pool::Get();
    // Joined at once, so the release is complete before the count is read.
    std::thread([item] { item->Release(); }).join();
    EXPECT_EQ(Pool::Instance().Count(), 1);
    // The Get inside the expectation really takes the item out again, which is why it can be
    // released next.
    EXPECT_EQ(Pool::Get(), item);

    // Given back here, it waits for this thread; another thread makes its own, keeps it while it runs and gives it
    // up when it ends.
    item->Release();
    Handoff* other = nullptr;
    std::thread(
        [&]
        {
            other = Pool::Get();
            other->Release();
            EXPECT_EQ(Pool::Instance().Count(), 2) << "the items the two threads keep are free items";
            EXPECT_EQ(profile.Diff(), 0) << "the counts of a running thread are seen";
        })
        .join();
    // The item kept by the main thread is out of the other thread's reach, so that thread had to
    // make a second one.
    EXPECT_NE(other, item);
    EXPECT_EQ(Pool::Instance().Count(), 2);
    // The kept item comes first, then the one the ended thread gave up. Both are now out: 2 new +
    // 3 reused - 3 recycled leaves a Diff of 2.
    EXPECT_EQ(Pool::Get(), item);
    EXPECT_EQ(Pool::Get(), other);
    EXPECT_EQ(profile.Diff(), 2);
    item->Release();
    other->Release();
    // New: item and other. Reused: item after the first thread, then item and other after the
    // second. Recycled: item three times and other twice.
    EXPECT_EQ(profile.ToString(), "2(New) + 3(Reuse) = 5(Recycle)");
    EXPECT_EQ(Pool::Instance().MadeCount(), 2);
}

// Eight threads make the first call for this type together, so creation of the pool itself is
// contended. Each notes the pool its item belongs to, and all of them must be the one Instance
// returns.
TEST(PoolStressTest, EightThreadsFirstUseSeeOnePool)
{
    constexpr int Threads = 8;
    std::latch go(Threads);
    // Sized up front: each thread writes its own slot and the vector never grows, so no lock is
    // needed, and the joins come before the reads.
    std::vector<client::ISafeObjectPool*> seen(Threads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        // t is captured by value because the loop changes it while the threads are starting.
        threads.emplace_back(
            [&, t]
            {
                go.arrive_and_wait();
                FirstUse* item = client::SafeObjectPool<FirstUse>::Get();
                seen[static_cast<std::size_t>(t)] = item->objectPool();
                item->Release();
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (client::ISafeObjectPool* pool : seen)
    {
        EXPECT_EQ(pool, &client::SafeObjectPool<FirstUse>::Instance());
    }
}

} // namespace
