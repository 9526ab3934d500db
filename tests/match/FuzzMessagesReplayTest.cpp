// The fuzz_body corpus replayed through the fuzz target's own entry, real messages and frames included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzMessages.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

class FuzzMessagesReplayTest : public testing_support::PoolBalanceTest
{
};

TEST_F(FuzzMessagesReplayTest, BodyCorpus)
{
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / "fuzz_body";
    int messages = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz_targets::RunFuzzBody(bytes.data(), bytes.size()), "") << file.path();
        messages += !bytes.empty() && bytes[0] >= 4 ? 1 : 0;
    }
    EXPECT_GE(messages, 7);
}

} // namespace
