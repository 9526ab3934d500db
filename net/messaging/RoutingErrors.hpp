#pragma once

#include <string>
#include <string_view>

#include "framework/core/Errors.hpp"

namespace kest::messenger
{

// The texts of routing a message by its registered endpoint, shared by the messenger manager and the older
// message system.
// Error line for a message without a registered endpoint; {0} is the message's printed form.
inline constexpr std::string_view NoEndpointText = "消息没有找到目标端！协议里没写MsgDir？ {0}";
// Text of the error raised for an endpoint that has no connection to route to.
inline constexpr std::string_view NoSocketText = "目标端没有Socket对应, login短链接不能通过SendMsg发送";

// Raised for an endpoint without a connection (a Login, Pvpudp or MAXPeers message handed to the router).
class NoSocketError : public mox::InvalidOperation
{
public:
    NoSocketError() : mox::InvalidOperation(std::string(NoSocketText)) {}
};

} // namespace kest::messenger
