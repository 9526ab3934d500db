#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/IComparer.hpp"

namespace kest
{

// The storage of every list view: one list of untyped object references with a change counter. The typed views
// convert on the way in and out. Any change (also Clear of an empty list) advances the counter, and a running
// enumerator then fails at its next step.
class ListViewBase
{
public:
    virtual ~ListViewBase() = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(Context.size()); }
    void Clear();
    // ArgumentOutOfRange when index is not an element.
    void RemoveAt(std::int32_t index);
    // ArgumentOutOfRange when the range is not inside the list.
    void RemoveRange(std::int32_t index, std::int32_t count);
    void Reverse();
    // Sorts by the elements' own ordering (empty references first); InvalidOperation when the element type has
    // none and there is something to compare.
    void Sort();

protected:
    using Ref = std::shared_ptr<void>;
    using RefCompare = std::function<int(const Ref&, const Ref&)>;
    using DefaultCompare = int (*)(const Ref&, const Ref&);

    explicit ListViewBase(DefaultCompare defaultCompare) : m_defaultCompare(defaultCompare) {}

    // Sorts with the given comparison (negative, 0, positive). A comparison that throws leaves the list as it was;
    // an inconsistent one yields some order of the same elements.
    void SortWith(const RefCompare& compare);
    void CheckIndex(std::int32_t index, std::int32_t limit) const;
    void Changed() { ++m_version; }

    std::vector<Ref> Context;
    std::uint64_t m_version = 0;
    DefaultCompare m_defaultCompare;
};

namespace detail
{
template <class T>
int DefaultOrder(const std::shared_ptr<void>& x, const std::shared_ptr<void>& y)
{
    if (!x || !y)
    {
        return x ? 1 : (y ? -1 : 0);
    }
    const T& a = *static_cast<const T*>(x.get());
    const T& b = *static_cast<const T*>(y.get());
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace detail

// A typed list of references to T over the shared storage of ListViewBase. Elements are std::shared_ptr<T>; an
// empty pointer is a valid element. Equality (Contains, IndexOf, Remove) is T's operator== when it has one,
// otherwise identity. An enumerator must not outlive its list.
template <class T>
class ListView final : public ListViewBase
{
public:
    using Item = std::shared_ptr<T>;
    using Comparison = std::function<int(const Item&, const Item&)>;

    // Adapts a comparer of T to a comparer of the storage's references.
    struct ComparerConverter
    {
        const mox::IComparer<Item>* ComparerRef = nullptr;
        int Compare(const Ref& x, const Ref& y) const { return ComparerRef->Compare(Cast(x), Cast(y)); }
    };

    // Adapts a comparison function of T to a comparer of the storage's references.
    struct ComparisonConverter
    {
        Comparison ComparerRef;
        int Compare(const Ref& x, const Ref& y) const { return ComparerRef(Cast(x), Cast(y)); }
    };

    // Walks the list as T. MoveNext fails with InvalidOperation when the list changed since the enumerator
    // started (or was reset); Reset fails the same way, and after Dispose.
    class Enumerator
    {
    public:
        explicit Enumerator(const ListView* list) : Reference(list), m_iter{list, 0, list->m_version, nullptr} {}

        bool MoveNext()
        {
            const ListView& list = *m_iter.list;
            if (m_iter.version == list.m_version && m_iter.index < list.Context.size())
            {
                m_iter.current = Cast(list.Context[m_iter.index]);
                ++m_iter.index;
                return true;
            }
            if (m_iter.version != list.m_version)
            {
                throw mox::InvalidOperation();
            }
            m_iter.index = list.Context.size() + 1;
            m_iter.current = nullptr;
            return false;
        }

        const Item& Current() const { return m_iter.current; }

        void Reset()
        {
            if (Reference == nullptr || m_iter.version != Reference->m_version)
            {
                throw mox::InvalidOperation();
            }
            m_iter = Iter{Reference, 0, Reference->m_version, nullptr};
        }

        void Dispose() { Reference = nullptr; }

        const ListView* Reference;

    private:
        struct Iter
        {
            const ListView* list;
            std::size_t index;
            std::uint64_t version;
            Item current;
        };
        Iter m_iter;
    };

    // Range-for over an Enumerator.
    class Iterator
    {
    public:
        using value_type = Item;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const ListView* list) : m_enumerator(std::make_shared<Enumerator>(list)) { Step(); }

        const Item& operator*() const { return m_enumerator->Current(); }
        Iterator& operator++()
        {
            Step();
            return *this;
        }
        void operator++(int) { Step(); }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.m_done; }

    private:
        void Step() { m_done = !m_enumerator->MoveNext(); }

        std::shared_ptr<Enumerator> m_enumerator;
        bool m_done = true;
    };

    ListView() : ListViewBase(DefaultCompareOf()) {}

    explicit ListView(std::int32_t capacity) : ListView()
    {
        if (capacity < 0)
        {
            throw mox::ArgumentOutOfRange();
        }
        Context.reserve(static_cast<std::size_t>(capacity));
    }

    ListView(std::initializer_list<Item> items) : ListView() { AddRange(items); }

    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, Item>
    explicit ListView(const R& items) : ListView() { AddRange(items); }

    Item operator[](std::int32_t index) const
    {
        CheckIndex(index, Count());
        return Cast(Context[static_cast<std::size_t>(index)]);
    }

    // The index write.
    void Set(std::int32_t index, Item item)
    {
        CheckIndex(index, Count());
        Context[static_cast<std::size_t>(index)] = std::move(item);
        Changed();
    }

    void Add(Item item)
    {
        Context.push_back(std::move(item));
        Changed();
    }

    // Appends in order; a list may append itself.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, Item>
    void AddRange(const R& items)
    {
        std::vector<Ref> added;
        for (const auto& item : items)
        {
            added.push_back(Item(item));
        }
        Context.insert(Context.end(), added.begin(), added.end());
        Changed();
    }

    void AddRange(std::initializer_list<Item> items) { AddRange(std::vector<Item>(items)); }

    // The index of an element equal under the comparer (the default ordering when none), or the bitwise
    // complement of where it would go. The list must be sorted by that comparer.
    std::int32_t BinarySearch(const Item& item, const mox::IComparer<Item>* comparer) const
    {
        std::int32_t lo = 0;
        std::int32_t hi = Count() - 1;
        while (lo <= hi)
        {
            const std::int32_t mid = lo + (hi - lo) / 2;
            const Ref& probe = Context[static_cast<std::size_t>(mid)];
            const int order = comparer != nullptr ? ComparerConverter{comparer}.Compare(probe, item)
                                                  : DefaultCompareChecked(probe, item);
            if (order == 0)
            {
                return mid;
            }
            if (order < 0)
            {
                lo = mid + 1;
            }
            else
            {
                hi = mid - 1;
            }
        }
        return ~lo;
    }

    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }

    std::int32_t IndexOf(const Item& item) const
    {
        for (std::size_t i = 0; i < Context.size(); ++i)
        {
            if (Same(Context[i], item))
            {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    std::int32_t LastIndexOf(const Item& item) const
    {
        for (std::size_t i = Context.size(); i > 0; --i)
        {
            if (Same(Context[i - 1], item))
            {
                return static_cast<std::int32_t>(i - 1);
            }
        }
        return -1;
    }

    // index may be Count() (append); ArgumentOutOfRange beyond.
    void Insert(std::int32_t index, Item item)
    {
        CheckIndex(index, Count() + 1);
        Context.insert(Context.begin() + index, std::move(item));
        Changed();
    }

    // Removes the first equal element; returns whether there was one.
    bool Remove(const Item& item)
    {
        const std::int32_t index = IndexOf(item);
        if (index < 0)
        {
            return false;
        }
        RemoveAt(index);
        return true;
    }

    using ListViewBase::Sort;

    void Sort(const mox::IComparer<Item>& comparer)
    {
        const ComparerConverter converter{&comparer};
        SortWith([&converter](const Ref& x, const Ref& y) { return converter.Compare(x, y); });
    }

    void Sort(Comparison comparison)
    {
        const ComparisonConverter converter{std::move(comparison)};
        SortWith([&converter](const Ref& x, const Ref& y) { return converter.Compare(x, y); });
    }

    Enumerator GetEnumerator() const { return Enumerator(this); }

    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    static Item Cast(const Ref& ref) { return std::static_pointer_cast<T>(ref); }

    static DefaultCompare DefaultCompareOf()
    {
        if constexpr (std::totally_ordered<T>)
        {
            return &detail::DefaultOrder<T>;
        }
        else
        {
            return nullptr;
        }
    }

    int DefaultCompareChecked(const Ref& x, const Ref& y) const
    {
        if (m_defaultCompare == nullptr)
        {
            throw mox::InvalidOperation();
        }
        return m_defaultCompare(x, y);
    }

    static bool Same(const Ref& stored, const Item& item)
    {
        if constexpr (std::equality_comparable<T>)
        {
            if (stored && item)
            {
                return *static_cast<const T*>(stored.get()) == *item;
            }
        }
        return stored.get() == static_cast<const void*>(item.get());
    }
};

} // namespace kest
