/*
 * Replays the stored fuzz seeds through the fuzz target and then loads each as a bundle, so the
 * seeds stay valid input.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/BundleFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

// The seeds of the bundle fuzz target (written by bundle_writer) hold every invariant and are real bundles.
TEST(BundleFuzzReplayTest, SeedsHoldAndLoad)
{
    const testing_support::LogCapture log;
    const auto inputs = testing_support::ReadCorpus("fuzz_bundle");
    for (const auto& input : inputs)
    {
        const std::vector<std::uint8_t>& bytes = input.bytes;
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(fuzz_targets::RunBundleScript(bytes.data(), bytes.size()), "") << input.path;
        // The first byte holds flags and the rest is the file; a set low bit means it is
        // scrambled, and defaultFT unscrambles it in place before the load.
        std::vector<std::uint8_t> file(bytes.begin() + 1, bytes.end());
        if ((bytes[0] & 1u) != 0)
        {
            ASSERT_NE(client::ResourceManifest::defaultFT(file, client::ResourceManifest::Scheme().key), nullptr);
        }
        EXPECT_NE(engine::AssetBundle::LoadFromMemory(file), nullptr) << input.path;
    }
    EXPECT_EQ(inputs.size(), 3u);
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
