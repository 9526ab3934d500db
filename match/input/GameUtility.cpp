/*
 * Packs the held buttons and the current steering into a pooled action command; the buttons come
 * from the caller, the direction straight from GameInput.
 */
#include "match/input/GameUtility.hpp"

#include "kit/math/DVector3.hpp"
#include "match/input/GameInput.hpp"
#include "match/sim/Defines.hpp"
#include "net/proto/StableProto.hpp"

namespace client
{

PoolPtr<kest::proto::PlayerActionACK> GameUtility::MakePlayerActionAck(std::int32_t id, bool a, bool b, bool c, bool d,
                                                                       bool e, bool f)
{
    PoolPtr<kest::proto::PlayerActionACK> cmd = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
    // Only the low eight bits of the id survive: 256 would become 0.
    cmd->PlayerIndex = static_cast<std::uint8_t>(id);
    // With A and C held the byte is 0x01 | 0x04 = 5.
    cmd->Button = InputToByte(a, b, c, d, e, f);
    const kest::tessel::DVector3 move(GameInput::Move());
    cmd->Dir = static_cast<std::int8_t>(kest::tessel::DVector3::ToDirectionID(move, Defines::MoveInputDivAngleHalf));
    cmd->Combo = static_cast<std::int8_t>(GameInput::mBtnSlideArea[2]);
    return cmd;
}

} // namespace client
