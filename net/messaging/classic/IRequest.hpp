#pragma once

#include <cstdint>

#include "net/messaging/classic/MessageAck.hpp"

namespace kest
{

// A callback request waiting for its reply.
class IRequest
{
public:
    virtual ~IRequest() = default;
    // Unscaled seconds when it was made.
    virtual float StartTime() const = 0;
    virtual void OnComplete(SharedMessage result) = 0;
    virtual void OnError(std::int32_t errorCode) = 0;
    virtual bool IsTimeout() const = 0;
};

} // namespace kest
