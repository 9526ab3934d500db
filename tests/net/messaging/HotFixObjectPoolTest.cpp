/*
 * Checks the per-type object pool: Get makes or reuses an object and runs OnCreate, while Release
 * runs OnRelease and stores the object for a later Get, last in first out. The object's link to
 * its pool is set while it is out and null once it is released, and releasing an object that is
 * not out must change nothing. Each test uses its own Tag, so it starts from an empty pool.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/HotFixObjectPool.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

// A different Tag is a different type with a pool of its own. The counters are not reset on reuse,
// so they add up over the object's life.
template <int Tag>
struct HotItem : kest::HotfixPooledObject
{
    MOX_TYPE_NAME(HotItem, "Tests.HotItem")
    int created = 0;
    int released = 0;
    void OnCreate() override { ++created; }
    void OnRelease() override { ++released; }
};

class HotFixObjectPoolTest : public testing_support::PoolBalanceTest
{
};

TEST_F(HotFixObjectPoolTest, FirstGetMakesAnObjectThatIsReusedAfterRelease)
{
    using Pool = kest::HotFixObjectPool<HotItem<1>>;
    EXPECT_EQ(Pool::Instance().Count(), 0);
    HotItem<1>* first = Pool::Get();
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(first->objectPool(), &Pool::Instance());
    first->Release();
    EXPECT_EQ(first->released, 1);
    EXPECT_EQ(first->objectPool(), nullptr);
    EXPECT_EQ(Pool::Get(), first);
    // OnCreate runs at each Get, not just at construction, so the reused object now counts 2.
    EXPECT_EQ(first->created, 2);
    first->Release();
}

TEST_F(HotFixObjectPoolTest, ObjectsComeBackLastInFirstOut)
{
    using Pool = kest::HotFixObjectPool<HotItem<2>>;
    auto* a = Pool::Get();
    auto* b = Pool::Get();
    auto* c = Pool::Get();
    a->Release();
    b->Release();
    c->Release();
    EXPECT_EQ(Pool::Get(), c);
    EXPECT_EQ(Pool::Get(), b);
    EXPECT_EQ(Pool::Get(), a);
    for (auto* item : {a, b, c})
    {
        item->Release();
    }
}

TEST_F(HotFixObjectPoolTest, ADoubleReleaseGivesTheObjectBackOnce)
{
    using Pool = kest::HotFixObjectPool<HotItem<3>>;
    auto* item = Pool::Get();
    item->Release();
    item->Release();
    EXPECT_EQ(Pool::Instance().Count(), 1);

    // Straight to the pool, twice: two later Gets must not share one object.
    item = Pool::Get();
    Pool::Instance().Release(item);
    Pool::Instance().Release(item);
    EXPECT_EQ(Pool::Instance().Count(), 1);
    // One from the first Release and one from the first direct release; the two repeats added
    // nothing.
    EXPECT_EQ(item->released, 2);
    // With one object stored, the first Get takes it and the second has to make another.
    auto* one = Pool::Get();
    auto* two = Pool::Get();
    EXPECT_NE(one, two);
    one->Release();
    two->Release();
}

TEST_F(HotFixObjectPoolTest, APlainConstructedObjectBelongsToNoPool)
{
    HotItem<4> plain;
    plain.Release();
    EXPECT_EQ(plain.released, 0);
    EXPECT_EQ(kest::HotFixObjectPool<HotItem<4>>::Instance().Count(), 0);
    // One object made with new and one from the pool, both dropped by the same pointer type when
    // the scope ends.
    client::PoolPtr<HotItem<4>> owned(new HotItem<4>());
    client::PoolPtr<HotItem<4>> pooled(kest::HotFixObjectPool<HotItem<4>>::Get());
}

TEST_F(HotFixObjectPoolTest, EightThreadsFirstUseSeeOnePool)
{
    using Item = HotItem<5>;
    constexpr int Threads = 8;
    // Holds the threads until all eight have arrived, so that their first uses of the pool fall
    // close together.
    std::latch go(Threads);
    std::vector<kest::IHotfixObjectPool*> seen(Threads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                go.arrive_and_wait();
                Item* item = kest::HotFixObjectPool<Item>::Get();
                // Each thread writes its own slot of a vector sized beforehand, so no lock is
                // needed; the slots are read after the joins.
                seen[static_cast<std::size_t>(t)] = item->objectPool();
                item->Release();
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (kest::IHotfixObjectPool* pool : seen)
    {
        EXPECT_EQ(pool, &kest::HotFixObjectPool<Item>::Instance());
    }
}

} // namespace
