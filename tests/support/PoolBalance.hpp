#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pools/PoolLedger.hpp"

namespace testing_support
{

// A snapshot of the pool ledger: later, every pool must again have as many items out (made - free) as it had
// then. Pools made after the snapshot must have none out.
class PoolBalance
{
public:
    PoolBalance() : m_before(client::PoolLedger::Snapshot()) {}

    // "" when balanced, else one line per pool that differs, naming its element type.
    std::string Differences() const
    {
        std::string text;
        for (const client::PoolLedgerEntry& now : client::PoolLedger::Snapshot())
        {
            std::int64_t before = 0;
            for (const client::PoolLedgerEntry& then : m_before)
            {
                if (then.pool == now.pool)
                {
                    before = then.Outstanding();
                }
            }
            if (now.Outstanding() != before)
            {
                text += now.typeName + " (" + now.family + " pool " + std::to_string(now.id) +
                        "): " + std::to_string(now.Outstanding()) + " out, " + std::to_string(before) + " before\n";
            }
        }
        return text;
    }

    bool Balanced() const { return Differences().empty(); }

private:
    std::vector<client::PoolLedgerEntry> m_before;
};

} // namespace testing_support
