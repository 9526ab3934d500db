/*
 * Runs one set of math checks against two twin types, each reaching its functions through
 * Twin<TypeParam>::Math. Value tests compare raw bits, so a wrong sign of zero or a last-bit
 * difference fails. Trace tests create a RecordingKit and compare the kit entries in call order,
 * so even a rearrangement that gives the same value fails. The twins are held to the same results
 * except for NaN in the two-operand Max and Min, where the test branches on IsTessel.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/kit/math/Twins.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using namespace kit_tests;
using testing_support::RecordingKit;

// Empty on purpose: it just carries the type parameter into the tests.
template <class P>
class DMathTwins : public ::testing::Test
{
};
TYPED_TEST_SUITE(DMathTwins, BothTwins, TwinNames);

TYPED_TEST(DMathTwins, ConstantsHoldTheirBits)
{
    using M = typename Twin<TypeParam>::Math;
    EXPECT_EQ(M::PI.u, 0x40490FDBu);
    EXPECT_EQ(M::Deg2Rad.u, 0x3C8EFA35u);
    EXPECT_EQ(M::Rad2Deg.u, 0x42652EE1u);
    // The float nearest to 0.000001; the same bits return as an operand in ApproximatelyTrace.
    EXPECT_EQ(M::Epsilon.u, 0x358637BDu);
}

TYPED_TEST(DMathTwins, EdgeValues)
{
    using M = typename Twin<TypeParam>::Math;
    struct Case
    {
        // Printed on failure, since the bits alone would not tell which row went wrong.
        const char* name;
        DFloat got;
        DFloat want;
    };
    // Repeat(-30, 360) takes floor(-30 / 360) = -1 turns away and gives 330. DeltaAngle(10, 350)
    // starts at 340, which is above 180, so 360 comes off and -20 remains; exactly 180 stays
    // positive. LerpAngle(350, 10, 0.5) goes half of the 20 degrees forward and returns 360
    // without wrapping to 0. Clamp(5, 10, 0) has its bounds reversed, and the lower bound wins.
    // InverseLerp with equal bounds gives 0 instead of dividing by zero, and an empty span gives
    // 0.
    const std::vector<Case> cases = {
        {"Sign(0)", M::Sign(DFloat::zero), DFloat::one},
        {"Sign(-0)", M::Sign(D(-0.0f)), DFloat::one},
        {"Sign(-3)", M::Sign(D(-3.0f)), DFloat::negativeOne},
        {"Repeat(-30, 360)", M::Repeat(D(-30.0f), DFloat::v360), D(330.0f)},
        {"DeltaAngle(10, 350)", M::DeltaAngle(DFloat::v10, D(350.0f)), D(-20.0f)},
        {"DeltaAngle(0, 180)", M::DeltaAngle(DFloat::zero, DFloat::v180), DFloat::v180},
        {"MoveTowardsAngle(0, 350, 5)", M::MoveTowardsAngle(DFloat::zero, D(350.0f), DFloat::five), D(-5.0f)},
        {"MoveTowardsAngle(0, 3, 5)", M::MoveTowardsAngle(DFloat::zero, DFloat::three, DFloat::five), DFloat::three},
        {"MoveTowards(0, 10, 4)", M::MoveTowards(DFloat::zero, DFloat::v10, DFloat::four), DFloat::four},
        {"InverseLerp(2, 2, 7)", M::InverseLerp(DFloat::two, DFloat::two, DFloat::seven), DFloat::zero},
        {"InverseLerp(0, 10, 5)", M::InverseLerp(DFloat::zero, DFloat::v10, DFloat::five), D(0.5f)},
        {"InverseLerp(0, 10, 20)", M::InverseLerp(DFloat::zero, DFloat::v10, D(20.0f)), DFloat::one},
        {"Lerp(0, 10, 2)", M::Lerp(DFloat::zero, DFloat::v10, DFloat::two), DFloat::v10},
        {"LerpUnclamped(0, 10, 2)", M::LerpUnclamped(DFloat::zero, DFloat::v10, DFloat::two), D(20.0f)},
        {"LerpAngle(350, 10, 0.5)", M::LerpAngle(D(350.0f), DFloat::v10, D(0.5f)), DFloat::v360},
        {"Clamp(5, 10, 0)", M::Clamp(DFloat::five, DFloat::v10, DFloat::zero), DFloat::v10},
        {"Clamp01(-1)", M::Clamp01(DFloat::negativeOne), DFloat::zero},
        {"Max(empty)", M::Max(std::span<const DFloat>()), DFloat::zero},
        {"Min(empty)", M::Min(std::span<const DFloat>()), DFloat::zero},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.got.u, c.want.u) << c.name;
    }
}

TYPED_TEST(DMathTwins, ArrayExtremesKeepTheFirstOfEqualValues)
{
    using M = typename Twin<TypeParam>::Math;
    // The zeros compare as equal, so the positive one in front is kept. Replacing the best value
    // on equality would return a negative zero here.
    const std::array<DFloat, 4> values = {DFloat::zero, D(-0.0f), DFloat::negativeOne, D(-0.0f)};
    EXPECT_EQ(M::Max(values).u, 0x00000000u);
    const std::array<DFloat, 3> lows = {D(-0.0f), DFloat::zero, DFloat::one};
    // Here the negative zero comes first, so its sign bit must survive.
    EXPECT_EQ(M::Min(lows).u, 0x80000000u);
    const std::array<DFloat, 3> mixed = {DFloat::two, DFloat::nine, DFloat::negativeOne};
    EXPECT_EQ(M::Max(mixed).u, DFloat::nine.u);
    EXPECT_EQ(M::Min(mixed).u, DFloat::negativeOne.u);
}

TYPED_TEST(DMathTwins, Approximately)
{
    using M = typename Twin<TypeParam>::Math;
    EXPECT_TRUE(M::Approximately(D(0.0000001f), DFloat::zero));
    EXPECT_FALSE(M::Approximately(DFloat::one, D(1.0001f)));
    // The difference of about 0.0005 is larger than the one of 0.0001 refused at 1, so the
    // tolerance has to grow with the operands.
    EXPECT_TRUE(M::Approximately(DFloat::v1000, D(1000.0005f)));
}

TYPED_TEST(DMathTwins, IntegerOperations)
{
    using M = typename Twin<TypeParam>::Math;
    // With reversed bounds the lower one wins, as in Clamp.
    EXPECT_EQ(M::ClampInt(5, 10, 0), 10);
    EXPECT_EQ(M::ClampInt(-5, 0, 10), 0);
    EXPECT_EQ(M::ClampInt(50, 0, 10), 10);
    // Values below 2 give 1. 12! is the last that fits 32 bits; 13! is 6227020800, and its low 32
    // bits are the expected 1932053504.
    const std::vector<std::pair<int, int>> factorials = {{-3, 1},  {0, 1},          {1, 1},          {2, 2},
                                                         {5, 120}, {12, 479001600}, {13, 1932053504}};
    for (const auto& [n, want] : factorials)
    {
        EXPECT_EQ(M::Factorial(n), want) << n;
    }
}

TYPED_TEST(DMathTwins, NaNInMaxAndMinDependsOnTheNamespace)
{
    using M = typename Twin<TypeParam>::Math;
    const DFloat nan = DFloat::FromMem(0x7FC00000u);
    // A NaN with the sign bit set and another payload, so the check cannot look for one single
    // pattern.
    const DFloat negativeNan = DFloat::FromMem(0xFFC00001u);
    if constexpr (Twin<TypeParam>::IsTessel)
    {
        // In this twin the operand that is a number wins, whichever side the NaN is on.
        EXPECT_EQ(M::Max(nan, DFloat::one).u, DFloat::one.u);
        EXPECT_EQ(M::Max(DFloat::one, nan).u, DFloat::one.u);
        EXPECT_EQ(M::Min(negativeNan, DFloat::one).u, DFloat::one.u);
        EXPECT_EQ(M::Min(DFloat::one, nan).u, DFloat::one.u);
    }
    else
    {
        // Without the NaN step, a <= b and a >= b are false, so a comes back.
        EXPECT_EQ(M::Max(nan, DFloat::one).u, nan.u);
        EXPECT_EQ(M::Max(DFloat::one, nan).u, DFloat::one.u);
        EXPECT_EQ(M::Min(nan, DFloat::one).u, nan.u);
    }
    // Infinity is not a NaN.
    EXPECT_EQ(M::Max(DFloat::PositiveInfinity, DFloat::one).u, DFloat::PositiveInfinity.u);
}

TYPED_TEST(DMathTwins, ElementaryFunctionsAreOneEntryEach)
{
    using M = typename Twin<TypeParam>::Math;
    RecordingKit kit;
    (void)M::Sqrt(DFloat::four);
    (void)M::Sin(DFloat::one);
    (void)M::Cos(DFloat::one);
    (void)M::Abs(DFloat::negativeOne);
    (void)M::Asin(DFloat::one);
    (void)M::Acos(DFloat::one);
    (void)M::Floor(D(1.5f));
    (void)M::Ceil(D(1.5f));
    (void)M::Atan2(DFloat::one, DFloat::two);
    (void)M::Pow(DFloat::two, DFloat::three);
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SF_sqrt", "SF_sin", "SF_cos", "SF_abs", "SF_asin", "SF_acos",
                                                       "SF_floor", "SF_ceil", "SF_atan2", "SF_pow"}));
    // Atan2's first operand is the y.
    EXPECT_EQ(kit.Calls()[8].operands, (std::vector<std::uint32_t>{DFloat::one.u, DFloat::two.u}));
    // This further call is recorded too, so it has to come after the list of entries was compared.
    EXPECT_EQ(M::Sqrt(DFloat::four).u, DFloat::two.u);
}

TYPED_TEST(DMathTwins, ApproximatelyTrace)
{
    using M = typename Twin<TypeParam>::Math;
    RecordingKit kit;
    (void)M::Approximately(DFloat::two, DFloat::one);
    // Sub, the three Abs (the inner Max compares once), the two products, the outer Max and the test.
    const std::vector<std::string> want = {"SFb2", "SF_abs", "SF_abs", "SF_abs", "SFe7",
                                           "SFl3", "SFl3",   "SFe7",   "SFt8"};
    EXPECT_EQ(kit.Entries(), want);
    // b − a, then the product with the float 8.
    EXPECT_EQ(kit.Calls()[0].operands, (std::vector<std::uint32_t>{DFloat::one.u, DFloat::two.u}));
    // The seventh call is the floor of the tolerance, Epsilon * 8, which decides for operands near
    // zero.
    EXPECT_EQ(kit.Calls()[6].operands, (std::vector<std::uint32_t>{0x358637BDu, 0x41000000u}));
}

TYPED_TEST(DMathTwins, AngleStepTraces)
{
    using M = typename Twin<TypeParam>::Math;
    RecordingKit kit;
    (void)M::DeltaAngle(DFloat::v10, D(350.0f));
    // The steps are 350 - 10 = 340, / 360, floor to 0, * 360, 340 - 0, the test > 180, and finally
    // 340 - 360 = -20.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFb2", "SFv4", "SF_floor", "SFl3", "SFb2", "SFt9", "SFb2"}));
    // Without this the second trace would start with the seven entries above.
    kit.Clear();
    (void)M::MoveTowardsAngle(DFloat::zero, D(350.0f), DFloat::five);
    // The difference is -10 and -5 < -10 is false, so the second half of the range test is
    // skipped. The last row is MoveTowards from 0 to -10: the distance 10 is not <= 5, so the sign
    // of the difference, -1, is multiplied by 5 and added to 0, giving -5.
    EXPECT_EQ(kit.Entries(),
              (std::vector<std::string>{"SFb2", "SFv4", "SF_floor", "SFl3", "SFb2", "SFt9", "SFb2", // DeltaAngle
                                        "SFs5", "SFt8",                                             // −max < d
                                        "SFd1",                                                     // current + d
                                        "SFb2", "SF_abs", "SFe7", "SFb2", "SFt8", "SFl3", "SFd1"}));
}

} // namespace
