#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/Delegate.hpp"
#include "framework/core/IComparer.hpp"

namespace client
{

// One entry of the queue: its key, value and priority.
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
// The heap's slots hold only each entry's priority and handle; the entries themselves stay put under their handle,
// so a sift moves a few bytes and tells the handle where its entry now is. An index from each key to its entries'
// handles makes Remove and Existed a hash lookup plus the sift: every operation but FindByPriority, Keys and
// Values is logarithmic. Of several entries of one key, Remove takes the one in the lowest slot, as a scan in slot
// order would. An entry that leaves ends its handle (the generation moves on); a key's list drops such dead
// references when it has doubled since it was last tidied, and every list is tidied once dead references outnumber
// the entries. Once the queue has reached its size, a steady enqueue, dequeue or removal of keys seen before
// allocates nothing.
//
// One thread at a time, except FirstElementChanged, whose subscription is safe from any thread.
template <class K, class V, class P>
class KeyedPriorityQueue
{
public:
    using Node = HeapNode<K, V, P>;
    using HeadChangedArgs = KeyedPriorityQueueHeadChangedEventArgs<V>;
    using HeadChangedHandler = mox::Delegate<void(const KeyedPriorityQueue&, const HeadChangedArgs&)>;

    KeyedPriorityQueue() { m_heap.emplace_back(); }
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
            m_heap.emplace_back();
        }
        // The new entry starts in the last slot and is swapped upward past every ancestor it ranks with.
        std::size_t slot = Size();
        m_heap[slot] = {priority, Link(key, value, priority, slot)};
        while (slot > 1 && IsHigher(priority, m_heap[slot / 2].priority))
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
        return RemoveAt(LowestSlot(key, [](const Node&) { return true; }));
    }

    // Removes the first entry with that key and that value; returns whether there was one.
    bool Remove(const K& key, const V& value)
    {
        return RemoveAt(LowestSlot(key, [&value](const Node& node) { return node.Value == value; })) != V{};
    }

    bool Existed(const K& key) const
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
        {
            return false;
        }
        bool found = false;
        it->second.ForEach([&](const Ref& ref) { found = found || Live(ref); });
        return found;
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
            keys.push_back(EntryAt(i).Key);
        }
        return keys;
    }

    std::vector<V> Values() const
    {
        std::vector<V> values;
        values.reserve(Size());
        for (std::size_t i = 1; i <= Size(); ++i)
        {
            values.push_back(EntryAt(i).Value);
        }
        return values;
    }

    // Drops every entry without an event; the queue is usable again at once.
    void Clear()
    {
        m_heap.assign(1, HeapSlot{});
        m_entries.clear();
        m_index.clear();
        m_freeHandles.clear();
        m_deadRefs = 0;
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
            if (left <= Size() && IsHigher(m_heap[left].priority, m_heap[i].priority))
            {
                best = left;
            }
            if (right <= Size() && IsHigher(m_heap[right].priority, m_heap[best].priority))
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

    // Exchanges the entries of two slots.
    void Swap(std::size_t i, std::size_t j)
    {
        std::swap(m_heap[i], m_heap[j]);
        m_entries[m_heap[i].handle].slot = static_cast<std::uint32_t>(i);
        m_entries[m_heap[j].handle].slot = static_cast<std::uint32_t>(j);
    }

    template <class Match>
    V Search(const P& priority, std::size_t i, Match& match) const
    {
        if (!IsHigher(m_heap[i].priority, priority))
        {
            return V{};
        }
        const V& value = EntryAt(i).Value;
        if (match(value) && value != V{})
        {
            return value;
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
        V taken = EntryAt(1).Value;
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
    // A slot of the heap: what the sifts compare and move.
    struct HeapSlot
    {
        P priority{};
        std::uint32_t handle = 0;
    };

    // An entry under its handle: the record, its slot while queued, and the generation that ends its references.
    struct Entry
    {
        Node node{};
        std::uint32_t slot = 0;
        std::uint64_t generation = 0;
    };

    static constexpr std::uint32_t NoHandle = UINT32_MAX;

    // An entry of a key, as the key's list holds it; dead once the entry has left (its generation moved on).
    struct Ref
    {
        std::uint32_t handle = 0;
        std::uint64_t generation = 0;
    };

    // The references of one key's entries, dead ones among them; the first is kept inline, as most keys have one.
    struct KeyEntries
    {
        Ref first{NoHandle, 0};
        std::vector<Ref> more;
        std::size_t tidyAtSize = 4; // the list drops its dead references when it grows to this size

        std::size_t Size() const { return (first.handle != NoHandle ? 1 : 0) + more.size(); }
        void Add(const Ref& ref) { first.handle == NoHandle ? void(first = ref) : more.push_back(ref); }
        template <class Visit>
        void ForEach(Visit&& visit) const
        {
            if (first.handle != NoHandle)
            {
                visit(first);
            }
            for (const Ref& ref : more)
            {
                visit(ref);
            }
        }
        // Drops the references dead declares dead; gives how many went.
        template <class Dead>
        std::size_t Tidy(Dead&& dead)
        {
            const std::size_t before = Size();
            std::erase_if(more, dead);
            if (first.handle != NoHandle && dead(first))
            {
                first = more.empty() ? Ref{NoHandle, 0} : more.back();
                if (!more.empty())
                {
                    more.pop_back();
                }
            }
            return before - Size();
        }
    };

    std::size_t Size() const { return static_cast<std::size_t>(m_size); }

    const Node& EntryAt(std::size_t slot) const { return m_entries[m_heap[slot].handle].node; }

    bool RanksStrictlyHigher(std::size_t i, std::size_t j) const
    {
        const P& a = m_heap[i].priority;
        const P& b = m_heap[j].priority;
        return IsHigher(a, b) && !IsHigher(b, a);
    }

    V HeadValue() const { return m_size > 0 ? EntryAt(1).Value : V{}; }

    bool Live(const Ref& ref) const { return m_entries[ref.handle].generation == ref.generation; }

    // Stores a new entry under a free handle (its storage reused) and lists it under its key; gives the handle.
    std::uint32_t Link(const K& key, const V& value, const P& priority, std::size_t slot)
    {
        KeyEntries& entries = m_index[key];
        if (entries.Size() >= entries.tidyAtSize)
        {
            m_deadRefs -= entries.Tidy([this](const Ref& ref) { return !Live(ref); });
            entries.tidyAtSize = std::max<std::size_t>(4, 2 * entries.Size());
        }
        std::uint32_t handle = 0;
        if (m_freeHandles.empty())
        {
            handle = static_cast<std::uint32_t>(m_entries.size());
            m_entries.emplace_back();
        }
        else
        {
            handle = m_freeHandles.back();
            m_freeHandles.pop_back();
        }
        Entry& entry = m_entries[handle];
        entry.node.Key = key;
        entry.node.Value = value;
        entry.node.Priority = priority;
        entry.slot = static_cast<std::uint32_t>(slot);
        entries.Add({handle, entry.generation});
        return handle;
    }

    // Ends the entry of slot i and puts the placeholder there. The entry lets go of its value; its handle (and the
    // storage of its key) waits for the next entry.
    void Vacate(std::size_t i)
    {
        Entry& entry = m_entries[m_heap[i].handle];
        entry.node.Value = V{};
        ++entry.generation;
        m_freeHandles.push_back(m_heap[i].handle);
        m_heap[i] = HeapSlot{};
        if (++m_deadRefs > Size() + 8)
        {
            DropDeadRefs();
        }
    }

    // Tidies every key's list and forgets the keys left without entries; amortised over the entries that left.
    void DropDeadRefs()
    {
        for (auto it = m_index.begin(); it != m_index.end();)
        {
            it->second.Tidy([this](const Ref& ref) { return !Live(ref); });
            it = it->second.Size() == 0 ? m_index.erase(it) : std::next(it);
        }
        m_deadRefs = 0;
    }

    // The lowest slot holding key whose entry passes accept; 0 when none.
    template <class Accept>
    std::size_t LowestSlot(const K& key, Accept accept) const
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
        {
            return 0;
        }
        std::size_t lowest = 0;
        it->second.ForEach(
            [&](const Ref& ref)
            {
                const Entry& entry = m_entries[ref.handle];
                if (Live(ref) && (lowest == 0 || entry.slot < lowest) && accept(entry.node))
                {
                    lowest = entry.slot;
                }
            });
        return lowest;
    }

    V RemoveAt(std::size_t slot)
    {
        if (slot == 0)
        {
            return V{};
        }
        const V oldHead = HeadValue();
        V taken = EntryAt(slot).Value;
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

    std::vector<HeapSlot> m_heap;
    std::vector<Entry> m_entries; // by handle
    std::unordered_map<K, KeyEntries> m_index;
    std::vector<std::uint32_t> m_freeHandles;
    std::size_t m_deadRefs = 0; // references of entries gone, not yet dropped from their lists
    std::int32_t m_size = 0;
};

} // namespace client
