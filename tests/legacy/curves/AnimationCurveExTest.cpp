/*
 * Checks the curve's binary record, a 4-byte count followed by 8 bytes a key, and its key lookup.
 * Reading appends to the keys the curve already holds and stops at the first one that is
 * incomplete, so a failed read can still have added some. The count is taken from the input and
 * must not decide how much memory is reserved. Writing into a fixed buffer fails as soon as the
 * next piece does not fit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/Errors.hpp"
#include "legacy/curves/AnimationCurveEx.hpp"

namespace
{

using client::AnimationCurveEx;
using client::InputBitstream;
using client::OutputBitstream;

// Two keys (0.5, 1) and (1, -2).
const std::vector<std::uint8_t> TwoKeys = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00,
                                           0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0};

struct Read
{
    bool ok;
    std::vector<float> flat; // time, value, time, value, ...
};

// The keys are collected whether or not the read succeeded, and they include those the curve held
// before the call.
Read ReadInto(AnimationCurveEx& curve, const std::vector<std::uint8_t>& bytes)
{
    InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()));
    Read read{curve.Unmarshal(iss), {}};
    for (const auto& key : curve.List)
    {
        read.flat.push_back(key.time());
        read.flat.push_back(key.value());
    }
    return read;
}

TEST(AnimationCurveExTest, WritesAndReadsTheTwentyByteRecord)
{
    AnimationCurveEx curve;
    EXPECT_EQ(curve.AddKey(0.5f, 1.0f), 0);
    // The second key also returns 0, so the result is not the index of the new key.
    EXPECT_EQ(curve.AddKey(1.0f, -2.0f), 0);
    OutputBitstream oss;
    oss.Init(4, true);
    ASSERT_TRUE(curve.Marshal(oss));
    const auto bytes = oss.GetBytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + oss.Length()), TwoKeys);

    AnimationCurveEx back;
    const Read read = ReadInto(back, TwoKeys);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.flat, (std::vector<float>{0.5f, 1.0f, 1.0f, -2.0f}));
    // A second read appends: the list doubles.
    EXPECT_EQ(ReadInto(back, TwoKeys).flat.size(), 8u);
}

TEST(AnimationCurveExTest, ShortOrNegativeCountsFailCleanly)
{
    auto bytes = [](std::vector<std::uint8_t> b) { return b; };
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::size_t keys;
    };
    // The keys column counts complete keys that were read. In the first case 15 bytes hold the
    // count, one key and three bytes of the next, which gives 1. The negative count is followed by
    // enough bytes for a key, yet none may be read.
    const std::vector<Case> cases = {
        {"cut inside the second key", std::vector<std::uint8_t>(TwoKeys.begin(), TwoKeys.begin() + 15), false, 1},
        {"no count", bytes({0x02, 0x00, 0x00}), false, 0},
        {"empty", {}, false, 0},
        {"negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}), false, 0},
        {"count 0", bytes({0, 0, 0, 0}), true, 0},
        // A huge count ends at the first short key, holding only what was read.
        {"huge count", bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}), false, 1},
    };
    for (const Case& c : cases)
    {
        AnimationCurveEx curve;
        // A key is present before the read, which is why 1 is added below. It shows that a failure
        // neither clears the list nor replaces what was there.
        curve.AddKey(9.0f, 9.0f);
        const Read read = ReadInto(curve, c.bytes);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        EXPECT_EQ(curve.List.size(), 1 + c.keys) << c.name;
        // Growth comes from the keys actually read, so the bound holds even for the huge count.
        EXPECT_LE(curve.List.capacity(), 8u) << c.name << ": nothing is reserved by the count";
    }
}

TEST(AnimationCurveExTest, MarshalStopsWhenAFixedBufferIsFull)
{
    AnimationCurveEx curve;
    curve.AddKey(0.5f, 1.0f);
    curve.AddKey(1.0f, -2.0f);
    // The sizes stop the write at different points: before the count, inside it, after exactly one
    // key (4 + 8 = 12), and one byte short of the full 20.
    for (std::size_t room : {0u, 3u, 12u, 19u})
    {
        std::vector<std::uint8_t> buffer(room);
        OutputBitstream oss;
        oss.Init(buffer);
        EXPECT_FALSE(curve.Marshal(oss)) << room;
    }
    std::vector<std::uint8_t> buffer(20);
    OutputBitstream oss;
    oss.Init(buffer);
    EXPECT_TRUE(curve.Marshal(oss));
    EXPECT_EQ(buffer, TwoKeys);
}

TEST(AnimationCurveExTest, GetKeyIsNoneBeyondTheEndAndRefusesANegativeIndex)
{
    AnimationCurveEx curve;
    curve.AddKey(0.5f, 1.0f);
    ASSERT_NE(curve.GetKey(0), nullptr);
    EXPECT_EQ(curve.GetKey(0)->value(), 1.0f);
    EXPECT_EQ(curve[0], curve.GetKey(0));
    // An index past the end gives null, which callers must test for, while a negative one throws.
    // The index operator follows the same rule for -1.
    EXPECT_EQ(curve.GetKey(1), nullptr);
    EXPECT_EQ(curve.length(), 1);
    EXPECT_THROW(curve.GetKey(-1), mox::ArgumentOutOfRange);
    EXPECT_THROW(curve[-1], mox::ArgumentOutOfRange);
}

} // namespace
