/*
 * Does the work that spans all threads' shares of a pool: adding up free items and unreported
 * counts, and adding or removing a share as its thread starts using the pool or ends.
 */
#include "framework/pools/SafeObjectPool.hpp"

#include <algorithm>

namespace client
{

int SafeObjectPoolBase::Count() const
{
    // The stack's lock is released before the shares' lock is taken; Leave nests them as shares,
    // then stack, so holding both here could deadlock.
    int count = _free.Count();
    std::lock_guard lock(m_sharesGuard);
    for (const ThreadShare* share : m_shares)
    {
        count += share->hot.load(std::memory_order_relaxed) != nullptr ? 1 : 0;
    }
    return count;
}

SafeObjectPoolBase::PendingCounts SafeObjectPoolBase::Pending() const
{
    PendingCounts pending;
    std::lock_guard lock(m_sharesGuard);
    for (const ThreadShare* share : m_shares)
    {
        pending.reused += share->reused.load(std::memory_order_relaxed);
        pending.recycled += share->recycled.load(std::memory_order_relaxed);
    }
    return pending;
}

void SafeObjectPoolBase::Join(ThreadShare& share)
{
    std::lock_guard lock(m_sharesGuard);
    m_shares.push_back(&share);
}

void SafeObjectPoolBase::Leave(ThreadShare& share, TypeProfile& profile)
{
    std::lock_guard lock(m_sharesGuard);
    if (SafePooledObject* hot = share.hot.exchange(nullptr))
    {
        Push(hot);
    }
    // Counted into the profile and dropped from the shares in one step, so a reader never counts them twice.
    profile.ReuseTime.fetch_add(share.reused.exchange(0));
    profile.RecycleTimes.fetch_add(share.recycled.exchange(0));
    // Join must have run for this share, as erase needs a found position.
    m_shares.erase(std::find(m_shares.begin(), m_shares.end(), &share));
}

} // namespace client
