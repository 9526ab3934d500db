#pragma once

#include <cstdint>

#include "legacy/prd/PRD.hpp"

namespace kest
{

// The standard rule with a floor: the chance is never below A (0.05), also for an expectation of 0.
class PRDStandardEx : public PRD
{
public:
    static const PrdTable PRDTableC;

    DFloat A = DFloat(0.05f);
    std::int32_t n = 0;
    std::int32_t maxN = 0;

    PRDStandardEx() = default;
    PRDStandardEx(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC);

    std::int32_t PrdN() const override;
    std::int32_t PrdMaxN() const override;
    PRDType PrdType() const override;
    // The larger of A and counter x C (the NaN-aware maximum).
    DFloat Current() const override;
    bool GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx) override;

    static DFloat FindPRDValueC(DFloat value);
};

} // namespace kest
