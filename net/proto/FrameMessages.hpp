#pragma once

// The frame traffic of the UDP channel whose bodies are laid out by hand: the input command request, the frame
// message, the wire half of one frame and the command checksum. Layouts: net/WIRE.md, "Frames".

#include <array>
#include <cstdint>
#include <tuple>

#include "framework/pools/PoolPtr.hpp"
#include "framework/pools/SafePooledObject.hpp"
#include "net/proto/BodyCodec.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/proto/ProtoCreators.hpp"
#include "net/proto/ProtoMessage.hpp"
#include "net/proto/StableProto.hpp"

namespace kest::proto
{

// The wire half of one frame: its number and its commands. The match's frame record derives from it and is
// what the frame messages carry.
class FrameRecord : public client::SafePooledObject
{
public:
    static constexpr std::int32_t MaxFrameBufferMsgCount = 256;

    std::int32_t FrameID = 0;
    // Commands in use: the first MsgCount slots of Msg, each holding a command.
    std::int32_t MsgCount = 0;
    std::array<client::PoolPtr<IProtoMessage>, MaxFrameBufferMsgCount> Msg;

    FrameRecord() = default;
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;

    // FrameID i32, MsgCount u8, then for each command its u16 id and its body. False when MsgCount is outside
    // 0..255, when a slot below MsgCount is empty (the peer would read the next bytes as a command), or at the
    // first write that fails.
    bool Marshal(OutputBitstream& oss) const;
    // Reads a frame written by Marshal, releasing the commands it held before. Commands are made by
    // UDPMsg::CreateMessageByID; an id that makes none, or a body that fails, fails the read: the failing
    // command is released and MsgCount is the number of commands stored.
    virtual bool Unmarshal(InputBitstream& iss);
    // Returns each command below MsgCount to its pool and empties its slot.
    void ReleaseMessages();
    // Back in the pool: no commands, FrameID 0, MsgCount 0.
    void OnRelease() override;
};

// Where the frame message's reader takes its frames from (the match installs one at start-up).
class FrameSource
{
public:
    // A frame from its pool, empty; never null.
    virtual FrameRecord* TakeFrame() = 0;

protected:
    ~FrameSource() = default;
};

class FrameDataREQ;
class FrameDataACK;

// The checksum of one input command.
class CommandCheckSumGen
{
public:
    // 0 for null or anything but a PlayerActionACK; else Button in bits 0-7, Combo & 0xF in 8-11, Dir & 0xF in
    // 12-15, PlayerIndex & 0xF in 20-23 and the low byte of Time in 24-31.
    static std::int32_t GenCheckSum(const IProtoMessage* cmd);
};

// One input command sent over UDP. Body: Token u32, CheckSum i32, FrameID i32, the u16 registered id of Cmd,
// Cmd's body. Cmd belongs to the request: releasing the request returns Cmd to its pool.
class FrameDataREQ final : public StableProto
{
public:
    KEST_PROTO_MESSAGE(FrameDataREQ, 59181, "sent over UDP, one per input command")
    static constexpr bool HasResetStep = false;
    static constexpr std::string_view kBodyNotation =
        "`Token` u32, `CheckSum` i32, `FrameID` i32, u16 id of `Cmd`, `Cmd`'s body (see Frames)";

    client::PoolPtr<IProtoMessage> Cmd;
    std::uint32_t Token = 0;
    std::int32_t FrameID = 0;
    std::int32_t CheckSum = 0;

    // The printable fields (the body itself is laid out by Marshal).
    static constexpr auto Fields()
    {
        using namespace field;
        using M = FrameDataREQ;
        return std::tuple{Secret(U32("Token", &M::Token)), I32("CheckSum", &M::CheckSum), I32("FrameID", &M::FrameID)};
    }

    void GenerateCheckSum() { CheckSum = CommandCheckSumGen::GenCheckSum(Cmd.get()); }

    // False without Cmd, for a Cmd of no registered type, or at the first write that fails.
    bool Marshal(OutputBitstream& oss) const override;
    bool Unmarshal(InputBitstream& iss) override;
    // Returns Cmd to its pool and clears it, then the request to its own pool.
    void Release() override;
};

// The frames relayed by the match server. Body: Token u32, CheckSum i32, a u8 frame count, the frames.
// Release empties the slots without releasing the frames: whoever accepted the message took them over.
class FrameDataACK final : public StableProto
{
public:
    KEST_PROTO_MESSAGE(FrameDataACK, 21012, "received over UDP by the frame manager")
    static constexpr bool HasResetStep = false;
    static constexpr std::int32_t MaxFrameBufferCount = 64;
    static constexpr std::string_view kBodyNotation =
        "`Token` u32, `CheckSum` i32, u8 frame count, that many frame bodies (see Frames)";

    std::uint32_t Token = 0;
    std::int32_t CheckSum = 0;
    std::array<FrameRecord*, MaxFrameBufferCount> Buffer{};
    // Slots of Buffer in use.
    std::int32_t FrameCount = 0;

    // The printable fields (the body itself is laid out by Marshal).
    static constexpr auto Fields()
    {
        using namespace field;
        using M = FrameDataACK;
        return std::tuple{Secret(U32("Token", &M::Token)), I32("CheckSum", &M::CheckSum),
                          I32("FrameCount", &M::FrameCount)};
    }

    // Set by nothing; always 0.
    std::uint16_t ID() const { return 0; }

    // True when the sum, wrapping in 32 bits, of the checksums of every command of every frame equals CheckSum.
    bool ValidateCheckSum() const;
    // Refuses 64 or more frames (at most 63 are written) and an empty slot below FrameCount.
    bool Marshal(OutputBitstream& oss) const override;
    // Accepts up to 64 frames, taken from the installed frame source. A read that fails gives back every frame
    // it took (and their commands), empties the slots and leaves FrameCount 0.
    bool Unmarshal(InputBitstream& iss) override;
    // Clears Token and the slots (FrameCount 0), then returns the message to its pool.
    void Release() override;
    // Releases the frames in the slots below FrameCount and empties them, for a message nobody takes over.
    void ReleaseFrames();

    // The source of the frames that Unmarshal fills; installed once at start-up (and by test fixtures).
    static void SetFrameSource(FrameSource* source);
    static FrameSource* GetFrameSource();
};

using FrameDataREQ_Creator = MessageCreator<FrameDataREQ>;
// Like every creator it takes from the stable pool (pool 1); the UDP factory takes from pool 2. Each instance
// goes back to the pool it came from.
using FrameDataACK_Creator = MessageCreator<FrameDataACK>;

} // namespace kest::proto
