/*
 * Checks draws that succeed when a random value is at or below a chance, which the drawing classes
 * build from a count of failures and a constant c looked up from the expected rate. A draw stores
 * the context and the expectation, finds c, advances the counter and sets it back to 0 on success,
 * so the tests feed chosen random values to GetValue and read the state left behind. Random values
 * exactly at a chance and just above it pin the comparison, and floats are mostly compared through
 * u, without tolerance. The jump-shot classes share the start of a draw but raise before any
 * chance is computed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "legacy/prd/PRD.hpp"
#include "legacy/prd/PRD2PtExtend.hpp"
#include "legacy/prd/PRD3PtExtend.hpp"
#include "legacy/prd/PRDStandard.hpp"
#include "legacy/prd/PRDStandardEx.hpp"

namespace
{

using kest::DFloat;
using kest::PRD;
using kest::PRD2PtExtend;
using kest::PRD3PtExtend;
using kest::PRDStandard;
using kest::PRDStandardEx;
using kest::PRDType;

DFloat D(float value)
{
    return DFloat(value);
}

// Host arithmetic is fine in the tests: IEEE single precision gives the kit's bits.
DFloat Times(std::int32_t k, float c)
{
    // An int32 up to 2^24 converts to float exactly, so for the small counters used here only the
    // product is rounded.
    return D(static_cast<float>(k) * c);
}

// Makes a context pointer that is good for its identity only: it really points at an int, so it
// may be stored and compared but not dereferenced. Two different ints give two distinguishable
// contexts, and the int has to outlive the comparison.
client::GameContext* FakeContext(int& tag)
{
    return reinterpret_cast<client::GameContext*>(&tag);
}

// StepRandom is class-wide and writable: every test puts it back to 8.
class PrdTest : public ::testing::Test
{
protected:
    // GoogleTest runs this even when an ASSERT leaves the test body early, so a StepRandom of 0 or
    // 3 cannot leak into the next test.
    void TearDown() override { PRD::StepRandom = 8; }
};

TEST_F(PrdTest, TheListedRowsAreInEveryTable)
{
    // One expected row: k is the expectation in percent. The jump constants are the standard ones
    // cut, not rounded, to six decimals: for k = 5, 0.003801658 becomes 0.003801, where rounding
    // would give 0.003802.
    struct Row
    {
        int k;
        float standard;
        float jump;
    };
    const std::vector<Row> rows = {
        {1, 0.0001560417f, 0.000156f},
        {2, 0.0006200876f, 0.000620f},
        {5, 0.003801658f, 0.003801f},
        {10, 0.01474584f, 0.014745f},
        {20, 0.05570404f, 0.055704f},
        {25, 0.08474409f, 0.084744f},
        {30, 0.1189492f, 0.118949f},
        {50, 0.302103f, 0.302103f},
        {60, 0.4226497f, 0.422649f},
        {75, 0.6666667f, 0.666666f},
        {80, 0.75f, 0.75f},
        {90, 0.8888889f, 0.888888f},
        {99, 0.989899f, 0.989899f},
    };
    for (const Row& row : rows)
    {
        // The tables are flat, with expectation and constant alternating: row k holds Pk at 2k - 2
        // and its constant at 2k - 1. So k = 1 uses slots 0 and 1, and k = 99 uses slots 196 and
        // 197.
        const auto c = static_cast<std::size_t>(2 * row.k - 1);
        EXPECT_EQ(PRD::PRDTableC[c].u, D(row.standard).u) << "standard " << row.k;
        EXPECT_EQ(PRD2PtExtend::PRDExtend2TableC[c].u, D(row.jump).u) << "jump shot " << row.k;
    }
    // Pk is the float nearest k/100; the three standard tables and the two jump-shot tables are the same.
    for (int k = 1; k <= 99; ++k)
    {
        // "0.01" to "0.99" need four characters and the terminator. The zero padding in %02d
        // matters: without it k = 5 would print as 0.5.
        char decimal[8];
        std::snprintf(decimal, sizeof decimal, "0.%02d", k);
        const auto p = static_cast<std::size_t>(2 * k - 2);
        EXPECT_EQ(PRD::PRDTableC[p].u, D(std::strtof(decimal, nullptr)).u) << decimal;
        EXPECT_EQ(PRD2PtExtend::PRDExtend2TableC[p].u, PRD::PRDTableC[p].u) << decimal;
    }
    EXPECT_EQ(PRDStandard::PRDTableC, PRD::PRDTableC);
    EXPECT_EQ(PRDStandardEx::PRDTableC, PRD::PRDTableC);
    EXPECT_EQ(PRD3PtExtend::PRDExtend3TableC, PRD2PtExtend::PRDExtend2TableC);
}

TEST_F(PrdTest, LookupTakesTheConstantOfTheFirstRowAbove)
{
    using Lookup = DFloat (*)(DFloat);
    // One input and the constant expected from both kinds of table. The search wants a Pk strictly
    // greater than the value, so 0.25 skips its own row and gets the constant of 26 %. A NaN
    // compares greater or less than nothing, so it passes both the low limit and the rows and ends
    // at 1 like 0.995.
    struct Case
    {
        float value;
        float standard;
        float jump;
    };
    const std::vector<Case> cases = {
        {0.25f, 0.09118346f, 0.091183f},    // an exact Pk takes the next row
        {0.255f, 0.09118346f, 0.091183f},   // between two rows: the upper one
        {0.0005f, 0.001f, 0.001f},          // below 0.001
        {0.001f, 0.0001560417f, 0.000156f}, // 0.001 itself is the first row's
        {0.995f, 1.0f, 1.0f},               // no row above
        {0.99f, 1.0f, 1.0f},
        {-1.0f, 0.001f, 0.001f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f},
    };
    const std::vector<Lookup> standard = {PRD::FindPRDValueC, PRDStandard::FindPRDValueC, PRDStandardEx::FindPRDValueC};
    const std::vector<Lookup> jump = {PRD2PtExtend::FindPRDExtend2ValueC, PRD3PtExtend::FindPRDExtend3ValueC};
    for (const Case& c : cases)
    {
        for (Lookup lookup : standard)
        {
            EXPECT_EQ(lookup(D(c.value)).u, D(c.standard).u) << c.value;
        }
        for (Lookup lookup : jump)
        {
            EXPECT_EQ(lookup(D(c.value)).u, D(c.jump).u) << c.value;
        }
    }
}

TEST_F(PrdTest, NormalRaisesTheCounterUntilTheChanceReachesTheExpectation)
{
    int tag = 0;
    int other = 0;
    PRD prd;
    const DFloat expect = D(0.25f);
    // The constant of the 26 % row, since an expectation of exactly 0.25 takes the next row.
    const float c = 0.09118346f;
    // First attempt: a plain roll against 0.25.
    EXPECT_FALSE(prd.GetValue(D(0.2500001f), expect, FakeContext(tag)));
    EXPECT_EQ(prd.n, 1);
    EXPECT_EQ(prd.c.u, D(c).u);
    EXPECT_EQ(prd.mContext, FakeContext(tag));
    // Second: n goes to 2, 2c is below 0.25, so n is raised to 3: chance 0.2735504...
    const float chance = 3.0f * c;
    EXPECT_NEAR(chance, 0.2735504, 1e-7);
    // nextafter gives the smallest float above 3c. This failure, together with the success at
    // exactly 5c further down, fixes the rule as random value <= chance.
    EXPECT_FALSE(prd.GetValue(D(std::nextafter(chance, 1.0f)), expect, FakeContext(other)));
    EXPECT_EQ(prd.n, 3);
    EXPECT_EQ(prd.Current().u, Times(3, c).u);
    EXPECT_EQ(prd.mContext, FakeContext(tag)) << "the first context stays";
    // Third: n = 4, chance 0.3647338...; an expectation within the tolerance keeps e and c.
    EXPECT_FALSE(prd.GetValue(D(0.3647339f), D(0.250005f), nullptr));
    EXPECT_EQ(prd.n, 4);
    EXPECT_EQ(prd.e.u, expect.u);
    EXPECT_EQ(prd.Current().u, Times(4, c).u);
    EXPECT_NEAR(prd.Current().f(), 0.3647338, 1e-7);
    // randomValue equal to the chance succeeds: n = 5, chance 5c.
    EXPECT_TRUE(prd.GetValue(Times(5, c), expect, nullptr));
    EXPECT_EQ(prd.n, 0);
    EXPECT_EQ(prd.maxN, 5);
    // The total counts draws, not the counter n: four draws were made, although n reached 5
    // because the second draw raised it by two.
    EXPECT_EQ(prd.TotalCount(), 4);
    // The first attempt after a success is plain again: at most e.
    EXPECT_FALSE(prd.GetValue(D(std::nextafter(0.25f, 1.0f)), expect, nullptr));
    EXPECT_EQ(prd.n, 1);
}

TEST_F(PrdTest, NormalRollsPlainlyEveryStepRandomAttempts)
{
    PRD prd;
    const DFloat expect = D(0.25f);
    const DFloat never = D(0.99f); // above every raised chance up to n = 10
    for (int attempt = 1; attempt <= 7; ++attempt)
    {
        EXPECT_FALSE(prd.GetValue(never, expect, nullptr)) << attempt;
    }
    // The 8th attempt rolls against 0.25, although 8c is 0.73.
    EXPECT_FALSE(prd.GetValue(D(0.3f), expect, nullptr));
    // A roll of 0.3 lies between the plain chance of 0.25 and the raised one, so its failure shows
    // which of the two was used.
    EXPECT_EQ(prd.TotalCount(), 8);
    // With StepRandom 0 no attempt but the first after a success is plain: the 9th succeeds at 9c.
    PRD::StepRandom = 0;
    // The same roll of 0.3 now succeeds, which a plain roll against 0.25 could not give. A
    // StepRandom of 0 must therefore turn the periodic plain roll off and not serve as a divisor.
    EXPECT_TRUE(prd.GetValue(D(0.3f), expect, nullptr));

    // StepRandom is read at every draw: 3 makes the 3rd attempt plain.
    PRD::StepRandom = 3;
    PRD other;
    EXPECT_FALSE(other.GetValue(never, expect, nullptr));
    EXPECT_FALSE(other.GetValue(never, expect, nullptr));
    EXPECT_FALSE(other.GetValue(D(0.26f), expect, nullptr)) << "plain, although 4c is 0.36";
    // A plain attempt still advances the counter: n went 1, then 3 by the raise, then 4.
    EXPECT_EQ(other.n, 4);
}

TEST_F(PrdTest, StandardChancesGrowByCEveryAttempt)
{
    PRDStandard prd;
    const DFloat expect = D(0.25f);
    const std::vector<const char*> printed = {"0.09118346", "0.1823669", "0.2735504"};
    for (std::int32_t k = 1; k <= 3; ++k)
    {
        // A random value of 1 fails as long as the chance is below 1, so the three draws leave the
        // counter at 1, 2 and 3. Unlike PRD, the first attempt already uses 1c, about 0.09, and
        // not the expectation itself.
        EXPECT_FALSE(prd.GetValue(DFloat::one, expect, nullptr));
        EXPECT_EQ(prd.Current().u, Times(k, 0.09118346f).u);
        char text[16];
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(prd.Current().f()));
        EXPECT_STREQ(text, printed[static_cast<std::size_t>(k - 1)]);
    }
    // The cast selects the n of the base class. This class counts its failures apart from it, so
    // code that needs the count must ask PrdN() and not read n through a PRD reference.
    EXPECT_EQ(static_cast<const PRD&>(prd).n, 0) << "the base's counters stay 0";
    EXPECT_TRUE(prd.GetValue(Times(4, 0.09118346f), expect, nullptr));
    EXPECT_EQ(prd.PrdMaxN(), 4);
    EXPECT_EQ(prd.PrdN(), 0);

    // No row lies above 0.995, so c is 1 and the first attempt has chance 1. Each success sets the
    // counter back, and the next draw meets the same chance, so even the largest roll wins three
    // times running.
    PRDStandard sure;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        EXPECT_TRUE(sure.GetValue(DFloat::one, D(0.995f), nullptr));
    }
}

TEST_F(PrdTest, AnExpectationOfZeroSucceedsOnlyAtZeroButTheFloor)
{
    // This class has a lowest chance A of 0.05, which applies when counter times c is smaller.
    // With c at 0 the product stays 0, so a roll of exactly 0.05 wins and 0.0500001 loses.
    PRDStandardEx ex;
    EXPECT_TRUE(ex.GetValue(D(0.05f), DFloat::zero, nullptr));
    EXPECT_EQ(ex.c.u, DFloat::zero.u) << "0 is approximately the initial e: no lookup";
    EXPECT_FALSE(ex.GetValue(D(0.0500001f), DFloat::zero, nullptr));
    EXPECT_EQ(ex.Current().u, D(0.05f).u);

    PRD normal;
    PRDStandard standard;
    // Neither class has a floor. Had the expectation of 0 been looked up, c would be 0.001 and a
    // roll of 1e-30 would pass on the second draw at the latest; its failures show that c stayed
    // 0.
    for (PRD* prd : std::vector<PRD*>{&normal, &standard})
    {
        EXPECT_FALSE(prd->GetValue(D(1e-30f), DFloat::zero, nullptr));
        EXPECT_FALSE(prd->GetValue(D(1e-30f), DFloat::zero, nullptr));
        EXPECT_TRUE(prd->GetValue(DFloat::zero, DFloat::zero, nullptr));
    }
}

TEST_F(PrdTest, ARestoredStateGoesOnFromItsCounters)
{
    // The arguments are the counter, its maximum, the total number of draws and the old C, in that
    // order. The next failure continues from 5 to 6, with a chance of 6c, about 0.547.
    PRDStandard prd(5, 9, 40, 0);
    EXPECT_FALSE(prd.GetValue(DFloat::one, D(0.25f), nullptr));
    EXPECT_EQ(prd.PrdN(), 6);
    EXPECT_EQ(prd.TotalCount(), 41);
    EXPECT_EQ(prd.Current().u, Times(6, 0.09118346f).u);
    // This success comes at counter 7. The maximum is replaced only by a larger count, so the
    // restored 9 remains.
    EXPECT_TRUE(prd.GetValue(DFloat::zero, D(0.25f), nullptr));
    EXPECT_EQ(prd.PrdMaxN(), 9) << "7 is below the restored maximum";

    PRDStandardEx ex(5, 9, 40, 3);
    EXPECT_EQ(ex.PrdN(), 5);
    EXPECT_EQ(ex.A.u, D(0.05f).u);
    PRD normal(5, 9, 40, 3);
    EXPECT_EQ(normal.PrdN(), 5);
    EXPECT_EQ(normal.PrdMaxN(), 9);
    EXPECT_EQ(normal.TotalCount(), 40);
}

TEST_F(PrdTest, EveryPersistedIntegerComesBackExactly)
{
    // Through single precision scaled by 1e7, 89 would come back as 88 (and about 6 % of these values as one less).
    const DFloat kept = PRD2PtExtend(89, 0, 0, 89).mPrdN;
    EXPECT_EQ(kept.u, (DFloat::FromInt(89) / DFloat::FromInt(PRD::NumV10000000)).u);
    // The scaled product lands just under 89 and ToInt drops the fraction, giving 88. The
    // accessors must therefore recover the integer in another way than this plain product.
    EXPECT_EQ((kept * DFloat::FromInt(PRD::NumV10000000)).ToInt(), 88);

    // Mismatches are counted and checked once at the end, so a broken conversion reports one
    // number instead of flooding the log: the loop examines five objects for each of 100001
    // values.
    int wrong = 0;
    for (std::int32_t value = 0; value <= 100000; ++value)
    {
        const PRD2PtExtend two(value, value, value, value);
        const PRD3PtExtend three(value, value, value, value);
        const PRD normal(value, value, value, value);
        const PRDStandard standard(value, value, value, value);
        const PRDStandardEx ex(value, value, value, value);
        for (const PRD* prd :
             {static_cast<const PRD*>(&two), static_cast<const PRD*>(&three), static_cast<const PRD*>(&normal),
              static_cast<const PRD*>(&standard), static_cast<const PRD*>(&ex)})
        {
            if (prd->PrdN() != value || prd->PrdMaxN() != value || prd->TotalCount() != value ||
                prd->PrdOldC() != value)
            {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PrdTest, JumpShotsHaveNoChanceRule)
{
    int tag = 0;
    PRD2PtExtend two(3, 4, 10, 0);
    PRD3PtExtend three;
    for (PRD* prd : std::vector<PRD*>{&two, &three})
    {
        try
        {
            prd->GetValue(DFloat::zero, D(0.25f), FakeContext(tag));
            // Reached only if GetValue returns. The failure is recorded without throwing, so the
            // handler below does not swallow it.
            ADD_FAILURE() << "GetValue returned";
        }
        catch (const mox::NotImplemented& error)
        {
            EXPECT_STREQ(error.what(), "not implement");
        }
        // The start of the draw happened; the counters did not move.
        EXPECT_EQ(prd->mContext, FakeContext(tag));
        // The expectation and its constant are stored before the raise, so a caller that catches
        // the error finds them changed.
        EXPECT_EQ(prd->e.u, D(0.25f).u);
        EXPECT_EQ(prd->c.u, D(0.091183f).u);
        EXPECT_THROW(prd->Current(), mox::NotImplemented);
    }
    EXPECT_EQ(two.TotalCount(), 10);
    EXPECT_EQ(two.PrdN(), 3);
    EXPECT_EQ(two.PrdMaxN(), 4);
    EXPECT_EQ(three.TotalCount(), 0);
}

TEST_F(PrdTest, EachClassReportsItsType)
{
    struct Case
    {
        std::unique_ptr<PRD> prd;
        PRDType type;
    };
    // A plain array, because filling a vector from a braced list would copy the cases, and
    // unique_ptr can only be moved.
    Case cases[] = {
        {std::make_unique<PRD>(), PRDType::Normal},
        {std::make_unique<PRD2PtExtend>(), PRDType::Jump2PtShoot},
        {std::make_unique<PRD3PtExtend>(), PRDType::Jump3PtShoot},
        {std::make_unique<PRDStandard>(), PRDType::PRDStandard},
        {std::make_unique<PRDStandardEx>(), PRDType::PRDStandardEx},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.prd->PrdType(), c.type);
    }
}

// Makes two inherited members callable from a test by naming them again in a public section; it
// adds no behaviour.
class Undefined : public PRD
{
public:
    using PRD::ExpectValue;
    using PRD::GetNValue;
};

TEST_F(PrdTest, TheUndefinedRulesRaise)
{
    Undefined prd;
    EXPECT_THROW(prd.ExpectValue(nullptr, DFloat::one, DFloat::one, DFloat::one), mox::NotImplemented);
    EXPECT_THROW(prd.GetNValue(nullptr, DFloat::one, DFloat::one, DFloat::one), mox::NotImplemented);
}

TEST_F(PrdTest, AHugeExpectationRaisesToTheSameCounterWithoutHanging)
{
    struct Case
    {
        float expectation;
        std::int32_t n;
    };
    // No row lies above these expectations, so c is 1 and the counter must rise to the first whole
    // number not below the expectation: 1500.5 needs 1501. The last two cannot be reached by an
    // int32, whose top is 2147483647.
    const std::vector<Case> cases = {
        {1500.5f, 1501},                                     // past the stepwise raises
        {1e6f, 1000000},                                     // found by bisection, exactly the first counter
        {std::numeric_limits<float>::infinity(), INT32_MAX}, // never reached: the counter stops at the top
        {3e9f, INT32_MAX},
    };
    for (const Case& c : cases)
    {
        PRD prd(1, 0, 0, 0); // one failure held: the next attempt is not plain
        // The roll of 4e9 is above any chance an int32 counter can give with c = 1. The draw
        // fails, and the raised counter stays readable instead of going back to 0.
        EXPECT_FALSE(prd.GetValue(D(4e9f), D(c.expectation), nullptr));
        EXPECT_EQ(prd.n, c.n) << c.expectation;
        EXPECT_EQ(prd.Current().u, (DFloat::FromInt(c.n) * DFloat::one).u);
    }
}

TEST_F(PrdTest, CountersWrapInsteadOfOverflowing)
{
    // Both counters start at the top of int32, where a plain signed increment would be undefined
    // behaviour. The wrapped counter makes the chance negative, so the roll of 1 fails.
    PRDStandard prd(INT32_MAX, 0, INT32_MAX, 0);
    EXPECT_FALSE(prd.GetValue(DFloat::one, D(0.25f), nullptr));
    EXPECT_EQ(prd.PrdN(), INT32_MIN);
    EXPECT_EQ(prd.TotalCount(), INT32_MIN);
}

} // namespace
