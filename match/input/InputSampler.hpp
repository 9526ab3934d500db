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
};

} // namespace client
