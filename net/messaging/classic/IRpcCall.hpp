#pragma once

#include <cstdint>

#include "net/messaging/classic/MessageAck.hpp"

namespace kest
{

// An awaitable call waiting for its reply.
class IRpcCall
{
public:
    virtual ~IRpcCall() = default;
    virtual void OnComplete(SharedMessage result) = 0;
    virtual void OnError(std::int32_t errorCode) = 0;
    virtual bool IsTimeout() const = 0;
};

} // namespace kest
