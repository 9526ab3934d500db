/*
 * Declares the bodies of the match traffic as classes that pair public data members with a static
 * description of them. KEST_PROTO_MESSAGE gives a class its names and wire id, and Fields()
 * returns one descriptor per data member, so code that walks the tuple can handle a message
 * without knowing its members. The classes share no state and enforce no order of use; that is
 * left to their callers. The aliases at the end name a MessageCreator for each class, whose
 * Create() obtains an instance through T::New. The REQ or ACK suffix does not give the direction:
 * GameReadyACK is sent by the client.
 */
#pragma once

// Messages of the match server: joining, loading, the frame traffic over UDP and the state
// cross-checks. The two frame messages with a hand-laid body are in FrameMessages.hpp. Generated once from the
// catalogue; kept by hand.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "net/proto/BodyCodec.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/ProtoCreators.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "net/proto/ProtoMessage.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace kest::proto
{

class GameJoinREQ final : public BodyMessage<GameJoinREQ, StableProto>
{
public:
    // The id is stored in a std::uint16_t, so it must stay within 0 to 65535; 65537, for instance,
    // would be cut down to 1 and name another message.
    KEST_PROTO_MESSAGE(GameJoinREQ, 51186, "sent; the match builder then waits for `GameJoinACK`")
    std::int64_t GameID = 0;
    // Token is unsigned and is described with U32; the descriptor has to be changed together with
    // the member's type.
    std::uint32_t Token = 0;
    std::int32_t ClientVersion = 0;

    // Builds the description from pointers to members, so it belongs to the class and needs no
    // object. The quoted names are separate literals: renaming a member does not rename its field.
    // A member left out of the tuple is invisible to code that walks Fields(), and the tuple's
    // order is the order such code meets them in. Token is wrapped in Secret, which sets it apart
    // from the ordinary fields.
    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameJoinREQ;
        return std::tuple{I64("GameID", &M::GameID), Secret(U32("Token", &M::Token)),
                          I32("ClientVersion", &M::ClientVersion)};
    }
};

class GameJoinACK final : public BodyMessage<GameJoinACK, StableProto>
{
public:
    // Code starts as ErrCode{}, which is 0 and therefore Common_OK. A newly constructed reply
    // reads as a success before anything is filled in, so look at Code only after the message has
    // been received.
    KEST_PROTO_MESSAGE(GameJoinACK, 13017, "socket: kept for the match builder by the match messenger")
    ErrCode Code = ErrCode{};
    std::int32_t SelfPlayerIndex = 0;
    // The string is owned by the message, so a view or pointer into it must not outlive the
    // message or a change to this member.
    std::string UDPAddress;
    std::uint32_t UDPToken = 0;
    std::int32_t Seed = 0;
    std::int32_t FrameRate = 0;
    std::int32_t MatchTime = 0;
    std::int32_t FSyncReportIntervalFrame = 0;
    std::int64_t LeaderTeamId = 0;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;
    bool IsFirst = false;

    // The twelve descriptors follow the declaration order of the members. The using-directive
    // stays inside the function, so short names such as Enum, String and Bool do not leak into the
    // class or the namespace.
    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameJoinACK;
        return std::tuple{Enum("Code", &M::Code),
                          I32("SelfPlayerIndex", &M::SelfPlayerIndex),
                          String("UDPAddress", &M::UDPAddress),
                          Secret(U32("UDPToken", &M::UDPToken)),
                          I32("Seed", &M::Seed),
                          I32("FrameRate", &M::FrameRate),
                          I32("MatchTime", &M::MatchTime),
                          I32("FSyncReportIntervalFrame", &M::FSyncReportIntervalFrame),
                          I64("LeaderTeamId", &M::LeaderTeamId),
                          I32("MapId", &M::MapId),
                          I32("FoodTypeId", &M::FoodTypeId),
                          Bool("IsFirst", &M::IsFirst)};
    }
};

class GameLoadProgressREQ final : public BodyMessage<GameLoadProgressREQ, StableProto>
{
public:
    KEST_PROTO_MESSAGE(GameLoadProgressREQ, 57367, "sent")
    std::int32_t Progress = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameLoadProgressREQ;
        // With a single descriptor, std::tuple{...} still deduces a one-element tuple, so this
        // message is walked like those with many fields. The deduction would copy instead of wrap
        // if the descriptor were itself a std::tuple.
        return std::tuple{I32("Progress", &M::Progress)};
    }
};

// Unlike the request, which reports one number, this reply carries a list. Its length is not fixed
// here and may be zero, so check the size before indexing.
class GameLoadProgressACK final : public BodyMessage<GameLoadProgressACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(GameLoadProgressACK, 19198, "socket: kept by the match messenger")
    std::vector<std::int32_t> Progress;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameLoadProgressACK;
        return std::tuple{I32Array("Progress", &M::Progress)};
    }
};

class GameLoadCompletedACK final : public BodyMessage<GameLoadCompletedACK, StableProto>
{
public:
    // Status starts at 0, which is None. It can also hold a number that no enumerator names: a
    // received 9 stays 9, and EnumName then returns an empty view, so a switch over Status needs a
    // path for unnamed values.
    KEST_PROTO_MESSAGE(GameLoadCompletedACK, 21542, "socket: kept for the match builder by the match messenger")
    MatchGameStatus Status = MatchGameStatus{};
    std::int32_t StartFrameId = 0;
    std::int32_t CurrentFrameId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameLoadCompletedACK;
        return std::tuple{Enum("Status", &M::Status), I32("StartFrameId", &M::StartFrameId),
                          I32("CurrentFrameId", &M::CurrentFrameId)};
    }
};

// Has no data members, so the id alone carries the meaning. The empty tuple keeps Fields()
// available to generic code, which simply finds nothing to walk.
class GameReadyACK final : public BodyMessage<GameReadyACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(GameReadyACK, 63966, "sent")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class GameNotifyACK final : public BodyMessage<GameNotifyACK, StableProto>
{
public:
    // Code is a scoped enumeration, while ErrorCodeText takes an int32, so showing its text needs
    // an explicit static_cast.
    KEST_PROTO_MESSAGE(GameNotifyACK, 15426, "pushed")
    ErrCode Code = ErrCode{};
    std::int32_t FrameID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameNotifyACK;
        return std::tuple{Enum("Code", &M::Code), I32("FrameID", &M::FrameID)};
    }
};

class GameFrameNotifyACK final : public BodyMessage<GameFrameNotifyACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(GameFrameNotifyACK, 13293, "not used")
    std::int32_t ServerFrame = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameFrameNotifyACK;
        return std::tuple{I32("ServerFrame", &M::ServerFrame)};
    }
};

class RecoverFrameREQ final : public BodyMessage<RecoverFrameREQ, StableProto>
{
public:
    KEST_PROTO_MESSAGE(RecoverFrameREQ, 17129, "sent over UDP")
    static constexpr bool HasResetStep = false;
    std::uint32_t Token = 0;
    // BeginFrame and EndFrame are independent signed numbers that both start at 0; the class does
    // not put them in order, so the sender has to set both.
    std::int32_t BeginFrame = 0;
    std::int32_t EndFrame = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = RecoverFrameREQ;
        return std::tuple{Secret(U32("Token", &M::Token)), I32("BeginFrame", &M::BeginFrame),
                          I32("EndFrame", &M::EndFrame)};
    }
};

// FrameData is held as plain bytes and described with Bytes, so this class gives no structure to
// what is inside; interpreting it is the receiver's work. The vector owns its bytes, so a parser
// that keeps views into them must keep the message alive too.
class RecoverFrameACK final : public BodyMessage<RecoverFrameACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(RecoverFrameACK, 44496, "received over UDP by the frame manager")
    static constexpr bool HasResetStep = false;
    std::vector<std::uint8_t> FrameData;
    std::int32_t ServerFrameID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = RecoverFrameACK;
        return std::tuple{Bytes("FrameData", &M::FrameData), I32("ServerFrameID", &M::ServerFrameID)};
    }
};

// One class serves both directions, so a change to its members affects what is sent as well as
// what is received.
class RTTConfirmACK final : public BodyMessage<RTTConfirmACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(RTTConfirmACK, 62167, "both ways over UDP")
    static constexpr bool HasResetStep = false;
    std::uint32_t Token = 0;
    float Time = 0;
    std::int32_t ClientFrameID = 0;
    std::int32_t ServerFrameID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = RTTConfirmACK;
        return std::tuple{Secret(U32("Token", &M::Token)), F32("Time", &M::Time),
                          I32("ClientFrameID", &M::ClientFrameID), I32("ServerFrameID", &M::ServerFrameID)};
    }
};

class UDPDetectACK final : public BodyMessage<UDPDetectACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(UDPDetectACK, 19601, "socket: both ways over UDP")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// The small members limit what an action can express: PlayerIndex and Button hold 0 to 255, Dir
// and Combo -128 to 127. A larger value wraps on assignment without an error; 200 stored in Dir
// becomes -56. Check the range before filling the message.
class PlayerActionACK final : public BodyMessage<PlayerActionACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(PlayerActionACK, 19994, "carried inside `FrameDataREQ` and inside frames")
    static constexpr bool HasResetStep = false;
    std::uint8_t PlayerIndex = 0;
    std::int8_t Dir = 0;
    std::uint8_t Button = 0;
    std::int32_t Time = 0;
    std::int8_t Combo = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PlayerActionACK;
        // U8 and I8 mirror the signedness of the members, so the same byte 0xFF means 255 in
        // Button and -1 in Dir.
        return std::tuple{U8("PlayerIndex", &M::PlayerIndex), I8("Dir", &M::Dir), U8("Button", &M::Button),
                          I32("Time", &M::Time), I8("Combo", &M::Combo)};
    }
};

class CheckFSyncStateACK final : public BodyMessage<CheckFSyncStateACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(CheckFSyncStateACK, 2001, "sent")
    static constexpr bool HasResetStep = false;
    std::int64_t GameID = 0;
    std::int32_t FrameID = 0;
    std::vector<std::int32_t> CheckSum;
    // Reserve1 and Reserve2 also appear in Fields(), after CheckSum. Removing them would shorten
    // the field list, so they are not free to drop as local leftovers.
    std::int32_t Reserve1 = 0;
    std::string Reserve2;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CheckFSyncStateACK;
        return std::tuple{I64("GameID", &M::GameID), I32("FrameID", &M::FrameID), I32Array("CheckSum", &M::CheckSum),
                          I32("Reserve1", &M::Reserve1), String("Reserve2", &M::Reserve2)};
    }
};

class ReportFSyncHashREQ final : public BodyMessage<ReportFSyncHashREQ, StableProto>
{
public:
    KEST_PROTO_MESSAGE(ReportFSyncHashREQ, 45323, "not used")
    std::int32_t Index = 0;
    std::int32_t Hash = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ReportFSyncHashREQ;
        return std::tuple{I32("Index", &M::Index), I32("Hash", &M::Hash)};
    }
};

class ReportFSyncHashACK final : public BodyMessage<ReportFSyncHashACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(ReportFSyncHashACK, 7154, "pushed")
    std::int32_t Index = 0;
    // The hashes are signed 32-bit values, so one with its top bit set shows as negative; compare
    // them for equality, not by size.
    std::vector<std::int32_t> AllHash;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ReportFSyncHashACK;
        // M has to name the enclosing class. ReportFSyncHashREQ also has an Index, so an alias
        // copied from there would still compile for that field while pointing into the wrong
        // class.
        return std::tuple{I32("Index", &M::Index), I32Array("AllHash", &M::AllHash)};
    }
};

class UploadClientStateACK final : public BodyMessage<UploadClientStateACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(UploadClientStateACK, 44500, "sent")
    std::int32_t GameTime = 0;
    std::int32_t OvertimeCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UploadClientStateACK;
        // Both descriptors are I32, so swapping the two member pointers would still compile and
        // exchange the values under their names.
        return std::tuple{I32("GameTime", &M::GameTime), I32("OvertimeCount", &M::OvertimeCount)};
    }
};

class UploadClientSyncStateACK final : public BodyMessage<UploadClientSyncStateACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(UploadClientSyncStateACK, 4113, "not used")
    static constexpr bool HasResetStep = false;
    std::int32_t FrameID = 0;
    std::string State;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UploadClientSyncStateACK;
        return std::tuple{I32("FrameID", &M::FrameID), String("State", &M::State)};
    }
};

using GameJoinREQ_Creator = MessageCreator<GameJoinREQ>;
using GameJoinACK_Creator = MessageCreator<GameJoinACK>;
using GameLoadProgressREQ_Creator = MessageCreator<GameLoadProgressREQ>;
using GameLoadProgressACK_Creator = MessageCreator<GameLoadProgressACK>;
using GameLoadCompletedACK_Creator = MessageCreator<GameLoadCompletedACK>;
using GameReadyACK_Creator = MessageCreator<GameReadyACK>;
using GameNotifyACK_Creator = MessageCreator<GameNotifyACK>;
using GameFrameNotifyACK_Creator = MessageCreator<GameFrameNotifyACK>;
using RecoverFrameREQ_Creator = MessageCreator<RecoverFrameREQ>;
using RecoverFrameACK_Creator = MessageCreator<RecoverFrameACK>;
using RTTConfirmACK_Creator = MessageCreator<RTTConfirmACK>;
using UDPDetectACK_Creator = MessageCreator<UDPDetectACK>;
using PlayerActionACK_Creator = MessageCreator<PlayerActionACK>;
using CheckFSyncStateACK_Creator = MessageCreator<CheckFSyncStateACK>;
using ReportFSyncHashREQ_Creator = MessageCreator<ReportFSyncHashREQ>;
using ReportFSyncHashACK_Creator = MessageCreator<ReportFSyncHashACK>;
using UploadClientStateACK_Creator = MessageCreator<UploadClientStateACK>;
using UploadClientSyncStateACK_Creator = MessageCreator<UploadClientSyncStateACK>;

} // namespace kest::proto
