#pragma once

#include <functional>

#include "net/proto/IProtoMessage.hpp"

namespace kest::network
{

// A handler of one message class. With automatic release the dispatcher still owns the message and releases it
// when the handler returns; otherwise the handler owns it and must release it.
using MessageHandler = std::function<void(proto::IProtoMessage*)>;

} // namespace kest::network
