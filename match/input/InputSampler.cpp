/*
 * Turns the current input into commands at a limited rate: the timed SendInput decides when, the
 * other builds the command, thins out idle ones and hands the rest to FrameSender.
 */
#include "match/input/InputSampler.hpp"

#include "match/input/GameInput.hpp"
#include "match/input/GameUtility.hpp"
#include "match/input/ScriptedInput.hpp"
#include "match/sim/GameContext.hpp"

namespace client
{

void InputSampler::SendInput(GameContext& context, float elapse)
{
    accumulatedTime += elapse;
    // A single test, not a loop: a 0.033 s step sends one command and carries 0.017 s over.
    if (accumulatedTime >= SendInterval)
    {
        accumulatedTime -= SendInterval;
        SendInput(context);
    }
}

void InputSampler::SendInput(GameContext& context)
{
    // A test script's controls, when one holds them.
    ScriptedInput::Apply();
    PoolPtr<kest::proto::PlayerActionACK> cmd =
        GameUtility::MakePlayerActionAck(context.Self, GameInput::ButtonA(), GameInput::ButtonB(), GameInput::ButtonC(),
                                         GameInput::ButtonD(), GameInput::ButtonE(), GameInput::ButtonF());
    // Set before the thinning, so the context knows the direction even when no command goes out.
    context.MoveDir = cmd->Dir;
    if (cmd->Button != 0 || cmd->Dir != -1)
    {
        emptyFrameCount = 0;
    }
    else
    {
        emptyFrameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(emptyFrameCount) + 1u);
        // Empty commands 1 to 30 go out, 31 to 39 are dropped, 40 is sent, and so on.
        if (emptyFrameCount > EmptyCommandsSentInFull && emptyFrameCount % EmptyCommandSpacing != 0)
        {
            return;
        }
    }
    cmd->Time = static_cast<std::int32_t>(Tick ? Tick() : 0u);
    if (FrameSender)
    {
        FrameSender(PoolPtr<kest::proto::IProtoMessage>(cmd.release()), context.FrameId);
    }
}

bool InputSampler::HasValidInput(const kest::proto::PlayerActionACK& message)
{
    return message.Button != 0 || message.Dir != -1;
}

void InputSampler::ResetForMatch()
{
    emptyFrameCount = 0;
    accumulatedTime = 0.0F;
}

} // namespace client
