/*
 * Checks, compares and copies the frames of the lockstep stream, and supplies the pooled frames
 * that the frame message's reader fills. Checking and comparing look only at player action
 * commands, while copying goes through the frame's own wire form.
 */
#include "match/sync/FrameBuffer.hpp"

#include <array>
#include <cstdint>

#include "framework/core/Errors.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

namespace
{

using kest::proto::PlayerActionACK;

// Null for an empty slot as well as for a command of another type. The caller keeps i inside the
// array.
const PlayerActionACK* ActionAt(const FrameBuffer& frame, std::int32_t i)
{
    return dynamic_cast<const PlayerActionACK*>(frame.Msg[static_cast<std::size_t>(i)].get());
}

class PooledFrameSource final : public kest::proto::FrameSource
{
public:
    kest::proto::FrameRecord* TakeFrame() override { return SafeObjectPool2<FrameBuffer>::Get(); }
};

} // namespace

std::string FrameBuffer::ToString() const
{
    return std::to_string(FrameID) + "|" + std::to_string(MsgCount);
}

bool FrameBuffer::CheckValid(std::string_view /*name*/) const
{
    std::uint32_t seen = 0;
    // MsgCount is bounded by the array size too, so a larger count cannot read past Msg.
    for (std::int32_t i = 0; i < MsgCount && i < MaxFrameBufferMsgCount; ++i)
    {
        const PlayerActionACK* action = ActionAt(*this, i);
        if (action == nullptr)
        {
            continue;
        }
        // One bit per player index: index 3 sets bit 3 (value 8), and index 33 shares bit 1 with
        // index 1.
        const std::uint32_t bit = 1u << (action->PlayerIndex % 32u);
        if ((seen & bit) != 0)
        {
            return false;
        }
        seen |= bit;
    }
    return true;
}

bool FrameBuffer::Equals(const FrameBuffer& other) const
{
    if (MsgCount != other.MsgCount)
    {
        return false;
    }
    for (std::int32_t i = 0; i < MsgCount && i < MaxFrameBufferMsgCount; ++i)
    {
        // A slot without a player action makes the frames unequal, whatever the other frame holds.
        const PlayerActionACK* mine = ActionAt(*this, i);
        if (mine == nullptr)
        {
            return false;
        }
        // Searches the whole other frame, so the order of the commands does not matter.
        bool matched = false;
        for (std::int32_t j = 0; j < other.MsgCount && j < MaxFrameBufferMsgCount && !matched; ++j)
        {
            const PlayerActionACK* theirs = ActionAt(other, j);
            matched = theirs != nullptr && theirs->PlayerIndex == mine->PlayerIndex && theirs->Dir == mine->Dir &&
                      theirs->Button == mine->Button;
        }
        if (!matched)
        {
            return false;
        }
    }
    return true;
}

std::unique_ptr<FrameBuffer> FrameBuffer::CloneIns() const
{
    std::array<std::uint8_t, 1024> buffer{};
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    if (!Marshal(oss))
    {
        throw mox::Error("marshal error");
    }
    auto copy = std::make_unique<FrameBuffer>();
    // Limited to the bytes just written, so the zeroed rest of the buffer is not read as data.
    kest::InputBitstream iss(buffer, static_cast<std::int32_t>(oss.Length()), 0);
    if (!copy->Unmarshal(iss))
    {
        throw mox::Error("unmarshal error");
    }
    return copy;
}

void FrameBuffer::InstallFrameSource()
{
    // Static because only its address is handed over, and it must outlive this call.
    static PooledFrameSource s_source;
    kest::proto::FrameDataACK::SetFrameSource(&s_source);
}

} // namespace client
