// The fuzz_body corpus replayed through the fuzz target's own entry, real messages and frames included.
#include <gtest/gtest.h>

#include "tests/fuzz/FuzzMessages.hpp"
#include "tests/support/PoolBalanceTest.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

class FuzzMessagesReplayTest : public testing_support::PoolBalanceTest
{
};

TEST_F(FuzzMessagesReplayTest, BodyCorpus)
{
    int messages = 0;
    for (const auto& input : testing_support::ReadCorpus("fuzz_body"))
    {
        const std::vector<std::uint8_t>& bytes = input.bytes;
        EXPECT_EQ(fuzz_targets::RunFuzzBody(bytes.data(), bytes.size()), "") << input.path;
        messages += !bytes.empty() && bytes[0] >= 4 ? 1 : 0;
    }
    EXPECT_GE(messages, 7);
}

} // namespace
