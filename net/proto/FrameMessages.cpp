/*
 * Turns input commands and relayed frames into bytes and back. A command travels as a u16 id
 * followed by its body, and on reading the id chooses the class to create. Commands are owned
 * through PoolPtr, while FrameDataACK holds plain FrameRecord pointers that it hands back only in
 * ReleaseFrames. Those frames come from one process-wide source, which has to be installed before
 * a message with frames is read.
 */
#include "net/proto/FrameMessages.hpp"

#include <atomic>
#include <typeindex>

#include "framework/pools/SafeObjectPool.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Log.hpp"

namespace kest::proto
{

namespace
{
// Not owned here. The release store pairs with the acquire load, so a thread that gets the pointer
// also sees the source as it was built.
std::atomic<FrameSource*> s_frameSource{nullptr};

// The command's id and body.
bool MarshalCommand(const IProtoMessage& cmd, std::uint16_t id, OutputBitstream& oss)
{
    return oss.WriteUInt16(id) && cmd.Marshal(oss);
}
} // namespace

// ---- FrameRecord

bool FrameRecord::Marshal(OutputBitstream& oss) const
{
    // The count travels as a u8: 255 still fits, while 256 would be written as 0.
    if (MsgCount < 0 || MsgCount >= MaxFrameBufferMsgCount)
    {
        return false;
    }
    // Checked ahead of the first write, so a record with an empty slot leaves the stream
    // untouched.
    for (std::int32_t i = 0; i < MsgCount; ++i)
    {
        if (Msg[static_cast<std::size_t>(i)] == nullptr)
        {
            return false;
        }
    }
    if (!oss.WriteInt32(FrameID) || !oss.WriteUInt8(static_cast<std::uint8_t>(MsgCount)))
    {
        return false;
    }
    for (std::int32_t i = 0; i < MsgCount; ++i)
    {
        const IProtoMessage& cmd = *Msg[static_cast<std::size_t>(i)];
        if (!MarshalCommand(cmd, cmd.GetMessageID(), oss))
        {
            return false;
        }
    }
    return true;
}

bool FrameRecord::Unmarshal(InputBitstream& iss)
{
    ReleaseMessages();
    std::uint8_t count = 0;
    if (!iss.ReadInt32(FrameID) || !iss.ReadUInt8(count))
    {
        return false;
    }
    // A u8 count is at most 255, so i stays within the 256 slots.
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint16_t id = 0;
        if (!iss.ReadUInt16(id))
        {
            return false;
        }
        client::PoolPtr<IProtoMessage> cmd = UDPMsg::CreateMessageByID(id);
        if (cmd == nullptr || !cmd->Unmarshal(iss))
        {
            return false; // cmd goes back to its pool here
        }
        // Stored only once its body has been read. If the third command fails, two are stored and
        // MsgCount is 2, which is how ReleaseMessages finds them later.
        Msg[i] = std::move(cmd);
        MsgCount = static_cast<std::int32_t>(i) + 1;
    }
    return true;
}

void FrameRecord::ReleaseMessages()
{
    // Clamped to the array: -3 gives 0 and 300 gives 256.
    const auto used = static_cast<std::size_t>(std::max(0, std::min(MsgCount, MaxFrameBufferMsgCount)));
    for (std::size_t i = 0; i < used; ++i)
    {
        Msg[i].reset();
    }
    MsgCount = 0;
}

void FrameRecord::OnRelease()
{
    ReleaseMessages();
    FrameID = 0;
    MsgCount = 0;
}

// ---- CommandCheckSumGen

std::int32_t CommandCheckSumGen::GenCheckSum(const IProtoMessage* cmd)
{
    // The cast gives null both for a null cmd and for another type, so one test covers both.
    const auto* action = dynamic_cast<const PlayerActionACK*>(cmd);
    if (action == nullptr)
    {
        return 0;
    }
    // Button 5, Combo 2, Dir 3, PlayerIndex 1 and Time 0x102 give 0x02103205; only the low byte of
    // Time is kept.
    const std::uint32_t sum = static_cast<std::uint32_t>(action->Button) |
                              ((static_cast<std::uint32_t>(static_cast<std::uint8_t>(action->Combo)) & 0xFu) << 8) |
                              ((static_cast<std::uint32_t>(static_cast<std::uint8_t>(action->Dir)) & 0xFu) << 12) |
                              ((static_cast<std::uint32_t>(action->PlayerIndex) & 0xFu) << 20) |
                              ((static_cast<std::uint32_t>(action->Time) & 0xFFu) << 24);
    return static_cast<std::int32_t>(sum);
}

// ---- FrameDataREQ

bool FrameDataREQ::Marshal(OutputBitstream& oss) const
{
    if (Cmd == nullptr)
    {
        return false;
    }
    const IProtoMessage& cmd = *Cmd;
    // typeid on a reference to a polymorphic object names the class actually held, so the id comes
    // from the registry; FrameRecord asks the command itself instead.
    const std::uint16_t id = MessageMeta::GetMsgIDByType(std::type_index(typeid(cmd)));
    if (id == 0)
    {
        return false;
    }
    return oss.WriteUInt32(Token) && oss.WriteInt32(CheckSum) && oss.WriteInt32(FrameID) &&
           MarshalCommand(cmd, id, oss);
}

bool FrameDataREQ::Unmarshal(InputBitstream& iss)
{
    std::uint16_t id = 0;
    if (!iss.ReadUInt32(Token) || !iss.ReadInt32(CheckSum) || !iss.ReadInt32(FrameID) || !iss.ReadUInt16(id))
    {
        return false;
    }
    // If the body then fails to read, the new command stays in Cmd until the request is released
    // or read again.
    Cmd = UDPMsg::CreateMessageByID(id);
    if (Cmd == nullptr)
    {
        return false;
    }
    return Cmd->Unmarshal(iss);
}

void FrameDataREQ::Release()
{
    // Emptied before the request is back in its pool, where another thread may take it at once.
    Cmd.reset();
    StableProto::Release();
}

// ---- FrameDataACK

bool FrameDataACK::ValidateCheckSum() const
{
    std::uint32_t sum = 0;
    const std::int32_t frames = std::max(0, std::min(FrameCount, MaxFrameBufferCount));
    for (std::int32_t f = 0; f < frames; ++f)
    {
        const FrameRecord* frame = Buffer[static_cast<std::size_t>(f)];
        if (frame == nullptr)
        {
            continue;
        }
        const std::int32_t commands = std::max(0, std::min(frame->MsgCount, FrameRecord::MaxFrameBufferMsgCount));
        for (std::int32_t i = 0; i < commands; ++i)
        {
            // Added as unsigned, so overflow wraps: 0xF0000001 plus 0x20000002 gives 0x10000003.
            sum += static_cast<std::uint32_t>(
                CommandCheckSumGen::GenCheckSum(frame->Msg[static_cast<std::size_t>(i)].get()));
        }
    }
    return static_cast<std::int32_t>(sum) == CheckSum;
}

bool FrameDataACK::Marshal(OutputBitstream& oss) const
{
    if (FrameCount < 0 || FrameCount >= MaxFrameBufferCount)
    {
        return false;
    }
    if (!oss.WriteUInt32(Token) || !oss.WriteInt32(CheckSum) || !oss.WriteUInt8(static_cast<std::uint8_t>(FrameCount)))
    {
        return false;
    }
    for (std::int32_t f = 0; f < FrameCount; ++f)
    {
        const FrameRecord* frame = Buffer[static_cast<std::size_t>(f)];
        if (frame == nullptr || !frame->Marshal(oss))
        {
            return false;
        }
    }
    return true;
}

bool FrameDataACK::Unmarshal(InputBitstream& iss)
{
    FrameCount = 0;
    std::uint8_t count = 0;
    if (!iss.ReadUInt32(Token) || !iss.ReadInt32(CheckSum) || !iss.ReadUInt8(count) || count > MaxFrameBufferCount)
    {
        return false;
    }
    // A message without frames needs no source, so it succeeds even before one is installed.
    if (count == 0)
    {
        return true;
    }
    FrameSource* source = GetFrameSource();
    if (source == nullptr)
    {
        engine::Log::Error("FrameDataACK: no frame source installed, frames dropped");
        return false;
    }
    for (std::size_t f = 0; f < count; ++f)
    {
        FrameRecord* frame = source->TakeFrame();
        // Recorded and counted before its read, so ReleaseFrames also reaches the frame that
        // fails: a failure at f = 2 leaves FrameCount 3, and all three go back.
        Buffer[f] = frame;
        FrameCount = static_cast<std::int32_t>(f) + 1;
        if (!frame->Unmarshal(iss))
        {
            ReleaseFrames();
            return false;
        }
    }
    return true;
}

void FrameDataACK::Release()
{
    // Emptied before the message is back in its pool, where another thread may take it at once.
    Token = 0;
    // Drops the pointers only. A message that nobody took over needs ReleaseFrames first, or its
    // frames are lost to their pool.
    Buffer.fill(nullptr);
    FrameCount = 0;
    StableProto::Release();
}

void FrameDataACK::ReleaseFrames()
{
    const std::int32_t frames = std::max(0, std::min(FrameCount, MaxFrameBufferCount));
    for (std::int32_t f = 0; f < frames; ++f)
    {
        // A reference to the slot, so setting it to null empties Buffer itself and a second call
        // finds nothing to release.
        FrameRecord*& frame = Buffer[static_cast<std::size_t>(f)];
        if (frame != nullptr)
        {
            frame->Release();
            frame = nullptr;
        }
    }
    FrameCount = 0;
}

void FrameDataACK::SetFrameSource(FrameSource* source)
{
    s_frameSource.store(source, std::memory_order_release);
}

FrameSource* FrameDataACK::GetFrameSource()
{
    return s_frameSource.load(std::memory_order_acquire);
}

} // namespace kest::proto
