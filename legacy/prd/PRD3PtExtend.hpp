#pragma once

#include <cstdint>

#include "legacy/prd/PRDExtend.hpp"

namespace kest
{

// The 3-point jump shot: the jump-shot table, no chance rule (see PRDExtend).
class PRD3PtExtend : public PRDExtend
{
public:
    static const PrdTable PRDExtend3TableC;

    PRD3PtExtend() : PRDExtend(PRDExtend3TableC) {}
    PRD3PtExtend(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC)
        : PRDExtend(PRDExtend3TableC, counter, maximum, totalCount, oldC)
    {
    }

    PRDType PrdType() const override { return PRDType::Jump3PtShoot; }

    static DFloat FindPRDExtend3ValueC(DFloat value) { return LookupC(PRDExtend3TableC, value); }
};

} // namespace kest
