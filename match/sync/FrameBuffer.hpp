#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "net/proto/FrameMessages.hpp"

namespace client
{

class FrameComponent;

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

    // Applies the commands below MsgCount, in order, to the frame component's input records for the frame
    // after frameId (ExecuteInputCommand). self is the local player's index.
    void Execute(FrameComponent& component, std::int32_t frameId, std::int32_t self) const;
    // One command: false for none or anything but a PlayerActionACK, and for a player index outside the input
    // records (logged once, nothing applied). The local player's own command sets inputLatency to the tick
    // count minus its Time. A record with enableAI is left alone (true). Otherwise the command is written into
    // the record (ApplyActionCommand) and the result is true.
    bool ExecuteInputCommand(FrameComponent& component, std::int32_t frameId, const kest::proto::IProtoMessage* command,
                             std::int32_t self) const;
    bool ExecuteCommand(FrameComponent& component, std::int32_t frameId, const kest::proto::IProtoMessage* command,
                        std::int32_t self) const
    {
        return ExecuteInputCommand(component, frameId, command, self);
    }
    // The team-mode and additional-command forms do nothing; the last answers true.
    void ExecuteAdditionCommand(FrameComponent& /*component*/, std::int32_t /*frameId*/,
                                const kest::proto::IProtoMessage* /*command*/, std::int32_t /*self*/) const
    {
    }
    void Execute_TeamMode(FrameComponent& /*component*/, std::int32_t /*frameId*/, std::int32_t /*self*/) const {}
    void ExecuteCommand_TeamMode(FrameComponent& /*component*/, std::int32_t /*frameId*/,
                                 const kest::proto::IProtoMessage* /*command*/, std::int32_t /*self*/) const
    {
    }
    bool ExecuteInputCommand_TeamMode(FrameComponent& /*component*/, std::int32_t /*frameId*/,
                                      const kest::proto::IProtoMessage* /*command*/, std::int32_t /*self*/) const
    {
        return true;
    }

    // Makes the frame message's reader take its frames from SafeObjectPool2<FrameBuffer>. Called once at
    // client start-up (and by test fixtures).
    static void InstallFrameSource();
};

} // namespace client
