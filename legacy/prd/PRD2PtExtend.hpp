#pragma once

#include <cstdint>

#include "legacy/prd/PRDExtend.hpp"

namespace kest
{

// The 2-point jump shot: the jump-shot table, no chance rule (see PRDExtend).
class PRD2PtExtend : public PRDExtend
{
public:
    static const PrdTable PRDExtend2TableC;

    PRD2PtExtend() : PRDExtend(PRDExtend2TableC) {}
    PRD2PtExtend(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC)
        : PRDExtend(PRDExtend2TableC, counter, maximum, totalCount, oldC)
    {
    }

    PRDType PrdType() const override { return PRDType::Jump2PtShoot; }

    static DFloat FindPRDExtend2ValueC(DFloat value) { return LookupC(PRDExtend2TableC, value); }
};

} // namespace kest
