#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The enumerations that message fields carry. Each is an int32 on the wire and holds any received value, named
// or not.
namespace kest::proto
{

// One named member of an enumeration, for logs and the catalogue.
struct EnumMember
{
    std::string_view name;
    std::int32_t value;
};

// The endpoint of a message: the server connection the client sends it on.
enum class PeerIndex : std::int32_t
{
    Game = 0,
    Login = 1,
    Pvp = 2,
    Pvpudp = 3,
    Tvb = 4,
    MAXPeers = 5,
};

// State of a player's match on the match server.
enum class MatchGameStatus : std::int32_t
{
    None = 0,
    Loading = 1,
    LoadCompleted = 2,
    WaitReady = 3,
    Playing = 4,
    GameOver = 5,
};

// A player's status in the lobby.
enum class TeamStatus : std::int32_t
{
    Offline = 0,
    Online = 1,
    Squad = 2,
    Match = 3,
    MatchConfirm = 4,
    SelectPlayer = 5,
    Battle = 6,
    Settlement = 7,
};

// Where a squad member is. 0, the value of a new record, names no member.
enum class SquadMemberState : std::int32_t
{
    Squad = 1,
    Lobby = 2,
    Battle = 3,
};

enum class SquadLeaveReason : std::int32_t
{
    Normal = 0,
    Kick = 1,
    LeaderLeave = 2,
};

// The result code of a server reply.
enum class ErrCode : std::int32_t
{
    Common_OK = 0,
    Common_Server = 1,
    Common_DBAccessFailed = 2,
    Common_TeamNotExists = 3,
    Common_InvalidArgument = 4,
    Common_ServerNotOpen = 5,
    Common_ServerMaintain = 6,
    Common_TeamOffline = 7,
    Common_NameIsNill = 8,
    Common_TeamStatusError = 9,
    Common_TokenExpired = 10,
    Common_GameNotExists = 11,
    Login_InvalidUserID = 12,
    Login_InvalidGameToken = 13,
    Login_ServerTagRequireRecommand = 14,
    Login_NoServerInGroup = 15,
    Login_LoginTokenHasUsed = 16,
    Verify_Failed = 17,
    Verify_UnsupportChannel = 50,
    Squad_SquadNotExists = 250,
    Squad_Full = 251,
    Squad_TgtInMatch = 252,
    Squad_NotLeader = 253,
    Squad_TgtInPVP = 254,
    Squad_TargetNotExists = 255,
    Squad_InSameSquad = 256,
    Squad_InMatch = 257,
    Squad_InPVP = 258,
    Squad_NotInMatch = 259,
    Squad_TgtNotInPVP = 260,
    Squad_TgtNotInSquad = 261,
    Squad_CannotEnter = 262,
    Squad_ServerConnError = 263,
    Squad_InSquad = 264,
    Squad_HasBeenKicked = 265,
    Squad_NotAllReady = 266,
    Squad_GangUpExpired = 267,
    Squad_NotInSquad = 268,
    Squad_StateCannotCancel = 269,
    Squad_BattleNotExists = 270,
    Squad_LeaderCannotCancel = 271,
    Game_CannotKickMember = 272,
    Game_PVPFull = 273,
    Match_ServerConnError = 274,
    Match_GameDiscoveryFailed = 275,
    Match_CreateGameFailed = 276,
    Match_AlreadyInMatching = 277,
    Game_PVPCheckSumNotMatch = 278,
    Coin_NotEnoughCoin = 2990,
    Common_VersionNotMatch = 3000,
};

// The named members of each enumeration, in value order; EnumTypeName gives the enumeration's own name.
std::span<const EnumMember> EnumMembers(PeerIndex);
std::span<const EnumMember> EnumMembers(MatchGameStatus);
std::span<const EnumMember> EnumMembers(TeamStatus);
std::span<const EnumMember> EnumMembers(SquadMemberState);
std::span<const EnumMember> EnumMembers(SquadLeaveReason);
std::span<const EnumMember> EnumMembers(ErrCode);

constexpr std::string_view EnumTypeName(PeerIndex)
{
    return "PeerIndex";
}
constexpr std::string_view EnumTypeName(MatchGameStatus)
{
    return "MatchGameStatus";
}
constexpr std::string_view EnumTypeName(TeamStatus)
{
    return "TeamStatus";
}
constexpr std::string_view EnumTypeName(SquadMemberState)
{
    return "SquadMemberState";
}
constexpr std::string_view EnumTypeName(SquadLeaveReason)
{
    return "SquadLeaveReason";
}
constexpr std::string_view EnumTypeName(ErrCode)
{
    return "ErrCode";
}

// The member's name, or "" for a value that names no member.
template <class E>
std::string_view EnumName(E value)
{
    for (const EnumMember& member : EnumMembers(value))
    {
        if (member.value == static_cast<std::int32_t>(value))
        {
            return member.name;
        }
    }
    return {};
}

// The display text of a server result code; "未知错误码" for a code that is no member.
std::string_view ErrorCodeText(std::int32_t code);

} // namespace kest::proto
