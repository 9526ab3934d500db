#pragma once

#include <memory>
#include <utility>

#include "framework/core/Errors.hpp"
#include "net/messaging/classic/MessageErrorCode.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest
{

// A received message shared by every ack that holds it; it goes back to its pool when the last holder is gone.
using SharedMessage = std::shared_ptr<proto::IProtoMessage>;

// The outcome of a request: the reply (null on an error) and a result code. A listener that needs the reply
// later keeps the ack (or copies the fields): the message is released once no ack holds it.
class MessageAck
{
public:
    MessageAck() = default;
    MessageAck(SharedMessage msg, MessageErrorCode errorCode) : m_msg(std::move(msg)), m_errorCode(errorCode) {}

    MessageErrorCode ErrorCode() const { return m_errorCode; }
    proto::IProtoMessage* Msg() const { return m_msg.get(); }
    const SharedMessage& Shared() const { return m_msg; }

private:
    SharedMessage m_msg;
    MessageErrorCode m_errorCode = MessageErrorCode::Ok;
};

// The same with the reply as its class. A reply of another class raises the invalid-cast error.
template <class T>
class MessageAckOf
{
public:
    MessageAckOf() = default;
    MessageAckOf(SharedMessage ack, MessageErrorCode errorCode) : m_errorCode(errorCode)
    {
        if (ack != nullptr)
        {
            m_msg = std::dynamic_pointer_cast<T>(ack);
            if (m_msg == nullptr)
            {
                throw mox::InvalidCast();
            }
        }
    }

    MessageErrorCode ErrorCode() const { return m_errorCode; }
    T* Msg() const { return m_msg.get(); }

private:
    std::shared_ptr<T> m_msg;
    MessageErrorCode m_errorCode = MessageErrorCode::Ok;
};

} // namespace kest
