#pragma once

#include <optional>

#include "net/wire/InputBitstream.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace testing_support
{

// The message of class T in a packet's body; none when the body does not read as one.
template <class T>
std::optional<T> Decode(const TcpTestPeer::Packet& packet)
{
    T message;
    kest::InputBitstream in;
    in.Init(packet.Body);
    if (!message.Unmarshal(in))
    {
        return std::nullopt;
    }
    return message;
}

} // namespace testing_support
