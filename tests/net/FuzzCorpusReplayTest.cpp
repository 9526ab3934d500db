// Every file of the fuzz corpora, replayed through the fuzz targets' own entry functions, so that an input that
// once broke an invariant stays a regression test.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/fuzz/FuzzTargets.hpp"
#include "tests/support/PoolBalanceTest.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

template <class Entry>
void ReplayCorpus(std::string_view target, Entry entry)
{
    const auto inputs = testing_support::ReadCorpus(target);
    EXPECT_FALSE(inputs.empty());
    for (const auto& input : inputs)
    {
        EXPECT_EQ(entry(input.bytes.data(), input.bytes.size()), "") << input.path;
    }
}

class FuzzCorpusReplayTest : public testing_support::PoolBalanceTest
{
};

TEST_F(FuzzCorpusReplayTest, Bitstream)
{
    ReplayCorpus("fuzz_bitstream", fuzz_targets::RunBitstreamScript);
}

TEST_F(FuzzCorpusReplayTest, Body)
{
    ReplayCorpus("fuzz_body", fuzz_targets::RunBodyScript);
}

} // namespace
