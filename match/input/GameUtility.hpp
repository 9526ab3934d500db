#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

// Helpers of the game loop and the input path: the frame timing and the catch-up curves (engine seconds in
// single precision; they time the loop and never reach the simulation), and the button packing of the action
// command: bit 0 is button A … bit 5 is button F; bits 6 and 7 stay clear.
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

    // A pooled command for player `id` with the buttons a … f and the direction of GameInput::Move (72 sectors
    // of 5 degrees from up, -1 for none); Combo -1; Time is left to the caller.
    static PoolPtr<kest::proto::PlayerActionACK> MakePlayerActionAck(std::int32_t id, bool a, bool b, bool c, bool d,
                                                                     bool e, bool f);

    static constexpr std::uint8_t InputToByte(bool a, bool b, bool c, bool d, bool e, bool f)
    {
        return static_cast<std::uint8_t>((a ? 0x01u : 0u) | (b ? 0x02u : 0u) | (c ? 0x04u : 0u) | (d ? 0x08u : 0u) |
                                         (e ? 0x10u : 0u) | (f ? 0x20u : 0u));
    }

    // a … f from bits 0 … 5 of v; bits 6 and 7 are ignored.
    static constexpr void ByteToInput(std::uint8_t v, bool& a, bool& b, bool& c, bool& d, bool& e, bool& f)
    {
        a = (v & 0x01u) != 0;
        b = (v & 0x02u) != 0;
        c = (v & 0x04u) != 0;
        d = (v & 0x08u) != 0;
        e = (v & 0x10u) != 0;
        f = (v & 0x20u) != 0;
    }
};

// The same unpacking under its second name.
class GameUtil
{
public:
    GameUtil() = delete;

    static constexpr void ByteToInput(std::uint8_t v, bool& a, bool& b, bool& c, bool& d, bool& e, bool& f)
    {
        GameUtility::ByteToInput(v, a, b, c, d, e, f);
    }
};

} // namespace client
