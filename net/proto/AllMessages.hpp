/*
 * Groups the protocol classes into five compile-time lists, four of messages and one of records,
 * so that templates can be instantiated for each class without naming it again. The lists hold
 * types only; nothing here creates a message or runs at start-up. A user deduces the pack from a
 * list, as in template <class... T> void Visit(TypeList<T...>), and expands it in the order
 * written here, so moving an entry changes the order its users see. A class added to an included
 * header is not picked up by itself: it must be entered in its list too.
 */
#pragma once

// Every message and record class, in catalogue order, by protocol area: for the catalogue, the round-trip
// tests and the fuzz targets.

#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace kest::proto
{

// An empty struct that carries the classes in its type alone, so a list can be passed by value
// without constructing any of them. Duplicates are not rejected: a class entered twice is counted
// twice and comes up twice when the pack is expanded.
template <class... T>
struct TypeList
{
    // Entries in the pack, known at compile time: 0 for TypeList<>, 10 for ProtoRecordTypes.
    static constexpr std::size_t size = sizeof...(T);
};

using ConnectionMessagesTypes =
    TypeList<HandShakeREQ, HandShakeACK, ReadyACK, PingACK, VerifyREQ, VerifyACK, LoginREQ, LoginACK, EnterGameREQ,
             EnterGameACK, OfflineByDuplicateLoginACK, ChangeNameREQ, ChangeNameACK, TeamModelREQ, TeamModelACK,
             TeamCreateModelREQ, TeamCreateModelACK, TeamBaseInfoREQ, TeamBaseInfoACK, SetTVViewSatusREQ,
             SetTVViewSatusACK, SetTrainSatusREQ, SetTrainSatusACK>;
using LobbyMessagesTypes =
    TypeList<TeamStatusREQ, TeamStatusACK, MatchREQ, MatchACK, MatchReadyACK, PVPReadyACK, SquadCreateREQ,
             SquadCreateACK, SquadQueryInfoREQ, SquadQueryInfoACK, SquadLeaveREQ, SquadLeaveACK, SquadLeaveNotifyACK,
             SquadKickREQ, SquadKickACK, SquadSetReadyREQ, SquadSetReadyACK, SquadJoinNotifyACK,
             SquadSetMinorMatchProfessionACK, LeaderOfflineNortifyACK, CreateGangUpREQ, CreateGangUpACK, JoinGangUpREQ,
             JoinGangUpACK, GangUpListGetREQ, GangUpListGetACK, GangUpListFreshREQ, GangUpListFreshACK, SearchGangUpREQ,
             SearchGangUpACK>;
using EconomyMessagesTypes =
    TypeList<GetCoinREQ, GetCoinACK, CoinNotifyACK, BuySkinREQ, BuySkinACK, UseSkinREQ, UseSkinACK, UpgradeLevelREQ,
             UpgradeLevelACK, BuyCoinQuoteREQ, BuyCoinQuoteACK, BuyCoinREQ, BuyCoinACK, CheckSignatureREQ,
             CheckSignatureACK, StartExchangeREQ, StartExchangeACK, ExchangeCoinREQ, ExchangeCoinACK,
             PendingExchangeCoinREQ, BattleCoinRecordListREQ, BattleCoinRecordListACK, RoomSettlementREQ,
             RoomSettlementACK, PlayerDeadREQ, PlayerDeadACK, CoinUpdateREQ, CoinUpdateACK, PlayerExitGameREQ,
             PlayerExitGameACK, MatchTimeUpREQ, MatchTimeUpACK, LeaderCoinNotifyACK, PVEMatchStartREQ, PVEMatchStartACK,
             PVEMatchEndREQ, PVEMatchEndACK, GameEndACK>;
using MatchMessagesTypes =
    TypeList<GameJoinREQ, GameJoinACK, GameLoadProgressREQ, GameLoadProgressACK, GameLoadCompletedACK, GameReadyACK,
             GameNotifyACK, GameFrameNotifyACK, FrameDataREQ, FrameDataACK, RecoverFrameREQ, RecoverFrameACK,
             RTTConfirmACK, UDPDetectACK, PlayerActionACK, CheckFSyncStateACK, ReportFSyncHashREQ, ReportFSyncHashACK,
             UploadClientStateACK, UploadClientSyncStateACK>;
using ProtoRecordTypes = TypeList<TeamInfo, AllConfig, ServerInfo, MatchPlayerData, SquadMember, SquadInfo,
                                  TeamBaseInfo, BattleCoinRecordItem, ChatMember, BubbleInfo>;

} // namespace kest::proto
