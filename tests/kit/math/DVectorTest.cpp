/*
 * Checks the vector types and the line helpers of the math class, from storage layout to the order
 * of single kit calls. The typed tests run the same cases on both twins and compare either by
 * bits, where the result is fixed, or with a tolerance, where angles are involved. The trace tests
 * record kest::tessel operations, since reordering a sum can change its last bits even when the
 * formula stays the same. SmoothDamp updates the velocity passed to it, so tests that need the old
 * value copy it first.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/math/DVector3FrameTime.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/kit/math/Twins.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using namespace kit_tests;
using testing_support::RecordingKit;

template <class P>
class DVectorTwins : public ::testing::Test
{
};
TYPED_TEST_SUITE(DVectorTwins, BothTwins, TwinNames);

// For results that must be exact. The label tells apart several checks made in one test.
template <class V>
void ExpectBits(const V& v, float x, float y, float z, const char* what)
{
    EXPECT_EQ(v.x.u, D(x).u) << what << " x";
    EXPECT_EQ(v.y.u, D(y).u) << what << " y";
    EXPECT_EQ(v.z.u, D(z).u) << what << " z";
}

template <class V>
void ExpectNear(const V& v, float x, float y, float z, float tolerance, const char* what)
{
    EXPECT_NEAR(F(v.x), x, tolerance) << what;
    EXPECT_NEAR(F(v.y), y, tolerance) << what;
    EXPECT_NEAR(F(v.z), z, tolerance) << what;
}

TEST(DVector3, StoredZThenYThenX)
{
    using V = kest::tessel::DVector3;
    // The fields lie in reverse order in memory, yet index 0 is still x and index 2 is z, so
    // indexing cannot be plain pointer arithmetic from the start of the object.
    static_assert(offsetof(V, z) == 0 && offsetof(V, y) == 4 && offsetof(V, x) == 8);
    const V v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[0].u, D(1.0f).u);
    EXPECT_EQ(v[2].u, D(3.0f).u);
    EXPECT_EQ(V(DFloat::one, DFloat::two).z.u, 0u);
}

TEST(DVector3, TwinsConvertByBitCopy)
{
    const kest::tessel::DVector3 kest(1.0f, -0.0f, 3.0f);
    // Copy initialization compiles only while the conversion between the twins stays implicit.
    const tessel::DVector3 twin = kest;
    EXPECT_TRUE(kest::tessel::DVector3(twin).Equals(kest));
    const tessel::DQuaternion q = kest::tessel::DQuaternion::identity;
    EXPECT_EQ(q.w.u, DFloat::one.u);
}

TYPED_TEST(DVectorTwins, NormalizeHasAThreshold)
{
    using V = typename Twin<TypeParam>::V3;
    // The threshold is a length of 0.00001. Below it the result is the zero vector, so tiny noise
    // is not blown up to a full direction; 0.00002 on the next line is above it.
    EXPECT_TRUE(V(0.0f, 0.0f, 0.000009f).normalized().Equals(V::zero));
    ExpectBits(V(0.0f, 0.0f, 0.00002f).normalized(), 0.0f, 0.0f, 1.0f, "normalized");
    V v(3.0f, 0.0f, 4.0f);
    v.Normalize();
    // The length of (3, 0, 4) is 5, so the components become 3 / 5 and 4 / 5.
    ExpectBits(v, 0.6f, 0.0f, 0.8f, "in place");
    using V2 = typename Twin<TypeParam>::V2;
    EXPECT_TRUE(V2(0.000009f, 0.0f).normalized().Equals(V2::zero));
}

TYPED_TEST(DVectorTwins, EqualityTolerance)
{
    using V = typename Twin<TypeParam>::V3;
    const V a(1.0f, 2.0f, 3.0f);
    // The tolerance of == lies between the offsets 0.0009 and 0.0011. Equals has none, so the two
    // must not be swapped in code that needs exact matches.
    const V close(1.0009f, 2.0f, 3.0f);
    const V far(1.0011f, 2.0f, 3.0f);
    EXPECT_TRUE(a == close);
    EXPECT_FALSE(a.Equals(close));
    EXPECT_TRUE(a != far);
    EXPECT_TRUE(a.Equals(V(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(a.Equals(V(1.0f, 2.0f, -3.0f)));
}

TYPED_TEST(DVectorTwins, SignedAngles)
{
    using V = typename Twin<TypeParam>::V3;
    EXPECT_NEAR(F(V::SignedAngle(V::up, V::right, V::forward)), -90.0f, 1e-3f);
    EXPECT_NEAR(F(V::SignedAngle(V::up, V::left, V::forward)), 90.0f, 1e-3f);
    // Opposite vectors have a zero cross product and so no side; the sign then counts as positive.
    EXPECT_NEAR(F(V::SignedAngle(V::up, V::down, V::forward)), 180.0f, 1e-3f);
    EXPECT_NEAR(F(V::Angle(V::up, V::right)), 90.0f, 1e-3f);
    EXPECT_NEAR(F(V::right.Yaw()), 90.0f, 1e-3f);
    using V2 = typename Twin<TypeParam>::V2;
    EXPECT_NEAR(F(V2::SignedAngle(V2::right, V2::up)), 90.0f, 1e-3f);
}

TYPED_TEST(DVectorTwins, MotionEdges)
{
    using V = typename Twin<TypeParam>::V3;
    const V p(1.0f, 2.0f, 3.0f);
    // The distance is 0 here, and dividing by it would give NaN instead of the point.
    EXPECT_TRUE(V::MoveTowards(p, p, DFloat::one).Equals(p));
    ExpectBits(V::MoveTowards(V::zero, V(10.0f, 0.0f, 0.0f), DFloat::four), 4.0f, 0.0f, 0.0f, "MoveTowards");
    const V shortOne(0.1f, 0.2f, 0.3f);
    // A vector already within the limit comes back with its bits unchanged, not rescaled.
    EXPECT_TRUE(V::ClampMagnitude(shortOne, DFloat::one).Equals(shortOne));
    ExpectBits(V::ClampMagnitude(V(0.0f, 10.0f, 0.0f), DFloat::two), 0.0f, 2.0f, 0.0f, "ClampMagnitude");
    ExpectBits(V::Cross(V::right, V::up), 0.0f, 0.0f, 1.0f, "Cross");
    ExpectBits(V::Reflect(V(1.0f, -1.0f, 0.0f), V::up), 1.0f, 1.0f, 0.0f, "Reflect");
    ExpectBits(V::Project(V(2.0f, 3.0f, 0.0f), V::right), 2.0f, 0.0f, 0.0f, "Project");
    // A zero normal has no direction, so the projection is zero.
    EXPECT_TRUE(V::Project(p, V::zero).Equals(V::zero));
    ExpectBits(V::ProjectOnPlane(V(2.0f, 3.0f, 0.0f), V::right), 0.0f, 3.0f, 0.0f, "ProjectOnPlane");
    // The factor 2 is clamped to 1 and yields the end point; LerpUnclamped goes on past it.
    ExpectBits(V::Lerp(V::zero, V(10.0f, 20.0f, 30.0f), DFloat::two), 10.0f, 20.0f, 30.0f, "Lerp");
    ExpectBits(V::LerpUnclamped(V::zero, V(1.0f, 2.0f, 3.0f), DFloat::two), 2.0f, 4.0f, 6.0f, "LerpUnclamped");
    EXPECT_EQ(V::Distance(V::zero, V(3.0f, 4.0f, 0.0f)).u, DFloat::five.u);
    EXPECT_TRUE(V(0.0001f, 0.0f, 0.0f).IsZero());
    EXPECT_FALSE(V(0.1f, 0.0f, 0.0f).IsZero());
    ExpectBits(V(1.0f, 2.0f, 3.0f).YZero(), 1.0f, 0.0f, 3.0f, "YZero");
}

TYPED_TEST(DVectorTwins, SidesOfALineSegment)
{
    using V = typename Twin<TypeParam>::V3;
    using M = typename Twin<TypeParam>::Math;
    const V start = V::zero;
    const V end(10.0f, 0.0f, 0.0f);
    // The end point itself already counts as 1. The last point projects to x = 6, inside the
    // segment, but still gives 1: its own distance from the start is the root of 36 + 81, about
    // 10.8, which exceeds the length 10.
    const std::vector<std::pair<V, int>> cases = {
        {V(-1.0f, 0.0f, 0.0f), -1}, {V(5.0f, 0.0f, 0.0f), 0}, {V(10.0f, 0.0f, 0.0f), 1}, {V(6.0f, 9.0f, 0.0f), 1}};
    for (const auto& [point, side] : cases)
    {
        EXPECT_EQ(M::CheckPointOnWhichSideOfLineSegment(start, end, point), side) << F(point.x);
        V projected;
        EXPECT_EQ(M::PointOnWhichSideOfLineSegment(projected, start, end, point), side);
        // The output is the foot on the line, so it keeps x and loses y, whatever side is
        // returned.
        EXPECT_EQ(projected.x.u, point.x.u);
        EXPECT_EQ(projected.y.u, 0u);
    }
    ExpectBits(M::ProjectPointOnLine(V::zero, V::right, V(3.0f, 4.0f, 0.0f)), 3.0f, 0.0f, 0.0f, "ProjectPointOnLine");
}

TYPED_TEST(DVectorTwins, IndexOutOfRange)
{
    using V = typename Twin<TypeParam>::V3;
    using V2 = typename Twin<TypeParam>::V2;
    V v;
    v[1] = DFloat::two;
    EXPECT_EQ(v.y.u, DFloat::two.u);
    // One index below the range and one above it, since a check of the upper end alone would let
    // -1 through.
    for (int index : {-1, 3})
    {
        try
        {
            (void)v[index];
            ADD_FAILURE() << index;
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), "Invalid DVector3 index!");
        }
    }
    V2 w;
    // The two-component type ends at index 1.
    EXPECT_THROW((void)w[2], std::out_of_range);
    try
    {
        w[2] = DFloat::one;
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Invalid DVector2 index!");
    }
}

TYPED_TEST(DVectorTwins, MaxAndMinFollowTheNamespaceNaNRule)
{
    using V = typename Twin<TypeParam>::V3;
    const DFloat nan = DFloat::FromMem(0x7FC00000u);
    const V a(nan, DFloat::one, DFloat::five);
    const V b(DFloat::two, DFloat::two, DFloat::two);
    const V high = V::Max(a, b);
    const V low = V::Min(a, b);
    // The NaN sits in the first argument. One twin then takes the second argument's 2, the other
    // keeps the NaN; y and z hold ordinary numbers and agree in both.
    EXPECT_EQ(high.x.u, Twin<TypeParam>::IsTessel ? DFloat::two.u : nan.u);
    EXPECT_EQ(low.x.u, Twin<TypeParam>::IsTessel ? DFloat::two.u : nan.u);
    EXPECT_EQ(high.y.u, DFloat::two.u);
    EXPECT_EQ(low.z.u, DFloat::two.u);
}

TYPED_TEST(DVectorTwins, SmoothDampSnapsOnlyPastTheTarget)
{
    using V = typename Twin<TypeParam>::V3;
    using V2 = typename Twin<TypeParam>::V2;
    // A step that overshoots the target by a dot product between 0 and 1: the 3-vector keeps its output (its
    // test is against one), the 2-vector snaps (its test is against zero).
    const V current = V::zero;
    const V target(1.0f, 0.0f, 0.0f);
    V velocity(60.0f, 0.0f, 0.0f);
    // With these numbers the output lands at about x = 1.37, so the overshoot product is about
    // 0.37. The infinite top speed keeps the speed limit out of the result.
    const V out = V::SmoothDamp(current, target, velocity, D(0.1f), DFloat::PositiveInfinity, D(0.05f));
    EXPECT_GT(F(out.x), 1.0f);
    EXPECT_LT(F(out.x), 2.0f);
    EXPECT_FALSE(out.Equals(target));

    V2 velocity2(60.0f, 0.0f);
    const V2 out2 = V2::SmoothDamp(V2::zero, V2(1.0f, 0.0f), velocity2, D(0.1f), DFloat::PositiveInfinity, D(0.05f));
    EXPECT_TRUE(out2.Equals(V2(1.0f, 0.0f)));
    // Snapping also clears the velocity, otherwise the next step would leave the target again.
    EXPECT_EQ(velocity2.x.u, 0u);

    // A far overshoot snaps both and zeroes the velocity.
    V fast(1000.0f, 0.0f, 0.0f);
    const V snapped = V::SmoothDamp(current, target, fast, D(0.1f), DFloat::PositiveInfinity, D(0.05f));
    EXPECT_TRUE(snapped.Equals(target));
    EXPECT_TRUE(fast.Equals(V::zero));
}

TYPED_TEST(DVectorTwins, HashAndText)
{
    using V = typename Twin<TypeParam>::V3;
    using V2 = typename Twin<TypeParam>::V2;
    const V v(DFloat::one, DFloat::two, DFloat::negativeOne);
    const auto want = static_cast<std::int32_t>(
        0x3F800000u ^ (0x40000000u << 2) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(0xBF800000u) >> 2));
    EXPECT_EQ(v.GetHashCode(), want);
    EXPECT_EQ(V2(DFloat::one, DFloat::two).GetHashCode(), static_cast<std::int32_t>(0x3F800000u ^ 0u));
    // Three decimals for the three-component type, one for the two-component type.
    EXPECT_EQ(V(1.0f, 2.5f, -3.0f).ToString(), "(1.000, 2.500, -3.000)");
    EXPECT_EQ(V2(1.0f, 2.7f).ToString(), "(1.0, 2.7)");
}

// The exact kit sequences of the compound operations.
TEST(DVector3Trace, CrossReflectNormalize)
{
    using V = kest::tessel::DVector3;
    const V a(1.0f, 2.0f, 3.0f);
    const V b(4.0f, 5.0f, 6.0f);
    RecordingKit kit;
    (void)V::Cross(a, b);
    // The first three lines are x: 2 × 6 = 12, 3 × 5 = 15, 12 - 15 = -3. The y and z components
    // follow in the same pattern of two products and a difference.
    EXPECT_EQ(kit.Trace(), "SFl3(40000000,40C00000)=41400000\n"
                           "SFl3(40400000,40A00000)=41700000\n"
                           "SFb2(41400000,41700000)=C0400000\n"
                           "SFl3(40400000,40800000)=41400000\n"
                           "SFl3(3F800000,40C00000)=40C00000\n"
                           "SFb2(41400000,40C00000)=40C00000\n"
                           "SFl3(3F800000,40A00000)=40A00000\n"
                           "SFl3(40000000,40800000)=41000000\n"
                           "SFb2(40A00000,41000000)=C0400000\n");
    kit.Clear();
    (void)V::Reflect(V(1.0f, -1.0f, 0.0f), V::up);
    // Five calls for the dot product, one for the factor, then a product and a sum for each
    // component: 5 + 1 + 6 = 12.
    ASSERT_EQ(kit.Count(), 12u);
    // Dot(inNormal, inDirection) is five entries, then −2 × dot with −2 as 0xC0000000.
    EXPECT_EQ(kit.Calls()[0].operands, (std::vector<std::uint32_t>{0u, 0x3F800000u}));
    EXPECT_EQ(kit.Calls()[5].entry, "SFl3");
    // The dot product is -1, so the factor is -2 × -1 = 2.
    EXPECT_EQ(kit.Calls()[5].operands, (std::vector<std::uint32_t>{0xC0000000u, 0xBF800000u}));
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFl3", "SFl3", "SFd1", "SFl3", "SFd1", "SFl3", "SFl3", "SFd1",
                                                       "SFl3", "SFd1", "SFl3", "SFd1"}));
    kit.Clear();
    (void)V(3.0f, 0.0f, 4.0f).normalized();
    // The squared length, its root and the threshold comparison come before the three divisions,
    // so a vector that is too short never reaches a division.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFl3", "SFl3", "SFd1", "SFl3", "SFd1", "SF_sqrt", "SFt9",
                                                       "SFv4", "SFv4", "SFv4"}));
    EXPECT_EQ(kit.Calls()[6].operands, (std::vector<std::uint32_t>{DFloat::five.u, 0x3727C5ACu}));
}

TEST(DVector3Trace, SmoothDampUsesTheVelocityAsPassedIn)
{
    using V = kest::tessel::DVector3;
    const V current = V::zero;
    const V target(1.0f, 0.0f, 0.0f);
    V velocity(0.5f, 0.0f, 0.0f);
    // Taken before the call, because SmoothDamp overwrites its velocity argument.
    const V passed = velocity;
    RecordingKit kit;
    (void)V::SmoothDamp(current, target, velocity, D(0.3f), D(10.0f), D(0.02f));
    const auto& calls = kit.Calls();
    // Max(0.0001, smoothTime), omega, k, then the factors 0.48 and 0.235 by their bits.
    EXPECT_EQ(calls[0].entry, "SFe7");
    // The lower bound comes first in the comparison. It keeps a smooth time of zero from being
    // used as a divisor.
    EXPECT_EQ(calls[0].operands, (std::vector<std::uint32_t>{0x38D1B717u, D(0.3f).u}));
    EXPECT_EQ(calls[1].entry, "SFv4");
    EXPECT_EQ(calls[3].entry, "SFd1");
    EXPECT_EQ(calls[4].operands[0], 0x3EF5C28Fu);
    EXPECT_EQ(calls[7].operands[0], 0x3E70A3D7u);
    // Step 6 and 7 read the velocity's x as it was passed in.
    std::size_t velocityReads = 0;
    for (const auto& call : calls)
    {
        if ((call.entry == "SFd1" || call.entry == "SFb2") && call.operands[0] == passed.x.u)
        {
            ++velocityReads;
        }
    }
    // The old velocity opens one sum and one difference. If the field were overwritten between the
    // two, the second read would carry other bits and the count would drop.
    EXPECT_EQ(velocityReads, 2u);
    EXPECT_FALSE(velocity.Equals(passed));
}

TEST(DVector3, FrameTimeSmoothDampTakesTheFrameTimeBits)
{
    using V = kest::tessel::DVector3;
    engine::FakeClock clock(1000);
    engine::FrameDriver frames(clock);
    V a(5.0f, 0.0f, 0.0f);
    // Each call changes its own velocity, so both must start from equal copies.
    V b = a;
    const V viaFrame = kest::tessel::frametime::SmoothDamp(V::zero, V::one, a, D(0.3f), DFloat::two, frames);
    const V direct = V::SmoothDamp(V::zero, V::one, b, D(0.3f), DFloat::two, DFloat(frames.DeltaTime()));
    EXPECT_TRUE(viaFrame.Equals(direct));
    // The velocities written back must agree too, not just the returned positions.
    EXPECT_TRUE(a.Equals(b));
}

TEST(DVector2Trace, ReflectSendsMinusTwoAsAFloat)
{
    using V2 = kest::tessel::DVector2;
    RecordingKit kit;
    (void)V2::Reflect(V2(1.0f, -1.0f), V2::up);
    // Three calls for the dot product, one for the factor and two for each of the two components.
    ASSERT_EQ(kit.Count(), 8u);
    EXPECT_EQ(kit.Calls()[3].operands, (std::vector<std::uint32_t>{0xC0000000u, 0xBF800000u}));
}

} // namespace
