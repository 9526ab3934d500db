#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"
#include "legacy/curves/Vector3Curve.hpp"
#include "net/wire/GlobalBitstreams.hpp"
#include "platform/engine/AnimationCurve.hpp"
#include "platform/engine/Math.hpp"

namespace basketball::game
{

// A player's recorded animation (a data asset of the game): root position, root yaw and ball position with one key
// per frame 0 ... frameCount at 30 frames per second, and named events at frames. Queries by frame are
// deterministic (DFloat); queries by time use the engine's float. Playback may be scaled by a speed. The record
// is referred to, never copied: events keep a pointer to the record that returned them.
class PlayerAnimation
{
public:
    using DFloat = ::tessel::DFloat;
    using DVector3 = ::tessel::DVector3;

    static inline DFloat FramePerSecond = DFloat::v30;

    static constexpr std::string_view BLOCK_START = "blockstart";
    static constexpr std::string_view BLOCK_END = "blockend";
    static constexpr std::string_view FIRE = "fire";
    static constexpr std::string_view FAKE = "fake";
    static constexpr std::string_view CANCEL = "cancel";
    static constexpr std::string_view PASS = "pass";
    static constexpr std::string_view COLLSION = "collision";
    static constexpr std::string_view RIM_START = "rim_start";
    static constexpr std::string_view RIM_END = "rim_end";
    static constexpr std::string_view CLUTCH = "clutch";
    static constexpr std::string_view BREAK_DELAY = "break_delay";
    static constexpr std::string_view BREAK_FAKE = "break_fake";
    static constexpr std::string_view BREAK_DST = "breakdst";
    static constexpr std::string_view BALLIN = "ballin";
    static constexpr std::string_view QUIT = "quit";
    static constexpr std::string_view MONITOR = "monitor";
    static constexpr std::string_view BOUNCEPASS = "bouncepass";
    static constexpr std::string_view BREAK_LAYUP = "break_layup";
    static constexpr std::string_view LAYUP_THROW = "layup_throw";
    static constexpr std::string_view NOTICE = "notice";
    static constexpr std::string_view EFF_JUMP = "eff_jump";
    static constexpr std::string_view EFF_LANDING = "eff_landing";
    static constexpr std::string_view EFF_STEP = "eff_step";
    static constexpr std::string_view EFF_REBOUND = "eff_rebound";
    static constexpr std::string_view EFF_DUNK = "eff_dunk";
    static constexpr std::string_view EFF_RIM_END = "eff_rim_end";
    static constexpr std::string_view EFF_FAKE = "eff_fake";
    static constexpr std::string_view EFF_TRAIL_START = "eff_trail_start";
    static constexpr std::string_view EFF_TRAIL_END = "eff_trail_end";
    static constexpr std::string_view EFF_FANCY1 = "eff_fancy1";
    static constexpr std::string_view EFF_FANCY2 = "eff_fancy2";
    static constexpr std::string_view EFF_FANCY3 = "eff_fancy3";
    static constexpr std::string_view EFF_FANCY4 = "eff_fancy4";
    static constexpr std::string_view EFF_FANCY5 = "eff_fancy5";
    static constexpr std::string_view EFF_TIPS = "eff_tips";
    static constexpr std::string_view FC_SMILE = "fc_smile";
    static constexpr std::string_view FC_NORMAL = "fc_normal";
    static constexpr std::string_view FC_COOL = "fc_cool";
    static constexpr std::string_view FC_ANGER = "fc_anger";
    static constexpr std::string_view EFF_SOUND1 = "eff_sound1";
    static constexpr std::string_view EFF_SOUND2 = "eff_sound2";
    static constexpr std::string_view EFF_SOUND3 = "eff_sound3";
    static constexpr std::string_view EFF_SOUND4 = "eff_sound4";
    static constexpr std::string_view EFF_SOUND5 = "eff_sound5";
    static constexpr std::string_view STEP_SHOT = "stepshot";
    static constexpr std::string_view EFF_STUNT1 = "eff_stunt1";

    // A named event at a frame (at speed 1). On the bit stream: the name as a string, then the frame as int32.
    class Event
    {
    public:
        std::string name;
        std::int32_t frame = 0;
        // The record that last returned this event from a lookup (not owned, not serialised).
        PlayerAnimation* anim = nullptr;

        // The playback frame: frame / the record's speed once a speed was set, else frame.
        std::int32_t Frame() const;
        // The record's root / ball position at Frame(); mox::NullReference when no lookup returned the event.
        DVector3 GetRootPosition() const;
        DVector3 GetBallPosition() const;

        bool Marshal(client::OutputBitstream& oss) const;
        bool Unmarshal(client::InputBitstream& iss);
    };

    std::string key;
    std::int32_t frameCount = 0;
    std::int32_t fancyId = -1;
    client::Vector3Curve position;
    engine::AnimationCurve yaw;
    client::Vector3Curve ballPosition;
    std::string originState;
    bool mirror = false;
    // A deque, so that events handed out stay where they are when more are added.
    std::deque<Event> events;

    PlayerAnimation() = default;
    PlayerAnimation(const PlayerAnimation&) = delete;
    PlayerAnimation& operator=(const PlayerAnimation&) = delete;

    // The length in frames at the set speed, else frameCount.
    std::int32_t Length() const;
    // Sets the speed and the scaled length int(frameCount / speed). A speed that is not above 0 (0, negative,
    // NaN) is refused with one error line and changes nothing.
    void SetSpeed(DFloat speed_);
    DFloat Speed() const { return mSpeed; }

    // The first / last event of that name, or null; a found event's anim becomes this record.
    Event* FindEvent(std::string_view name);
    Event* FindEventLast(std::string_view name);
    // The "fire" event, looked up once and cached; once a lookup found none, null without searching again.
    Event* FireEvent();

    // The source frame of a playback frame: int(frame x speed) (unless the speed is 1), clamped to 0 ... frameCount.
    std::int32_t FrameWithSpeed(std::int32_t frame) const;
    // The keys at FrameWithSpeed(frame); mox::ArgumentOutOfRange when the curve has no such key.
    DVector3 GetRootPosition(std::int32_t frame) const;
    DVector3 GetBallPosition(std::int32_t frame) const;
    // The yaw key's value at FrameWithSpeed(frame), bit for bit.
    DFloat GetRootYaw(std::int32_t frame) const;

    // The curves at t = speed x time in float, clamped to 0 ... frameCount / 30 s.
    float GetRootYawByTime(float time) const;
    engine::Vector3 GetRootPositionByTime(float time) const;
    engine::Vector3 GetBallPositionByTime(float time) const;

private:
    float PlaybackTime(float time) const;

    Event* mFireEvent = nullptr;
    bool mHasFireEvent = true;
    DFloat mSpeed = DFloat::one;
    std::int32_t mSpeedLength = -1;
};

} // namespace basketball::game
