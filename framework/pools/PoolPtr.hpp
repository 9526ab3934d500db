#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

namespace client
{

// Anything a PoolPtr can hold: it knows whether a pool made it, and releases itself to that pool.
template <class T>
concept PoolReleasable = requires(T& item, const T& constItem)
{
    {
        constItem.MadeByPool()
        } -> std::convertible_to<bool>;
    item.Release();
};

// Gives an item back where it came from: to its pool when a pool made it, to the heap when it was made with a
// plain constructor (whose Release does nothing).
template <class T>
struct PoolDeleter
{
    PoolDeleter() = default;
    template <class U>
    requires std::convertible_to<U*, T*> PoolDeleter(const PoolDeleter<U>&)
    noexcept {}

    void operator()(T* item) const
    {
        static_assert(PoolReleasable<T>, "PoolPtr holds only pooled items");
        if (item == nullptr)
        {
            return;
        }
        if (item->MadeByPool())
        {
            item->Release();
        }
        else
        {
            delete item;
        }
    }
};

// Sole ownership of a pooled item, or of a plain-constructed one, released on every path. APIs that take over
// an item take a PoolPtr.
template <class T>
using PoolPtr = std::unique_ptr<T, PoolDeleter<T>>;

// Takes over an item handed out by a pool or made with new.
template <class T>
PoolPtr<T> AdoptPooled(T* item)
{
    return PoolPtr<T>(item);
}

} // namespace client
