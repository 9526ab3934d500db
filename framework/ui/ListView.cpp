/*
 * Changes and sorts the untyped reference list behind the typed views, which supply the
 * comparisons. Index checks come before the storage is touched, and a completed change ends by
 * advancing the counter that enumerators compare.
 */
#include "framework/ui/ListView.hpp"

#include <algorithm>

namespace kest
{

void ListViewBase::Clear()
{
    Context.clear();
    Changed();
}

void ListViewBase::CheckIndex(std::int32_t index, std::int32_t limit) const
{
    if (index < 0 || index >= limit)
    {
        throw mox::ArgumentOutOfRange();
    }
}

void ListViewBase::RemoveAt(std::int32_t index)
{
    CheckIndex(index, Count());
    Context.erase(Context.begin() + index);
    Changed();
}

void ListViewBase::RemoveRange(std::int32_t index, std::int32_t count)
{
    // Subtracting avoids the overflow that index + count could cause. With 5 elements, index 3
    // accepts count 2 and refuses 3.
    if (index < 0 || count < 0 || Count() - index < count)
    {
        throw mox::ArgumentOutOfRange();
    }
    if (count == 0)
    {
        // An empty range leaves the counter alone, so running enumerators continue.
        return;
    }
    Context.erase(Context.begin() + index, Context.begin() + index + count);
    Changed();
}

void ListViewBase::Reverse()
{
    std::reverse(Context.begin(), Context.end());
    Changed();
}

void ListViewBase::Sort()
{
    if (Context.size() > 1 && m_defaultCompare == nullptr)
    {
        throw mox::InvalidOperation();
    }
    if (m_defaultCompare == nullptr)
    {
        // Nothing needs comparing here, yet the call still counts as a change.
        Changed();
        return;
    }
    SortWith(m_defaultCompare);
}

void ListViewBase::SortWith(const RefCompare& compare)
{
    // A bottom-up merge sort on a copy: every index stays in range whatever the comparison answers, and the list
    // is replaced only when the sort completes.
    std::vector<Ref> items = Context;
    std::vector<Ref> buffer(items.size());
    const std::size_t n = items.size();
    for (std::size_t width = 1; width < n; width *= 2)
    {
        for (std::size_t lo = 0; lo < n; lo += 2 * width)
        {
            // Clamping handles a short tail: with 5 items and width 2, the run at 4 has mid and hi
            // at 5 and is just copied.
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t out = lo;
            while (i < mid && j < hi)
            {
                // The right item goes first only when strictly smaller, so equal items keep their
                // order.
                buffer[out++] = compare(items[j], items[i]) < 0 ? items[j++] : items[i++];
            }
            while (i < mid)
            {
                buffer[out++] = items[i++];
            }
            while (j < hi)
            {
                buffer[out++] = items[j++];
            }
        }
        // The merged runs become the input of the next, twice as wide pass.
        items.swap(buffer);
    }
    Context = std::move(items);
    Changed();
}

} // namespace kest
