/*
 * Rolls each attempt against a chance that grows with the failures since the last success.
 */
#include "legacy/prd/PRDStandard.hpp"

namespace kest
{

PRDStandard::PRDStandard(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC)
    : PRD(0, 0, totalCount, oldC), n(counter), maxN(maximum)
{
}

std::int32_t PRDStandard::PrdN() const
{
    return n;
}

std::int32_t PRDStandard::PrdMaxN() const
{
    return maxN;
}

PRDType PRDStandard::PrdType() const
{
    return PRDType::PRDStandard;
}

DFloat PRDStandard::Current() const
{
    // The constructor takes no c, so a restored object needs one draw before this reflects its
    // expectation.
    return DFloat::FromInt(n) * c;
}

bool PRDStandard::GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx)
{
    TakeExpectation(expectValue, ctx, PRDTableC);
    CountAttempt();
    // Counting first makes the attempt after a success roll against 1 x c, not 0.
    n = WrappingIncrement(n);
    const DFloat chance = DFloat::FromInt(n) * c;
    return Settle(randomValue, chance, n, maxN);
}

DFloat PRDStandard::FindPRDValueC(DFloat value)
{
    return LookupC(PRDTableC, value);
}

} // namespace kest
