// Frame execution, apart from the frame's wire and pool code so that the codec builds without the simulation.
#include <algorithm>

#include <fmt/format.h>

#include "match/sim/FrameComponent.hpp"
#include "match/sim/PlayerInput.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/TickCount.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

// Results of the single commands are ignored, so one that is refused does not stop those after it.
void FrameBuffer::Execute(FrameComponent& component, std::int32_t frameId, std::int32_t self) const
{
    const std::int32_t count = std::min(MsgCount, MaxFrameBufferMsgCount);
    for (std::int32_t i = 0; i < count; ++i)
    {
        ExecuteInputCommand(component, frameId, Msg[static_cast<std::size_t>(i)].get(), self);
    }
}

bool FrameBuffer::ExecuteInputCommand(FrameComponent& component, std::int32_t frameId,
                                      const kest::proto::IProtoMessage* command, std::int32_t self) const
{
    const auto* action = dynamic_cast<const kest::proto::PlayerActionACK*>(command);
    if (action == nullptr)
    {
        return false;
    }
    // Comes before the range and AI checks, so the latency is updated even when the command itself
    // is not applied. With a tick count of 5 and a Time of 0xFFFFFFFB, the wrapped difference is
    // 10.
    if (action->PlayerIndex == self)
    {
        // Both ticks wrap in 32 bits; the difference is taken there.
        component.inputLatency = static_cast<std::int32_t>(TickCount::Now() - static_cast<std::uint32_t>(action->Time));
    }
    // Must precede the indexing below, since the index comes from the message and could lie past
    // the records.
    if (action->PlayerIndex >= component.inputs.size())
    {
        engine::Log::Warning(fmt::format("frame {0}: player index {1} out of range", frameId, action->PlayerIndex));
        return false;
    }
    PlayerInput& input = component.inputs[action->PlayerIndex];
    // The record stays as it is while AI drives this player; true means the command was handled,
    // not that it was written.
    if (input.enableAI)
    {
        return true;
    }
    ApplyActionCommand(input, *action, frameId);
    return true;
}

} // namespace client
