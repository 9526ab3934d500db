#pragma once

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::network
{

// A channel of messages: the sockets, the match's local channel and test doubles. Main thread only.
class IChannel
{
public:
    virtual ~IChannel() = default;
    // Takes the message over; it goes back to its pool whether or not it was sent.
    virtual void Send(client::PoolPtr<proto::IProtoMessage> msg) = 0;
    // One received message, or null.
    virtual client::PoolPtr<proto::IProtoMessage> Receive() = 0;
};

} // namespace kest::network
