#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "kit/math/DFloat.hpp"

namespace client
{
// The match's simulation context; the shot chances only keep a pointer to it.
class GameContext;
} // namespace client

namespace kest
{

using client::GameContext;
using ::tessel::DFloat;

// Which member of the shot-chance family an object is.
enum class PRDType : std::int32_t
{
    Normal = 0,
    Jump2PtShoot = 1,
    Jump3PtShoot = 2,
    PRDStandard = 3,
    PRDStandardEx = 4,
};

// A C table: 99 pairs P1, C1, ..., P99, C99, with Pk the single-precision k/100 and Ck its constant.
inline constexpr std::size_t PrdTableSize = 198;
using PrdTable = std::array<DFloat, PrdTableSize>;

// Pseudo-random shot chances: whether one attempt with a target hit probability (the expectation) succeeds,
// given the caller's random draw in [0, 1]. The chance grows by a constant C with every attempt since the last
// success, C taken from a table so that the long-run hit rate is the expectation. Every value is a DFloat; the
// state persists as the four integers PrdN, PrdMaxN, TotalCount and PrdOldC and comes back through the second
// constructor. One owner, on the simulation's thread.
class PRD
{
public:
    // Attempts after which PRD rolls plainly against the expectation (0 or less: never); read at every draw.
    static inline std::int32_t StepRandom = 8;
    // The scale of the persisted old C.
    static constexpr std::int32_t NumV10000000 = 10000000;
    static const PrdTable PRDTableC;

    std::string Name;
    DFloat e;  // the expectation of the last draw
    DFloat c;  // the constant looked up for e
    DFloat oc; // the persisted old C / 10,000,000
    std::int32_t n = 0;
    std::int32_t maxN = 0;
    GameContext* mContext = nullptr; // the context of the first draw; kept, not used

    PRD() = default;
    // Restores a persisted state.
    PRD(std::int32_t counter, std::int32_t maximum, std::int32_t totalCount, std::int32_t oldC);

    // The five operations in their slot order (the destructor's slots follow them).
    virtual std::int32_t PrdN() const;
    virtual std::int32_t PrdMaxN() const;
    virtual PRDType PrdType() const;
    // The chance the counter gives now.
    virtual DFloat Current() const;
    // One attempt: true on success.
    virtual bool GetValue(DFloat randomValue, DFloat expectValue, GameContext* ctx);
    virtual ~PRD() = default;

    std::int32_t TotalCount() const { return m_totalCount; }
    void SetTotalCount(std::int32_t value) { m_totalCount = value; }
    DFloat Expect() const { return e; }
    // The old C given at construction, exactly (0 for a new object).
    std::int32_t PrdOldC() const { return m_oldC; }

    // C of an expectation: 0.001 below 0.001, else Ck of the first Pk above value, else 1.
    static DFloat FindPRDValueC(DFloat value);

protected:
    // Not defined for the family: raise mox::NotImplemented.
    DFloat ExpectValue(GameContext* ctx, DFloat count, DFloat constant, DFloat oldConstant);
    DFloat GetNValue(GameContext* ctx, DFloat count, DFloat constant, DFloat oldConstant);

    static DFloat LookupC(const PrdTable& table, DFloat value);
    // The start of every draw: keeps the first context; a changed expectation takes its C from table.
    void TakeExpectation(DFloat expectValue, GameContext* ctx, const PrdTable& table);
    // Counts one attempt in TotalCount (wrapping).
    void CountAttempt();
    // The end of a standard draw: a failure leaves the counters, a success records the maximum and restarts.
    static bool Settle(DFloat randomValue, DFloat chance, std::int32_t& counter, std::int32_t& maximum);

private:
    std::int32_t m_totalCount = 0;
    std::int32_t m_oldC = 0;
};

// counter + 1 with 32-bit wrap-around.
constexpr std::int32_t WrappingIncrement(std::int32_t counter)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

} // namespace kest
