/*
 * Runs each stored seed of the config fuzz target once as a plain unit test, so a seed that breaks
 * an invariant fails here with its path.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/ConfigFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

// The seeds of the design-data fuzz target hold its invariants.
TEST(ConfigFuzzReplayTest, SeedsHold)
{
    const testing_support::LogCapture log;
    const auto inputs = testing_support::ReadCorpus("fuzz_config");
    for (const auto& input : inputs)
    {
        ASSERT_FALSE(input.bytes.empty());
        EXPECT_EQ(fuzz_targets::RunConfigInput(input.bytes.data(), input.bytes.size()), "") << input.path;
    }
    EXPECT_EQ(inputs.size(), 3u);
    // GlobalData::Table outlives the test, so whatever the seeds loaded is dropped here.
    kest::table::GlobalData::Table.Clear();
}

} // namespace
