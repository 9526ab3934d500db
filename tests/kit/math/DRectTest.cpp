/*
 * Checks the rectangle type: containment, overlap, edge setters, normalized coordinates, equality,
 * hash and text. A rectangle stores its minimum corner and its size, so the maximum is computed on
 * demand and setters that move one edge have to rewrite the size. The typed tests cover both twins
 * by value; the trace tests use kest::tessel::DRect and show operand order and where the tests
 * stop early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kit/math/Twins.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using namespace kit_tests;
using testing_support::RecordingKit;

template <class P>
class DRectTwins : public ::testing::Test
{
};
TYPED_TEST_SUITE(DRectTwins, BothTwins, TwinNames);

// Compares the stored fields by bits, so a result that is merely close, or a zero with the wrong
// sign, fails.
template <class R>
void ExpectFields(const R& r, float x, float y, float w, float h)
{
    EXPECT_EQ(r.m_XMin.u, D(x).u);
    EXPECT_EQ(r.m_YMin.u, D(y).u);
    EXPECT_EQ(r.m_Width.u, D(w).u);
    EXPECT_EQ(r.m_Height.u, D(h).u);
}

TYPED_TEST(DRectTwins, ContainsAndOverlaps)
{
    using R = typename Twin<TypeParam>::Rect;
    using V2 = typename Twin<TypeParam>::V2;
    using V3 = typename Twin<TypeParam>::V3;
    const R r(0.0f, 0.0f, 10.0f, 10.0f);
    // The minimum edges belong to the rectangle and the maximum edges do not, so neighbours that
    // share an edge never both contain a point.
    const std::vector<std::pair<V2, bool>> points = {{V2(0.0f, 0.0f), true},
                                                     {V2(9.99f, 5.0f), true},
                                                     {V2(10.0f, 5.0f), false},
                                                     {V2(5.0f, 10.0f), false},
                                                     {V2(-0.01f, 5.0f), false}};
    for (const auto& [p, inside] : points)
    {
        EXPECT_EQ(r.Contains(p), inside) << p.ToString();
        // The z of 9 must have no influence.
        EXPECT_EQ(r.Contains(V3(p.x, p.y, DFloat::nine)), inside);
    }
    // Both share the edge x = 1, which does not count as overlap.
    EXPECT_FALSE(R(0.0f, 0.0f, 1.0f, 1.0f).Overlaps(R(1.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(R(0.0f, 0.0f, 1.0f, 1.0f).Overlaps(R(0.5f, 0.5f, 1.0f, 1.0f)));

    // Spans from 10 back to 0. Without the flag a point would need x >= 10 and x < 0, so nothing
    // is inside; with it, the stored corner (10, 10) is included and the far corner (0, 0) is not.
    const R reversed(10.0f, 10.0f, -10.0f, -10.0f);
    EXPECT_TRUE(reversed.Contains(V3(10.0f, 10.0f, 0.0f), true));
    EXPECT_FALSE(reversed.Contains(V3(10.0f, 10.0f, 0.0f), false));
    EXPECT_FALSE(reversed.Contains(V3(0.0f, 0.0f, 0.0f), true));
    EXPECT_FALSE(reversed.Contains(V3(0.0f, 0.0f, 0.0f), false));
    EXPECT_TRUE(reversed.Overlaps(R(5.0f, 5.0f, 1.0f, 1.0f), true));
    EXPECT_FALSE(reversed.Overlaps(R(5.0f, 5.0f, 1.0f, 1.0f), false));
    // The minimum becomes 10 + (-10) = 0 and the size turns positive.
    ExpectFields(R::OrderMinMax(reversed), 0.0f, 0.0f, 10.0f, 10.0f);
}

TYPED_TEST(DRectTwins, Setters)
{
    using R = typename Twin<TypeParam>::Rect;
    using V2 = typename Twin<TypeParam>::V2;
    R r(0.0f, 0.0f, 10.0f, 10.0f);
    // Moving the minimum keeps the maximum at 10, so the width shrinks to 5; set_x below moves the
    // whole rectangle and keeps the width.
    r.set_xMin(DFloat::five);
    ExpectFields(r, 5.0f, 0.0f, 5.0f, 10.0f);
    r = R(0.0f, 0.0f, 10.0f, 10.0f);
    r.set_x(DFloat::five);
    ExpectFields(r, 5.0f, 0.0f, 10.0f, 10.0f);
    // The minimum stays at 5, so the width becomes 7 - 5 = 2.
    r.set_xMax(DFloat::seven);
    ExpectFields(r, 5.0f, 0.0f, 2.0f, 10.0f);
    r.set_yMin(DFloat::two);
    ExpectFields(r, 5.0f, 2.0f, 2.0f, 8.0f);
    // Keeps the size: half of 2 and half of 8 are taken from the centre, giving (-1, -4).
    r.set_center(V2(0.0f, 0.0f));
    ExpectFields(r, -1.0f, -4.0f, 2.0f, 8.0f);
    EXPECT_TRUE(r.center().Equals(V2(0.0f, 0.0f)));
    // The maximum corner stays at (1, 4), so the size grows to 3 by 9.
    r.set_min(V2(-2.0f, -5.0f));
    ExpectFields(r, -2.0f, -5.0f, 3.0f, 9.0f);
    r.set_max(V2(2.0f, 5.0f));
    ExpectFields(r, -2.0f, -5.0f, 4.0f, 10.0f);
    r.set_size(V2(1.0f, 1.0f));
    r.set_position(V2(3.0f, 3.0f));
    ExpectFields(r, 3.0f, 3.0f, 1.0f, 1.0f);
    EXPECT_TRUE(r.max().Equals(V2(4.0f, 4.0f)));
    ExpectFields(R::MinMaxRect(DFloat::one, DFloat::two, DFloat::four, DFloat::six), 1.0f, 2.0f, 3.0f, 4.0f);
    ExpectFields(R::zero(), 0.0f, 0.0f, 0.0f, 0.0f);
}

TYPED_TEST(DRectTwins, PointConversions)
{
    using R = typename Twin<TypeParam>::Rect;
    using V2 = typename Twin<TypeParam>::V2;
    const R r(2.0f, 4.0f, 10.0f, 20.0f);
    // The factor 2 is clamped to 1, so y is 4 + 20 = 24, while x is 2 + 0.5 × 10 = 7.
    EXPECT_TRUE(R::NormalizedToPoint(r, V2(0.5f, 2.0f)).Equals(V2(7.0f, 24.0f)));
    EXPECT_TRUE(R::PointToNormalized(r, V2(7.0f, 0.0f)).Equals(V2(0.5f, 0.0f)));
    const R thin(3.0f, 0.0f, 0.0f, 5.0f);
    // With zero width the answer is positive zero, not 97 divided by 0.
    EXPECT_EQ(R::PointToNormalized(thin, V2(100.0f, 1.0f)).x.u, 0u);
}

TYPED_TEST(DRectTwins, EqualityHashAndText)
{
    using R = typename Twin<TypeParam>::Rect;
    const R a(1.0f, 2.0f, 0.0f, 4.0f);
    const R b(1.0f, 2.0f, -0.0f, 4.0f);
    // == treats 0 and -0 as equal, while Equals tells them apart.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.Equals(b));
    const R h(DFloat::one, DFloat::negativeOne, DFloat::two, DFloat::negativeTwo);
    const auto hy = static_cast<std::uint32_t>(static_cast<std::int32_t>(0xBF800000u) >> 2);
    const auto hh = static_cast<std::uint32_t>(static_cast<std::int32_t>(0xC0000000u) >> 1);
    // The width, not y, takes the left shift by two: the terms run x, width, y, height.
    EXPECT_EQ(h.GetHashCode(), static_cast<std::int32_t>(0x3F800000u ^ (0x40000000u << 2) ^ hy ^ hh));
    // 0.125 lies exactly between two texts and rounds to the even digit, 0.12.
    EXPECT_EQ(R(1.0f, 2.5f, -3.0f, 0.125f).ToString(), "(x:1.00, y:2.50, width:-3.00, height:0.12)");
}

TEST(DRectTrace, MaximumIsWidthPlusMinimum)
{
    const kest::tessel::DRect r(1.0f, 2.0f, 10.0f, 20.0f);
    RecordingKit kit;
    (void)r.xMax();
    (void)r.yMax();
    // The sum commutes, but the record keeps operand order: the size comes first, then the minimum
    // (10 + 1 = 11, 20 + 2 = 22).
    EXPECT_EQ(kit.Trace(), "SFd1(41200000,3F800000)=41300000\n"
                           "SFd1(41A00000,40000000)=41B00000\n");
}

TEST(DRectTrace, ContainsStopsAtTheFirstFalseTest)
{
    using V2 = kest::tessel::DVector2;
    const kest::tessel::DRect r(0.0f, 0.0f, 10.0f, 10.0f);
    RecordingKit kit;
    EXPECT_FALSE(r.Contains(V2(-1.0f, 5.0f)));
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFe10"}));
    kit.Clear();
    EXPECT_FALSE(r.Contains(V2(11.0f, 5.0f)));
    // 11 >= 0 holds, then the maximum 10 is computed and 11 < 10 fails, so y is never looked at.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFe10", "SFd1", "SFt8"}));
    kit.Clear();
    EXPECT_TRUE(r.Contains(V2(1.0f, 5.0f)));
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFe10", "SFd1", "SFt8", "SFe10", "SFd1", "SFt8"}));
    kit.Clear();
    EXPECT_FALSE(r.Overlaps(kest::tessel::DRect(-5.0f, 0.0f, 1.0f, 1.0f)));
    // The other rectangle ends at -5 + 1 = -4, which is not above 0, so one addition and one
    // comparison settle it.
    EXPECT_EQ(kit.Entries(), (std::vector<std::string>{"SFd1", "SFt9"}));
}

} // namespace
