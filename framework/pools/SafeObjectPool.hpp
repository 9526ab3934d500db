#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolLedger.hpp"
#include "framework/pools/PoolStorage.hpp"
#include "framework/pools/SafeObjectPoolProfile.hpp"
#include "framework/pools/SafePooledObject.hpp"

namespace client
{

// Shared part of the safe pools: the locked free stack, and one share per thread that uses the pool. A share
// holds the item its thread released last of those it was handed (its "hot" item) and the thread's reuse and
// recycle counts; only its thread changes it (no locked instruction), anybody may read it. So a thread that takes
// and gives back items of one pool touches no lock; an item given back on another thread than the one it was
// handed out on goes to the locked stack, where every thread finds it. Any thread may call Count, Pop and Push.
class SafeObjectPoolBase : public ISafeObjectPool, public ILedgerPool
{
public:
    SafeObjectPoolBase() = default;
    SafeObjectPoolBase(const SafeObjectPoolBase&) = delete;
    SafeObjectPoolBase& operator=(const SafeObjectPoolBase&) = delete;

    // Free items: on the stack and held by the threads' shares.
    int Count() const;
    SafePooledObject* Pop() { return _free.Pop(); }
    void Push(SafePooledObject* obj) { _free.Push(obj); }

    // The reuse and recycle counts of the threads' shares not yet added to the type's profile.
    struct PendingCounts
    {
        std::int32_t reused = 0;
        std::int32_t recycled = 0;
    };
    PendingCounts Pending() const;

    std::string_view LedgerFamily() const override { return "safe"; }
    int LedgerPoolID() const override { return GetPoolID(); }
    std::int64_t FreeCount() const override { return Count(); }

protected:
    ~SafeObjectPoolBase() = default;

    // One thread's part of a pool. Written by its thread only, with plain loads and stores of atomics.
    struct ThreadShare
    {
        std::atomic<SafePooledObject*> hot{nullptr};
        std::atomic<std::int32_t> reused{0};
        std::atomic<std::int32_t> recycled{0};

        static void Add(std::atomic<std::int32_t>& counter)
        {
            counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        }
    };

    // Registers a thread's share; at the thread's end Leave gives back its hot item and adds its counts to the
    // profile.
    void Join(ThreadShare& share);
    void Leave(ThreadShare& share, TypeProfile& profile);

    static void Adopt(SafePooledObject& item, ISafeObjectPool& owner) { item.m_owner = &owner; }
    // Marks the item in use for the share that hands it out; returns whether it already was in use. Only the
    // thread that took the item off a free list gets here, so a load and a store do.
    static bool ClaimForHandOut(SafePooledObject& item, const ThreadShare& share)
    {
        const bool wasInUse = item.m_using.load(std::memory_order_acquire);
        item.m_using.store(true, std::memory_order_release);
        item.m_handedOutBy.store(&share, std::memory_order_relaxed);
        return wasInUse;
    }
    // Clears the in-use mark of an item this pool made; false for an item not in use. The thread whose share
    // handed the item out clears it with a plain store; any other thread with an exchange, so that of several
    // other threads releasing one item only one gives it back. (An item released at once by the thread it was
    // handed to and by another may come back twice; pools 2 and 3 then refuse its second hand-out.)
    bool ClaimForRelease(SafePooledObject& item, const ThreadShare& share) const
    {
        if (item.m_owner != this)
        {
            return false;
        }
        if (item.m_handedOutBy.load(std::memory_order_relaxed) == &share)
        {
            if (!item.m_using.load(std::memory_order_relaxed))
            {
                return false;
            }
            item.m_using.store(false, std::memory_order_release);
            return true;
        }
        return item.m_using.exchange(false, std::memory_order_acq_rel);
    }
    // Puts a given-back item where the next Get finds it: the releasing thread's share when that share handed it
    // out (its previous hot item goes to the stack), else the stack.
    void Keep(SafePooledObject& item, ThreadShare& share)
    {
        if (item.m_handedOutBy.load(std::memory_order_relaxed) != &share)
        {
            Push(&item);
            return;
        }
        SafePooledObject* previous = share.hot.load(std::memory_order_relaxed);
        share.hot.store(&item, std::memory_order_relaxed);
        if (previous != nullptr)
        {
            Push(previous);
        }
    }

private:
    LockedFreeStack<SafePooledObject> _free;
    mutable std::mutex m_sharesGuard;
    std::vector<const ThreadShare*> m_shares;
};

// The safe pool of T with the given id: a process-wide instance made on first use (safely, from any thread)
// and never destroyed. Pool 1 hands out an item still marked in use; pools 2 and 3 refuse it with
// "pool object using". Every pool feeds the SafeObjectPoolProfile of its type.
template <class T, std::int32_t PoolID>
class SafeObjectPoolOf final : public SafeObjectPoolBase
{
    static_assert(std::is_base_of_v<SafePooledObject, T>, "safe pool items derive from SafePooledObject");
    static_assert(std::is_default_constructible_v<T>, "safe pool items have a constructor without arguments");

public:
    static SafeObjectPoolOf& Instance()
    {
        static SafeObjectPoolOf* const s_instance = new SafeObjectPoolOf();
        return *s_instance;
    }

    // A free item (this thread's hot one first, then the top of the stack) or a new one, marked in use, its
    // OnCreate run.
    static T* Get()
    {
        SafeObjectPoolOf& pool = Instance();
        ThreadShare& share = LocalShare();
        T* item = static_cast<T*>(share.hot.load(std::memory_order_relaxed));
        if (item != nullptr)
        {
            share.hot.store(nullptr, std::memory_order_relaxed);
        }
        else
        {
            item = static_cast<T*>(pool.Pop());
        }
        const bool reused = item != nullptr;
        if (!reused)
        {
            item = pool.m_items.Make();
            Adopt(*item, pool);
            pool.m_profile.RecordNew();
        }
        const bool wasInUse = ClaimForHandOut(*item, share);
        if constexpr (PoolID != 1)
        {
            if (wasInUse)
            {
                throw mox::PoolObjectUsing();
            }
        }
        if (reused)
        {
            ThreadShare::Add(share.reused);
        }
        item->OnCreate();
        return item;
    }

    // Takes back an item this pool handed out; a second release, or an item of another pool, is ignored.
    void Release(SafePooledObject* obj) override
    {
        ThreadShare& share = LocalShare();
        if (obj == nullptr || !ClaimForRelease(*obj, share))
        {
            return;
        }
        obj->OnRelease();
        ThreadShare::Add(share.recycled);
        Keep(*obj, share);
    }

    std::int32_t GetPoolID() const override { return PoolID; }
    std::string_view LedgerTypeName() const override { return mox::TypeName<T>::Full; }
    std::int64_t MadeCount() const override { return m_items.Made(); }

private:
    SafeObjectPoolOf() : m_profile(SafeObjectPoolProfile::GetProfile<T>())
    {
        m_profile.Pool.store(this);
        PoolLedger::Register(*this);
    }

    // This thread's share of the pool, joined on first use and left when the thread ends. The fast path reads a
    // plain thread-local pointer; the object that leaves at the thread's end is touched only on first use.
    static ThreadShare& LocalShare()
    {
        static constinit thread_local ThreadShare* t_share = nullptr;
        if (t_share == nullptr) [[unlikely]]
        {
            t_share = &JoinThisThread();
        }
        return *t_share;
    }

    static ThreadShare& JoinThisThread()
    {
        struct Local
        {
            Local() { Instance().Join(share); }
            ~Local() { Instance().Leave(share, Instance().m_profile); }
            ThreadShare share;
        };
        static thread_local Local local;
        return local.share;
    }

    TypeProfile& m_profile;
    OwnedItems<T> m_items;
};

// Stable protocol messages.
template <class T>
using SafeObjectPool = SafeObjectPoolOf<T, 1>;
// Frame-synchronisation messages and frame buffers.
template <class T>
using SafeObjectPool2 = SafeObjectPoolOf<T, 2>;
// UDP receive buffers.
template <class T>
using SafeObjectPool3 = SafeObjectPoolOf<T, 3>;

} // namespace client
