#include "legacy/prd/PRD.hpp"

#include <limits>

#include "framework/core/Errors.hpp"
#include "kit/math/DMath.hpp"

namespace kest
{

namespace
{

// The lowest C, also the C of expectations below it.
constexpr DFloat LowestC = DFloat(0.001f);
// Raises done one at a time before the search below takes over (an expectation of 1 or less needs at most 1000).
constexpr std::int32_t StepwiseRaises = 1024;

bool BelowExpectation(std::int32_t counter, DFloat constant, DFloat expectation)
{
    return DFloat::FromInt(counter) * constant < expectation;
}

// Raises counter to the first value whose chance counter x constant is not below expectation. The chance grows
// with the counter (constant >= 0), so past the stepwise raises a bisection finds the same first value; none up to
// the int32 maximum leaves the counter there.
void RaiseToExpectation(std::int32_t& counter, DFloat constant, DFloat expectation)
{
    constexpr std::int32_t Top = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t step = 0; step < StepwiseRaises; ++step)
    {
        if (!BelowExpectation(counter, constant, expectation))
        {
            return;
        }
        if (counter == Top)
        {
            return;
        }
        ++counter;
    }
    if (!BelowExpectation(counter, constant, expectation))
    {
        return;
    }
    if (BelowExpectation(Top, constant, expectation))
    {
        counter = Top;
        return;
    }
    std::int64_t below = counter; // below the expectation
    std::int64_t reached = Top;   // not below it
    while (reached - below > 1)
    {
        const std::int64_t middle = below + (reached - below) / 2;
        if (BelowExpectation(static_cast<std::int32_t>(middle), constant, expectation))
        {
            below = middle;
        }
        else
        {
            reached = middle;
        }
    }
    counter = static_cast<std::int32_t>(reached);
}

} // namespace

PRD::PRD(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC)
    : n(counter), maxN(maximum), m_totalCount(totalCount), m_oldC(oldC)
{
    const DFloat old = DFloat::FromInt(oldC);
    const DFloat scale = DFloat::FromInt(NumV10000000);
    oc = old / scale;
}

std::int32_t PRD::PrdN() const
{
    return n;
}

std::int32_t PRD::PrdMaxN() const
{
    return maxN;
}

PRDType PRD::PrdType() const
{
    return PRDType::Normal;
}

DFloat PRD::Current() const
{
    return DFloat::FromInt(n) * c;
}

bool PRD::GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx)
{
    TakeExpectation(expectValue, ctx, PRDTableC);
    CountAttempt();
    const std::int32_t old = n;
    n = WrappingIncrement(n);
    DFloat chance = e;
    const bool plain = old == 0 || (StepRandom > 0 && TotalCount() % StepRandom == 0);
    if (!plain)
    {
        RaiseToExpectation(n, c, e);
        chance = DFloat::FromInt(n) * c;
    }
    return Settle(randomValue, chance, n, maxN);
}

DFloat PRD::FindPRDValueC(DFloat value)
{
    return LookupC(PRDTableC, value);
}

DFloat PRD::ExpectValue(GameContext*, DFloat, DFloat, DFloat)
{
    throw mox::NotImplemented();
}

DFloat PRD::GetNValue(GameContext*, DFloat, DFloat, DFloat)
{
    throw mox::NotImplemented();
}

DFloat PRD::LookupC(const PrdTable& table, DFloat value)
{
    if (value < LowestC)
    {
        return LowestC;
    }
    for (std::size_t pair = 0; pair < PrdTableSize; pair += 2)
    {
        if (value < table[pair])
        {
            return table[pair + 1];
        }
    }
    return DFloat::one;
}

void PRD::TakeExpectation(DFloat expectValue, GameContext* ctx, const PrdTable& table)
{
    if (mContext == nullptr)
    {
        mContext = ctx;
    }
    if (!::tessel::DMath::Approximately(expectValue, e))
    {
        e = expectValue;
        c = LookupC(table, expectValue);
    }
}

void PRD::CountAttempt()
{
    m_totalCount = WrappingIncrement(m_totalCount);
}

bool PRD::Settle(DFloat randomValue, DFloat chance, std::int32_t& counter, std::int32_t& maximum)
{
    if (randomValue > chance)
    {
        return false;
    }
    if (counter > maximum)
    {
        maximum = counter;
    }
    counter = 0;
    return true;
}

} // namespace kest
