#pragma once

#include <cstdint>

#include "net/wire/IChannel.hpp"

namespace client
{

// A frame channel that stands in for the frame server inside the client (the local match). The frame manager
// treats a frame channel of this kind as local: it ticks it first on every step, sets its server frame on
// Reset(id), checks only the token of its packets and never asks it to resend. Main thread.
class ILocalFrameChannel : public kest::network::IChannel
{
public:
    // Advances the channel's frame clock by elapse seconds of fixed-step time.
    virtual void Tick(float elapse) = 0;
    // The id of the next frame the channel produces.
    virtual void SetServerFrame(std::int32_t frame) = 0;
};

} // namespace client
