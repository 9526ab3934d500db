// Every file of the package fuzz corpus, replayed through the fuzz target's entry function.
#include <gtest/gtest.h>

#include "tests/fuzz/PackageFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(uikit_PackageFuzzCorpus, EveryInputKeepsTheInvariants)
{
    testing_support::LogCapture log;
    const auto inputs = testing_support::ReadCorpus("fuzz_package");
    EXPECT_FALSE(inputs.empty());
    for (const auto& input : inputs)
    {
        EXPECT_EQ(fuzz_targets::RunPackageInput(input.bytes.data(), input.bytes.size()), "") << input.path;
    }
}

} // namespace
