/*
 * Keeps the restored counters and the table shared by the jump-shot variants, and refuses to
 * compute a chance.
 */
#include "legacy/prd/PRDExtend.hpp"

#include "framework/core/Errors.hpp"

namespace kest
{

// The base counters get 0, so code reading them through PRD must use the virtual PrdN and PrdMaxN.
PRDExtend::PRDExtend(const PrdTable& table, std::int32_t counter, std::int32_t maximum, std::int32_t totalCount,
                     std::int32_t oldC)
    : PRD(0, 0, totalCount, oldC), m_table(&table), m_counter(counter), m_maximum(maximum)
{
    const DFloat count = DFloat::FromInt(counter);
    const DFloat scale = DFloat::FromInt(NumV10000000);
    // A counter of 5 becomes 5 / 10,000,000 = 0.0000005.
    mPrdN = count / scale;
    const DFloat most = DFloat::FromInt(maximum);
    const DFloat mostScale = DFloat::FromInt(NumV10000000);
    mPrdMaxN = most / mostScale;
}

std::int32_t PRDExtend::PrdN() const
{
    return m_counter;
}

std::int32_t PRDExtend::PrdMaxN() const
{
    return m_maximum;
}

DFloat PRDExtend::Current() const
{
    throw mox::NotImplemented();
}

bool PRDExtend::GetValue(DFloat, DFloat expectValue, GameContext* ctx)
{
    // Runs before the throw, so Expect already gives the new expectation when the exception
    // arrives.
    TakeExpectation(expectValue, ctx, *m_table);
    throw mox::NotImplemented();
}

} // namespace kest
