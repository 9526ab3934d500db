/*
 * Holds the plain and the thread-safe object pools to one contract: Get reuses the item released
 * last, Release puts an item back once, and items not made by a pool never enter one. The typed
 * tests reach each pool through a small family adapter, so one test body runs for the plain pool
 * and for all three safe pool IDs. The tests after them cover what differs: instance IDs,
 * capacity, and how each safe pool treats an item still in use. Pools are static per item type, so
 * each test uses a Tag of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/ObjectPool.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "framework/pools/SafeObjectPool.hpp"

namespace
{

// Counts the hooks the pools call; each Tag is a type of its own, so each test starts from an unused pool.
template <class Base>
struct Hooks : Base
{
    // Both counters belong to the item and are not reset on reuse, so they add up over its whole
    // life.
    int created = 0;
    int released = 0;
    void OnCreate() override { ++created; }
    void OnRelease() override { ++released; }
};

template <int Tag>
struct PlainItem : Hooks<client::PooledObject>
{
    MOX_TYPE_NAME(PlainItem, "Tests.PlainItem")
};

template <int Tag>
struct SafeItem : Hooks<client::SafePooledObject>
{
    MOX_TYPE_NAME(SafeItem, "Tests.SafeItem")
};

// Gives the plain pool the same static functions as SafeFamily. The two pools are called
// differently, for example Count is static here but goes through Instance there.
struct PlainFamily
{
    template <int Tag>
    using Item = PlainItem<Tag>;
    template <class T>
    static T* Get()
    {
        return client::ObjectPool<T>::Get();
    }
    template <class T>
    static int Count()
    {
        return client::ObjectPool<T>::Count();
    }
    template <class T>
    static void PoolRelease(T* item)
    {
        client::ObjectPool<T>::Instance().Release(item);
    }
};

template <int PoolID>
struct SafeFamily
{
    // Keeps the item types of the three families apart: Tag 2 in pool 3 is SafeItem<23>. This
    // holds while pool IDs stay below 10.
    template <int Tag>
    using Item = SafeItem<Tag * 10 + PoolID>;
    template <class T>
    static T* Get()
    {
        return client::SafeObjectPoolOf<T, PoolID>::Get();
    }
    template <class T>
    static int Count()
    {
        return client::SafeObjectPoolOf<T, PoolID>::Instance().Count();
    }
    template <class T>
    static void PoolRelease(T* item)
    {
        client::SafeObjectPoolOf<T, PoolID>::Instance().Release(item);
    }
};

template <class Family>
class PoolFamiliesTest : public ::testing::Test
{
};

using Families = ::testing::Types<PlainFamily, SafeFamily<1>, SafeFamily<2>, SafeFamily<3>>;
TYPED_TEST_SUITE(PoolFamiliesTest, Families);

TYPED_TEST(PoolFamiliesTest, FirstGetMakesAnItemThatIsReusedAfterRelease)
{
    using F = TypeParam;
    using Item = typename F::template Item<1>;
    // Count is the number of free items waiting in the pool, not of items made.
    EXPECT_EQ(F::template Count<Item>(), 0);

    Item* first = F::template Get<Item>();
    EXPECT_EQ(first->created, 1);
    EXPECT_NE(first->objectPool(), nullptr);
    EXPECT_TRUE(first->MadeByPool());
    first->Release();
    // The item can still be read after Release because the pool keeps it alive. Its pool pointer
    // is null until the next Get.
    EXPECT_EQ(first->released, 1);
    EXPECT_EQ(first->objectPool(), nullptr);
    EXPECT_EQ(F::template Count<Item>(), 1);

    Item* again = F::template Get<Item>();
    EXPECT_EQ(again, first);
    // OnCreate runs on each Get, also for a reused item, so per-use setup belongs there.
    EXPECT_EQ(again->created, 2);
    EXPECT_EQ(F::template Count<Item>(), 0);
    again->Release();
}

TYPED_TEST(PoolFamiliesTest, ItemsComeBackLastInFirstOut)
{
    using F = TypeParam;
    using Item = typename F::template Item<2>;
    Item* a = F::template Get<Item>();
    Item* b = F::template Get<Item>();
    Item* c = F::template Get<Item>();
    a->Release();
    b->Release();
    c->Release();
    EXPECT_EQ(F::template Get<Item>(), c);
    EXPECT_EQ(F::template Get<Item>(), b);
    EXPECT_EQ(F::template Get<Item>(), a);
    for (Item* item : {a, b, c})
    {
        item->Release();
    }
}

TYPED_TEST(PoolFamiliesTest, ADoubleReleasePushesOnce)
{
    using F = TypeParam;
    using Item = typename F::template Item<3>;
    Item* item = F::template Get<Item>();
    item->Release();
    // The first Release cleared the pool pointer, so this one does nothing and the hook does not
    // run again. A second push would let two callers get the same item.
    item->Release();
    EXPECT_EQ(item->released, 1);
    EXPECT_EQ(F::template Count<Item>(), 1);

    // Straight to the pool, twice: the second is ignored as well.
    item = F::template Get<Item>();
    F::template PoolRelease<Item>(item);
    F::template PoolRelease<Item>(item);
    EXPECT_EQ(F::template Count<Item>(), 1);
    // One Get empties the pool, which confirms that the item was in it only once.
    EXPECT_EQ(F::template Get<Item>(), item);
    EXPECT_EQ(F::template Count<Item>(), 0);
    item->Release();
}

TYPED_TEST(PoolFamiliesTest, APlainConstructedItemBelongsToNoPool)
{
    using F = TypeParam;
    using Item = typename F::template Item<4>;
    Item plain;
    // Without a pool, Release does nothing: no hook runs and nothing is pushed.
    plain.Release();
    EXPECT_FALSE(plain.MadeByPool());
    EXPECT_EQ(plain.released, 0);
    EXPECT_EQ(F::template Count<Item>(), 0);

    // A copy of a pooled item is a plain item too.
    Item* pooled = F::template Get<Item>();
    // The copy must not take over the pool link. Otherwise releasing it would put an object on the
    // stack into the pool.
    Item copy(*pooled);
    EXPECT_FALSE(copy.MadeByPool());
    EXPECT_EQ(copy.objectPool(), nullptr);
    pooled->Release();
}

TYPED_TEST(PoolFamiliesTest, PoolPtrReleasesPooledItemsAndDeletesPlainOnes)
{
    using F = TypeParam;
    using Item = typename F::template Item<5>;
    {
        client::PoolPtr<Item> pooled(F::template Get<Item>());
        client::PoolPtr<Item> plain(new Item()); // deleted, or LeakSanitizer fails this test
    }
    // Only the pooled item came back. The plain one was not pushed.
    EXPECT_EQ(F::template Count<Item>(), 1);
}

TEST(ObjectPoolTest, InstanceIDsCountTheItemsMade)
{
    using Item = PlainItem<100>;
    EXPECT_EQ(client::ObjectPool<Item>::InstanceCount(), 0);
    Item* first = client::ObjectPool<Item>::Get();
    EXPECT_EQ(first->instanceID(), 1);
    first->Release();
    Item* reused = client::ObjectPool<Item>::Get();
    // The ID is given when an item is made and stays with it through reuse.
    EXPECT_EQ(reused->instanceID(), 1);
    EXPECT_EQ(client::ObjectPool<Item>::InstanceCount(), 1);
    // The only item is still held, so the pool has to make another.
    Item* second = client::ObjectPool<Item>::Get();
    EXPECT_EQ(second->instanceID(), 2);
    EXPECT_EQ(client::ObjectPool<Item>::InstanceCount(), 2);
    reused->Release();
    second->Release();
}

TEST(ObjectPoolTest, FreeListStartsWithRoomFor128AndRefusesLessRoomThanItHolds)
{
    using Item = PlainItem<101>;
    auto& pool = client::ObjectPool<Item>::Instance();
    EXPECT_GE(pool.capacity(), 128U);
    // Leaves one free item in the pool, so a capacity of 0 is less than it holds and must be
    // refused.
    client::ObjectPool<Item>::Get()->Release();
    pool.capacity(300);
    EXPECT_GE(pool.capacity(), 300U);
    EXPECT_THROW(pool.capacity(0), mox::ArgumentOutOfRange);
    EXPECT_EQ(client::ObjectPool<Item>::Count(), 1);
}

TEST(SafeObjectPoolTest, PoolIDs)
{
    // The same item type is used for all three, so the IDs come from the pools and not from the
    // items.
    EXPECT_EQ(client::SafeObjectPool<SafeItem<200>>::Instance().GetPoolID(), 1);
    EXPECT_EQ(client::SafeObjectPool2<SafeItem<200>>::Instance().GetPoolID(), 2);
    EXPECT_EQ(client::SafeObjectPool3<SafeItem<200>>::Instance().GetPoolID(), 3);
}

// Pushes an item that was never released and then asks the pool for one. With refused set, Get has
// to throw; otherwise it hands the item out a second time.
template <class Pool>
void HandOutAnItemPushedWhileInUse(bool refused)
{
    auto* item = Pool::Get();
    Pool::Instance().Push(item); // reaches the free stack while its holder still uses it
    if (refused)
    {
        try
        {
            Pool::Get();
            ADD_FAILURE() << "expected pool object using";
        }
        catch (const mox::PoolObjectUsing& e)
        {
            EXPECT_EQ(std::string(e.what()), "pool object using");
        }
        // Get had already taken the item off the stack when it found it in use, and it does not
        // put it back.
        EXPECT_EQ(Pool::Instance().Count(), 0); // the item stays out of the pool
        EXPECT_TRUE(item->objUsing());
    }
    else
    {
        EXPECT_EQ(Pool::Get(), item);
    }
    // The item still knows its pool, so a normal Release brings it back even after the refusal.
    item->Release();
    EXPECT_EQ(Pool::Instance().Count(), 1);
}

TEST(SafeObjectPoolTest, PoolsTwoAndThreeRefuseAnItemStillInUse)
{
    // The first pool does not check for use and returns the item again; pools two and three do
    // check.
    HandOutAnItemPushedWhileInUse<client::SafeObjectPool<SafeItem<201>>>(false);
    HandOutAnItemPushedWhileInUse<client::SafeObjectPool2<SafeItem<201>>>(true);
    HandOutAnItemPushedWhileInUse<client::SafeObjectPool3<SafeItem<201>>>(true);
}

TEST(SafeObjectPoolTest, AnotherPoolsItemIsIgnored)
{
    auto* item = client::SafeObjectPool<SafeItem<202>>::Get();
    // The item belongs to pool one, so pool two neither takes it nor marks it as free. Its own
    // Release below still finds the right pool.
    client::SafeObjectPool2<SafeItem<202>>::Instance().Release(item);
    EXPECT_EQ(client::SafeObjectPool2<SafeItem<202>>::Instance().Count(), 0);
    EXPECT_TRUE(item->objUsing());
    item->Release();
    EXPECT_EQ(client::SafeObjectPool<SafeItem<202>>::Instance().Count(), 1);
}

} // namespace
