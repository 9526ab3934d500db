#pragma once

#include <cstdint>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::proto
{

// The message factory of the UDP channel: the four frame messages that arrive at a high rate come from
// SafeObjectPool2 (PlayerActionACK 19994, FrameDataACK 21012, RecoverFrameACK 44496, RTTConfirmACK 62167),
// every other id from the registry; null for an unregistered id.
class UDPMsg
{
public:
    UDPMsg() = delete;
    static client::PoolPtr<IProtoMessage> CreateMessageByID(std::uint16_t msgid);
};

} // namespace kest::proto
