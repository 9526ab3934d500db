/*
 * Checks a keyframe curve from both sides: how keys are inserted, and how the curve is read
 * between and beyond them. AddKey places a key by its time and answers with the index it took, so
 * keys may come in any order. Evaluate then runs over a table of curves and times. The results are
 * compared exactly, which works because each wanted value is a binary fraction that a float holds
 * without rounding.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/AnimationCurve.hpp"

namespace
{

using engine::AnimationCurve;
using engine::Keyframe;

constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, KeysStaySortedAndNoTwoShareATime)
{
    // Each index is the place at the moment of insertion: time 0 goes in front of time 2, and time
    // 1 then lands between them at index 1.
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 3);
    // An exact time already held, -0 against +0, and NaN insert nothing.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(-0.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 99.0f), -1);
    ASSERT_EQ(curve.length(), 4);
    std::vector<float> values;
    for (const Keyframe& key : curve.keys())
    {
        values.push_back(key.value);
    }
    EXPECT_EQ(values, (std::vector<float>{0.0f, 10.0f, 20.0f, 30.0f}));
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside)
{
    AnimationCurve none;
    AnimationCurve one;
    one.AddKey(1.0f, 7.0f);
    AnimationCurve two; // two keys interpolate
    two.AddKey(0.0f, 0.0f);
    two.AddKey(1.0f, 2.0f);
    AnimationCurve hill; // (0, 0), (1, 1), (2, 0), flat tangents
    hill.AddKey(0.0f, 0.0f);
    hill.AddKey(1.0f, 1.0f);
    hill.AddKey(2.0f, 0.0f);
    AnimationCurve line; // slope 1 on both sides: the straight line
    // Tangents are slopes per unit of time, so a segment 2 long has to scale them by 2. At time
    // 0.5, a quarter of the way, the terms are 0.28125 + 0.3125 - 0.09375 = 0.5.
    line.AddKey(Keyframe{0.0f, 0.0f, 1.0f, 1.0f});
    line.AddKey(Keyframe{2.0f, 2.0f, 1.0f, 1.0f});
    AnimationCurve stepOut; // an infinite out-tangent holds the start value
    stepOut.AddKey(Keyframe{0.0f, 5.0f, 0.0f, Infinity});
    stepOut.AddKey(Keyframe{1.0f, 9.0f, 0.0f, 0.0f});
    AnimationCurve stepIn; // so does an infinite in-tangent at the end
    stepIn.AddKey(Keyframe{0.0f, 5.0f, 0.0f, 0.0f});
    stepIn.AddKey(Keyframe{1.0f, 9.0f, -Infinity, 0.0f});

    struct Case
    {
        const char* name;
        // A reference, so the curves above must outlive the table.
        const AnimationCurve& curve;
        float time;
        float want;
    };
    // "hill 0.25" follows 3t^2 - 2t^3, the curve between flat tangents: 0.1875 - 0.03125 =
    // 0.15625, where a straight line would give 0.25.
    const std::vector<Case> cases = {
        {"no keys", none, 0.5f, 0.0f},
        {"one key before", one, -4.0f, 7.0f},
        {"one key after", one, 4.0f, 7.0f},
        {"two keys halfway", two, 0.5f, 1.0f},
        {"hill 0.5", hill, 0.5f, 0.5f},
        {"hill at a key", hill, 1.0f, 1.0f},
        {"hill 0.25", hill, 0.25f, 0.15625f},
        {"hill last", hill, 2.0f, 0.0f},
        {"hill after", hill, 3.0f, 0.0f},
        {"hill before", hill, -3.0f, 0.0f},
        {"hill NaN", hill, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"line 0.5", line, 0.5f, 0.5f},
        {"line 1.5", line, 1.5f, 1.5f},
        {"stepped out", stepOut, 0.99f, 5.0f},
        {"stepped in", stepIn, 0.5f, 5.0f},
        {"stepped end", stepOut, 1.0f, 9.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.curve.Evaluate(c.time), c.want) << c.name;
    }
}

} // namespace
