#pragma once

#include <cstdint>
#include <functional>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

class GameContext;

// The sampling of the local player's input into action commands, and what the input system does on a fixed
// step of the running match: at most one command each time 0.016 s have gathered; after 30 empty commands in a
// row only every tenth empty one goes out. The command goes to the frame stream through FrameSender, stamped
// with the 32-bit millisecond tick of Tick. Main thread only.
class InputSampler
{
public:
    InputSampler() = delete;

    static constexpr float SendInterval = 0.016F;
    static constexpr std::int32_t EmptyCommandsSentInFull = 30;
    static constexpr std::int32_t EmptyCommandSpacing = 10;

    // Where commands go (the frame manager's send with the context's frame id); unset: dropped.
    using Sender = std::function<void(PoolPtr<kest::proto::IProtoMessage>, std::int32_t frameId)>;
    static inline Sender FrameSender;
    // The millisecond tick count; unset: 0.
    static inline std::function<std::uint32_t()> Tick;

    static inline std::int32_t emptyFrameCount = 0;
    static inline float accumulatedTime = 0.0F;

    // Paced sending, on every fixed step of the running match.
    static void SendInput(GameContext& context, float elapse);
    // One command now (or none when thinned away).
    static void SendInput(GameContext& context);
    static bool HasValidInput(const kest::proto::PlayerActionACK& message);
    // A new match starts with no count and nothing gathered.
    static void ResetForMatch();

    // A pooled command for player `id` with the buttons a … f and the direction of GameInput::Move (72 sectors
    // of 5 degrees from up, -1 for none); Time is left to the caller.
    static PoolPtr<kest::proto::PlayerActionACK> MakePlayerActionAck(std::int32_t id, bool a, bool b, bool c, bool d,
                                                                     bool e, bool f);
    // Bit 0 = a … bit 5 = f.
    static constexpr std::uint8_t InputToByte(bool a, bool b, bool c, bool d, bool e, bool f)
    {
        return static_cast<std::uint8_t>((a ? 0x01u : 0u) | (b ? 0x02u : 0u) | (c ? 0x04u : 0u) | (d ? 0x08u : 0u) |
                                         (e ? 0x10u : 0u) | (f ? 0x20u : 0u));
    }
};

} // namespace client
