#pragma once

#include <cstdint>

namespace client
{

class PooledObject;

// A plain pool, as its items see it.
class IObjectPool
{
public:
    virtual void Release(PooledObject* obj) = 0;

protected:
    ~IObjectPool() = default;
};

// Base of the items of the plain pools (main thread only). The pool that made an item is fixed when it is
// made; objectPool() shows it only while the item is handed out. A copy is a plain object of no pool.
class PooledObject
{
public:
    PooledObject() = default;
    PooledObject(const PooledObject&) noexcept {}
    PooledObject& operator=(const PooledObject&) noexcept { return *this; }
    virtual ~PooledObject() = default;

    // Called on every hand-out; subclasses reset their fields here.
    virtual void OnCreate() {}
    // Called when the item goes back; subclasses drop references here.
    virtual void OnRelease() {}

    // Returns the item to its pool; does nothing for an item that is not handed out (so a second release is
    // ignored) or that no pool made.
    void Release()
    {
        IObjectPool* pool = objectPool();
        if (pool == nullptr)
        {
            return;
        }
        OnRelease();
        pool->Release(this);
    }

    // The owning pool while the item is handed out, else null.
    IObjectPool* objectPool() const { return m_handedOut ? m_owner : nullptr; }
    // The item's creation number within its type, from 1; 0 for an item no pool made.
    std::int32_t instanceID() const { return m_instanceID; }
    bool MadeByPool() const { return m_owner != nullptr; }

private:
    friend class ObjectPoolBase;

    IObjectPool* m_owner = nullptr;
    std::int32_t m_instanceID = 0;
    bool m_handedOut = false;
};

} // namespace client
