/*
 * Checks that a curve of three components is written and read as x, then y, then z, with each
 * component stored as a count and its keys. Both directions stop at the first component that fails
 * and keep what was done up to there. A caller that gets false therefore holds a partly updated
 * curve or a partly filled buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "legacy/anim/Vector3CurveEx.hpp"

namespace
{

using basketball::game::Vector3CurveEx;

// Times and values are interleaved in one list, so a single comparison covers both, along with the
// number of keys.
std::vector<float> Flat(const client::AnimationCurveEx& curve)
{
    std::vector<float> flat;
    for (const auto& key : curve.List)
    {
        flat.push_back(key.time());
        flat.push_back(key.value());
    }
    return flat;
}

std::vector<std::uint8_t> Written(const Vector3CurveEx& vector)
{
    client::OutputBitstream oss;
    oss.Init(4, true);
    // EXPECT is used because ASSERT cannot return from a function that yields a value.
    EXPECT_TRUE(vector.Marshal(oss));
    const auto bytes = oss.GetBytes();
    return {bytes.begin(), bytes.begin() + oss.Length()};
}

TEST(Vector3CurveExTest, RoundTripsAndKeepsWhatAShortStreamLeaves)
{
    Vector3CurveEx vector;
    vector.x.AddKey(0.0f, 1.0f);
    vector.x.AddKey(0.5f, 2.0f);
    vector.y.AddKey(0.0f, -1.0f);
    vector.y.AddKey(0.5f, -2.0f);
    vector.y.AddKey(1.0f, -3.0f);
    EXPECT_EQ(vector.Length(), 2.0f);
    const std::vector<std::uint8_t> bytes = Written(vector);
    // Each curve takes a 4-byte count and 8 bytes a key, so the empty z still costs 4: 20 + 28 + 4
    // = 52.
    EXPECT_EQ(bytes.size(), 4u + 16u + 4u + 24u + 4u);

    Vector3CurveEx back;
    back.x.AddKey(9.0f, 9.0f); // replaced, not appended to
    client::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()));
    ASSERT_TRUE(back.Unmarshal(iss));
    EXPECT_EQ(Flat(back.x), Flat(vector.x));
    EXPECT_EQ(Flat(back.y), Flat(vector.y));
    EXPECT_TRUE(back.z.List.empty());

    // The stream ends inside y's second key: x is read, y keeps its first key, z is left as it was.
    Vector3CurveEx cut;
    cut.z.AddKey(7.0f, 7.0f);
    // These 35 bytes end three bytes into y's second key.
    client::InputBitstream shortStream(bytes, 4 + 16 + 4 + 8 + 3);
    EXPECT_FALSE(cut.Unmarshal(shortStream));
    EXPECT_EQ(Flat(cut.x), Flat(vector.x));
    EXPECT_EQ(Flat(cut.y), (std::vector<float>{0.0f, -1.0f}));
    EXPECT_EQ(Flat(cut.z), (std::vector<float>{7.0f, 7.0f}));
}

TEST(Vector3CurveExTest, MarshalStopsAtTheFirstCurveThatDoesNotFit)
{
    Vector3CurveEx vector;
    vector.x.AddKey(0.0f, 1.0f);
    // X needs 4 + 8 = 12 bytes, and the 3 left over are one short of y's count.
    std::vector<std::uint8_t> buffer(12 + 3);
    client::OutputBitstream oss;
    oss.Init(buffer);
    EXPECT_FALSE(vector.Marshal(oss));
    EXPECT_EQ(oss.Length(), 12) << "x is written; y's count does not fit";
}

} // namespace
