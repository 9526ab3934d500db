#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolLedger.hpp"
#include "framework/pools/PoolStorage.hpp"
#include "framework/pools/SafeObjectPoolProfile.hpp"
#include "framework/pools/SafePooledObject.hpp"

namespace client
{

// Shared part of the safe pools: the locked free stack. Any thread may call Count, Pop and Push.
class SafeObjectPoolBase : public ISafeObjectPool, public ILedgerPool
{
public:
    SafeObjectPoolBase() = default;
    SafeObjectPoolBase(const SafeObjectPoolBase&) = delete;
    SafeObjectPoolBase& operator=(const SafeObjectPoolBase&) = delete;

    int Count() const { return _free.Count(); }
    SafePooledObject* Pop() { return _free.Pop(); }
    void Push(SafePooledObject* obj) { _free.Push(obj); }

    std::string_view LedgerFamily() const override { return "safe"; }
    int LedgerPoolID() const override { return GetPoolID(); }
    std::int64_t FreeCount() const override { return Count(); }

protected:
    ~SafeObjectPoolBase() = default;

    static void Adopt(SafePooledObject& item, ISafeObjectPool& owner) { item.m_owner = &owner; }
    // Marks the item in use; returns whether it already was.
    static bool ClaimForHandOut(SafePooledObject& item)
    {
        return item.m_using.exchange(true, std::memory_order_acq_rel);
    }
    // Clears the in-use mark of an item this pool made; true only for the one caller that cleared it.
    bool ClaimForRelease(SafePooledObject& item) const
    {
        return item.m_owner == this && item.m_using.exchange(false, std::memory_order_acq_rel);
    }

private:
    LockedFreeStack<SafePooledObject> _free;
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

    // A free item or a new one, marked in use, its OnCreate run.
    static T* Get()
    {
        SafeObjectPoolOf& pool = Instance();
        T* item = static_cast<T*>(pool.Pop());
        const bool reused = item != nullptr;
        if (!reused)
        {
            item = pool.m_items.Make();
            Adopt(*item, pool);
            pool.m_profile.RecordNew();
        }
        const bool wasInUse = ClaimForHandOut(*item);
        if constexpr (PoolID != 1)
        {
            if (wasInUse)
            {
                throw mox::PoolObjectUsing();
            }
        }
        if (reused)
        {
            pool.m_profile.ReuseTime.fetch_add(1);
        }
        item->OnCreate();
        return item;
    }

    // Takes back an item this pool handed out; a second release, or an item of another pool, is ignored.
    void Release(SafePooledObject* obj) override
    {
        if (obj == nullptr || !ClaimForRelease(*obj))
        {
            return;
        }
        obj->OnRelease();
        m_profile.RecycleTimes.fetch_add(1);
        Push(obj);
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
