/*
 * Keeps one process-wide list of pools behind a mutex; pools add themselves as they are
 * constructed, and a snapshot asks each one for its current state.
 */
#include "framework/pools/PoolLedger.hpp"

#include <mutex>

namespace client
{
namespace
{
struct Ledger
{
    std::mutex guard;
    std::vector<const ILedgerPool*> pools;
};

Ledger& TheLedger()
{
    static Ledger* const ledger = new Ledger(); // never destroyed: pools may register or be read at exit
    return *ledger;
}
} // namespace

void PoolLedger::Register(const ILedgerPool& pool)
{
    Ledger& ledger = TheLedger();
    std::lock_guard lock(ledger.guard);
    ledger.pools.push_back(&pool);
}

std::vector<PoolLedgerEntry> PoolLedger::Snapshot()
{
    Ledger& ledger = TheLedger();
    std::lock_guard lock(ledger.guard);
    std::vector<PoolLedgerEntry> entries;
    entries.reserve(ledger.pools.size());
    for (const ILedgerPool* pool : ledger.pools)
    {
        // The two counts are read one after the other, not as one step, so Outstanding is exact
        // only while no thread is using the pool.
        entries.push_back(PoolLedgerEntry{pool, std::string(pool->LedgerFamily()), pool->LedgerPoolID(),
                                          std::string(pool->LedgerTypeName()), pool->MadeCount(), pool->FreeCount()});
    }
    return entries;
}

} // namespace client
