#pragma once

#include <cstdint>

#include "legacy/prd/PRD.hpp"

namespace kest
{

// The standard rule: the chance is counter x C on every attempt, with counters of its own (the base's stay 0).
class PRDStandard : public PRD
{
public:
    static const PrdTable PRDTableC;

    std::int32_t n = 0;
    std::int32_t maxN = 0;

    PRDStandard() = default;
    PRDStandard(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC);

    std::int32_t PrdN() const override;
    std::int32_t PrdMaxN() const override;
    PRDType PrdType() const override;
    DFloat Current() const override;
    bool GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx) override;

    static DFloat FindPRDValueC(DFloat value);
};

} // namespace kest
