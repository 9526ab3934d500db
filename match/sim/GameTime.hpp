#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"

namespace client
{

// The logic frame's length. Nothing in the match calls GetTime.
class GameTime
{
public:
    static constexpr std::int32_t FramePerSecond = 30;
    // 0.03333334 (0.0333333388 exactly).
    static constexpr kest::tessel::DFloat FrameInterval = kest::tessel::DFloat::FromMem(0x3D08888Au);

    static kest::tessel::DFloat GetTime(std::int32_t frameNum)
    {
        return kest::tessel::DFloat::FromInt(frameNum) * FrameInterval;
    }
};

} // namespace client
