/*
 * Rolls like the standard rule but lifts low chances to a floor, using counters that hide the
 * base's fields of the same name.
 */
#include "legacy/prd/PRDStandardEx.hpp"

#include "kit/math/DMath.hpp"

namespace kest
{

PRDStandardEx::PRDStandardEx(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC)
    : PRD(0, 0, totalCount, oldC), n(counter), maxN(maximum)
{
}

std::int32_t PRDStandardEx::PrdN() const
{
    return n;
}

std::int32_t PRDStandardEx::PrdMaxN() const
{
    return maxN;
}

PRDType PRDStandardEx::PrdType() const
{
    return PRDType::PRDStandardEx;
}

DFloat PRDStandardEx::Current() const
{
    return ::tessel::DMath::Max(A, DFloat::FromInt(n) * c);
}

bool PRDStandardEx::GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx)
{
    TakeExpectation(expectValue, ctx, PRDTableC);
    CountAttempt();
    n = WrappingIncrement(n);
    // With c = 0.02 and A = 0.05 the attempts roll against 0.05, 0.05, 0.06, 0.08; the counter
    // still grows while the floor applies.
    const DFloat chance = ::tessel::DMath::Max(DFloat::FromInt(n) * c, A);
    return Settle(randomValue, chance, n, maxN);
}

DFloat PRDStandardEx::FindPRDValueC(DFloat value)
{
    return LookupC(PRDTableC, value);
}

} // namespace kest
