// Every file of the package fuzz corpus, replayed through the fuzz target's entry function.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/PackageFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(uikit_PackageFuzzCorpus, EveryInputKeepsTheInvariants)
{
    testing_support::LogCapture log;
    const auto folder = testing_support::SourcePath("tests/fuzz/corpus/fuzz_package");
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz_targets::RunPackageInput(bytes.data(), bytes.size()), "") << file.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
