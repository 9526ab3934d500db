#pragma once

#include "net/wire/TcpSocketBase.hpp"

namespace kest::network
{

// The older socket's undecoded packet: the same record as TCPSocket's (Size, Buffer, MsgID).
using TcpRecvBuffer = TCPRecvBuffer;

} // namespace kest::network
