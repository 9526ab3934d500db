/*
 * Checks the flight of a shot ball: event queries with their fallbacks, positions by frame and by
 * seconds, mirroring, and a blend from the ball's current position to the recorded path. Most
 * tests start from Flight, whose z equals the frame, so a result shows which key was used. The
 * events steer the rest, since the first collision ends the blend and a hoop hit is the starting
 * point for deriving a rebound. Queries that find no event log an error, so the exact log lines
 * are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "legacy/anim/ShootAnimation.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using basketball::game::ShootAnimation;
using DFloat = ::tessel::DFloat;
using DVector3 = ::tessel::DVector3;

DFloat D(float value)
{
    return DFloat(value);
}

// Keys every 1/30 s for frames 0 ... 40: x 0, y 4 - i / 10, z i.
ShootAnimation Flight()
{
    ShootAnimation shot;
    shot.name = "shot_a";
    for (int i = 0; i <= 40; ++i)
    {
        const auto f = static_cast<float>(i);
        shot.position.AddKey(f / 30.0f, engine::Vector3{0.0f, 4.0f - f / 10.0f, f}, 5);
    }
    return shot;
}

TEST(ShootAnimationTest, EndAndEventQueries)
{
    ShootAnimation shot = Flight();
    shot.AddEvent(20, "HitHoop");
    shot.AddEvent(25, "Goal");
    // The end is the Goal's frame 25, not the earlier HitHoop at 20, and the time is that frame
    // over 30.
    EXPECT_EQ(shot.GetEndFrame(), 25);
    EXPECT_FLOAT_EQ(shot.GetEndTime(), 25.0f / 30.0f);
    EXPECT_TRUE(shot.HasGoal());
    ASSERT_NE(shot.GetLooseEvent(), nullptr);
    EXPECT_EQ(shot.GetLooseEvent()->name, "HitHoop");
    EXPECT_EQ(shot.GetFirstCollisionEvent()->name, "HitHoop");
    // The new Goal has a later frame than HitHoop but stands before it in the list. List order
    // decides the first collision, so whoever adds events must mind their order.
    shot.events.push_front({"Goal", 25});
    EXPECT_EQ(shot.GetFirstCollisionEvent()->name, "Goal") << "whichever comes first in the list";
    // Two events now share name and frame, so the address is what tells the last from the first.
    EXPECT_EQ(shot.FindEventLast("Goal"), &shot.events.back());
    // Length follows the last key at frame 40 and ignores the events, which end at 25.
    EXPECT_FLOAT_EQ(shot.Length(), 40.0f / 30.0f);
}

TEST(ShootAnimationTest, MissingEventsAreLoggedWithTheirFallbacks)
{
    ShootAnimation shot = Flight();
    shot.AddEvent(7, "Whistle");
    testing_support::LogCapture log;
    ASSERT_NE(shot.GetFirstCollisionEvent(), nullptr);
    EXPECT_EQ(shot.GetFirstCollisionEvent()->name, "Whistle") << "the last event of the list";
    EXPECT_EQ(shot.GetLooseEvent(), nullptr);
    // Without an event that marks the end, the fallbacks are frame 15 and 0.5 s, which match each
    // other at 30 frames a second.
    EXPECT_EQ(shot.GetEndFrame(), 15);
    EXPECT_EQ(shot.GetEndTime(), 0.5f);
    EXPECT_FALSE(shot.HasGoal());
    // The lines follow the order of the calls. The two collision queries added none because
    // "Whistle" served as their fallback, and HasGoal is silent when it finds nothing.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"loose event is not exists.", "GetEndFrame() error.  shot_a",
                                                      "GetEndTime() error.  shot_a"}));
    log.Clear();
    // With an empty list there is no last event to fall back on, so the result is null and one
    // line is logged.
    shot.events.clear();
    EXPECT_EQ(shot.GetFirstCollisionEvent(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"collision event is not exists."}));
}

TEST(ShootAnimationTest, TheBlendedFlightJoinsTheRecordingByTheFirstCollision)
{
    ShootAnimation shot = Flight();
    shot.AddEvent(30, "HitBoard");
    const DVector3 start = shot.GetStartPosition(false);
    // Y and z equal the recorded start, so the whole offset is in x and the other two components
    // must match the recording bit for bit.
    const DVector3 curPos(D(1.0f), start.y, start.z); // 1 m to the side of the recorded start
    struct Case
    {
        std::int32_t frame;
        float x; // offset from the recorded path
    };
    // The offset shrinks in a straight line to zero at the collision on frame 30. Frame 15 is
    // halfway and keeps 0.5, and frame 36 is past the collision and stays on the recording.
    for (const Case& c : {Case{0, 1.0f}, Case{15, 0.5f}, Case{30, 0.0f}, Case{36, 0.0f}})
    {
        const DVector3 at = shot.GetPosition(c.frame, curPos, false);
        const DVector3 recorded = shot.GetPosition(c.frame, false);
        EXPECT_EQ(at.x.u, D(c.x).u) << c.frame;
        EXPECT_EQ(at.y.u, recorded.y.u) << c.frame;
        EXPECT_EQ(at.z.u, recorded.z.u) << c.frame;
    }
    EXPECT_EQ(shot.GetPosition(0, curPos, false).y.u, curPos.y.u) << "at the start the ball is at curPos";
    // The frame is clamped to the keys before it measures the way to a later collision.
    ShootAnimation late = Flight();
    late.AddEvent(60, "HitGround");
    // Frame 50 is first brought back to the last key, 40. Both calls then keep 1 - 40 / 60 of the
    // offset, about a third. Measured from 50, only a sixth would be left.
    EXPECT_EQ(late.GetPosition(50, curPos, false).x.u, late.GetPosition(40, curPos, false).x.u);
    EXPECT_NE(late.GetPosition(40, curPos, false).x.u, DFloat::zero.u);
    // The float form: the collision at 1.0 s.
    const engine::Vector3 curF{1.0f, 4.0f, 0.0f};
    // The same blend in seconds: the collision on frame 30 is at 1.0 s, so 0.5 s again leaves half
    // of the offset.
    EXPECT_EQ(shot.GetPositionF(0.0f, curF, false).x, 1.0f);
    EXPECT_EQ(shot.GetPositionF(0.5f, curF, false).x, 0.5f);
    EXPECT_EQ(shot.GetPositionF(1.0f, curF, false).x, 0.0f);
    EXPECT_EQ(shot.GetPositionF(1.0f, curF, true).x, -0.0f);
}

TEST(ShootAnimationTest, WithoutEventsTheBlendedFlightIsTheOffsetRecording)
{
    ShootAnimation shot = Flight();
    // The recording starts at (0, 4, 0), so the offset is (1, 1, 0). With no collision to blend
    // towards, it is applied in full at whatever frame is asked for.
    const DVector3 curPos(D(1.0f), D(5.0f), DFloat::zero);
    testing_support::LogCapture log;
    const DVector3 at = shot.GetPosition(20, curPos, false);
    EXPECT_EQ(at.x.u, D(1.0f).u);
    // The expected value is summed in DFloat as well, because the comparison is on bits. Here it
    // is 2 + 1 = 3.
    EXPECT_EQ(at.y.u, (shot.GetPosition(20, false).y + DFloat::one).u);
    EXPECT_EQ(log.Errors().size(), 1u) << "one line a call";
    const engine::Vector3 f = shot.GetPositionF(20.0f / 30.0f, engine::Vector3{1.0f, 5.0f, 0.0f}, false);
    EXPECT_EQ(f.x, 1.0f);
    // The capture was not cleared, so the second entry comes from the float form, which also logs
    // once.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"collision event is not exists.", "collision event is not exists."}));
}

TEST(ShootAnimationTest, AReboundIsDerivedFromTheFallAfterTheLastHoopHit)
{
    ShootAnimation shot;
    shot.AddEvent(30, "HitHoop");
    // The heights fall twice through the same values, at frames 10 to 11 and 36 to 37. Only the
    // second fall comes after the hoop hit on frame 30, so a search from the start would pick the
    // wrong one.
    for (int i = 0; i <= 45; ++i)
    {
        float y = 3.2f;
        if (i == 11 || i >= 37)
        {
            y = 3.0f; // a fall at 0.33 s, before the hoop hit, and one at 1.2333 s
        }
        else if (i == 10 || i == 36)
        {
            y = 3.1f;
        }
        shot.position.AddKey(static_cast<float>(i) / 30.0f, engine::Vector3{0.0f, y, 0.0f}, 5);
    }
    const ShootAnimation::Event* rebound = shot.GetReboundEvent();
    ASSERT_NE(rebound, nullptr);
    EXPECT_EQ(rebound->name, "Rebound");
    // The event lands on the 3.1 key at 36, just before the height reaches 3.0 at 37.
    EXPECT_EQ(rebound->frame, 36);
    // The query changes the shot: the derived event is added to its list beside HitHoop. The next
    // call finds it there and returns the same address instead of adding another.
    EXPECT_EQ(shot.events.size(), 2u);
    EXPECT_EQ(shot.GetReboundEvent(), rebound) << "the first Rebound now";

    ShootAnimation flat = Flight();
    flat.position = client::Vector3Curve();
    flat.position.AddKey(0.0f, engine::Vector3{0.0f, 5.0f, 0.0f}, 5);
    flat.position.AddKey(0.1f, engine::Vector3{0.0f, 4.0f, 0.0f}, 5);
    EXPECT_EQ(flat.GetReboundEvent(), nullptr);
    // A failed derivation must leave the list as it was, or a later query would find an event that
    // never happened.
    EXPECT_TRUE(flat.events.empty());
}

TEST(ShootAnimationTest, MirroredQueriesAndClampedFrames)
{
    ShootAnimation shot = Flight();
    EXPECT_EQ(shot.GetPosition(-3, false).z.u, DFloat::zero.u);
    EXPECT_EQ(shot.GetPosition(1000, false).z.u, D(40.0f).u);
    // The flight's x is 0, where mirroring would not show. A constant 2 makes the change of sign
    // visible at whatever time is evaluated.
    shot.position.x = engine::AnimationCurve();
    for (int i = 0; i <= 40; ++i)
    {
        shot.position.x.AddKey(static_cast<float>(i) / 30.0f, 2.0f);
    }
    EXPECT_EQ(shot.GetPosition(5, true).x.u, D(-2.0f).u);
    EXPECT_EQ(shot.GetPositionF(0.25f, true).x, -2.0f);

    const auto yaw30 = ::tessel::DQuaternion::Euler(DFloat::zero, DFloat::v30, DFloat::zero);
    shot.rotation.AddKey(0.0f, static_cast<engine::Quaternion>(yaw30));
    // Mirroring turns a yaw of 30 into -30, which the angles report as 330. The tolerance covers
    // the trip through the quaternion.
    const float mirrored = shot.GetRotation(3, true).eulerAngles().y.f();
    EXPECT_NEAR(mirrored, 330.0f, 1e-3f);
    EXPECT_EQ(shot.GetRotation(3, false).y.u, yaw30.y.u);
}

TEST(ShootAnimationTest, KeysTakenFromANodeAndTheRotationInSeconds)
{
    engine::SceneManager scenes;
    engine::GameObject& ball = scenes.CreateGameObject("Ball");
    ball.transform().SetLocalPosition(engine::Vector3{1.234567f, -2.0f, 0.000004f});
    ball.transform().SetLocalEulerAngles(engine::Vector3{10.0f, 30.0f, 20.0f});
    ShootAnimation shot;
    EXPECT_EQ(shot.AddKey(0.5f, ball.transform()), 0);
    // The refused key leaves the first in place, as the key count of 1 confirms.
    EXPECT_EQ(shot.AddKey(0.5f, ball.transform()), -1) << "a key held that time";
    ASSERT_EQ(shot.position.KeyCount(), 1);
    EXPECT_EQ(shot.position[0].x, 1.23457f) << "rounded to 5 decimal places";
    // 0.000004 is under half of the fifth decimal place and rounds to 0.
    EXPECT_EQ(shot.position[0].z, 0.0f);
    EXPECT_EQ(shot.position.GetKeyTime(0), 0.5f);

    const engine::Quaternion q = ball.transform().localRotation();
    const engine::Quaternion plain = shot.GetRotationF(0.5f, false);
    // Rotation is stored as the node holds it, without the rounding that positions get, so exact
    // equality is expected.
    EXPECT_EQ(plain.x, q.x);
    EXPECT_EQ(plain.w, q.w);
    const engine::Quaternion mirrored = shot.GetRotationF(0.5f, true);
    const engine::Quaternion expected = engine::Quaternion::Euler(10.0f, -30.0f, 20.0f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1 rather than the components. Mirroring flips the 30 degrees of yaw and keeps
    // the other two angles.
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(mirrored, expected)), 1.0f - 1e-5f);
    // Without rotation keys the result is the identity, mirrored or not.
    const engine::Quaternion empty = ShootAnimation{}.GetRotationF(0.0f, true);
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(empty, engine::Quaternion::identity)), 1.0f - 1e-5f);
}

} // namespace
