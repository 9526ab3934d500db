/*
 * Holds the name tables behind EnumMembers and the display texts behind ErrorCodeText. The result
 * codes have one source table, kErrCodes, from which the name and value list is derived at compile
 * time; the other enumerations have hand-written lists. EnumName in the header picks a list by
 * overload and scans it, while ErrorCodeText scans kErrCodes directly. The tables are constexpr,
 * so they need no start-up step and no locking.
 */
#include "net/proto/ProtoEnums.hpp"

#include <array>
#include <iterator>

namespace kest::proto
{

namespace
{

// Rows are filled by position, and name and text have the same type, so swapping those two in a
// row would still compile.
struct ErrCodeRow
{
    ErrCode code;
    std::string_view name;
    std::string_view text;
};

// Rows stand in ascending code order because EnumMembers promises value order and nothing sorts
// them later. A new enumerator needs a row here, or it has neither name nor text. Texts are not
// unique: Match_GameDiscoveryFailed and Match_CreateGameFailed share one, so use the name or
// number to tell codes apart.
constexpr ErrCodeRow kErrCodes[] = {
    {ErrCode::Common_OK, "Common_OK", ""},
    {ErrCode::Common_Server, "Common_Server", "服务器错误"},
    {ErrCode::Common_DBAccessFailed, "Common_DBAccessFailed", "数据读写失败"},
    {ErrCode::Common_TeamNotExists, "Common_TeamNotExists", "玩家不存在"},
    {ErrCode::Common_InvalidArgument, "Common_InvalidArgument", "参数错误"},
    {ErrCode::Common_ServerNotOpen, "Common_ServerNotOpen", "服务器未开"},
    {ErrCode::Common_ServerMaintain, "Common_ServerMaintain", "服务器维护中"},
    {ErrCode::Common_TeamOffline, "Common_TeamOffline", "已下线"},
    {ErrCode::Common_NameIsNill, "Common_NameIsNill", "名字为空"},
    {ErrCode::Common_TeamStatusError, "Common_TeamStatusError", "状态错误"},
    {ErrCode::Common_TokenExpired, "Common_TokenExpired", "token已过期"},
    {ErrCode::Common_GameNotExists, "Common_GameNotExists", ""},
    {ErrCode::Login_InvalidUserID, "Login_InvalidUserID", "非法用户ID"},
    {ErrCode::Login_InvalidGameToken, "Login_InvalidGameToken", "无效的游戏令牌"},
    {ErrCode::Login_ServerTagRequireRecommand, "Login_ServerTagRequireRecommand", "配置中ServerTag需要推荐标记"},
    {ErrCode::Login_NoServerInGroup, "Login_NoServerInGroup", "组中没有可选择的服务器"},
    {ErrCode::Login_LoginTokenHasUsed, "Login_LoginTokenHasUsed", "游戏令牌已使用"},
    {ErrCode::Verify_Failed, "Verify_Failed", "账号验证失败"},
    {ErrCode::Verify_UnsupportChannel, "Verify_UnsupportChannel", "不支持的渠道"},
    {ErrCode::Squad_SquadNotExists, "Squad_SquadNotExists", "队伍已解散"},
    {ErrCode::Squad_Full, "Squad_Full", "队伍满了"},
    {ErrCode::Squad_TgtInMatch, "Squad_TgtInMatch", "对方正在匹配"},
    {ErrCode::Squad_NotLeader, "Squad_NotLeader", "不是队长"},
    {ErrCode::Squad_TgtInPVP, "Squad_TgtInPVP", "对方正在比赛"},
    {ErrCode::Squad_TargetNotExists, "Squad_TargetNotExists", "目标不存在"},
    {ErrCode::Squad_InSameSquad, "Squad_InSameSquad", "已在同一个队伍中"},
    {ErrCode::Squad_InMatch, "Squad_InMatch", "正在匹配"},
    {ErrCode::Squad_InPVP, "Squad_InPVP", "正在比赛"},
    {ErrCode::Squad_NotInMatch, "Squad_NotInMatch", "不在匹配中"},
    {ErrCode::Squad_TgtNotInPVP, "Squad_TgtNotInPVP", "对方不在比赛中"},
    {ErrCode::Squad_TgtNotInSquad, "Squad_TgtNotInSquad", "对方不在队伍中"},
    {ErrCode::Squad_CannotEnter, "Squad_CannotEnter", "游戏已开始"},
    {ErrCode::Squad_ServerConnError, "Squad_ServerConnError", "服务器无法连接"},
    {ErrCode::Squad_InSquad, "Squad_InSquad", "已经在队伍中"},
    {ErrCode::Squad_HasBeenKicked, "Squad_HasBeenKicked", "已被踢出房间"},
    {ErrCode::Squad_NotAllReady, "Squad_NotAllReady", "有队员未准备"},
    {ErrCode::Squad_GangUpExpired, "Squad_GangUpExpired", "车队已失效"},
    {ErrCode::Squad_NotInSquad, "Squad_NotInSquad", "没有在房间中"},
    {ErrCode::Squad_StateCannotCancel, "Squad_StateCannotCancel", "当前比赛已经开始，无非取消"},
    {ErrCode::Squad_BattleNotExists, "Squad_BattleNotExists", "战斗确认实例不存在"},
    {ErrCode::Squad_LeaderCannotCancel, "Squad_LeaderCannotCancel", "您不能取消成员的比赛"},
    {ErrCode::Game_CannotKickMember, "Game_CannotKickMember", "正在比赛流程中，暂时无法踢人"},
    {ErrCode::Game_PVPFull, "Game_PVPFull", "PVP服务器人数满"},
    {ErrCode::Match_ServerConnError, "Match_ServerConnError", "服务器无法连接"},
    {ErrCode::Match_GameDiscoveryFailed, "Match_GameDiscoveryFailed", "游戏创建失败"},
    {ErrCode::Match_CreateGameFailed, "Match_CreateGameFailed", "游戏创建失败"},
    {ErrCode::Match_AlreadyInMatching, "Match_AlreadyInMatching", "已经在匹配了"},
    {ErrCode::Game_PVPCheckSumNotMatch, "Game_PVPCheckSumNotMatch", ""},
    {ErrCode::Coin_NotEnoughCoin, "Coin_NotEnoughCoin", ""},
    {ErrCode::Common_VersionNotMatch, "Common_VersionNotMatch", "版本不匹配"},
};

// N is a template parameter because the array's size must be known at compile time. An N above the
// row count would read past kErrCodes, which a constant expression rejects; a smaller one would
// silently drop the last rows.
template <std::size_t N>
constexpr std::array<EnumMember, N> ErrCodeMembers()
{
    std::array<EnumMember, N> members{};
    for (std::size_t i = 0; i < N; ++i)
    {
        // Position and value differ once the codes have gaps: row 18 yields
        // {"Verify_UnsupportChannel", 50} and row 19 yields 250.
        members[i] = {kErrCodes[i].name, static_cast<std::int32_t>(kErrCodes[i].code)};
    }
    return members;
}

// Taking N from std::size makes the list grow with kErrCodes, so a new row needs no second edit
// here.
constexpr auto kErrCodeMembers = ErrCodeMembers<std::size(kErrCodes)>();

// The size is written by hand and must change with the list: too many entries fail to compile, but
// too few leave trailing members with an empty name and value 0.
constexpr std::array<EnumMember, 6> kPeerIndex{
    {{"Game", 0}, {"Login", 1}, {"Pvp", 2}, {"Pvpudp", 3}, {"Tvb", 4}, {"MAXPeers", 5}}};
constexpr std::array<EnumMember, 6> kMatchGameStatus{
    {{"None", 0}, {"Loading", 1}, {"LoadCompleted", 2}, {"WaitReady", 3}, {"Playing", 4}, {"GameOver", 5}}};
constexpr std::array<EnumMember, 8> kTeamStatus{{{"Offline", 0},
                                                 {"Online", 1},
                                                 {"Squad", 2},
                                                 {"Match", 3},
                                                 {"MatchConfirm", 4},
                                                 {"SelectPlayer", 5},
                                                 {"Battle", 6},
                                                 {"Settlement", 7}}};
// Values begin at 1, so element 0 holds value 1. Search by value instead of indexing; EnumName
// finds nothing for 0.
constexpr std::array<EnumMember, 3> kSquadMemberState{{{"Squad", 1}, {"Lobby", 2}, {"Battle", 3}}};
constexpr std::array<EnumMember, 3> kSquadLeaveReason{{{"Normal", 0}, {"Kick", 1}, {"LeaderLeave", 2}}};

} // namespace

// The unnamed parameter only selects the overload; its value is ignored, so an unnamed value works
// too. The span refers to a table with static storage and stays valid after the call.
std::span<const EnumMember> EnumMembers(PeerIndex)
{
    return kPeerIndex;
}
std::span<const EnumMember> EnumMembers(MatchGameStatus)
{
    return kMatchGameStatus;
}
std::span<const EnumMember> EnumMembers(TeamStatus)
{
    return kTeamStatus;
}
std::span<const EnumMember> EnumMembers(SquadMemberState)
{
    return kSquadMemberState;
}
std::span<const EnumMember> EnumMembers(SquadLeaveReason)
{
    return kSquadLeaveReason;
}
// Returns the derived list, since the rows of kErrCodes are not EnumMember objects.
std::span<const EnumMember> EnumMembers(ErrCode)
{
    return kErrCodeMembers;
}

// Takes the raw number, so a caller need not cast to ErrCode first. The scan is linear because the
// codes are sparse, running from 17 to 50 and from 278 to 2990. For 50 it returns that row's text;
// 51 matches no row and falls through to the last return.
std::string_view ErrorCodeText(std::int32_t code)
{
    for (const ErrCodeRow& row : kErrCodes)
    {
        if (static_cast<std::int32_t>(row.code) == code)
        {
            return row.text;
        }
    }
    return "未知错误码";
}

} // namespace kest::proto
