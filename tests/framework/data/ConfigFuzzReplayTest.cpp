#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/fuzz/ConfigFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

// The seeds of the design-data fuzz target hold its invariants.
TEST(ConfigFuzzReplayTest, SeedsHold)
{
    const testing_support::LogCapture log;
    const auto folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "fuzz_config";
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(fuzz_targets::RunConfigInput(bytes.data(), bytes.size()), "") << entry.path();
        ++seeds;
    }
    EXPECT_EQ(seeds, 3u);
    kest::table::GlobalData::Table.Clear();
}

} // namespace
