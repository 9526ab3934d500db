// Every file of the fuzz corpora, replayed through the fuzz targets' own entry functions, so that an input that
// once broke an invariant stays a regression test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

std::filesystem::path CorpusFolder(const std::string& target)
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / target;
}

template <class Entry>
void ReplayCorpus(const std::string& target, Entry entry)
{
    const auto folder = CorpusFolder(target);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry(bytes.data(), bytes.size()), "") << file.path();
        ++files;
    }
    EXPECT_GT(files, 0);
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
