/*
 * Chooses by message id where a received message object comes from: a dedicated pool for the
 * frequent frame messages, the registry for the rest.
 */
#include "net/messaging/UDPMsg.hpp"

#include "framework/pools/SafeObjectPool.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"

namespace kest::proto
{

namespace
{
template <class T>
client::PoolPtr<IProtoMessage> FromPool2()
{
    // Wrapping the pooled object as a PoolPtr to the base class gives callers one return type,
    // whichever source the message came from.
    return client::PoolPtr<IProtoMessage>(client::SafeObjectPool2<T>::Get());
}
} // namespace

client::PoolPtr<IProtoMessage> UDPMsg::CreateMessageByID(std::uint16_t msgid)
{
    switch (msgid)
    {
        case PlayerActionACK::kMessageID:
            return FromPool2<PlayerActionACK>();
        case FrameDataACK::kMessageID:
            return FromPool2<FrameDataACK>();
        case RecoverFrameACK::kMessageID:
            return FromPool2<RecoverFrameACK>();
        case RTTConfirmACK::kMessageID:
            return FromPool2<RTTConfirmACK>();
        default:
            return MessageMeta::CreateMessageByID(msgid);
    }
}

} // namespace kest::proto
