// Every file of the curve fuzz corpus, replayed through the fuzz target's own entry function.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/CurveFuzzTarget.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(CurveCorpusReplayTest, EverySeedKeepsTheInvariants)
{
    const std::filesystem::path folder = testing_support::SourcePath("tests/fuzz/corpus/fuzz_curve");
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz_targets::RunCurveRecord(bytes.data(), bytes.size()), "") << file.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
