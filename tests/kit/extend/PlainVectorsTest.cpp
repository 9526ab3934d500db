/*
 * Fixes the numeric behaviour of the two plain vector types, mainly where it may surprise:
 * tolerant comparison, the length below which nothing is normalised, interpolation outside 0 to 1,
 * degenerate bases, hashing and text. The two types do not always agree with each other, so a
 * change to one should not be copied to the other unchecked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kit/extend/Vector2.hpp"
#include "kit/extend/Vector3.hpp"

namespace
{

using kest::tesselextend::Vector2;
using kest::tesselextend::Vector3;

TEST(PlainVectors, EqualityIsApproximateExceptVector3Equals)
{
    EXPECT_TRUE(Vector2(0.0f, 0.0f) == Vector2(0.000001f, 0.0f));
    EXPECT_TRUE(Vector2(0.0f, 0.0f).Equals(Vector2(0.000001f, 0.0f)));
    EXPECT_TRUE(Vector3(0.0f, 0.0f, 0.0f) == Vector3(0.000001f, 0.0f, 0.0f));
    // Vector3::Equals is the exact one here, so the later checks that use it allow no rounding
    // error, while those with == do.
    EXPECT_FALSE(Vector3(0.0f, 0.0f, 0.0f).Equals(Vector3(0.000001f, 0.0f, 0.0f)));
    EXPECT_TRUE(Vector2(0.0f, 0.0f) != Vector2(0.001f, 0.0f));
}

TEST(PlainVectors, NormalisingHasASquaredThreshold)
{
    // The squared length is 0.000002, under the threshold, so the vector stays as it is. A length
    // of 0.01 squares to 0.0001 and is normalised.
    Vector2 tiny(0.001f, 0.001f);
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 0.001f);
    EXPECT_EQ(Vector2::Normalize(Vector2(0.01f, 0.0f)).x, 1.0f);
    Vector2 result;
    Vector2::Normalize(Vector2(0.01f, 0.0f), result);
    EXPECT_EQ(result.x, 1.0f);
    EXPECT_EQ(Vector3(0.0f, 3.0f, 4.0f).normalized().z, 0.8f);
}

TEST(PlainVectors, ClampLerpAndSmoothStep)
{
    // The second argument decides the result, 3, although the third is lower.
    EXPECT_EQ(Vector2::Clamp(Vector2(5.0f), Vector2(3.0f), Vector2(1.0f)).x, 3.0f);
    // SmoothStep limits the amount, so 2 gives the end point. Lerp below does not: 1 + (3 - 1) * 2
    // = 5.
    EXPECT_EQ(Vector3::SmoothStep(Vector3::zero, Vector3(1.0f, 2.0f, 3.0f), 2.0f).z, 3.0f);
    EXPECT_EQ(Vector3::Lerp(Vector3::one, Vector3(3.0f, 3.0f, 3.0f), 2.0f).x, 5.0f);
    EXPECT_EQ(Vector2::SmoothStep(Vector2::zero, Vector2(4.0f, 4.0f), 0.5f).x, 2.0f);
    EXPECT_EQ(Vector2::Min(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)).y, 3.0f);
    EXPECT_EQ(Vector3::Max(Vector3(1.0f, 5.0f, 0.0f), Vector3(2.0f, 3.0f, 0.0f)).x, 2.0f);
}

TEST(PlainVectors, IndexerAndConversions)
{
    Vector2 v(1.0f, 2.0f);
    v[1] = 5.0f;
    EXPECT_EQ(v.y, 5.0f);
    try
    {
        (void)v[2];
        // Reached only if index 2 did not throw.
        ADD_FAILURE();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Invalid Vector2 index!");
    }
    // Both conversions are implicit: going up fills z with 0, going down drops it.
    const Vector3 wide = Vector2(1.0f, 2.0f);
    EXPECT_EQ(wide.z, 0.0f);
    const Vector2 narrow = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(narrow.y, 2.0f);
}

TEST(PlainVectors, OrthoNormalize)
{
    Vector3 normal = Vector3::zero;
    Vector3 tangent(0.0f, 2.0f, 0.0f);
    Vector3::OrthoNormalize(normal, tangent);
    // A zero normal has no direction, so the x axis takes its place; the tangent is already at a
    // right angle and is only scaled to length 1.
    EXPECT_TRUE(normal.Equals(Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(tangent.Equals(Vector3(0.0f, 1.0f, 0.0f)));

    Vector3 n(0.0f, 0.0f, 2.0f);
    Vector3 parallel(0.0f, 0.0f, 5.0f);
    Vector3::OrthoNormalize(n, parallel);
    EXPECT_TRUE(n.Equals(Vector3::forward));
    // Taking the normal's share out of a parallel tangent leaves nothing, so a perpendicular
    // direction is supplied instead.
    EXPECT_TRUE(parallel == Vector3(0.0f, -1.0f, 0.0f));

    Vector3 a(1.0f, 0.0f, 0.0f);
    Vector3 b(1.0f, 1.0f, 0.0f);
    Vector3 c(1.0f, 1.0f, 1.0f);
    Vector3::OrthoNormalize(a, b, c);
    // Each vector loses its share along the earlier ones: b keeps (0, 1, 0) once x is gone, and c
    // keeps (0, 0, 1) once x and y are gone.
    EXPECT_TRUE(b == Vector3::up);
    EXPECT_TRUE(c == Vector3::forward);
}

TEST(PlainVectors, ProductsAndProjections)
{
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    EXPECT_TRUE(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up).Equals(Vector3(1.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Vector3::Project(Vector3(2.0f, 3.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)).Equals(Vector3(2.0f, 0, 0)));
    // Projecting onto the zero vector gives NaN and not zero, so a caller has to rule that case
    // out beforehand.
    EXPECT_TRUE(std::isnan(Vector3::Project(Vector3::one, Vector3::zero).x));
    EXPECT_EQ(Vector3::Distance(Vector3::zero, Vector3(3.0f, 4.0f, 0.0f)), 5.0f);
    float d = 0;
    Vector3::Distance(Vector3::zero, Vector3(3.0f, 4.0f, 0.0f), d);
    EXPECT_EQ(d, 5.0f);
    EXPECT_EQ(Vector2::Dot(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), 11.0f);
    EXPECT_TRUE(Vector3::Hermite(Vector3::zero, Vector3::zero, Vector3::one, Vector3::zero, 1.0f).Equals(Vector3::one));
    EXPECT_TRUE((Vector3(2.0f, 4.0f, 8.0f) / 2.0f).Equals(Vector3(1.0f, 2.0f, 4.0f)));
    EXPECT_TRUE((2.0f * Vector2(1.0f, 2.0f)).Equals(Vector2(2.0f, 4.0f)));
}

TEST(PlainVectors, HashAndText)
{
    // Negative zero must hash like zero, since the two compare equal although their bits differ.
    EXPECT_EQ(Vector2(0.0f, -0.0f).GetHashCode(), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Vector3(nan, 0.0f, 0.0f).GetHashCode(), 0x7F800000);
    // Two parts of 0x3F800000 give 0x7F000000, which still fits a signed 32-bit value; an
    // exclusive or of the two would give 0.
    EXPECT_EQ(Vector2(1.0f, 1.0f).GetHashCode(), static_cast<std::int32_t>(0x3F800000u * 2u));
    // Vector2 prints without brackets, Vector3 with them.
    EXPECT_EQ(Vector2(1.0f, 2.0f).ToString(), "1, 2");
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1, 2, 3)");
    EXPECT_EQ(Vector3(0.5f, -0.25f, 1e-5f).ToString(), "(0.5, -0.25, 1e-05)");
}

} // namespace
