/*
 * Copies a message by encoding it into a buffer and decoding that into a new object of the class
 * registered for its id.
 */
#include "net/messaging/ShortConnMessenger.hpp"

#include <cstdint>
#include <vector>

#include "net/messaging/MessageMeta.hpp"
#include "net/wire/TcpSocketBase.hpp"

namespace kest::messenger
{

client::PoolPtr<proto::IProtoMessage> ShortConnMessenger::CopyOf(const proto::IProtoMessage& msg)
{
    client::PoolPtr<proto::IProtoMessage> copy = proto::MessageMeta::CreateMessageByID(msg.GetMessageID());
    if (copy == nullptr)
    {
        return nullptr;
    }
    std::vector<std::uint8_t> body(static_cast<std::size_t>(network::TcpSocketBase::MaxPayload));
    OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!msg.Marshal(out))
    {
        return nullptr;
    }
    // The reader gets the length actually written, so the unused rest of the buffer is not taken
    // for message data.
    InputBitstream in(std::span<const std::uint8_t>(body), static_cast<std::int32_t>(out.Length()), 0);
    return copy->Unmarshal(in) ? std::move(copy) : nullptr;
}

} // namespace kest::messenger
