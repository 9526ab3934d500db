// The exact entries against hardware SSE: the unary ones over all 2^32 inputs, the binary ones over 10^7
// uniform and 10^7 log-uniform pairs each, threaded over all cores.
#include <gtest/gtest.h>

#include "tests/kit/native/Oracle.hpp"

namespace
{

using namespace kit_oracle;

class KitExhaustive : public ::testing::Test
{
protected:
    // This covers the thread that runs the test. Worker threads have a register of their own and
    // are checked where they run.
    void SetUp() override { ASSERT_EQ((Mxcsr() & 0xFFC0u), 0x1F80u); }
};

TEST_F(KitExhaustive, UnaryEntriesAgreeOnEveryInput)
{
    for (const auto& op : UnaryOps())
    {
        const Report report = Parallel(1ULL << 32,
                                       [&](std::uint64_t begin, std::uint64_t end)
                                       {
                                           // MXCSR belongs to a thread, so each worker's range
                                           // checks it again. EXPECT is used because ASSERT cannot
                                           // return from a lambda that yields a Report.
                                           EXPECT_EQ((Mxcsr() & 0xFFC0u), 0x1F80u);
                                           return CheckUnaryRange(op, begin, end);
                                       });
        // The total must be exactly 2^32, or a gap between the ranges could pass as zero
        // mismatches.
        EXPECT_EQ(report.checked, 1ULL << 32);
        EXPECT_EQ(report.mismatches, 0u) << op.name << " " << report.first;
    }
}

TEST_F(KitExhaustive, BinaryEntriesAgreeOnTenMillionUniformAndLogUniformPairs)
{
    const auto uniform = UniformPairs(10000000, 11);
    const auto logUniform = LogUniformPairs(10000000, 12);
    const auto targeted = TargetedPairs(4000, 13);
    for (const auto& op : BinaryOps())
    {
        // The loop goes over pointers because a braced list of the vectors themselves would copy
        // ten million pairs at a time.
        for (const auto* pairs : {&uniform, &logUniform, &targeted})
        {
            const Report report = CheckPairsParallel(op, *pairs);
            EXPECT_EQ(report.mismatches, 0u) << report.first;
        }
    }
}

} // namespace
