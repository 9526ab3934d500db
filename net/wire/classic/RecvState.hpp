#pragma once

namespace kest::network
{

// The receive state of one connection (SizeToRead, SizeReceived, Buffer, the sequence expected next), kept by
// the shared receive chain in net/wire/TcpStream.hpp; the older socket's TcpSocket::RecvState names it.
struct TcpRecvState;

} // namespace kest::network
