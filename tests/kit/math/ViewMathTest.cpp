// The engine's float view maths against the deterministic kit's formulas they mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Math.hpp"
#include "tests/kit/math/Twins.hpp"

namespace
{

using engine::Quaternion;
using engine::Vector3;
using kest::tessel::DQuaternion;
using kest::tessel::DVector3;
using kit_tests::D;
using kit_tests::F;

// Components are compared one by one, which is stricter than comparing the turns themselves: q and
// -q turn a vector alike, yet only the same sign passes here.
TEST(ViewMath, EulerMatchesTheKitAndReadsBack)
{
    struct Case
    {
        float x;
        float y;
        float z;
    };
    for (const Case& c : std::vector<Case>{{10, 20, 30}, {0, 0, 90}, {-45, 120, 200}, {89, 1, 359}, {0, -90, 0}})
    {
        const Quaternion view = Quaternion::Euler(c.x, c.y, c.z);
        const DQuaternion kit = DQuaternion::Euler(D(c.x), D(c.y), D(c.z));
        EXPECT_NEAR(view.x, F(kit.x), 1e-6) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(view.y, F(kit.y), 1e-6) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(view.z, F(kit.z), 1e-6) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(view.w, F(kit.w), 1e-6) << c.x << " " << c.y << " " << c.z;

        // The angles read back are held against the kit's read-back and not against the case. One
        // turn has several angle triples, so an input such as -45 or 200 need not return as
        // written. Both sides must still choose the same triple.
        const Vector3 back = view.eulerAngles();
        const DVector3 kitBack = kit.eulerAngles();
        EXPECT_NEAR(back.x, F(kitBack.x), 2e-3) << c.x;
        EXPECT_NEAR(back.y, F(kitBack.y), 2e-3) << c.y;
        EXPECT_NEAR(back.z, F(kitBack.z), 2e-3) << c.z;
    }
    // Small positive angles should come back as they went in. Checking them against literals
    // catches an error that the view and the kit might share.
    const Vector3 angles = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-4);
    EXPECT_NEAR(angles.y, 20, 1e-4);
    EXPECT_NEAR(angles.z, 30, 1e-4);
}

TEST(ViewMath, RotationsTurnVectorsAsTheKitDoes)
{
    // Both turns involve all three axes, so a * b differs from b * a and a swapped operand order
    // would show up.
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 75);
    const DQuaternion ka = DQuaternion::Euler(D(10), D(20), D(30));
    const DQuaternion kb = DQuaternion::Euler(D(-40), D(5), D(75));
    const Quaternion product = a * b;
    const DQuaternion kitProduct = ka * kb;
    EXPECT_NEAR(product.x, F(kitProduct.x), 1e-6);
    EXPECT_NEAR(product.w, F(kitProduct.w), 1e-6);
    // Unequal components expose a swapped or negated axis. The bound is ten times wider than for
    // the product because the vector is about 3.74 long, not 1.
    const Vector3 turned = a * Vector3{1, 2, 3};
    const DVector3 kitTurned = ka * DVector3(1.0F, 2.0F, 3.0F);
    EXPECT_NEAR(turned.x, F(kitTurned.x), 1e-5);
    EXPECT_NEAR(turned.y, F(kitTurned.y), 1e-5);
    EXPECT_NEAR(turned.z, F(kitTurned.z), 1e-5);
}

TEST(ViewMath, SlerpAndLerpMoveAlongTheShorterArc)
{
    // A turn about z alone makes the expected angle simply t times 90: 0.5 gives 45, 0.25 gives
    // 22.5, and t = 2 stops at 90 instead of reaching 180.
    const Quaternion quarter = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::identity, quarter, 0.5F).eulerAngles().z, 45, 1e-4);
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::identity, quarter, 0.25F).eulerAngles().z, 22.5, 1e-4);
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::identity, quarter, 2.0F).eulerAngles().z, 90, 1e-4) << "t clamped";
    // A normalised straight blend agrees with Slerp halfway, by symmetry. Elsewhere it does not:
    // at t = 0.25 it would give about 21.6 degrees where Slerp gives 22.5.
    EXPECT_NEAR(Quaternion::Lerp(Quaternion::identity, quarter, 0.5F).eulerAngles().z, 45, 1e-4);
    // 350 degrees is 10 the short way round.
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 0, 340), 0.5F).eulerAngles().z, 350, 1e-3);
    // The straight line between two unit quaternions runs inside the unit sphere. Without
    // rescaling, the squared length here would be about 0.90, so this fails if Lerp stops
    // normalising.
    const Quaternion lerped = Quaternion::Lerp(Quaternion::Euler(10, 0, 0), Quaternion::Euler(0, 80, 0), 0.3F);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1, 1e-6) << "normalised";
}

TEST(ViewMath, SmoothDampFollowsTheKitAndNeverPassesTheTarget)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
        float smoothTime;
        float deltaTime;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {10, 0, 0}, 0.1F, 1.0F / 60},
        {{5, -3, 2}, {-4, 8, 0}, 0.12F, 1.0F / 60},
        {{100, 100, 0}, {0, 0, 0}, 0.3F, 1.0F / 30},
        {{-1, 2, 0}, {-1.5F, 2.5F, 0}, 0.1F, 0.01F},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        Vector3 view = c.from;
        Vector3 viewVelocity;
        DVector3 kit(c.from.x, c.from.y, c.from.z);
        DVector3 kitVelocity = DVector3::zero;
        const DVector3 kitTarget(c.to.x, c.to.y, c.to.z);
        // Taken once from the start, this gives a fixed direction for the overshoot check. In the
        // first case it is (10, 0, 0): at x = 9 the product with view - to is -10, at the target
        // 0, at x = 11 it is +10.
        const Vector3 toTarget = c.to - c.from;
        for (int step = 0; step < 120; ++step)
        {
            // Position and velocity are fed back into the next step on each side separately, so a
            // small difference in the formula builds up over the 120 steps instead of being
            // hidden.
            view = Vector3::SmoothDamp(view, c.to, viewVelocity, c.smoothTime, c.deltaTime);
            // This kit call takes a speed limit before the time step. Infinity leaves the speed
            // unlimited, to match the view call, which passes no limit.
            kit = DVector3::SmoothDamp(kit, kitTarget, kitVelocity, D(c.smoothTime),
                                       kest::tessel::DFloat::PositiveInfinity, D(c.deltaTime));
            const Vector3 kitView{F(kit.x), F(kit.y), F(kit.z)};
            // The tolerance grows with the distance travelled but does not drop below 1e-5. The
            // third case covers about 141 units, so it may differ by about 1.4e-3.
            const float scale = std::fmax(1.0F, Vector3::Distance(c.from, c.to));
            ASSERT_LE(Vector3::Distance(view, kitView), 1e-5F * scale) << "case " << i << " step " << step;
            ASSERT_LE(Vector3::Dot(toTarget, view - c.to), 0.0F) << "past the target, case " << i << " step " << step;
        }
    }
}

TEST(ViewMath, ScalarSmoothDampStopsOnTheTarget)
{
    struct Case
    {
        float from;
        float to;
        float velocity;
        float smoothTime;
        float deltaTime;
    };
    // In the first and third cases the starting velocity alone would carry the value past the
    // target in one step: 60 * 0.05 is 3 units with only 1 to go. The last case has no distance
    // and no time.
    for (const Case& c : std::vector<Case>{
             {0, 1, 60, 0.1F, 0.05F}, {0, 1, 0, 0.1F, 1.0F / 60}, {3, -2, -500, 0.2F, 0.1F}, {1, 1, 5, 0.1F, 0}})
    {
        float position = c.from;
        float velocity = c.velocity;
        for (int step = 0; step < 200; ++step)
        {
            position = engine::Mathf::SmoothDamp(position, c.to, velocity, c.smoothTime, c.deltaTime);
            // With a time step of zero, a velocity worked out as distance over time would turn
            // into NaN or infinity and spoil the steps after it.
            ASSERT_TRUE(std::isfinite(velocity));
            if (c.from != c.to)
            {
                // The product is positive only beyond the target, whichever way the value moves.
                // From 3 to -2 it is -5 * (position + 2), which stays at or below zero while
                // position is at least -2.
                ASSERT_LE((c.to - c.from) * (position - c.to), 0.0F) << c.from << " to " << c.to;
            }
        }
        // Without elapsed time nothing can converge, so only cases with a real time step must
        // arrive.
        if (c.deltaTime > 0)
        {
            EXPECT_NEAR(position, c.to, 1e-3) << c.from << " to " << c.to;
        }
    }
    // A vector step that would pass the target lands on it and stops.
    Vector3 fast{60, 0, 0};
    const Vector3 landed = Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, fast, 0.1F, 0.05F);
    EXPECT_FLOAT_EQ(landed.x, 1);
    EXPECT_FLOAT_EQ(fast.x, 0);

    // A speed limit caps the distance covered.
    float velocity = 0;
    const float limited = engine::Mathf::SmoothDamp(0, 100, velocity, 1.0F, 0.1F, 2.0F);
    EXPECT_LE(limited, 2.0F * 1.0F);
}

TEST(ViewMath, VectorBasics)
{
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}).magnitude(), 5);
    EXPECT_FLOAT_EQ((Vector3{0, 3, 4}).normalized().z, 0.8F);
    EXPECT_FLOAT_EQ((Vector3{1e-6F, 0, 0}).normalized().x, 0) << "too short to normalise";
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5F).x, 10) << "t clamped";
    EXPECT_FLOAT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1).x, 0);
    EXPECT_FLOAT_EQ(engine::Vector2::Lerp({0, 0}, {0, 8}, 0.25F).y, 2);
    EXPECT_FLOAT_EQ((engine::Vector2{6, 8}).normalized().y, 0.8F);
    // Unclamped, t = 3 would give 2 + 2 * 3 = 8; the clamp stops it at the end value.
    EXPECT_FLOAT_EQ(engine::Mathf::Lerp(2, 4, 3), 4);
}

} // namespace
