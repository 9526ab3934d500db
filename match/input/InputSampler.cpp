#include "match/input/InputSampler.hpp"

#include "kit/math/DVector3.hpp"
#include "match/input/GameInput.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameContext.hpp"
#include "net/proto/StableProto.hpp"

namespace client
{

void InputSampler::SendInput(GameContext& context, float elapse)
{
    accumulatedTime += elapse;
    if (accumulatedTime >= SendInterval)
    {
        accumulatedTime -= SendInterval;
        SendInput(context);
    }
}

void InputSampler::SendInput(GameContext& context)
{
    PoolPtr<kest::proto::PlayerActionACK> cmd =
        MakePlayerActionAck(context.Self, GameInput::ButtonA(), GameInput::ButtonB(), GameInput::ButtonC(),
                            GameInput::ButtonD(), GameInput::ButtonE(), GameInput::ButtonF());
    context.MoveDir = cmd->Dir;
    if (cmd->Button != 0 || cmd->Dir != -1)
    {
        emptyFrameCount = 0;
    }
    else
    {
        emptyFrameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(emptyFrameCount) + 1u);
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

PoolPtr<kest::proto::PlayerActionACK> InputSampler::MakePlayerActionAck(std::int32_t id, bool a, bool b, bool c, bool d,
                                                                        bool e, bool f)
{
    PoolPtr<kest::proto::PlayerActionACK> cmd = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    cmd->PlayerIndex = static_cast<std::uint8_t>(id);
    cmd->Button = InputToByte(a, b, c, d, e, f);
    const kest::tessel::DVector3 move(GameInput::Move());
    cmd->Dir = static_cast<std::int8_t>(kest::tessel::DVector3::ToDirectionID(move, Defines::MoveInputDivAngleHalf));
    cmd->Combo = static_cast<std::int8_t>(GameInput::mBtnSlideArea[2]);
    return cmd;
}

} // namespace client
