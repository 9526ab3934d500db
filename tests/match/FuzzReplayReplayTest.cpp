// The fuzz_replay corpus replayed through the fuzz target's own entry.
#include <gtest/gtest.h>

#include "tests/fuzz/ReplayFuzzTarget.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(FuzzReplayReplay, ReplayCorpus)
{
    int inputs = 0;
    for (const auto& input : testing_support::ReadCorpus("fuzz_replay"))
    {
        const std::vector<std::uint8_t>& bytes = input.bytes;
        EXPECT_EQ(fuzz_targets::RunFuzzReplay(bytes.data(), bytes.size()), "") << input.path;
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
}

} // namespace
