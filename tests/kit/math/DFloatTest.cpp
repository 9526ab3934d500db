/*
 * Pins a number type that holds the 32 bits of a float: which operands it accepts, which bits its
 * constants have, how it compares special values, and which kit entry each operation calls. The
 * operand rules are static assertions, so breaking one stops the build. Results are mostly
 * compared through the raw bits in u, because a numeric comparison would hide the sign of zero and
 * fail on NaN. The tests about kit calls create a RecordingKit before the first operation and then
 * read the calls back in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "kit/math/DFloat.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using kest::tessel::DFloat;
using testing_support::KitCall;
using testing_support::RecordingKit;

// Satisfied when the expression compiles for the two types; the expression is never evaluated.
template <class A, class B>
concept CanMultiply = requires(A a, B b)
{
    a* b;
};
template <class A, class B>
concept CanAdd = requires(A a, B b)
{
    a + b;
};
template <class A, class B>
concept CanLess = requires(A a, B b)
{
    a < b;
};
template <class A, class B>
concept CanEqual = requires(A a, B b)
{
    a == b;
};

// The operand forms the type offers, and the ones that must not compile (x * 0.48, x < 1, 1.0f < x).
static_assert(CanMultiply<DFloat, DFloat> && CanMultiply<DFloat, float> && CanMultiply<float, DFloat>);
static_assert(!CanMultiply<DFloat, double> && !CanMultiply<double, DFloat> && !CanMultiply<DFloat, int>);
static_assert(!CanAdd<DFloat, double> && !CanAdd<int, DFloat> && CanAdd<float, DFloat>);
static_assert(CanLess<DFloat, DFloat> && CanLess<DFloat, float>);
// Ordering takes a float on the right side only, whereas the arithmetic above takes it on either
// side.
static_assert(!CanLess<float, DFloat> && !CanLess<DFloat, double> && !CanLess<DFloat, int>);
// C++20 also tries == with its operands swapped, so DFloat == float alone could make float ==
// DFloat compile. This line makes sure it does not.
static_assert(CanEqual<DFloat, float> && !CanEqual<float, DFloat> && !CanEqual<DFloat, int>);
static_assert(!std::is_constructible_v<DFloat, double> && !std::is_constructible_v<DFloat, int>);
// Four bytes and trivially copyable, so a value can be copied as its plain bits.
static_assert(sizeof(DFloat) == 4 && std::is_trivially_copyable_v<DFloat>);

TEST(DFloat, ConstantsHoldTheirBits)
{
    const std::vector<std::pair<DFloat, std::uint32_t>> table = {
        {DFloat::zero, 0x00000000u},
        {DFloat::one, 0x3F800000u},
        {DFloat::two, 0x40000000u},
        {DFloat::three, 0x40400000u},
        {DFloat::four, 0x40800000u},
        {DFloat::five, 0x40A00000u},
        {DFloat::six, 0x40C00000u},
        {DFloat::seven, 0x40E00000u},
        {DFloat::eight, 0x41000000u},
        {DFloat::nine, 0x41100000u},
        {DFloat::NegativeInfinity, 0xFF800000u},
        {DFloat::PositiveInfinity, 0x7F800000u},
        {DFloat::negativeOne, 0xBF800000u},
        {DFloat::negativeTwo, 0xC0000000u},
        {DFloat::v360, 0x43B40000u},
        {DFloat::v270, 0x43870000u},
        {DFloat::v180, 0x43340000u},
        {DFloat::v90, 0x42B40000u},
        {DFloat::v45, 0x42340000u},
        {DFloat::v30, 0x41F00000u},
        {DFloat::v10, 0x41200000u},
        {DFloat::v100, 0x42C80000u},
        {DFloat::v1000, 0x447A0000u},
    };
    // A constant added to the table needs this number raised as well.
    ASSERT_EQ(table.size(), 23u);
    for (const auto& [value, bits] : table)
    {
        EXPECT_EQ(value.u, bits);
    }
}

TEST(DFloat, ThreeWaysToOneHalfHoldTheSameBits)
{
    const DFloat fromFloat(0.5f);
    const DFloat fromMem = DFloat::FromMem(0x3F000000u);
    const DFloat divided = DFloat::FromInt(1) / DFloat::two;
    EXPECT_EQ(fromFloat.u, 0x3F000000u);
    EXPECT_TRUE(fromFloat.Equals(fromMem));
    EXPECT_TRUE(divided.Equals(fromMem));
}

TEST(DFloat, NegativeZeroIsEqualButNotEquals)
{
    // The two zeros differ in the sign bit, 0x80000000 against 0. The operator compares them as
    // numbers, Equals compares their bits.
    const DFloat negativeZero(-0.0f);
    EXPECT_TRUE(negativeZero == DFloat::zero);
    EXPECT_FALSE(negativeZero.Equals(DFloat::zero));
}

TEST(DFloat, NotEqualIsTheNegationOfEqualAlsoForNaN)
{
    const DFloat nan = DFloat::FromMem(0x7FC00000u);
    const std::vector<std::pair<DFloat, DFloat>> pairs = {
        {nan, nan}, {nan, DFloat::one}, {DFloat::one, DFloat::one}, {DFloat::one, DFloat::two}};
    for (const auto& [a, b] : pairs)
    {
        EXPECT_EQ(a != b, !(a == b));
    }
    // Equals finds the same bits and says true, while == follows the float rule that NaN equals
    // nothing, itself included.
    EXPECT_TRUE(nan.Equals(nan));
    EXPECT_FALSE(nan == nan);
}

TEST(DFloat, HashIsTheBitsAsSignedInteger)
{
    // 0xBF800000 read as a signed integer: 3212836864 - 4294967296 = -1082130432.
    EXPECT_EQ(DFloat::negativeOne.GetHashCode(), -1082130432);
    EXPECT_EQ(DFloat::one.GetHashCode(), 0x3F800000);
}

TEST(DFloat, FloatViewOfNaNKeepsTheBits)
{
    // The low bits 0x1234 are a NaN payload, which the conversion to float has to carry over
    // unchanged.
    const DFloat nan = DFloat::FromMem(0x7FC01234u);
    const float view = static_cast<float>(nan);
    EXPECT_NE(view, view);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(view), 0x7FC01234u);
}

TEST(DFloat, IntegerConversionsGoThroughTheKit)
{
    RecordingKit kit;
    EXPECT_EQ(DFloat::FromInt(72).u, 0x42900000u);
    EXPECT_EQ((DFloat::v360 / DFloat::five).ToInt(), 72);
    // These bits are -2.75, and the result is -2: the conversion cuts towards zero and does not
    // round down to -3.
    EXPECT_EQ(DFloat::FromMem(0xC0300000u).ToInt(), -2);
    // In order: FromInt, the division, and the two ToInt calls.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFf11", "SFv4", "SFt12", "SFt12"}));
}

TEST(DFloat, EveryOperatorIsOneEntry)
{
    RecordingKit kit;
    const DFloat a = DFloat::three;
    const DFloat b = DFloat::two;
    EXPECT_EQ((a + b).u, 0x40A00000u);
    EXPECT_EQ((a - b).u, 0x3F800000u);
    EXPECT_EQ((a * b).u, 0x40C00000u);
    EXPECT_EQ((a / b).u, 0x3FC00000u);
    EXPECT_EQ((-a).u, 0xC0400000u);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a <= b);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(a >= b);
    // SFe6 appears twice because != asks the same entry as == and negates the answer. The other
    // operators have an entry each.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFd1", "SFb2", "SFl3", "SFv4", "SFs5", "SFe6", "SFe6", "SFt8",
                                                       "SFe7", "SFt9", "SFe10"}));
}

TEST(DFloat, FloatOperandsPassTheirBits)
{
    RecordingKit kit;
    const DFloat a = DFloat::three;
    const DFloat product = a * 8.0f;
    const DFloat reversed = 8.0f * a;
    const DFloat sum = a + 0.48f;
    const bool less = a < 0.5f;
    // Operands reach the kit in the order they are written, so 8.0f * a passes the 8 first. A
    // float goes in as its own bits, 0.48f as 0x3EF5C28F. The last column checks that the operator
    // returns the kit's result.
    const std::vector<KitCall> expected = {
        {"SFl3", {0x40400000u, 0x41000000u}, product.u},
        {"SFl3", {0x41000000u, 0x40400000u}, reversed.u},
        {"SFd1", {0x40400000u, 0x3EF5C28Fu}, sum.u},
        {"SFt8", {0x40400000u, 0x3F000000u}, less ? 1u : 0u},
    };
    EXPECT_EQ(kit.Calls(), expected);
    EXPECT_EQ(product.u, 0x41C00000u);
}

TEST(DFloat, TextIsTheShortestFloatForm)
{
    // No trailing zeros or decimal point are added, so 360 has no fraction.
    EXPECT_EQ(DFloat::FromMem(0x3F000000u).ToString(), "0.5");
    EXPECT_EQ(DFloat::v360.ToString(), "360");
    EXPECT_EQ(DFloat::PositiveInfinity.ToString(), "Infinity");
    EXPECT_EQ(DFloat::FromMem(0x7FC00000u).ToString(), "NaN");
}

} // namespace
