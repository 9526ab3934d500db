/*
 * Checks how a playback speed rescales an animation's length, frames, times and events, and how
 * events are cached and serialised. The fixture gives key i values that are plain multiples of i,
 * so an expected number tells which source frame was read. An event can answer in playback frames
 * or query positions after a lookup has tied it to its animation; before that it knows its own
 * frame and nothing more. The speed must stay above zero, and a refused value leaves the old one
 * in force.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "legacy/anim/PlayerAnimation.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using basketball::game::PlayerAnimation;
using DFloat = ::tessel::DFloat;

DFloat D(float value)
{
    return DFloat(value);
}

// 60 frames: one key per frame 0 ... 60 at i / 30 s; root (i, 2i, 3i), ball (i, 0, 0), yaw 1.5 i.
class PlayerAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anim.key = "jump";
        anim.frameCount = 60;
        // The bound is inclusive: 60 frames need 61 keys, the last at 2.0 s, so that a frame
        // clamped to 60 still has a key.
        for (int i = 0; i <= 60; ++i)
        {
            const float t = static_cast<float>(i) / 30.0f;
            const auto f = static_cast<float>(i);
            anim.position.AddKey(t, engine::Vector3{f, 2.0f * f, 3.0f * f}, 5);
            anim.ballPosition.AddKey(t, engine::Vector3{f, 0.0f, 0.0f}, 5);
            anim.yaw.AddKey(t, 1.5f * f);
        }
    }

    PlayerAnimation anim;
};

TEST_F(PlayerAnimationTest, SpeedScalesLengthEventFramesAndKeyLookups)
{
    anim.events.push_back({"pass", 30, nullptr});
    anim.events.push_back({"fire", 30, nullptr});
    EXPECT_EQ(anim.Length(), 60);
    // At speed 2 the 60 source frames play in 30, and a playback frame is doubled before it
    // reaches the keys.
    anim.SetSpeed(DFloat::two);
    EXPECT_EQ(anim.Length(), 30);
    EXPECT_EQ(anim.Speed().u, DFloat::two.u);

    PlayerAnimation::Event* fire = anim.FindEvent("fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->anim, &anim);
    // The lookup has set the event's animation, so its source frame 30 is reported as 30 / 2 = 15.
    EXPECT_EQ(fire->Frame(), 15);
    EXPECT_EQ(anim.events[0].Frame(), 30) << "an event no lookup returned reports its own frame";
    // Playback frame 15 reads the key of frame 30, and so does the event's own query.
    EXPECT_EQ(anim.GetRootPosition(15).y.u, D(60.0f).u);
    EXPECT_EQ(fire->GetRootPosition().z.u, D(90.0f).u);
    EXPECT_EQ(fire->GetBallPosition().x.u, D(30.0f).u);
    EXPECT_EQ(anim.GetRootYaw(15).u, D(45.0f).u);
    // Clamping is against the 60 source frames, not the 30 playback frames: 1000 doubled is far
    // past the end and gives 60.
    EXPECT_EQ(anim.FrameWithSpeed(1000), 60);
    // This is the "pass" event, which no lookup returned. Its animation is still null, so a
    // position query throws.
    EXPECT_THROW(anim.events[0].GetRootPosition(), mox::NullReference);
}

TEST_F(PlayerAnimationTest, FramesAndTimesAreClamped)
{
    EXPECT_EQ(anim.FrameWithSpeed(-5), 0);
    EXPECT_EQ(anim.FrameWithSpeed(1000), 60);
    EXPECT_EQ(anim.FrameWithSpeed(17), 17);
    // Time 10 s with 60 frames and speed 1 evaluates at 2.0 s: the last keys.
    EXPECT_EQ(anim.GetRootYawByTime(10.0f), 90.0f);
    EXPECT_EQ(anim.GetRootPositionByTime(10.0f).z, 180.0f);
    EXPECT_EQ(anim.GetBallPositionByTime(-3.0f).x, 0.0f);
    anim.SetSpeed(DFloat::two);
    // The time is scaled like a frame: 0.5 s at speed 2 is 1.0 s of the source, where the yaw is
    // 1.5 * 30 = 45.
    EXPECT_EQ(anim.GetRootYawByTime(0.5f), 45.0f) << "1.0 s of the source: frame 30";
}

TEST_F(PlayerAnimationTest, TheFireEventIsLookedUpOnce)
{
    EXPECT_EQ(anim.FireEvent(), nullptr);
    anim.events.push_back({"fire", 12, nullptr});
    EXPECT_EQ(anim.FireEvent(), nullptr) << "a lookup that found none is not repeated";

    PlayerAnimation other;
    other.events.push_back({"fire", 20, nullptr});
    PlayerAnimation::Event* fire = other.FireEvent();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->frame, 20);
    // The cache is a pointer into the event list, so the list must keep its elements in place when
    // one is added at the front. A fresh lookup would find frame 3 instead of 20.
    other.events.push_front({"fire", 3, nullptr});
    EXPECT_EQ(other.FireEvent(), fire) << "the cached event, still where it was";
}

TEST_F(PlayerAnimationTest, ASpeedNotAboveZeroIsRefused)
{
    anim.SetSpeed(DFloat::two);
    // NaN compares false with everything, so the guard has to ask whether the speed is above zero.
    // A test for zero or less would let NaN through.
    for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        testing_support::LogCapture log;
        anim.SetSpeed(D(speed));
        EXPECT_EQ(log.Errors().size(), 1u) << speed;
        EXPECT_EQ(anim.Speed().u, DFloat::two.u) << speed;
        EXPECT_EQ(anim.Length(), 30) << speed;
    }
}

TEST_F(PlayerAnimationTest, EventsRoundTripOnTheBitStream)
{
    const PlayerAnimation::Event event{"eff_landing", 42, nullptr};
    client::OutputBitstream oss;
    oss.Init(4, true);
    ASSERT_TRUE(event.Marshal(oss));
    const auto bytes = oss.GetBytes();
    const std::vector<std::uint8_t> written(bytes.begin(), bytes.begin() + oss.Length());
    // The name's 11 characters follow a two-byte prefix, and the frame takes four bytes: 17 in
    // all.
    EXPECT_EQ(written.size(), 2u + 11u + 4u);

    PlayerAnimation::Event back;
    client::InputBitstream iss(written, static_cast<std::int32_t>(written.size()));
    ASSERT_TRUE(back.Unmarshal(iss));
    EXPECT_EQ(back.name, "eff_landing");
    EXPECT_EQ(back.frame, 42);
    // A stream that ends inside the frame fails.
    PlayerAnimation::Event cut;
    // Dropping one byte leaves 16 of the 17, so the name reads whole and the frame has three of
    // its four bytes.
    client::InputBitstream cutStream(written, static_cast<std::int32_t>(written.size() - 1));
    EXPECT_FALSE(cut.Unmarshal(cutStream));
}

} // namespace
