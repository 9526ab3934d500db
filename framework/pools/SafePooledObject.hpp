#pragma once

#include <atomic>
#include <cstdint>

namespace client
{

class SafePooledObject;
class SafeObjectPoolBase;

// A safe pool, as its items see it.
class ISafeObjectPool
{
public:
    virtual void Release(SafePooledObject* obj) = 0;
    virtual std::int32_t GetPoolID() const = 0;

protected:
    ~ISafeObjectPool() = default;
};

// Base of the items of the safe pools, which cross between the network threads and the main thread. The
// owning pool is fixed when the item is made; the in-use flag is atomic, so of two threads releasing one item
// only one gives it back. A copy is a plain object of no pool, not in use.
class SafePooledObject
{
public:
    SafePooledObject() = default;
    SafePooledObject(const SafePooledObject&) noexcept {}
    SafePooledObject& operator=(const SafePooledObject&) noexcept { return *this; }
    virtual ~SafePooledObject() = default;

    virtual void OnCreate() {}
    virtual void OnRelease() {}
    // Returns the item to the pool that made it; nothing for an item made with its plain constructor.
    virtual void Release()
    {
        if (m_owner != nullptr)
        {
            m_owner->Release(this);
        }
    }

    // The owning pool while the item is handed out, else null.
    ISafeObjectPool* objectPool() const { return objUsing() ? m_owner : nullptr; }
    // True from hand-out to release.
    bool objUsing() const { return m_using.load(std::memory_order_acquire); }
    bool MadeByPool() const { return m_owner != nullptr; }

private:
    friend class SafeObjectPoolBase;

    ISafeObjectPool* m_owner = nullptr; // set once, before the item is first handed out
    std::atomic<bool> m_using{false};
    std::atomic<const void*> m_handedOutBy{nullptr}; // the thread share of the pool that handed it out last
};

} // namespace client
