#pragma once

#include <atomic>
#include <string_view>
#include <type_traits>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolLedger.hpp"
#include "framework/pools/PoolStorage.hpp"

namespace kest
{

class HotfixPooledObject;

// A hot-fix pool, as its objects see it.
class IHotfixObjectPool
{
public:
    virtual void Release(HotfixPooledObject* obj) = 0;

protected:
    ~IHotfixObjectPool() = default;
};

// Base of the pooled hot-fix objects. The pool that made an object is fixed when it is made; objectPool()
// shows it only while the object is handed out. A copy is a plain object of no pool.
class HotfixPooledObject
{
public:
    HotfixPooledObject() = default;
    HotfixPooledObject(const HotfixPooledObject&) noexcept {}
    HotfixPooledObject& operator=(const HotfixPooledObject&) noexcept { return *this; }
    virtual ~HotfixPooledObject() = default;

    virtual void OnCreate() {}
    virtual void OnRelease() {}
    // Returns the object to the pool that made it; nothing for an object made with its plain constructor or
    // already back.
    virtual void Release()
    {
        if (m_owner != nullptr)
        {
            m_owner->Release(this);
        }
    }

    IHotfixObjectPool* objectPool() const { return m_handedOut.load(std::memory_order_acquire) ? m_owner : nullptr; }
    bool MadeByPool() const { return m_owner != nullptr; }

private:
    friend class HotfixObjectPoolBase;

    IHotfixObjectPool* m_owner = nullptr; // set once, before the object is first handed out
    std::atomic<bool> m_handedOut{false};
};

// Shared part of the hot-fix pools: a free stack under a lock, so objects can be taken and returned on
// different threads.
class HotfixObjectPoolBase : public IHotfixObjectPool, public client::ILedgerPool
{
public:
    HotfixObjectPoolBase() = default;
    HotfixObjectPoolBase(const HotfixObjectPoolBase&) = delete;
    HotfixObjectPoolBase& operator=(const HotfixObjectPoolBase&) = delete;

    int Count() const { return _free.Count(); }
    HotfixPooledObject* Pop() { return _free.Pop(); }
    void Push(HotfixPooledObject* v) { _free.Push(v); }

    std::string_view LedgerFamily() const override { return "hotfix"; }
    int LedgerPoolID() const override { return 0; }
    std::int64_t FreeCount() const override { return Count(); }

protected:
    ~HotfixObjectPoolBase() = default;

    static void Adopt(HotfixPooledObject& obj, IHotfixObjectPool& owner) { obj.m_owner = &owner; }
    static void MarkHandedOut(HotfixPooledObject& obj) { obj.m_handedOut.store(true, std::memory_order_release); }
    // Clears the handed-out mark of an object this pool made; true only for the one caller that cleared it.
    bool ClaimForRelease(HotfixPooledObject& obj) const
    {
        return obj.m_owner == this && obj.m_handedOut.exchange(false, std::memory_order_acq_rel);
    }

private:
    client::LockedFreeStack<HotfixPooledObject> _free;
};

// The hot-fix pool of T: made on first use (safely, from any thread), never destroyed, never shrinking.
template <class T>
class HotFixObjectPool final : public HotfixObjectPoolBase
{
    static_assert(std::is_base_of_v<HotfixPooledObject, T>, "hot-fix pool items derive from HotfixPooledObject");
    static_assert(std::is_default_constructible_v<T>, "hot-fix pool items have a constructor without arguments");

public:
    static HotFixObjectPool& Instance()
    {
        static HotFixObjectPool* const s_instance = new HotFixObjectPool();
        return *s_instance;
    }

    static T* Get()
    {
        HotFixObjectPool& pool = Instance();
        T* obj = static_cast<T*>(pool.Pop());
        if (obj == nullptr)
        {
            obj = pool.m_items.Make();
            Adopt(*obj, pool);
        }
        MarkHandedOut(*obj);
        obj->OnCreate();
        return obj;
    }

    // Takes back an object this pool handed out; an object already back (or of another pool) is ignored, so
    // it never sits twice on the free stack.
    void Release(HotfixPooledObject* obj) override
    {
        if (obj == nullptr || !ClaimForRelease(*obj))
        {
            return;
        }
        obj->OnRelease();
        Push(obj);
    }

    std::string_view LedgerTypeName() const override { return mox::TypeName<T>::Full; }
    std::int64_t MadeCount() const override { return m_items.Made(); }

private:
    HotFixObjectPool() { client::PoolLedger::Register(*this); }

    client::OwnedItems<T> m_items;
};

} // namespace kest
