#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/Delegate.hpp"
#include "framework/core/IComparer.hpp"

namespace client
{

// One entry of the queue's heap.
template <class K, class V, class P>
struct HeapNode
{
    K Key{};
    V Value{};
    P Priority{};
};

// What FirstElementChanged reports: the head value before and after the change (an empty value when there was or
// is no head).
template <class V>
class KeyedPriorityQueueHeadChangedEventArgs
{
public:
    KeyedPriorityQueueHeadChangedEventArgs(V oldFirstElement, V newFirstElement)
        : m_oldFirstElement(std::move(oldFirstElement)), m_newFirstElement(std::move(newFirstElement))
    {
    }

    const V& OldFirstElement() const { return m_oldFirstElement; }
    const V& NewFirstElement() const { return m_newFirstElement; }

private:
    V m_oldFirstElement;
    V m_newFirstElement;
};

// A comparer that declares every pair equal.
template <class T>
class MyComparer final : public mox::IComparer<T>
{
public:
    int Compare(const T&, const T&) const override { return 0; }
};

// A binary min-heap of (key, value, priority) entries: the smallest priority is at the head, and entries can also
// be found and removed by key. Slot 0 holds a placeholder, the entries fill slots 1 to Count(). Values are never
// empty (a default-constructed V is "empty"); keys need not be unique. Of equal priorities the newest entry rises
// to the head.
//
// One thread at a time, except FirstElementChanged, whose subscription is safe from any thread.
template <class K, class V, class P>
class KeyedPriorityQueue
{
public:
    using Node = HeapNode<K, V, P>;
    using HeadChangedArgs = KeyedPriorityQueueHeadChangedEventArgs<V>;
    using HeadChangedHandler = mox::Delegate<void(const KeyedPriorityQueue&, const HeadChangedArgs&)>;

    KeyedPriorityQueue() { m_heap.push_back(m_placeHolder); }
    virtual ~KeyedPriorityQueue() = default;
    KeyedPriorityQueue(const KeyedPriorityQueue&) = delete;
    KeyedPriorityQueue& operator=(const KeyedPriorityQueue&) = delete;

    // Raised with (old head, new head) whenever the head value changes.
    mox::MulticastDelegate<void(const KeyedPriorityQueue&, const HeadChangedArgs&), true> FirstElementChanged;

    std::int32_t Count() const { return m_size; }

    void Enqueue(const K& key, const V& value, const P& priority)
    {
        const V oldHead = HeadValue();
        ++m_size;
        if (Size() == m_heap.size())
        {
            m_heap.push_back(m_placeHolder);
        }
        // The new entry starts in the last slot and is swapped upward past every ancestor it ranks with.
        std::size_t slot = Size();
        Node& fresh = m_heap[slot];
        fresh.Key = key;
        fresh.Value = value;
        fresh.Priority = priority;
        while (slot > 1 && IsHigher(priority, m_heap[slot / 2].Priority))
        {
            Swap(slot, slot / 2);
            slot /= 2;
        }
        RaiseHeadChangedEvent(oldHead, HeadValue());
    }

    // Removes and returns the head's value; empty when the queue is empty.
    V Dequeue()
    {
        if (m_size < 1)
        {
            return V{};
        }
        V taken = DequeueImpl();
        RaiseHeadChangedEvent(taken, HeadValue());
        return taken;
    }

    V Peek() const { return HeadValue(); }

    // Removes the first entry (in slot order) with that key and returns its value; empty when none.
    V Remove(const K& key)
    {
        return RemoveFirstWhere([&key](const Node& node) { return node.Key == key; });
    }

    // Removes the first entry with that key and that value; returns whether there was one.
    bool Remove(const K& key, const V& value)
    {
        return RemoveFirstWhere([&](const Node& node) { return node.Key == key && node.Value == value; }) != V{};
    }

    bool Existed(const K& key) const
    {
        for (std::size_t i = 1; i <= Size(); ++i)
        {
            if (m_heap[i].Key == key)
            {
                return true;
            }
        }
        return false;
    }

    // The first value accepted by match among the entries whose priority is at most the given one, visiting node,
    // left subtree, right subtree; empty when none.
    template <class Match>
    V FindByPriority(const P& priority, Match&& match) const
    {
        if (m_size == 0)
        {
            return V{};
        }
        return Search(priority, 1, match);
    }

    // Snapshots in slot order (not priority order).
    std::vector<K> Keys() const
    {
        std::vector<K> keys;
        keys.reserve(Size());
        for (std::size_t i = 1; i <= Size(); ++i)
        {
            keys.push_back(m_heap[i].Key);
        }
        return keys;
    }

    std::vector<V> Values() const
    {
        std::vector<V> values;
        values.reserve(Size());
        for (std::size_t i = 1; i <= Size(); ++i)
        {
            values.push_back(m_heap[i].Value);
        }
        return values;
    }

    // Drops every entry without an event; the queue is usable again at once.
    void Clear()
    {
        m_heap.assign(1, m_placeHolder);
        m_size = 0;
    }

protected:
    // p1 ranks higher than p2 when it compares less than or equal to it.
    virtual bool IsHigher(const P& p1, const P& p2) const { return !(p2 < p1); }

    // Sift down from slot i.
    void Heapify(std::size_t i)
    {
        for (;;)
        {
            std::size_t best = i;
            const std::size_t left = 2 * i;
            const std::size_t right = left + 1;
            if (left <= Size() && IsHigher(m_heap[left].Priority, m_heap[i].Priority))
            {
                best = left;
            }
            if (right <= Size() && IsHigher(m_heap[right].Priority, m_heap[best].Priority))
            {
                best = right;
            }
            if (best == i)
            {
                return;
            }
            Swap(i, best);
            i = best;
        }
    }

    void Swap(std::size_t i, std::size_t j) { std::swap(m_heap[i], m_heap[j]); }

    template <class Match>
    V Search(const P& priority, std::size_t i, Match& match) const
    {
        const Node& node = m_heap[i];
        if (!IsHigher(node.Priority, priority))
        {
            return V{};
        }
        if (match(node.Value) && node.Value != V{})
        {
            return node.Value;
        }
        if (2 * i <= Size())
        {
            V found = Search(priority, 2 * i, match);
            if (found != V{})
            {
                return found;
            }
        }
        if (2 * i + 1 <= Size())
        {
            return Search(priority, 2 * i + 1, match);
        }
        return V{};
    }

    V DequeueImpl()
    {
        V taken = m_heap[1].Value;
        Swap(1, Size());
        Vacate(Size());
        --m_size;
        Heapify(1);
        return taken;
    }

    void RaiseHeadChangedEvent(const V& oldHead, const V& newHead)
    {
        if (oldHead == newHead || FirstElementChanged.Empty())
        {
            return;
        }
        FirstElementChanged.Invoke(*this, HeadChangedArgs(oldHead, newHead));
    }

private:
    std::size_t Size() const { return static_cast<std::size_t>(m_size); }

    bool RanksStrictlyHigher(std::size_t i, std::size_t j) const
    {
        return IsHigher(m_heap[i].Priority, m_heap[j].Priority) && !IsHigher(m_heap[j].Priority, m_heap[i].Priority);
    }

    V HeadValue() const { return m_size > 0 ? m_heap[1].Value : V{}; }

    // Puts the placeholder into a slot; the slot keeps its storage, so a steady queue allocates nothing.
    void Vacate(std::size_t i) { m_heap[i] = m_placeHolder; }

    template <class Pred>
    V RemoveFirstWhere(Pred pred)
    {
        if (m_size == 0)
        {
            return V{};
        }
        std::size_t slot = 0;
        for (std::size_t i = 1; i <= Size(); ++i)
        {
            if (pred(m_heap[i]))
            {
                slot = i;
                break;
            }
        }
        if (slot == 0)
        {
            return V{};
        }
        const V oldHead = HeadValue();
        V taken = m_heap[slot].Value;
        Swap(slot, Size());
        Vacate(Size());
        --m_size;
        if (slot <= Size())
        {
            if (slot > 1 && RanksStrictlyHigher(slot, slot / 2))
            {
                while (slot > 1 && RanksStrictlyHigher(slot, slot / 2))
                {
                    Swap(slot, slot / 2);
                    slot /= 2;
                }
            }
            else
            {
                Heapify(slot);
            }
        }
        RaiseHeadChangedEvent(oldHead, HeadValue());
        return taken;
    }

    std::vector<Node> m_heap;
    Node m_placeHolder{};
    std::int32_t m_size = 0;
};

} // namespace client
