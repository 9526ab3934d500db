#pragma once

#include <cstdint>

#include "legacy/prd/PRD.hpp"

namespace kest
{

// What the two jump-shot variants share. Their counters are held as DFloat fractions of 10,000,000 and nothing
// changes them after construction; PrdN and PrdMaxN return the integers given to the constructor exactly. Their
// chance rule is not defined: Current raises mox::NotImplemented, and so does GetValue after taking the context
// and the expectation (TotalCount and the counters stay as they were).
class PRDExtend : public PRD
{
public:
    DFloat mPrdN;
    DFloat mPrdMaxN;

    std::int32_t PrdN() const override;
    std::int32_t PrdMaxN() const override;
    DFloat Current() const override;
    bool GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx) override;

protected:
    explicit PRDExtend(const PrdTable& table) : m_table(&table) {}
    PRDExtend(const PrdTable& table, std::int32_t counter, std::int32_t maximum, std::int32_t totalCount,
              std::int32_t oldC);

private:
    const PrdTable* m_table;
    std::int32_t m_counter = 0;
    std::int32_t m_maximum = 0;
};

} // namespace kest
