#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "net/proto/FrameMessages.hpp"

namespace client
{

// One frame of the lockstep stream: the frame number and the players' input commands for it. Taken from
// SafeObjectPool2<FrameBuffer> by the frame message's reader; giving it back releases its commands.
class FrameBuffer final : public kest::proto::FrameRecord
{
    MOX_TYPE_NAME(FrameBuffer, "FrameBuffer")
public:
    // "FrameID|MsgCount".
    std::string ToString() const;
    bool IsValid() const { return MsgCount > 0; }
    // False when two PlayerActionACK commands carry the same PlayerIndex (compared modulo 32).
    bool CheckValid(std::string_view name) const;
    // Same number of commands, and each of this frame's commands has one in other with equal PlayerIndex, Dir
    // and Button (both PlayerActionACK).
    bool Equals(const FrameBuffer& other) const;
    // A copy of no pool, through the wire form in a fresh 1024-byte buffer; its destructor releases its
    // commands. Throws mox::Error "marshal error" or "unmarshal error".
    std::unique_ptr<FrameBuffer> CloneIns() const;

    // Makes the frame message's reader take its frames from SafeObjectPool2<FrameBuffer>. Called once at
    // client start-up (and by test fixtures).
    static void InstallFrameSource();
};

} // namespace client
