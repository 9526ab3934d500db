/*
 * Declares thirty message types without any encoding code of their own. Each derives from
 * BodyMessage with itself as template argument, takes its id from KEST_PROTO_MESSAGE and lists its
 * members in a static Fields tuple. The base works from that tuple to supply the Marshal and
 * Unmarshal that IProtoMessage demands, so the order of the tuple is the order of the body and has
 * to match the peer. Three of the types are also embedded by value in TeamStatusACK, which
 * therefore comes after them. The aliases at the end name the creator of each type.
 */
#pragma once

// Game-server messages of the lobby: status, matchmaking, squads and gang-up rooms. Generated once from the catalogue;
// kept by hand.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "net/proto/BodyCodec.hpp"
#include "net/proto/ProtoCreators.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "net/proto/ProtoMessage.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace kest::proto
{

// The empty tuple makes an empty body, so the id alone carries the request. Its reply stands at
// the far end because it needs three classes declared in between.
class TeamStatusREQ final : public BodyMessage<TeamStatusREQ, ProtocolObject>
{
public:
    // The id is how a reader finds the class to create, so it has to stay equal to the peer's,
    // differ from every other registered id and fit in 16 bits.
    KEST_PROTO_MESSAGE(TeamStatusREQ, 47027, "request; reply `TeamStatusACK`")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// Also has an empty body. Giving it a field changes what the peer must read, so both ends have to
// change together.
class MatchREQ final : public BodyMessage<MatchREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(MatchREQ, 59285, "request; reply `MatchACK`")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// Carries a result code and nothing else. SquadLeaveACK and SquadKickACK have the same layout, and
// only the id tells the three apart.
class MatchACK final : public BodyMessage<MatchACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(MatchACK, 21116, "reply")
    ErrCode Code = ErrCode{};

    // Static because it describes the class and not one object: it yields pointers to members,
    // which can be applied to whichever instance is being read or written.
    static constexpr auto Fields()
    {
        using namespace field;
        using M = MatchACK;
        // The compiler does not compare the quoted name with the member pointer, so a rename has
        // to change both.
        return std::tuple{Enum("Code", &M::Code)};
    }
};

// Has a registered id like the others, yet it is embedded as a plain record. A change to its
// fields therefore changes the body of TeamStatusACK too.
class MatchReadyACK final : public BodyMessage<MatchReadyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(MatchReadyACK, 1681, "not used alone; carried inside `TeamStatusACK`")
    std::vector<MatchPlayerData> Players;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = MatchReadyACK;
        // List is the descriptor for a vector of records; a vector of plain 64-bit integers takes
        // I64Array, as in CreateGangUpREQ.
        return std::tuple{List("Players", &M::Players)};
    }
};

// One Fields tuple serves both uses, alone and embedded, so the two layouts cannot drift apart.
class PVPReadyACK final : public BodyMessage<PVPReadyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PVPReadyACK, 39322, "pushed; also carried inside `TeamStatusACK`")
    ErrCode Code = ErrCode{};
    std::int32_t PlayerCoin = 0;
    std::int64_t GameID = 0;
    std::string PVPAddress;
    // Unsigned 32 bits, the same type as Token in FrameDataREQ and FrameDataACK.
    std::uint32_t Token = 0;
    std::vector<MatchPlayerData> Players;
    std::int64_t LeaderTeamId = 0;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;
    bool GameHasStart = false;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PVPReadyACK;
        // Ten entries for ten members. A member missing from the tuple would still compile, but it
        // would be neither sent nor read. Token is wrapped in Secret, as in the frame messages;
        // keep the wrapper when moving the entry.
        return std::tuple{Enum("Code", &M::Code),
                          I32("PlayerCoin", &M::PlayerCoin),
                          I64("GameID", &M::GameID),
                          String("PVPAddress", &M::PVPAddress),
                          Secret(U32("Token", &M::Token)),
                          List("Players", &M::Players),
                          I64("LeaderTeamId", &M::LeaderTeamId),
                          I32("MapId", &M::MapId),
                          I32("FoodTypeId", &M::FoodTypeId),
                          Bool("GameHasStart", &M::GameHasStart)};
    }
};

// The values go out as the caller set them: no limit, cost or count is checked in this class.
class SquadCreateREQ final : public BodyMessage<SquadCreateREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadCreateREQ, 47450, "request; reply `SquadCreateACK`")
    std::string SquadName;
    std::int32_t LevelLimit = 0;
    std::int32_t EnterCost = 0;
    std::int32_t PlayerCount = 0;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;
    std::int32_t GameTime = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadCreateREQ;
        // Six of the seven entries are I32, so swapping two of them compiles. With LevelLimit 5
        // and EnterCost 100, a swap on one side only would make the peer read a limit of 100 and a
        // cost of 5.
        return std::tuple{
            String("SquadName", &M::SquadName),  I32("LevelLimit", &M::LevelLimit), I32("EnterCost", &M::EnterCost),
            I32("PlayerCount", &M::PlayerCount), I32("MapId", &M::MapId),           I32("FoodTypeId", &M::FoodTypeId),
            I32("GameTime", &M::GameTime)};
    }
};

// Info is in the tuple whatever Code holds, so a refused request still brings a SquadInfo. Look at
// Code before using it.
class SquadCreateACK final : public BodyMessage<SquadCreateACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadCreateACK, 9281, "reply")
    ErrCode Code = ErrCode{};
    SquadInfo Info;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadCreateACK;
        return std::tuple{Enum("Code", &M::Code), Record("Info", &M::Info)};
    }
};

// The 64-bit SquadID is the whole body. GangUpListGetREQ has the same layout under another id.
class SquadQueryInfoREQ final : public BodyMessage<SquadQueryInfoREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadQueryInfoREQ, 44328, "request; reply `SquadQueryInfoACK`")
    std::int64_t SquadID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadQueryInfoREQ;
        return std::tuple{I64("SquadID", &M::SquadID)};
    }
};

// Reaches the client in three ways, so code that handles it cannot assume that a SquadQueryInfoREQ
// came before.
class SquadQueryInfoACK final : public BodyMessage<SquadQueryInfoACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadQueryInfoACK, 6159, "reply; also pushed; also carried inside `TeamStatusACK`")
    ErrCode Code = ErrCode{};
    SquadInfo Info;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadQueryInfoACK;
        // Record nests another body in this one. The nested type may be a record such as SquadInfo
        // or a whole message, as this class is inside TeamStatusACK.
        return std::tuple{Enum("Code", &M::Code), Record("Info", &M::Info)};
    }
};

// Names no squad: the body holds only RoomRemainCoin, so the message by itself does not tell which
// squad is being left.
class SquadLeaveREQ final : public BodyMessage<SquadLeaveREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadLeaveREQ, 25203, "request; reply `SquadLeaveACK`")
    std::int32_t RoomRemainCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadLeaveREQ;
        return std::tuple{I32("RoomRemainCoin", &M::RoomRemainCoin)};
    }
};

// Does not repeat the coin amount of the request, so a caller that needs it after the reply has to
// keep it.
class SquadLeaveACK final : public BodyMessage<SquadLeaveACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadLeaveACK, 52570, "reply")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadLeaveACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

// Pushed, so there is no Code to test; Reason takes the first place instead. The whole SquadMember
// is sent, not just an id.
class SquadLeaveNotifyACK final : public BodyMessage<SquadLeaveNotifyACK, ProtocolObject>
{
public:
    // Reason starts as the zero value of its enum, which is what a message not yet read shows.
    KEST_PROTO_MESSAGE(SquadLeaveNotifyACK, 34995, "pushed")
    SquadLeaveReason Reason = SquadLeaveReason{};
    SquadMember Member;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadLeaveNotifyACK;
        return std::tuple{Enum("Reason", &M::Reason), Record("Member", &M::Member)};
    }
};

// Pos is signed and not range-checked here, so -1 would be sent as it stands.
class SquadKickREQ final : public BodyMessage<SquadKickREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadKickREQ, 56456, "request; reply `SquadKickACK`")
    std::int32_t Pos = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadKickREQ;
        return std::tuple{I32("Pos", &M::Pos)};
    }
};

// Does not say which Pos it answers, so the sender has to remember what it asked for.
class SquadKickACK final : public BodyMessage<SquadKickACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadKickACK, 18287, "reply")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadKickACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

// Sends the wanted state, not a toggle, so sending the same request twice asks for the same
// result.
class SquadSetReadyREQ final : public BodyMessage<SquadSetReadyREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadSetReadyREQ, 33287, "request; reply `SquadSetReadyACK`")
    bool IsReady = false;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadSetReadyREQ;
        return std::tuple{Bool("IsReady", &M::IsReady)};
    }
};

// Returns IsReady next to Code, so the receiver can take the state from the reply without
// recalling the request.
class SquadSetReadyACK final : public BodyMessage<SquadSetReadyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadSetReadyACK, 60654, "reply")
    ErrCode Code = ErrCode{};
    bool IsReady = false;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadSetReadyACK;
        return std::tuple{Enum("Code", &M::Code), Bool("IsReady", &M::IsReady)};
    }
};

// Carries the same SquadMember record as SquadLeaveNotifyACK, so a change to that record alters
// both messages.
class SquadJoinNotifyACK final : public BodyMessage<SquadJoinNotifyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadJoinNotifyACK, 28470, "pushed")
    SquadMember Member;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadJoinNotifyACK;
        return std::tuple{Record("Member", &M::Member)};
    }
};

// Although marked as not used, it is still listed in HotFixMessageMeta. Removing it means removing
// that entry and the creator alias as well.
class SquadSetMinorMatchProfessionACK final : public BodyMessage<SquadSetMinorMatchProfessionACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SquadSetMinorMatchProfessionACK, 38195, "not used")
    ErrCode Code = ErrCode{};
    std::int32_t MatchProfession = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadSetMinorMatchProfessionACK;
        return std::tuple{Enum("Code", &M::Code), I32("MatchProfession", &M::MatchProfession)};
    }
};

// Both values are 64-bit here, while SquadCode is 32-bit in CreateGangUpREQ. Choose I32 or I64 by
// the member's type in the class at hand, not by its name.
class LeaderOfflineNortifyACK final : public BodyMessage<LeaderOfflineNortifyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(LeaderOfflineNortifyACK, 25546, "pushed")
    std::int64_t SquadCode = 0;
    std::int64_t GangUpID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = LeaderOfflineNortifyACK;
        return std::tuple{I64("SquadCode", &M::SquadCode), I64("GangUpID", &M::GangUpID)};
    }
};

// The only message here that has both a SquadID and a SquadCode, and their widths differ: 64 and
// 32 bits.
class CreateGangUpREQ final : public BodyMessage<CreateGangUpREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CreateGangUpREQ, 16094, "request; reply `CreateGangUpACK`")
    std::int64_t SquadID = 0;
    std::int32_t SquadCode = 0;
    std::int32_t EnterRoomCost = 0;
    std::int32_t LevelLimit = 0;
    std::int32_t PlayerCount = 0;
    std::int32_t InRoom = 0;
    // Sent independently of InRoom: nothing in this class keeps that number and the length of this
    // list in step, so the caller fills in both.
    std::vector<std::int64_t> InRoomIDList;
    std::string SquadName;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CreateGangUpREQ;
        // SquadName sits between the id array and the last two integers. Moving it next to the
        // other scalars would shift everything after it for the peer.
        return std::tuple{I64("SquadID", &M::SquadID),
                          I32("SquadCode", &M::SquadCode),
                          I32("EnterRoomCost", &M::EnterRoomCost),
                          I32("LevelLimit", &M::LevelLimit),
                          I32("PlayerCount", &M::PlayerCount),
                          I32("InRoom", &M::InRoom),
                          I64Array("InRoomIDList", &M::InRoomIDList),
                          String("SquadName", &M::SquadName),
                          I32("MapId", &M::MapId),
                          I32("FoodTypeId", &M::FoodTypeId)};
    }
};

// Brings back one BubbleInfo, the record that the list and search replies use too.
class CreateGangUpACK final : public BodyMessage<CreateGangUpACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CreateGangUpACK, 43461, "reply")
    ErrCode Code = ErrCode{};
    BubbleInfo ChatInfo;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CreateGangUpACK;
        return std::tuple{Enum("Code", &M::Code), Record("ChatInfo", &M::ChatInfo)};
    }
};

// GangUpID is 64-bit here, so a value taken from SearchGangUpREQ, where it is 32-bit, widens
// without loss.
class JoinGangUpREQ final : public BodyMessage<JoinGangUpREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(JoinGangUpREQ, 13498, "request; reply `JoinGangUpACK`")
    std::int64_t SquadID = 0;
    std::int64_t GangUpID = 0;
    std::string MatchNode;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = JoinGangUpREQ;
        return std::tuple{I64("SquadID", &M::SquadID), I64("GangUpID", &M::GangUpID),
                          String("MatchNode", &M::MatchNode)};
    }
};

// Answers with the SquadInfo record, as SquadCreateACK does, and not with the BubbleInfo that the
// other gang-up replies carry.
class JoinGangUpACK final : public BodyMessage<JoinGangUpACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(JoinGangUpACK, 40865, "reply")
    ErrCode Code = ErrCode{};
    SquadInfo Info;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = JoinGangUpACK;
        return std::tuple{Enum("Code", &M::Code), Record("Info", &M::Info)};
    }
};

// Has no page or count field, so the request cannot limit how many entries come back.
class GangUpListGetREQ final : public BodyMessage<GangUpListGetREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GangUpListGetREQ, 51078, "request; reply `GangUpListGetACK`")
    std::int64_t SquadID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GangUpListGetREQ;
        return std::tuple{I64("SquadID", &M::SquadID)};
    }
};

// GangUpList is empty in a new message, so an empty list by itself does not tell a failure from a
// result without rooms; Code does.
class GangUpListGetACK final : public BodyMessage<GangUpListGetACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GangUpListGetACK, 12909, "reply")
    ErrCode Code = ErrCode{};
    std::vector<BubbleInfo> GangUpList;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GangUpListGetACK;
        return std::tuple{Enum("Code", &M::Code), List("GangUpList", &M::GangUpList)};
    }
};

// Extends the layout of GangUpListGetREQ with a list of ids to ask about.
class GangUpListFreshREQ final : public BodyMessage<GangUpListFreshREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GangUpListFreshREQ, 29662, "request; reply `GangUpListFreshACK`")
    std::int64_t SquadID = 0;
    std::vector<std::int64_t> FreshSquadList;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GangUpListFreshREQ;
        // I64Array fits because the elements are bare integers with no Fields of their own.
        return std::tuple{I64("SquadID", &M::SquadID), I64Array("FreshSquadList", &M::FreshSquadList)};
    }
};

// Laid out exactly like GangUpListGetACK. The separate id is what lets the receiver treat a
// refresh differently from a first listing.
class GangUpListFreshACK final : public BodyMessage<GangUpListFreshACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GangUpListFreshACK, 57029, "reply")
    ErrCode Code = ErrCode{};
    std::vector<BubbleInfo> GangUpList;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GangUpListFreshACK;
        return std::tuple{Enum("Code", &M::Code), List("GangUpList", &M::GangUpList)};
    }
};

// GangUpID is 32-bit here, so the largest value it can carry is 2147483647; JoinGangUpREQ and
// LeaderOfflineNortifyACK use 64 bits for theirs.
class SearchGangUpREQ final : public BodyMessage<SearchGangUpREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SearchGangUpREQ, 5696, "request; reply `SearchGangUpACK`")
    std::int32_t GangUpID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SearchGangUpREQ;
        return std::tuple{I32("GangUpID", &M::GangUpID)};
    }
};

// Holds a single BubbleInfo by value, so the record is there even when nothing was found, and Code
// has to be read first.
class SearchGangUpACK final : public BodyMessage<SearchGangUpACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SearchGangUpACK, 33063, "reply")
    ErrCode Code = ErrCode{};
    BubbleInfo GangUpInfo;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SearchGangUpACK;
        return std::tuple{Enum("Code", &M::Code), Record("GangUpInfo", &M::GangUpInfo)};
    }
};

// Combines the overall status with three complete messages. Each of them keeps its own fields, and
// two have a Code of their own besides the one here.
class TeamStatusACK final : public BodyMessage<TeamStatusACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(TeamStatusACK, 8858, "reply")
    ErrCode Code = ErrCode{};
    TeamStatus Status = TeamStatus{};
    bool IsLadderSingle = false;
    // Embedded by value, which needs the complete class and fixes the order of declarations. These
    // three live and die with this message and are not taken from a pool.
    SquadQueryInfoACK SquadQueryInfo;
    MatchReadyACK MatchReady;
    PVPReadyACK PVPReady;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamStatusACK;
        // Fields has no instance to look at, so it cannot pick parts by Status: all three nested
        // bodies are listed whatever the status is. Each one expands in place through its own
        // tuple, so a field added to PVPReadyACK also lengthens this body.
        return std::tuple{Enum("Code", &M::Code),
                          Enum("Status", &M::Status),
                          Bool("IsLadderSingle", &M::IsLadderSingle),
                          Record("SquadQueryInfo", &M::SquadQueryInfo),
                          Record("MatchReady", &M::MatchReady),
                          Record("PVPReady", &M::PVPReady)};
    }
};

using TeamStatusREQ_Creator = MessageCreator<TeamStatusREQ>;
using MatchREQ_Creator = MessageCreator<MatchREQ>;
using MatchACK_Creator = MessageCreator<MatchACK>;
using MatchReadyACK_Creator = MessageCreator<MatchReadyACK>;
using PVPReadyACK_Creator = MessageCreator<PVPReadyACK>;
using SquadCreateREQ_Creator = MessageCreator<SquadCreateREQ>;
using SquadCreateACK_Creator = MessageCreator<SquadCreateACK>;
using SquadQueryInfoREQ_Creator = MessageCreator<SquadQueryInfoREQ>;
using SquadQueryInfoACK_Creator = MessageCreator<SquadQueryInfoACK>;
using SquadLeaveREQ_Creator = MessageCreator<SquadLeaveREQ>;
using SquadLeaveACK_Creator = MessageCreator<SquadLeaveACK>;
using SquadLeaveNotifyACK_Creator = MessageCreator<SquadLeaveNotifyACK>;
using SquadKickREQ_Creator = MessageCreator<SquadKickREQ>;
using SquadKickACK_Creator = MessageCreator<SquadKickACK>;
using SquadSetReadyREQ_Creator = MessageCreator<SquadSetReadyREQ>;
using SquadSetReadyACK_Creator = MessageCreator<SquadSetReadyACK>;
using SquadJoinNotifyACK_Creator = MessageCreator<SquadJoinNotifyACK>;
using SquadSetMinorMatchProfessionACK_Creator = MessageCreator<SquadSetMinorMatchProfessionACK>;
using LeaderOfflineNortifyACK_Creator = MessageCreator<LeaderOfflineNortifyACK>;
using CreateGangUpREQ_Creator = MessageCreator<CreateGangUpREQ>;
using CreateGangUpACK_Creator = MessageCreator<CreateGangUpACK>;
using JoinGangUpREQ_Creator = MessageCreator<JoinGangUpREQ>;
using JoinGangUpACK_Creator = MessageCreator<JoinGangUpACK>;
using GangUpListGetREQ_Creator = MessageCreator<GangUpListGetREQ>;
using GangUpListGetACK_Creator = MessageCreator<GangUpListGetACK>;
using GangUpListFreshREQ_Creator = MessageCreator<GangUpListFreshREQ>;
using GangUpListFreshACK_Creator = MessageCreator<GangUpListFreshACK>;
using SearchGangUpREQ_Creator = MessageCreator<SearchGangUpREQ>;
using SearchGangUpACK_Creator = MessageCreator<SearchGangUpACK>;
using TeamStatusACK_Creator = MessageCreator<TeamStatusACK>;

} // namespace kest::proto
