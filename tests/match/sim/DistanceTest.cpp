/*
 * Holds SimDistance::Within to the full distance formula: for six ranges, generated pairs go
 * through both, and one differing answer fails the run for that range. The pairs crowd around the
 * range under test, where rounding could flip a decision. A second test checks which ranges
 * ExactSquare accepts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "match/sim/SimDistance.hpp"

namespace
{

using client::SimDistance;
using kest::tessel::DFloat;
using kest::tessel::DVector3;

DFloat Bits(std::uint32_t u)
{
    return DFloat::FromMem(u);
}

// Pairs around the range: random ones, ones whose offset is the range or a few steps to either side of it
// along x, y and both, and non-finite ones.
std::vector<std::pair<DVector3, DVector3>> Pairs(DFloat range, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> field(-120.0f, 120.0f);
    std::uniform_real_distribution<float> near(-2.0f, 2.0f);
    // A step is added to the bits of r, so one step is one neighbouring float; a negative step
    // wraps as unsigned and so subtracts. For r = 1, step -1 turns 0x3F800000 into 0x3F7FFFFF, the
    // float just below 1.
    std::uniform_int_distribution<int> steps(-6, 6);
    std::vector<std::pair<DVector3, DVector3>> pairs;
    const float r = range.f();
    for (int i = 0; i < 10000; ++i)
    {
        const DVector3 a(DFloat(field(rng)), DFloat(field(rng)), DFloat::zero);
        pairs.emplace_back(a, DVector3(DFloat(field(rng)), DFloat(field(rng)), DFloat::zero));
        pairs.emplace_back(a, DVector3(DFloat(a.x.f() + near(rng) * r), DFloat(a.y.f() + near(rng) * r), DFloat::zero));
        // The offset a few representable steps from r, in x, in y, and split over both.
        const float offset =
            std::bit_cast<float>(std::bit_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(steps(rng)));
        pairs.emplace_back(a, DVector3(DFloat(a.x.f() + offset), a.y, DFloat::zero));
        pairs.emplace_back(a, DVector3(a.x, DFloat(a.y.f() - offset), DFloat::zero));
        const float diagonal = offset / std::sqrt(2.0f);
        pairs.emplace_back(a, DVector3(DFloat(a.x.f() + diagonal), DFloat(a.y.f() + diagonal), DFloat::zero));
    }
    // Both infinities, a quiet NaN, the largest finite float (its square overflows to infinity)
    // and minus zero, each put into x, y and z in turn.
    for (const std::uint32_t special : {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F7FFFFFu, 0x80000000u})
    {
        pairs.emplace_back(DVector3(Bits(special), DFloat::zero, DFloat::zero), DVector3::zero);
        pairs.emplace_back(DVector3(DFloat::zero, Bits(special), DFloat::zero), DVector3::zero);
        pairs.emplace_back(DVector3(DFloat::zero, DFloat::zero, Bits(special)), DVector3::zero);
    }
    return pairs;
}

// The range comes as raw bits because Within takes it as a template argument. The same bits seed
// the generator, so a failing pair comes up again on the next run.
template <std::uint32_t RangeBits>
void ExpectSameDecisions()
{
    const DFloat range = Bits(RangeBits);
    int within = 0;
    for (const auto& [a, b] : Pairs(range, RangeBits))
    {
        const bool literal = DVector3::Distance(a, b) < range;
        ASSERT_EQ(SimDistance::Within<RangeBits>(a, b, false), literal)
            << range.f() << ": " << a.ToString() << " " << b.ToString();
        ASSERT_EQ(SimDistance::Within<RangeBits>(a, b, true), literal);
        within += literal ? 1 : 0;
    }
    // Without pairs in range, a Within that answered false throughout would pass the loop above.
    EXPECT_GT(within, 1000) << "the pairs must reach both sides of the range";
}

TEST(DistanceTest, TheShortcutDecidesAsTheFullFormula)
{
    ExpectSameDecisions<0x3F800000u>(); // 1
    ExpectSameDecisions<0x40000000u>(); // 2
    ExpectSameDecisions<0x40800000u>(); // 4
    ExpectSameDecisions<0x40A00000u>(); // 5
    ExpectSameDecisions<0x41200000u>(); // 10
    ExpectSameDecisions<0x42200000u>(); // 40
}

TEST(DistanceTest, OnlyRangesWithAnExactSquareQualify)
{
    struct Case
    {
        std::uint32_t bits;
        bool exact;
    };
    // 0x45801000 is 4098, whose square 16793604 is 4 × 2049² and fits the 24 significant bits of a
    // float; 0x45800800 is 4097, whose odd square 16785409 lies above 2^24 and does not fit.
    // 0x7F000000 is 2^127, whose square overflows. -1 has an exact square but is refused: no
    // distance is below -1, while a comparison of squares would accept offsets shorter than 1.
    for (const Case c :
         {Case{0x3F800000u, true}, Case{0x42200000u, true}, Case{0x3E800000u, true}, Case{0x3E99999Au, false},
          Case{0x00000000u, false}, Case{0xBF800000u, false}, Case{0x7F800000u, false}, Case{0x7F000000u, false},
          Case{0x45801000u, true}, Case{0x45800800u, false}})
    {
        EXPECT_EQ(SimDistance::ExactSquare(c.bits), c.exact) << std::hex << c.bits;
    }
}

} // namespace
