#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace client
{

// The free items of a pool that several threads share: a stack under its own lock. Room for 128 items is made
// up front, so a warm pool pushes and pops without allocating.
template <class Item>
class LockedFreeStack
{
public:
    LockedFreeStack() { m_items.reserve(128); }

    int Count() const
    {
        std::lock_guard lock(m_freeGurad);
        return static_cast<int>(m_items.size());
    }

    // The top item, or null when the stack is empty.
    Item* Pop()
    {
        std::lock_guard lock(m_freeGurad);
        if (m_items.empty())
        {
            return nullptr;
        }
        Item* item = m_items.back();
        m_items.pop_back();
        return item;
    }

    void Push(Item* item)
    {
        std::lock_guard lock(m_freeGurad);
        m_items.push_back(item);
    }

private:
    mutable std::mutex m_freeGurad;
    std::vector<Item*> m_items;
};

// Every item a pool has made, owned by the pool for the life of the process (the pools are never destroyed,
// so what they made stays reachable and leak checkers stay quiet). Thread-safe; touched only when an item is
// made.
template <class T>
class OwnedItems
{
public:
    T* Make()
    {
        auto item = std::make_unique<T>();
        T* raw = item.get();
        std::lock_guard lock(m_guard);
        m_items.push_back(std::move(item));
        m_made.store(static_cast<std::int64_t>(m_items.size()), std::memory_order_release);
        return raw;
    }

    std::int64_t Made() const { return m_made.load(std::memory_order_acquire); }

private:
    std::mutex m_guard;
    std::vector<std::unique_ptr<T>> m_items;
    std::atomic<std::int64_t> m_made{0};
};

} // namespace client
