#pragma once

#include <cstdint>

namespace engine
{

// What components read of the running frame: the facts of FrameDriver::Current() and of the current scene
// manager. Without a driver every value is 0 (the scale 1) and SetTimeScale does nothing. Main thread only.
class Time
{
public:
    // Seconds of game time of this frame (scaled); inside a fixed step the fixed step's length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    // Seconds of game time since the first frame, and of the clock.
    static float time();
    static float unscaledTime();
    // Seconds of game time since the active scene was loaded (since the first frame before any load).
    static float timeSinceLevelLoad();
    static std::uint64_t frameCount();
    static float timeScale();
    // See FrameDriver::SetTimeScale; a refused value leaves the scale as it is, with one warning.
    static void SetTimeScale(float scale);
};

} // namespace engine
