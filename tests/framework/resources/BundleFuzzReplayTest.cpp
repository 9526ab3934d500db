#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/BundleFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

std::vector<std::uint8_t> ReadSeed(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The seeds of the bundle fuzz target (written by bundle_writer) hold every invariant and are real bundles.
TEST(BundleFuzzReplayTest, SeedsHoldAndLoad)
{
    const testing_support::LogCapture log;
    const auto folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "fuzz_bundle";
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::vector<std::uint8_t> bytes = ReadSeed(entry.path());
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(fuzz_targets::RunBundleScript(bytes.data(), bytes.size()), "") << entry.path();
        std::vector<std::uint8_t> file(bytes.begin() + 1, bytes.end());
        if ((bytes[0] & 1u) != 0)
        {
            ASSERT_NE(client::ResourceManifest::defaultFT(file, client::ResourceManifest::Scheme().key), nullptr);
        }
        EXPECT_NE(engine::AssetBundle::LoadFromMemory(file), nullptr) << entry.path();
        ++seeds;
    }
    EXPECT_EQ(seeds, 3u);
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
