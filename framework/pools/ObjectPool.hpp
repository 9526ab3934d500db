#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolLedger.hpp"
#include "framework/pools/PoolStorage.hpp"
#include "framework/pools/PooledObject.hpp"
#include "platform/engine/MainThread.hpp"

namespace client
{

// Shared part of the plain pools: the free list, last in first out, made with room for 128 items.
class ObjectPoolBase : public IObjectPool, public ILedgerPool
{
public:
    ObjectPoolBase() { m_freelist.reserve(128); }
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    std::size_t capacity() const { return m_freelist.capacity(); }
    // Sets the free list's room; less room than the free items it holds is an argument error.
    void capacity(std::size_t value)
    {
        if (value < m_freelist.size())
        {
            throw mox::ArgumentOutOfRange();
        }
        std::vector<PooledObject*> resized;
        resized.reserve(value);
        resized.assign(m_freelist.begin(), m_freelist.end());
        m_freelist.swap(resized);
    }

    std::string_view LedgerFamily() const override { return "plain"; }
    int LedgerPoolID() const override { return 0; }
    std::int64_t FreeCount() const override { return static_cast<std::int64_t>(m_freelist.size()); }

protected:
    ~ObjectPoolBase() = default;

    static void Adopt(PooledObject& item, IObjectPool& owner, std::int32_t instanceID)
    {
        item.m_owner = &owner;
        item.m_instanceID = instanceID;
    }
    static void SetHandedOut(PooledObject& item, bool handedOut) { item.m_handedOut = handedOut; }
    static bool HandedOutBy(const PooledObject& item, const IObjectPool& owner)
    {
        return item.m_handedOut && item.m_owner == &owner;
    }

    std::vector<PooledObject*> m_freelist;
    std::uint32_t m_reqSeq = 0; // kept for the layout; nothing reads it
};

// The plain pool of T: a process-wide instance made on first use and never destroyed. Main thread only.
template <class T>
class ObjectPool final : public ObjectPoolBase
{
    static_assert(std::is_base_of_v<PooledObject, T>, "ObjectPool items derive from PooledObject");
    static_assert(std::is_default_constructible_v<T>, "ObjectPool items have a constructor without arguments");

public:
    static ObjectPool& Instance()
    {
        static ObjectPool* const s_instance = new ObjectPool();
        return *s_instance;
    }

    // A free item (the one released last) or a new one; its OnCreate has run.
    static T* Get()
    {
        ENGINE_ASSERT_MAIN_THREAD();
        ObjectPool& pool = Instance();
        T* item = nullptr;
        if (!pool.m_freelist.empty())
        {
            item = static_cast<T*>(pool.m_freelist.back());
            pool.m_freelist.pop_back();
        }
        else
        {
            item = pool.m_items.Make();
            ++pool.mInstanceCount;
            Adopt(*item, pool, pool.mInstanceCount);
        }
        SetHandedOut(*item, true);
        item->OnCreate();
        return item;
    }

    // The number of T the pool ever made.
    static std::int32_t InstanceCount() { return Instance().mInstanceCount; }
    // The number of free items; 0 before the first Get.
    static int Count() { return static_cast<int>(Instance().m_freelist.size()); }

    // Takes back an item this pool handed out; anything else (an item already back, another pool's item) is
    // ignored. Does not call OnRelease: items come back through PooledObject::Release.
    void Release(PooledObject* obj) override
    {
        ENGINE_ASSERT_MAIN_THREAD();
        if (obj == nullptr || !HandedOutBy(*obj, *this))
        {
            return;
        }
        SetHandedOut(*obj, false);
        m_freelist.push_back(obj);
    }

    std::string_view LedgerTypeName() const override { return mox::TypeName<T>::Full; }
    std::int64_t MadeCount() const override { return m_items.Made(); }

private:
    ObjectPool() { PoolLedger::Register(*this); }

    OwnedItems<T> m_items;
    std::int32_t mInstanceCount = 0;
};

} // namespace client
