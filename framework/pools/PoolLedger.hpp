#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client
{

// What the ledger asks of a pool: which family and id it belongs to, its element type, and how many items it
// has made and holds free. Counts may be read from any thread.
class ILedgerPool
{
public:
    virtual std::string_view LedgerFamily() const = 0;
    virtual int LedgerPoolID() const = 0;
    virtual std::string_view LedgerTypeName() const = 0;
    virtual std::int64_t MadeCount() const = 0;
    virtual std::int64_t FreeCount() const = 0;

protected:
    ~ILedgerPool() = default;
};

// One pool as the ledger saw it.
struct PoolLedgerEntry
{
    const void* pool = nullptr; // identity only
    std::string family;
    int id = 0;
    std::string typeName;
    std::int64_t made = 0;
    std::int64_t free = 0;

    // Items handed out and not yet back.
    std::int64_t Outstanding() const { return made - free; }
};

// Every pool of every family registers here when it is made; pools are never destroyed, so the ledger keeps
// plain pointers. Tests snapshot it to check that what they took came back.
class PoolLedger
{
public:
    static void Register(const ILedgerPool& pool);
    // The pools in the order they were made.
    static std::vector<PoolLedgerEntry> Snapshot();
};

} // namespace client
