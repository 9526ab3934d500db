/*
 * Checks the deterministic curve evaluation and the vector and quaternion curves that hold one
 * scalar curve for each component. EvaluateD has to pick a segment and run a cubic on it; GetIndex
 * and GetCustomEvaluate are tested as those two steps on their own. Results are mostly compared by
 * bits, because the order of the kit calls decides the rounding. The component curves are expected
 * to hold the same keys, and an index that one of them lacks throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "legacy/curves/AnimationCurveExtension.hpp"
#include "legacy/curves/QuaternionCurve.hpp"
#include "legacy/curves/Vector3Curve.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using client::AnimationCurveExtension;
using client::QuaternionCurve;
using client::Vector3Curve;
using engine::AnimationCurve;
using engine::Keyframe;
using DFloat = ::tessel::DFloat;

constexpr float Infinity = std::numeric_limits<float>::infinity();

DFloat D(float value)
{
    return DFloat(value);
}

// Whole keyframes are added rather than time and value pairs, so the tangents given in a test
// reach the curve.
AnimationCurve Curve(const std::vector<Keyframe>& keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
    {
        curve.AddKey(key);
    }
    return curve;
}

TEST(CurvesTest, EvaluateDFollowsTheSegmentRules)
{
    const AnimationCurve none;
    const AnimationCurve one = Curve({{1.0f, 7.0f}});
    const AnimationCurve two = Curve({{0.0f, 3.0f}, {1.0f, 5.0f}});
    const AnimationCurve hill = Curve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    const AnimationCurve late = Curve({{1.0f, 10.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}});
    // An infinite tangent on either end of a segment makes it hold its left value. Here the
    // out-tangent of the middle key does it, and in the next curve the in-tangent of the last key.
    const AnimationCurve stepped = Curve({{0.0f, 1.0f}, {1.0f, 4.0f, 0.0f, Infinity}, {2.0f, 8.0f}});
    const AnimationCurve steppedIn = Curve({{0.0f, 1.0f}, {1.0f, 4.0f}, {2.0f, 8.0f, -Infinity, 0.0f}});
    struct Case
    {
        const char* name;
        // This is a reference, so the curves above must outlive the table.
        const AnimationCurve& curve;
        float time;
        float want;
    };
    // With zero tangents the cubic's midpoint is the mean of its end values, so the stepped curve
    // gives (1 + 4) / 2 = 2.5 at 0.5, ahead of its step. Two keys are not interpolated at all: the
    // first value comes back at any of the times tried.
    const std::vector<Case> cases = {
        {"no keys", none, 0.5f, 0.0f},
        {"one key", one, 30.0f, 7.0f},
        {"two keys: the first value", two, 0.5f, 3.0f},
        {"two keys after the end", two, 9.0f, 3.0f},
        {"hill 0.5", hill, 0.5f, 0.5f},
        {"hill at the inner key", hill, 1.0f, 1.0f},
        {"hill at the last key", hill, 2.0f, 0.0f},
        {"hill after", hill, 5.0f, 0.0f},
        {"hill -3", hill, -3.0f, 0.0f},
        {"time 0 is key 0", late, 0.0f, 10.0f},
        {"time -1 is key 0", late, -1.0f, 10.0f},
        // Between 0 and key 0's time the first segment's cubic is extended: t = -0.5 gives h00 0, h01 1.
        {"extrapolated before key 0", late, 0.5f, 20.0f},
        {"at an inner key", late, 2.0f, 20.0f},
        {"stepped out-tangent", stepped, 1.9f, 4.0f},
        {"stepped in-tangent", steppedIn, 1.5f, 4.0f},
        {"before the stepped segment", stepped, 0.5f, 2.5f},
    };
    for (const Case& c : cases)
    {
        // The bits are compared, so a result that is off by one rounding step fails.
        EXPECT_EQ(AnimationCurveExtension::EvaluateD(c.curve, D(c.time)).u, D(c.want).u) << c.name;
    }
    // The engine's own evaluation interpolates two keys.
    EXPECT_EQ(two.Evaluate(0.5f), 4.0f);
}

TEST(CurvesTest, GetIndexFindsTheSegmentFromTheFirstKey)
{
    const AnimationCurve curve = Curve({{0.5f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}});
    struct Case
    {
        float time;
        std::int32_t step;
        float lhs;
        float rhs;
    };
    // The step is the index of the segment's right key. Times up to 0 give step 0 with key 0 on
    // both sides, and times from the last key on give -1 with the last key on both sides. Time
    // 0.25 lies before the first key but still uses the first segment, and a time exactly on an
    // inner key, such as 1.0, starts the next one.
    const std::vector<Case> cases = {
        {-1.0f, 0, 1.0f, 1.0f}, {0.0f, 0, 1.0f, 1.0f}, {0.25f, 1, 1.0f, 2.0f}, {0.5f, 1, 1.0f, 2.0f},
        {1.0f, 2, 2.0f, 3.0f},  {1.5f, 2, 2.0f, 3.0f}, {2.0f, -1, 3.0f, 3.0f}, {7.0f, -1, 3.0f, 3.0f},
    };
    for (const Case& c : cases)
    {
        Keyframe lhs;
        Keyframe rhs;
        EXPECT_EQ(AnimationCurveExtension::GetIndex(curve, D(c.time), lhs, rhs), c.step) << c.time;
        EXPECT_EQ(lhs.value, c.lhs) << c.time;
        EXPECT_EQ(rhs.value, c.rhs) << c.time;
    }
    Keyframe lhs;
    Keyframe rhs;
    // An empty curve has no key to hand out, so this throws instead of leaving the outputs unset.
    EXPECT_THROW(AnimationCurveExtension::GetIndex(AnimationCurve(), DFloat::one, lhs, rhs), mox::ArgumentOutOfRange);
}

TEST(CurvesTest, GetCustomEvaluateRunsItsKitCallsInOrder)
{
    // The four numbers of a key are time, value, in-tangent and out-tangent. The segment is 2 s
    // long, so the scaled tangents are 0.5 * 2 = 1 and 0.25 * 2 = 0.5.
    const AnimationCurve curve = Curve({{0.0f, 0.0f, 0.0f, 0.5f}, {2.0f, 4.0f, 0.25f, 0.0f}, {3.0f, 1.0f}});
    const Keyframe& start = curve.keys()[0];
    const Keyframe& end = curve.keys()[1];
    testing_support::RecordingKit kit;
    // At 0.5 s, t is 0.5 / 2 = 0.25. The weighted terms 0, 0.625, 0.140625 and -0.0234375 add up
    // to 0.7421875, and all are exact in a float, so ordinary arithmetic can serve as the expected
    // value.
    const DFloat value = AnimationCurveExtension::GetCustomEvaluate(curve, start, end, D(0.5f), 1);
    // The same four calls run once for each tangent.
    const std::vector<std::string> add4 = {"SFd1", "SFe7", "SFb2", "SFe10", "SFd1", "SFe7", "SFb2", "SFe10"};
    std::vector<std::string> want = add4; // both tangents tested for infinity, out first
    // Floating-point addition is not associative, so regrouping a sum can change the last bit even
    // where the formula stays equal. The sequence is pinned for that reason, and a rewrite of the
    // formula has to keep it.
    const std::vector<std::string> body = {
        "SFb2", "SFb2", "SFv4", "SFl3", "SFl3",                 // dt, time - t0, t, t2, t3
        "SFl3", "SFs5", "SFl3", "SFd1", "SFd1",                 // h00 = ((two t3) + ((-three) t2)) + one
        "SFs5", "SFl3", "SFl3", "SFd1",                         // h01 = ((-two) t3) + (three t2)
        "SFl3", "SFb2", "SFd1",                                 // h10 = (t3 - (two t2)) + t
        "SFb2",                                                 // h11 = t3 - t2
        "SFl3", "SFl3",                                         // m0, m1
        "SFl3", "SFl3", "SFd1", "SFl3", "SFd1", "SFl3", "SFd1", // the sum, left to right
    };
    want.insert(want.end(), body.begin(), body.end());
    EXPECT_EQ(kit.Entries(), want);
    // The negations are of three, then two.
    std::vector<std::uint32_t> negated;
    // The entry names cannot show which operand was negated, so the recorded operands are checked
    // as well.
    for (const auto& call : kit.Calls())
    {
        if (call.entry == "SFs5")
        {
            negated.push_back(call.operands.at(0));
        }
    }
    EXPECT_EQ(negated, (std::vector<std::uint32_t>{DFloat::three.u, DFloat::two.u}));
    // t = 0.25 on a segment of 2 s: h00 0.84375, h01 0.15625, h10 0.140625, h11 -0.046875; m0 1, m1 0.5.
    EXPECT_EQ(value.f(), 0.84375f * 0.0f + 0.15625f * 4.0f + 0.140625f * 1.0f + -0.046875f * 0.5f);
}

TEST(CurvesTest, GetCustomEvaluateRefusesAStepWithoutItsKey)
{
    const AnimationCurve curve = Curve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    const Keyframe& key = curve.keys()[0];
    // The curve has keys 0 to 2. Step 4 would need key 3 and step -1 a key before the first, so
    // both are refused even though valid keyframes are passed in.
    for (std::int32_t step : {-1, 4})
    {
        EXPECT_THROW(AnimationCurveExtension::GetCustomEvaluate(curve, key, key, D(0.5f), step),
                     mox::ArgumentOutOfRange)
            << step;
    }
    EXPECT_EQ(AnimationCurveExtension::GetCustomEvaluate(curve, key, key, D(0.5f), 0).u, DFloat::zero.u);
    // t is measured from key step - 1, whatever start is: from key 1 (time 1), t = 0.5 on a segment of 1.
    const Keyframe& second = curve.keys()[1];
    // The value is (0 + 1) / 2 = 0.5, halfway between the two keys passed. Had t been measured
    // from start's time 0, it would be 1.5 and the result 0.
    EXPECT_EQ(AnimationCurveExtension::GetCustomEvaluate(curve, key, second, D(1.5f), 2).u, D(0.5f).u);
}

TEST(CurvesTest, Vector3CurveRoundsEachComponentInDouble)
{
    struct Case
    {
        float value;
        std::int32_t digits;
        float want;
    };
    // A tie must be exact in binary to go to the even neighbour: 0.125 is, and so are 2.5 and 3.5,
    // which give 2 and 4. Very large and infinite values pass through unchanged.
    const std::vector<Case> cases = {
        {0.125f, 2, 0.12f}, // an exact tie goes to the even neighbour
        {0.135f, 2, 0.14f}, // the float is 0.13500000536...: above the tie
        {-0.125f, 2, -0.12f}, {2.5f, 0, 2.0f},   {3.5f, 0, 4.0f},     {1.23456789f, 5, 1.23457f},
        {0.1f, 15, 0.1f},     {1e30f, 3, 1e30f}, {-0.001f, 2, -0.0f}, {Infinity, 2, Infinity},
    };
    for (const Case& c : cases)
    {
        Vector3Curve curve;
        curve.AddKey(1.0f, engine::Vector3{c.value, 0.0f, 0.0f}, c.digits);
        // Comparing bits keeps -0.0 apart from 0.0, which the case of -0.001 depends on: it rounds
        // to zero but keeps its sign.
        EXPECT_EQ(D(curve[0].x).u, D(c.want).u) << c.value << " to " << c.digits;
    }
    Vector3Curve curve;
    EXPECT_EQ(curve.AddKey(0.5f, engine::Vector3{0.125f, 0.135f, 1.0f}, 2), 0);
    EXPECT_EQ(curve.GetKeyValue(0).y.u, D(0.14f).u);
    EXPECT_EQ(curve.AddKey(0.5f, engine::Vector3{}, 2), -1) << "z's result for a time already held";
    // NaN is unequal to itself, so it needs isnan. Rounding has to let it through.
    EXPECT_TRUE(std::isnan(
        []
        {
            Vector3Curve nan;
            nan.AddKey(0.0f, engine::Vector3{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, 3);
            return nan[0].x;
        }()));
    // These lie just outside the accepted range of 0 to 15, whose two ends appear in the table
    // above.
    for (std::int32_t digits : {-1, 16})
    {
        EXPECT_THROW(curve.AddKey(2.0f, engine::Vector3{}, digits), mox::ArgumentOutOfRange);
    }
    // The digits are checked before x, y or z takes the key, or the three curves could end up with
    // different lengths.
    EXPECT_EQ(curve.KeyCount(), 1) << "a refused digits count adds nothing";
}

TEST(CurvesTest, Vector3CurveKeyQueries)
{
    Vector3Curve curve;
    // A curve without keys has length 0 and an empty list of values, and neither query throws.
    EXPECT_EQ(curve.Length(), 0.0f);
    EXPECT_TRUE(curve.GetAllKeyValues().empty());
    curve.AddKey(0.0f, engine::Vector3{1.0f, 2.0f, 3.0f}, 5);
    curve.AddKey(0.5f, engine::Vector3{4.0f, 5.0f, 6.0f}, 5);
    curve.AddKey(1.0f, engine::Vector3{7.0f, 8.0f, 9.0f}, 5);
    EXPECT_EQ(curve.KeyCount(), 3);
    // The length is the time of the last key, not the number of keys.
    EXPECT_EQ(curve.Length(), 1.0f);
    EXPECT_EQ(curve.GetKeyTime(1), 0.5f);
    EXPECT_EQ(curve.GetAllKeyTimes(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    const auto values = curve.GetAllKeyValues();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2].z, 9.0f);
    EXPECT_EQ(curve[1].y, 5.0f);
    const auto bits = curve.GetKeyValue(1);
    EXPECT_EQ(bits.x.u, D(4.0f).u);
    EXPECT_EQ(bits.z.u, D(6.0f).u);
    // Three keys are needed for this: with two, EvaluateD would return the first value at any
    // time. Time 0.5 is the middle key, so y is exactly 5.
    const auto at = curve.EvaluateD(D(0.5f));
    EXPECT_EQ(at.y.u, D(5.0f).u);
    EXPECT_EQ(curve.Evaluate(0.5f).z, 6.0f);

    EXPECT_THROW(curve[-1], mox::ArgumentOutOfRange);
    // The index equal to the key count is the first one refused.
    EXPECT_THROW(curve.GetKeyValue(3), mox::ArgumentOutOfRange);
    EXPECT_THROW(curve.GetKeyTime(-1), mox::ArgumentOutOfRange);
    // A y curve shorter than x.
    curve.y = AnimationCurve();
    // Y now has one key against three in x. Index 0 still works, while anything that reaches key 1
    // of y throws, and GetAllKeyValues gives up altogether rather than return a partial list.
    curve.y.AddKey(0.0f, 2.0f);
    EXPECT_EQ(curve[0].y, 2.0f);
    EXPECT_THROW(curve[1], mox::ArgumentOutOfRange);
    EXPECT_THROW(curve.GetAllKeyValues(), mox::ArgumentOutOfRange);
    EXPECT_THROW(curve.GetKeyValue(2), mox::ArgumentOutOfRange);
}

TEST(CurvesTest, QuaternionCurveIsTheIdentityWithoutKeys)
{
    QuaternionCurve curve;
    const engine::Quaternion q = curve.Evaluate(3.0f);
    // An empty scalar curve evaluates to 0, and four zeros are no rotation, so the case without
    // keys must be handled ahead of the components.
    EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w}), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    const auto d = curve.EvaluateD(D(3.0f));
    EXPECT_EQ((std::vector<std::uint32_t>{d.x.u, d.y.u, d.z.u, d.w.u}),
              (std::vector<std::uint32_t>{0u, 0u, 0u, DFloat::one.u}));
    EXPECT_EQ(curve.KeyCount(), 0);

    // Keys are not normalised, and the w curve's insertion result comes back.
    EXPECT_EQ(curve.AddKey(0.0f, engine::Quaternion{0.0f, 0.0f, 0.0f, 2.0f}), 0);
    EXPECT_EQ(curve.AddKey(0.0f, engine::Quaternion{}), -1);
    // W stays 2, so callers that need a unit quaternion must normalise it themselves. The single
    // key also answers for later times.
    EXPECT_EQ(curve.Evaluate(1.0f).w, 2.0f);
    EXPECT_EQ(curve.EvaluateD(D(1.0f)).w.u, DFloat::two.u);
    EXPECT_EQ(curve[0].w, 2.0f);
    EXPECT_EQ(curve.GetKeyValue(0).w.u, DFloat::two.u);
    // X, y and z still hold their key here, so the throw comes from w alone.
    curve.w = AnimationCurve();
    EXPECT_THROW(curve[0], mox::ArgumentOutOfRange);
    EXPECT_THROW(curve.GetKeyValue(0), mox::ArgumentOutOfRange);
}

} // namespace
