#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kest::network
{

// A first-in first-out queue over one array that doubles when full and never shrinks: once it has held its
// busiest count, pushing and popping allocate nothing. Not thread-safe (the sockets guard theirs).
template <class T>
class RingQueue
{
public:
    explicit RingQueue(std::size_t capacity = 16) : m_items(capacity == 0 ? 1 : capacity) {}

    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }

    void push_back(T item)
    {
        if (m_count == m_items.size())
        {
            Grow();
        }
        m_items[(m_head + m_count) % m_items.size()] = std::move(item);
        ++m_count;
    }

    // The oldest item, taken out; the queue must not be empty.
    T pop_front()
    {
        T item = std::move(m_items[m_head]);
        m_items[m_head] = T{};
        m_head = (m_head + 1) % m_items.size();
        --m_count;
        return item;
    }

    const T& front() const { return m_items[m_head]; }

    // Calls fn with each item, oldest first, taking it out; the capacity stays.
    template <class Fn>
    void drain(Fn&& fn)
    {
        while (m_count > 0)
        {
            fn(pop_front());
        }
        m_head = 0;
    }

    void clear()
    {
        drain([](T&&) {});
    }

private:
    void Grow()
    {
        std::vector<T> next(m_items.size() * 2);
        for (std::size_t i = 0; i < m_count; ++i)
        {
            next[i] = std::move(m_items[(m_head + i) % m_items.size()]);
        }
        m_items = std::move(next);
        m_head = 0;
    }

    std::vector<T> m_items;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

} // namespace kest::network
