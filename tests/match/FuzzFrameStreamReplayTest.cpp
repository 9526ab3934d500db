// The fuzz_frame_stream corpus replayed through the fuzz target's own entry.
#include <gtest/gtest.h>

#include "tests/fuzz/FrameStreamFuzzTarget.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

TEST(FuzzFrameStreamReplay, StreamCorpus)
{
    const testing_support::LogCapture log; // the undecodable resends' lines
    int inputs = 0;
    for (const auto& input : testing_support::ReadCorpus("fuzz_frame_stream"))
    {
        const std::vector<std::uint8_t>& bytes = input.bytes;
        EXPECT_EQ(fuzz_targets::RunFuzzFrameStream(bytes.data(), bytes.size()), "") << input.path;
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
    EXPECT_TRUE(log.Contains("RecoverFrameACK crack"));
}

} // namespace
