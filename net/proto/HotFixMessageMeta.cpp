/*
 * Builds the list that ties each hot-fix message type to a peer and to the creator that makes its
 * instances. Meta turns one type and one PeerIndex into an entry, and RegisterGeneratedMeta
 * strings the entries together in a fixed order. Nothing is registered here: the caller gets a
 * vector by value and decides what to do with it. The frame messages of the UDP channel are not in
 * this list.
 */
#include "net/proto/HotFixMessageMeta.hpp"

#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "net/proto/MatchMessages.hpp"

namespace kest::proto
{

namespace
{
// T cannot be deduced from the argument, so each call names it. Naming it once is the point: the
// description and the creator come from the same T and cannot be mixed up between two messages.
template <class T>
MetaInfo Meta(PeerIndex endPoint)
{
    // The creator is the one returned by Instance for this T, so entries from repeated calls do
    // not bring creators of their own.
    return MetaInfo::Of<T>(endPoint, MessageCreator<T>::Instance());
}
} // namespace

// Builds a new vector on each call. The entries are copied out of the braced list, so MetaInfo has
// to stay copyable.
std::vector<MetaInfo> HotFixMessageMeta::RegisterGeneratedMeta()
{
    // The ACK types carry MAXPeers, and the REQ types name a real peer: Login for VerifyREQ, Pvp
    // for CoinUpdateREQ and MatchTimeUpREQ, Game for the rest. A REQ need not have an ACK beside
    // it, as TeamModelREQ shows. Each type appears once. A new message needs a line here as well
    // as its class, and the entry count stated in the header changes with it.
    return {
        Meta<LoginREQ>(PeerIndex::Game),
        Meta<LoginACK>(PeerIndex::MAXPeers),
        Meta<VerifyREQ>(PeerIndex::Login),
        Meta<EnterGameREQ>(PeerIndex::Game),
        Meta<OfflineByDuplicateLoginACK>(PeerIndex::MAXPeers),
        Meta<ChangeNameREQ>(PeerIndex::Game),
        Meta<ChangeNameACK>(PeerIndex::MAXPeers),
        Meta<TeamModelREQ>(PeerIndex::Game),
        Meta<TeamCreateModelREQ>(PeerIndex::Game),
        Meta<TeamCreateModelACK>(PeerIndex::MAXPeers),
        Meta<TeamBaseInfoREQ>(PeerIndex::Game),
        Meta<SetTrainSatusREQ>(PeerIndex::Game),
        Meta<SetTrainSatusACK>(PeerIndex::MAXPeers),
        Meta<TeamStatusREQ>(PeerIndex::Game),
        Meta<TeamStatusACK>(PeerIndex::MAXPeers),
        Meta<MatchREQ>(PeerIndex::Game),
        Meta<MatchACK>(PeerIndex::MAXPeers),
        Meta<MatchReadyACK>(PeerIndex::MAXPeers),
        Meta<PVPReadyACK>(PeerIndex::MAXPeers),
        Meta<SquadCreateREQ>(PeerIndex::Game),
        Meta<SquadCreateACK>(PeerIndex::MAXPeers),
        Meta<SquadQueryInfoREQ>(PeerIndex::Game),
        Meta<SquadQueryInfoACK>(PeerIndex::MAXPeers),
        Meta<SquadLeaveREQ>(PeerIndex::Game),
        Meta<SquadLeaveACK>(PeerIndex::MAXPeers),
        Meta<SquadLeaveNotifyACK>(PeerIndex::MAXPeers),
        Meta<SquadKickREQ>(PeerIndex::Game),
        Meta<SquadKickACK>(PeerIndex::MAXPeers),
        Meta<SquadSetReadyREQ>(PeerIndex::Game),
        Meta<SquadSetReadyACK>(PeerIndex::MAXPeers),
        Meta<SquadJoinNotifyACK>(PeerIndex::MAXPeers),
        Meta<SquadSetMinorMatchProfessionACK>(PeerIndex::MAXPeers),
        Meta<LeaderOfflineNortifyACK>(PeerIndex::MAXPeers),
        Meta<CreateGangUpREQ>(PeerIndex::Game),
        Meta<CreateGangUpACK>(PeerIndex::MAXPeers),
        Meta<JoinGangUpREQ>(PeerIndex::Game),
        Meta<JoinGangUpACK>(PeerIndex::MAXPeers),
        Meta<GangUpListGetREQ>(PeerIndex::Game),
        Meta<GangUpListGetACK>(PeerIndex::MAXPeers),
        Meta<GangUpListFreshREQ>(PeerIndex::Game),
        Meta<GangUpListFreshACK>(PeerIndex::MAXPeers),
        Meta<SearchGangUpREQ>(PeerIndex::Game),
        Meta<SearchGangUpACK>(PeerIndex::MAXPeers),
        Meta<GetCoinREQ>(PeerIndex::Game),
        Meta<GetCoinACK>(PeerIndex::MAXPeers),
        Meta<CoinNotifyACK>(PeerIndex::MAXPeers),
        Meta<BuySkinREQ>(PeerIndex::Game),
        Meta<BuySkinACK>(PeerIndex::MAXPeers),
        Meta<UseSkinREQ>(PeerIndex::Game),
        Meta<UseSkinACK>(PeerIndex::MAXPeers),
        Meta<UpgradeLevelREQ>(PeerIndex::Game),
        Meta<UpgradeLevelACK>(PeerIndex::MAXPeers),
        Meta<BuyCoinQuoteREQ>(PeerIndex::Game),
        Meta<BuyCoinQuoteACK>(PeerIndex::MAXPeers),
        Meta<BuyCoinREQ>(PeerIndex::Game),
        Meta<BuyCoinACK>(PeerIndex::MAXPeers),
        Meta<CheckSignatureREQ>(PeerIndex::Game),
        Meta<CheckSignatureACK>(PeerIndex::MAXPeers),
        Meta<StartExchangeREQ>(PeerIndex::Game),
        Meta<StartExchangeACK>(PeerIndex::MAXPeers),
        Meta<ExchangeCoinREQ>(PeerIndex::Game),
        Meta<ExchangeCoinACK>(PeerIndex::MAXPeers),
        Meta<PendingExchangeCoinREQ>(PeerIndex::Game),
        Meta<BattleCoinRecordListREQ>(PeerIndex::Game),
        Meta<BattleCoinRecordListACK>(PeerIndex::MAXPeers),
        Meta<RoomSettlementREQ>(PeerIndex::Game),
        Meta<RoomSettlementACK>(PeerIndex::MAXPeers),
        Meta<PlayerDeadREQ>(PeerIndex::Game),
        Meta<PlayerDeadACK>(PeerIndex::MAXPeers),
        Meta<CoinUpdateREQ>(PeerIndex::Pvp),
        Meta<PlayerExitGameREQ>(PeerIndex::Game),
        Meta<PlayerExitGameACK>(PeerIndex::MAXPeers),
        Meta<MatchTimeUpREQ>(PeerIndex::Pvp),
        Meta<MatchTimeUpACK>(PeerIndex::MAXPeers),
        Meta<LeaderCoinNotifyACK>(PeerIndex::MAXPeers),
        Meta<PVEMatchStartREQ>(PeerIndex::Game),
        Meta<PVEMatchStartACK>(PeerIndex::MAXPeers),
        Meta<PVEMatchEndREQ>(PeerIndex::Game),
        Meta<PVEMatchEndACK>(PeerIndex::MAXPeers),
        Meta<GameEndACK>(PeerIndex::MAXPeers),
    };
}

} // namespace kest::proto
