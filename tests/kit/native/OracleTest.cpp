// The exact entries against hardware SSE on sampled inputs; the exhaustive runs live in exhaustive/.
#include <gtest/gtest.h>

#include "tests/kit/native/Oracle.hpp"

namespace
{

using namespace kit_oracle;

// The hardware side of every comparison follows the MXCSR register, so the fixture checks that
// register before each test.
class KitOracle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mask drops the six low status bits, which stick once arithmetic has raised them. A
        // register of 0x1FA0, with the inexact flag set, still passes as 0x1F80.
        ASSERT_EQ((Mxcsr() & 0xFFC0u), 0x1F80u)
            << "control bits (status flags masked): round to nearest, all masked, no FTZ/DAZ";
    }
};

TEST_F(KitOracle, BinaryEntriesAgreeOnUniformLogUniformSpecialAndTargetedPairs)
{
    const std::vector<std::vector<Pair>> sets = {UniformPairs(100000, 1), LogUniformPairs(100000, 2), SpecialPairs(),
                                                 TargetedPairs(40, 3)};
    for (const auto& op : BinaryOps())
    {
        for (const auto& pairs : sets)
        {
            const Report report = CheckPairs(op, pairs);
            EXPECT_EQ(report.mismatches, 0u) << report.first;
        }
    }
}

TEST_F(KitOracle, UnaryEntriesAgreeOnSampledInputsAndEverySpecialValue)
{
    for (const auto& op : UnaryOps())
    {
        // Every 4099th bit pattern (all exponents and signs), and the special table.
        Report report = CheckUnaryRange(op, 0, 1ULL << 32, 4099);
        // Special values that the stride may step over are checked one by one. They add to the
        // count, while report.first still comes from the range check.
        for (std::uint32_t v : SpecialValues())
        {
            report.mismatches += op.agrees(v) ? 0u : 1u;
        }
        EXPECT_EQ(report.mismatches, 0u) << op.name << " " << report.first;
    }
}

TEST_F(KitOracle, ComparatorSeesTiesAwayAdditionAndFlushToZeroMultiplication)
{
    // Two entries known to be wrong are compared first. If the comparator missed them, zero
    // mismatches elsewhere would prove nothing.
    const auto pairs = TargetedPairs(40, 4);
    const BinaryOp tiesAway{"ties-away add", TiesAwayAdd, HwAdd};
    const BinaryOp flushed{"flush-to-zero mul", FlushToZeroMul, HwMul};
    EXPECT_GT(CheckPairs(tiesAway, pairs).mismatches, 0u);
    EXPECT_GT(CheckPairs(flushed, pairs).mismatches, 0u);
    // The real entries on the same pairs.
    EXPECT_EQ(CheckPairs(BinaryOp{"SFd1", SFd1, HwAdd}, pairs).mismatches, 0u);
    EXPECT_EQ(CheckPairs(BinaryOp{"SFl3", SFl3, HwMul}, pairs).mismatches, 0u);
    EXPECT_EQ((Mxcsr() & 0xFFC0u), 0x1F80u);
}

TEST_F(KitOracle, ComparatorDemandsTheCanonicalNanWhereTheHardwareGivesNan)
{
    // The first argument is the kit's result and the second the hardware's. A hardware NaN of
    // 0xFFC00000 demands 0x7FC00000 from the kit, so even identical NaN bits fail.
    EXPECT_TRUE(Agrees(0x7FC00000u, 0xFFC00000u));
    EXPECT_FALSE(Agrees(0xFFC00000u, 0xFFC00000u));
    EXPECT_FALSE(Agrees(0x7FC00000u, 0x3F800000u));
    // Zeros are compared by bits, so -0 does not agree with +0.
    EXPECT_FALSE(Agrees(0x80000000u, 0x00000000u));
}

} // namespace
