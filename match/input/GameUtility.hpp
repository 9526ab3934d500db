#pragma once

#include <algorithm>
#include <cstdint>

namespace client
{

// Helpers of the game loop: the frame timing and the catch-up curves. Engine seconds in single precision;
// they time the loop and never reach the simulation.
class GameUtility
{
public:
    GameUtility() = delete;

    static constexpr std::int32_t RealFramePerSecond = 30;
    static constexpr float RealFrameInterval = 1.0f / 30.0f;
    static constexpr std::int32_t CacheFrames = 1;
    static constexpr std::int32_t LiveGameCacheFrames = 1200;

    // The time one frame takes while nFrames wait: T up to CacheFrames, then T + T × (-0.1) × min(n, 5) up to
    // 30, 0.3 T up to 60, 0.2 T up to 100, 0.01 T beyond.
    static float CalcChaseFrameInterval(std::int32_t nFrames)
    {
        constexpr float T = RealFrameInterval;
        if (nFrames <= CacheFrames)
        {
            return T;
        }
        if (nFrames <= 30)
        {
            return T + T * (-0.1f) * static_cast<float>(std::clamp(nFrames, 0, 5));
        }
        if (nFrames <= 60)
        {
            return 0.3f * T;
        }
        if (nFrames <= 100)
        {
            return 0.2f * T;
        }
        return 0.01f * T;
    }

    // T up to LiveGameCacheFrames, 0.2 T up to 1400, 0.02 T beyond. The match loop does not use it.
    static float CalcLiveGameChaseFrameInterval(std::int32_t nFrames)
    {
        constexpr float T = RealFrameInterval;
        if (nFrames <= LiveGameCacheFrames)
        {
            return T;
        }
        if (nFrames <= 1400)
        {
            return 0.2f * T;
        }
        return 0.02f * T;
    }
};

} // namespace client
