// Every file of the curve fuzz corpus, replayed through the fuzz target's own entry function.
#include <gtest/gtest.h>

#include "tests/fuzz/CurveFuzzTarget.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(CurveCorpusReplayTest, EverySeedKeepsTheInvariants)
{
    const auto inputs = testing_support::ReadCorpus("fuzz_curve");
    EXPECT_FALSE(inputs.empty());
    for (const auto& input : inputs)
    {
        EXPECT_EQ(fuzz_targets::RunCurveRecord(input.bytes.data(), input.bytes.size()), "") << input.path;
    }
}

} // namespace
