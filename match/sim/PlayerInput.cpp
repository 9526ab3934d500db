/*
 * Keeps one player's input for a frame, fills it from an action command, and turns it into a hash,
 * bytes or text. ApplyActionCommand writes the live fields and their msg copies together; the hash
 * reads the copies, so later changes to moveDir or button leave it alone.
 */
#include "match/sim/PlayerInput.hpp"

#include <algorithm>
#include <array>

#include "match/input/GameUtility.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

std::int32_t PlayerInput::GetHashCode() const
{
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < ButtonCount; ++i)
    {
        if (msgbutton[i])
        {
            hash |= 1u << (16 + i);
        }
    }
    if (enableAI)
    {
        hash |= 1u << 24;
    }
    // The shift by one keeps direction 0 apart from no direction, which leaves the bits 0.
    // Direction 12 gives 13 << 8 = 0x0D00, and with button 0 held the hash is 0x10D00. Directions
    // from 254 up share the value 255.
    if (msgmoveDir >= 0)
    {
        // msgmoveDir + 1 cannot overflow below 255: the minimum is taken on the widened value.
        const std::int64_t id = std::min<std::int64_t>(255, static_cast<std::int64_t>(msgmoveDir) + 1);
        hash |= static_cast<std::uint32_t>(id) << 8;
    }
    return static_cast<std::int32_t>(hash);
}

std::int32_t PlayerInput::GetHashCodeEx(std::int32_t frameId) const
{
    return frame == frameId ? GetHashCode() : frame;
}

// The msg copies and frame stay as they were, so the hash does not change.
void PlayerInput::CopyFrom(const PlayerInput& src)
{
    moveDir = src.moveDir;
    button = src.button;
}

bool PlayerInput::Equals(const PlayerInput& other) const
{
    return moveDir == other.moveDir && button == other.button;
}

bool PlayerInput::Serialize(kest::tessel::BytesWriter& writer) const
{
    if (!writer.WriteInt32(moveDir))
    {
        return false;
    }
    for (const bool b : button)
    {
        if (!writer.WriteBool(b))
        {
            return false;
        }
    }
    return writer.WriteBool(enableAI) && writer.WriteInt32(surrenderFrame) && writer.WriteBool(surrenderVote);
}

bool PlayerInput::Deserialize(kest::tessel::BytesReader& reader)
{
    // Reading into a copy of this record also keeps the fields that are not in the stream, such as
    // combo and frame.
    PlayerInput read = *this;
    if (!reader.ReadInt32(read.moveDir))
    {
        return false;
    }
    for (bool& b : read.button)
    {
        if (!reader.ReadBool(b))
        {
            return false;
        }
    }
    if (!reader.ReadBool(read.enableAI) || !reader.ReadInt32(read.surrenderFrame) ||
        !reader.ReadBool(read.surrenderVote))
    {
        return false;
    }
    *this = read;
    return true;
}

std::string PlayerInput::ToString() const
{
    std::string text = std::to_string(moveDir);
    text += ' ';
    for (std::size_t i = 0; i < 5; ++i)
    {
        text += button[i] ? '1' : '0';
    }
    return text;
}

void ApplyActionCommand(PlayerInput& input, const kest::proto::PlayerActionACK& command, std::int32_t frameId)
{
    input.combo = command.Combo;
    input.msgcombo = command.Combo;
    input.moveDir = command.Dir;
    input.msgmoveDir = command.Dir;
    std::array<bool, PlayerInput::ButtonCount>& b = input.button;
    GameUtility::ByteToInput(command.Button, b[0], b[1], b[2], b[3], b[4], b[5]);
    // The copy must come after ByteToInput has filled all six buttons.
    input.msgbutton = input.button;
    // The unsigned addition lets the highest frame number wrap instead of overflowing. After a
    // command with frameId 41, frame is 42 and GetHashCodeEx(42) gives the real hash.
    input.frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameId) + 1u);
}

} // namespace client
