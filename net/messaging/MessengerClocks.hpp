#pragma once

#include "platform/engine/Clock.hpp"

namespace kest::messenger
{

// The two clocks of the messengers, kept apart (the third, each socket's stopwatch, is the socket's own clock):
// - frame time: the game time of the current frame, in seconds (the scene manager's, unless set);
// - real time: seconds since the start, advancing within a frame (the steady clock, unless set).
// Tests set fake clocks. Main thread only.
class MessengerClocks
{
public:
    static float FrameTime();
    static float RealTime();
    // Null restores the default. The clock must outlive its use.
    static void SetFrameClock(const engine::IClock* clock);
    static void SetRealClock(const engine::IClock* clock);
};

} // namespace kest::messenger
