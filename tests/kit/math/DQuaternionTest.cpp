/*
 * Runs the quaternion and direction code through rotations, indexing, hashing and yaw transforms,
 * and checks both the results and the kit calls behind them. The typed tests take their types from
 * Twin<TypeParam>, so one body runs for both twins and branches on IsTessel where they differ. The
 * trace tests use the kest::tessel types alone: a RecordingKit lists the kit calls in order, and
 * Clear separates one operation's calls from the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/math/Twins.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using namespace kit_tests;
using testing_support::RecordingKit;

template <class P>
class DQuaternionTwins : public ::testing::Test
{
};
TYPED_TEST_SUITE(DQuaternionTwins, BothTwins, TwinNames);

// A unit direction at the given angle (degrees) from `from` towards `to`.
template <class V>
V Turned(const V& from, const V& to, float degrees)
{
    // The result has unit length only when from and to are perpendicular unit vectors. Host sine
    // and cosine are used, so the input does not come from the code under test.
    const float r = degrees * 3.14159265f / 180.0f;
    return V(from.x.f() * std::cos(r) + to.x.f() * std::sin(r), from.y.f() * std::cos(r) + to.y.f() * std::sin(r),
             from.z.f() * std::cos(r) + to.z.f() * std::sin(r));
}

TYPED_TEST(DQuaternionTwins, EulerEdges)
{
    using Q = typename Twin<TypeParam>::Q;
    using V = typename Twin<TypeParam>::V3;
    const Q q = Q::Euler(DFloat::zero, DFloat::zero, DFloat::zero);
    EXPECT_TRUE(q.Equals(Q::identity));
    EXPECT_TRUE(Q::identity.eulerAngles().Equals(V::zero));
    const V angles = Q::Euler(0.0f, -90.0f, 0.0f).eulerAngles();
    // -90 comes back as 270, because eulerAngles lifts negative angles by a full turn.
    EXPECT_NEAR(F(angles.y), 270.0f, 1e-3f);
    // Between the lower bound and zero a component stays negative.
    const V nearZero = Q::Internal_MakePositive(V(-0.001f, -10.0f, 370.0f));
    EXPECT_EQ(nearZero.x.u, D(-0.001f).u);
    EXPECT_EQ(nearZero.y.u, (D(-10.0f) + DFloat::v360).u);
    EXPECT_EQ(nearZero.z.u, (D(370.0f) - DFloat::v360).u);
    Q set;
    set.set_eulerAngles(V(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(set.Equals(Q::Euler(0.0f, 90.0f, 0.0f)));
}

TYPED_TEST(DQuaternionTwins, AngleAxisAndMeasures)
{
    using Q = typename Twin<TypeParam>::Q;
    using V = typename Twin<TypeParam>::V3;
    // A zero axis gives no direction to turn about, so the result is identity and not NaN.
    EXPECT_TRUE(Q::AngleAxis(DFloat::v90, V::zero).Equals(Q::identity));
    const Q q = Q::AngleAxis(DFloat::v90, V::up);
    // Negating all four components describes the same rotation, so Angle reports about 0, while ==
    // still tells the two apart.
    const Q negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_NEAR(F(Q::Angle(q, negated)), 0.0f, 0.05f);
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(q == q);
    EXPECT_NEAR(F(Q::Angle(Q::identity, q)), 90.0f, 0.01f);
    // A quarter turn about up carries forward onto right, which fixes the sense of rotation.
    const V rotated = q * V::forward;
    EXPECT_NEAR(F(rotated.x), 1.0f, 1e-5f);
    EXPECT_NEAR(F(rotated.z), 0.0f, 1e-5f);
    const Q twice = q * q;
    EXPECT_NEAR(F(Q::Angle(Q::identity, twice)), 180.0f, 0.05f);
}

TYPED_TEST(DQuaternionTwins, IndexOutOfRange)
{
    using Q = typename Twin<TypeParam>::Q;
    Q q = Q::identity;
    q[2] = DFloat::two;
    EXPECT_EQ(q.z.u, DFloat::two.u);
    try
    {
        (void)q[4];
        ADD_FAILURE();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Invalid Quaternion index!");
    }
    EXPECT_EQ(q.z.u, DFloat::two.u);
}

TYPED_TEST(DQuaternionTwins, HashAndText)
{
    using Q = typename Twin<TypeParam>::Q;
    const Q q(DFloat::one, DFloat::two, DFloat::negativeOne, DFloat::negativeTwo);
    // The right shifts work on signed values, so the sign bit fills in from the left: 0xBF800000
    // >> 2 is 0xEFE00000 and 0xC0000000 >> 1 is 0xE0000000. The y term 0x40000000 << 2 overflows
    // to 0, so the hash is 0x30600000.
    const auto hz = static_cast<std::uint32_t>(static_cast<std::int32_t>(0xBF800000u) >> 2);
    const auto hw = static_cast<std::uint32_t>(static_cast<std::int32_t>(0xC0000000u) >> 1);
    EXPECT_EQ(q.GetHashCode(), static_cast<std::int32_t>(0x3F800000u ^ (0x40000000u << 2) ^ hz ^ hw));
    EXPECT_EQ(Q::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
}

TYPED_TEST(DQuaternionTwins, DirectionIds)
{
    using V = typename Twin<TypeParam>::V3;
    // A half angle of 2.5 makes sectors 5 degrees wide, so ids run from 0 to 71 and a quarter turn
    // is 90 / 5 = 18.
    const DFloat half = D(2.5f);
    std::vector<std::pair<V, int>> cases;
    if constexpr (Twin<TypeParam>::IsTessel)
    {
        // Ids start at forward and grow towards right. 2.6 degrees is just past the 2.5 border, so
        // it falls in sector 1, or in sector 71 on the other side.
        cases = {{V::forward, 0},
                 {V::right, 18},
                 {V::back, 36},
                 {V::left, 54},
                 {V::zero, -1},
                 {Turned(V::forward, V::right, 2.6f), 1},
                 {Turned(V::forward, V::left, 2.6f), 71}};
    }
    else
    {
        // Ids start at up and grow towards left.
        cases = {{V::up, 0},
                 {V::left, 18},
                 {V::down, 36},
                 {V::right, 54},
                 {V::zero, -1},
                 {Turned(V::up, V::left, 2.6f), 1},
                 {Turned(V::up, V::right, 2.6f), 71}};
    }
    for (const auto& [direction, id] : cases)
    {
        EXPECT_EQ(V::ToDirectionID(direction, half), id) << direction.ToString();
    }
    EXPECT_TRUE(V::FromDirectionID(-1, DFloat::five).Equals(V::zero));
    // FromDirectionID takes the whole sector angle, not the half: 18 × 5 = 90 degrees.
    const V back = V::FromDirectionID(18, DFloat::five);
    const V want = Twin<TypeParam>::IsTessel ? V::right : V::left;
    EXPECT_TRUE(back == want) << back.ToString();
}

TYPED_TEST(DQuaternionTwins, NonPositiveHalfAngleGivesMinusOneWithoutTheKitConversion)
{
    using V = typename Twin<TypeParam>::V3;
    RecordingKit kit;
    for (const DFloat half : {DFloat::zero, DFloat::negativeOne})
    {
        for (const V& direction : {V::left, V::right, V::down, V::back})
        {
            kit.Clear();
            EXPECT_EQ(V::ToDirectionID(direction, half), -1) << direction.ToString() << F(half);
            for (const auto& name : kit.Entries())
            {
                // The -1 must be returned before the angle is converted, so this entry may not
                // show up in the record.
                EXPECT_NE(name, "SFt12");
            }
        }
    }
}

TYPED_TEST(DQuaternionTwins, LocalAndWorldTransforms)
{
    using V = typename Twin<TypeParam>::V3;
    const V origin(10.0f, 0.0f, 0.0f);
    const V local(0.0f, 0.0f, 1.0f);
    // Yaw 90 turns local forward into world right, and adding the origin gives x = 10 + 1 = 11.
    const V world = V::LocalToWorldPoint(origin, DFloat::v90, local);
    EXPECT_NEAR(F(world.x), 11.0f, 1e-5f);
    EXPECT_NEAR(F(world.z), 0.0f, 1e-5f);
    const V backToLocal = V::WorldToLocalPoint(origin, DFloat::v90, world);
    EXPECT_TRUE(backToLocal == local) << backToLocal.ToString();
    EXPECT_TRUE(V::LocalToWorldVector(DFloat::v90, local) == V::right);
    EXPECT_TRUE(V::FromYaw(DFloat::v90) == V::right);
    // One twin has no FromRoll; the discarded branch is not instantiated for it, so the test still
    // compiles.
    if constexpr (!Twin<TypeParam>::IsTessel)
    {
        EXPECT_TRUE(V::FromRoll(DFloat::v90) == V::left);
    }
}

template <class V>
concept HasFromRoll = requires(DFloat r)
{
    V::FromRoll(r);
};
static_assert(HasFromRoll<kest::tessel::DVector3>);
static_assert(!HasFromRoll<tessel::DVector3>);

TEST(DQuaternionTrace, ProductsAndEuler)
{
    using Q = kest::tessel::DQuaternion;
    using V = kest::tessel::DVector3;
    const Q a(0.1f, 0.2f, 0.3f, 0.9f);
    const Q b(0.4f, 0.5f, 0.6f, 0.7f);
    RecordingKit kit;
    (void)(a * b);
    // Four components with four products and three sums each make 4 × 7 = 28 calls.
    ASSERT_EQ(kit.Count(), 28u);
    // x = (((w1 × x2) + (x1 × w2)) + (y1 × z2)) − (z1 × y2)
    EXPECT_EQ(kit.Calls()[0].operands, (std::vector<std::uint32_t>{a.w.u, b.x.u}));
    EXPECT_EQ(kit.Calls()[1].operands, (std::vector<std::uint32_t>{a.x.u, b.w.u}));
    EXPECT_EQ(kit.Calls()[2].entry, "SFd1");
    EXPECT_EQ(kit.Calls()[6].entry, "SFb2");

    kit.Clear();
    (void)(a * V(1.0f, 2.0f, 3.0f));
    // Three doublings and nine products come first, then nine calls for each result component: 12
    // + 3 × 9 = 39.
    ASSERT_EQ(kit.Count(), 39u);
    EXPECT_EQ(kit.Calls()[0].operands, (std::vector<std::uint32_t>{a.x.u, DFloat::two.u}));
    // result x: (one − (yy + zz)) first.
    EXPECT_EQ(kit.Calls()[12].entry, "SFd1");
    EXPECT_EQ(kit.Calls()[13].entry, "SFb2");
    EXPECT_EQ(kit.Calls()[13].operands[0], DFloat::one.u);

    kit.Clear();
    (void)Q::Euler(DFloat::v10, DFloat::v30, DFloat::v45);
    // Each of the three angles is scaled twice, and the second factor is 0.5 (0x3F000000), since a
    // quaternion holds half angles.
    const std::vector<std::string> halves = {"SFl3", "SFl3", "SFl3", "SFl3", "SFl3", "SFl3"};
    std::vector<std::string> want = halves;
    want.insert(want.end(), {"SF_sin", "SF_cos", "SF_sin", "SF_cos", "SF_sin", "SF_cos"});
    // Each component is two triple products, so four multiplications, joined by one addition or
    // subtraction. Swapping a sign between components would change this list.
    for (const char* last : {"SFd1", "SFb2", "SFb2", "SFd1"})
    {
        want.insert(want.end(), {"SFl3", "SFl3", "SFl3", "SFl3", last});
    }
    EXPECT_EQ(kit.Entries(), want);
    EXPECT_EQ(kit.Calls()[1].operands[1], 0x3F000000u);

    kit.Clear();
    (void)Q::ToEulerAngles(a);
    // Two comparisons stand directly before SF_asin, so its argument is tested against bounds
    // first. Each of the three angles ends with one scaling multiplication.
    EXPECT_EQ(kit.Entries(),
              (std::vector<std::string>{"SFl3", "SFl3",     "SFb2", "SFl3", "SFt8",     "SFt9", "SF_asin", "SFl3",
                                        "SFl3", "SFl3",     "SFd1", "SFl3", "SFl3",     "SFl3", "SFd1",    "SFl3",
                                        "SFb2", "SF_atan2", "SFl3", "SFl3", "SFl3",     "SFd1", "SFl3",    "SFl3",
                                        "SFl3", "SFd1",     "SFl3", "SFb2", "SF_atan2", "SFl3"}));
}

TEST(DQuaternionTrace, MakePositiveAddsItsUpperBoundOnEveryCall)
{
    using Q = kest::tessel::DQuaternion;
    using V = kest::tessel::DVector3;
    RecordingKit kit;
    (void)Q::Internal_MakePositive(V(1.0f, 2.0f, 3.0f));
    (void)Q::Internal_MakePositive(V(-1.0f, 400.0f, 3.0f));
    EXPECT_EQ(kit.Calls()[0].operands, (std::vector<std::uint32_t>{0x43B40000u, 0xBBBBBF2Fu}));
    // The first vector takes seven calls, one addition and two comparisons per component, so index
    // 7 opens the second vector.
    EXPECT_EQ(kit.Calls()[7].operands, (std::vector<std::uint32_t>{0x43B40000u, 0xBBBBBF2Fu}));
    // For x = -1 the first comparison succeeds and the second is skipped; y = 400 needs both and
    // then the subtraction.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFd1", "SFt8", "SFt9", "SFt8", "SFt9", "SFt8", "SFt9", "SFd1",
                                                       "SFt8", "SFd1", "SFt8", "SFt9", "SFb2", "SFt8", "SFt9"}));
}

} // namespace
