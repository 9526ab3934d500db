#include "tests/support/LobbyModel.hpp"

#include <algorithm>

#include "tests/support/PacketDecode.hpp"
#include "tests/support/ServerRoles.hpp"

namespace testing_support
{
namespace
{
using namespace kest::proto;

constexpr std::int32_t kSquadNotExists = 250;
constexpr std::int32_t kSquadFull = 251;
constexpr std::int32_t kGangUpExpired = 267;
constexpr std::int32_t kInvalidArgument = 4;
// Too few coins has two codes: a refused join answers 20, a refused skin purchase 2990.
constexpr std::int32_t kNotEnoughCoin = 20;
constexpr std::int32_t kCoinNotEnough = 2990;

ErrCode Code(std::int32_t code)
{
    return static_cast<ErrCode>(code);
}

// Each call copies the message into its own allocation, so one notice can be queued for several
// connections and changed between calls.
template <class T>
TcpTestPeer::Outgoing To(std::uint64_t connection, const T& msg)
{
    return {connection, std::make_unique<T>(msg)};
}

template <class T>
TcpTestPeer::Outgoing Reply(const T& msg)
{
    return To(0, msg);
}
} // namespace

kest::proto::AllConfig LobbyScript::DefaultConfig()
{
    AllConfig config;
    // Every range starts at the figure where the one before it ends: 1000 closes the first and
    // opens the second.
    config.FirstLevelEnterRoomCost = "100~1000";
    config.SecondLevelEnterRoomCost = "1000~5000";
    config.ThirdLevelEnterRoomCost = "5000~10000";
    config.FourthLevelEnterRoomCost = "10000~50000";
    config.FifthLevelEnterRoomCost = "50000~100000";
    config.CreateRoomMinLevel = 1;
    config.FirstLevelCreateLimit = 1;
    config.SecondLevelCreateLimit = 2;
    config.ThirdLevelCreateLimit = 3;
    config.FourthLevelCreateLimit = 4;
    config.FifthLevelCreateLimit = 5;
    config.GameMaxTimeLimit = 10;
    return config;
}

// Only a leader's drop changes anything. A plain member keeps its seat and its player record, and
// an unknown connection gives an empty list.
std::vector<TcpTestPeer::Outgoing> LobbyModel::Dropped(std::uint64_t connection)
{
    std::lock_guard lock(m_mutex);
    Out out;
    const Player* self = Find(connection);
    const Squad* squad = self != nullptr ? FindSquad(self->SquadID) : nullptr;
    if (squad == nullptr || squad->Info.LeaderTeamID != self->TeamID)
    {
        return out;
    }
    // Erasing the room below destroys what squad points to, so the notice and the push work from
    // this copy.
    const Squad before = *squad;
    for (Player& player : m_players)
    {
        // This clears the leader's own SquadID too; no player may keep the id of an erased room.
        if (player.SquadID == before.Info.SquadID)
        {
            player.SquadID = 0;
        }
    }
    m_squads.erase(before.Info.SquadID);
    LeaderOfflineNortifyACK notice;
    notice.SquadCode = before.Info.SquadCode;
    notice.GangUpID = before.Info.SquadID;
    PushToMembers(out, before, notice, before.Info.LeaderTeamID);
    return out;
}

// Returns a copy made under the lock, so a test can look through it while the server goes on
// changing the model.
std::vector<LobbyModel::Player> LobbyModel::Players() const
{
    std::lock_guard lock(m_mutex);
    return m_players;
}

std::vector<LobbyModel::Squad> LobbyModel::Squads() const
{
    std::lock_guard lock(m_mutex);
    std::vector<Squad> squads;
    // The map is ordered by id and ids only count up, so the rooms come out in the order they were
    // made.
    for (const auto& [id, squad] : m_squads)
    {
        squads.push_back(squad);
    }
    return squads;
}

std::optional<LobbyModel::Player> LobbyModel::PlayerOf(std::uint64_t connection) const
{
    std::lock_guard lock(m_mutex);
    for (const Player& player : m_players)
    {
        if (player.Connection == connection)
        {
            return player;
        }
    }
    return std::nullopt;
}

// The callback runs with the mutex held and must not call the model, which would lock it again.
// Coin, NftLevel, Skins and SkinId are copied into a player on entering, so editing them leaves
// the coins and skins of players already in the game alone; codes, SkinCost and Records are read
// at each request.
void LobbyModel::Edit(const std::function<void(LobbyScript&)>& edit)
{
    std::lock_guard lock(m_mutex);
    edit(m_script);
}

// The pointer leads into m_players, a vector: adding a player may move the elements and leave it
// dangling.
LobbyModel::Player* LobbyModel::Find(std::uint64_t connection)
{
    for (Player& player : m_players)
    {
        if (player.Connection == connection)
        {
            return &player;
        }
    }
    return nullptr;
}

// Map nodes stay put, so the pointer outlives other rooms coming and going and ends only when this
// room is erased. Ids start at 700, so a player's SquadID of 0 finds nothing.
LobbyModel::Squad* LobbyModel::FindSquad(std::int64_t squadId)
{
    const auto found = m_squads.find(squadId);
    return found == m_squads.end() ? nullptr : &found->second;
}

// Merges the two halves of a room: the limits and costs come from the create request, the identity
// and members from the live Info.
kest::proto::BubbleInfo LobbyModel::Bubble(const Squad& squad) const
{
    BubbleInfo info;
    info.SquadID = squad.Info.SquadID;
    info.GangUpID = squad.Info.SquadID;
    info.SquadCode = squad.Info.SquadCode;
    info.SquadName = squad.Info.SquadName;
    info.SquadLevelLimit = squad.Created.LevelLimit;
    info.SquadEnterCost = squad.Created.EnterCost;
    info.SquadPlayerCount = squad.Created.PlayerCount;
    info.SquadLeaderTeamId = squad.Info.LeaderTeamID;
    info.LeaderTeamID = squad.Info.LeaderTeamID;
    info.InRoom = 1;
    info.MapId = squad.Info.MapId;
    info.FoodTypeId = squad.Info.FoodTypeId;
    for (const SquadMember& member : squad.Info.Members)
    {
        ChatMember chat;
        chat.TeamID = member.TeamID;
        chat.Name = member.Name;
        info.MemberList.push_back(chat);
        // The leader's name is taken from the member list, since Info itself is read only for the
        // leader's team id.
        if (member.TeamID == squad.Info.LeaderTeamID)
        {
            info.SquadLeaderName = member.Name;
        }
    }
    return info;
}

// Goes from members to players by team id, because a member entry holds no connection. Callers
// pass 0 as except when nobody is to be left out, and a snapshot of the room when its member list
// has already changed.
template <class T>
void LobbyModel::PushToMembers(Out& out, const Squad& squad, const T& msg, std::int64_t except) const
{
    for (const SquadMember& member : squad.Info.Members)
    {
        if (member.TeamID == except)
        {
            continue;
        }
        for (const Player& player : m_players)
        {
            if (player.TeamID == member.TeamID && player.Connection != 0)
            {
                out.push_back(To(player.Connection, msg));
            }
        }
    }
}

// The room is published at once, so clients can list and join it without a CreateGangUpREQ. On a
// fresh model the first call gives team 900000, room 700 and code 100001.
std::int64_t LobbyModel::AddStandInRoom(const std::string& leaderName, const kest::proto::SquadCreateREQ& room)
{
    std::lock_guard lock(m_mutex);
    Player leader;
    leader.TeamID = m_nextStandIn++;
    leader.Name = leaderName;
    Squad made;
    made.Created = room;
    made.Published = true;
    made.Info.SquadID = m_nextSquad++;
    made.Info.SquadCode = m_nextCode++;
    made.Info.LeaderTeamID = leader.TeamID;
    made.Info.SquadName = room.SquadName;
    made.Info.MapId = room.MapId;
    made.Info.FoodTypeId = room.FoodTypeId;
    SquadMember member;
    member.TeamID = leader.TeamID;
    member.Name = leaderName;
    made.Info.Members.push_back(member);
    leader.SquadID = made.Info.SquadID;
    m_players.push_back(leader);
    const std::int64_t id = made.Info.SquadID;
    m_squads.emplace(id, std::move(made));
    return id;
}

std::vector<TcpTestPeer::Outgoing> LobbyModel::StandInJoin(std::int64_t squadId, const std::string& name,
                                                           std::int64_t& teamId)
{
    std::lock_guard lock(m_mutex);
    Out out;
    Squad* squad = FindSquad(squadId);
    if (squad == nullptr)
    {
        return out;
    }
    Player player;
    player.TeamID = m_nextStandIn++;
    player.Name = name;
    player.SquadID = squadId;
    // Growing m_players does not disturb squad, which points into the map.
    m_players.push_back(player);
    teamId = player.TeamID;
    SquadMember member;
    member.TeamID = player.TeamID;
    member.Name = name;
    // Counting up to the first unused Pos gives a seat freed by an earlier leave or kick to the
    // next player.
    while (std::any_of(squad->Info.Members.begin(), squad->Info.Members.end(),
                       [&](const SquadMember& m) { return m.Pos == member.Pos; }))
    {
        ++member.Pos;
    }
    squad->Info.Members.push_back(member);
    SquadJoinNotifyACK notice;
    notice.Member = member;
    PushToMembers(out, *squad, notice, player.TeamID);
    return out;
}

// A team id that is not in the room sets no flag, yet the members still get the room's info; an
// unknown room gives no messages.
std::vector<TcpTestPeer::Outgoing> LobbyModel::StandInReady(std::int64_t squadId, std::int64_t teamId, bool ready)
{
    std::lock_guard lock(m_mutex);
    Out out;
    Squad* squad = FindSquad(squadId);
    if (squad == nullptr)
    {
        return out;
    }
    for (SquadMember& member : squad->Info.Members)
    {
        if (member.TeamID == teamId)
        {
            member.IsReady = ready;
        }
    }
    SquadQueryInfoACK info;
    // The whole room is sent rather than the one flag, in the same message that answers
    // SquadQueryInfoREQ.
    info.Info = squad->Info;
    PushToMembers(out, *squad, info, 0);
    return out;
}

// An unknown room or team id gives an empty list and changes nothing.
std::vector<TcpTestPeer::Outgoing> LobbyModel::StandInLeave(std::int64_t squadId, std::int64_t teamId)
{
    std::lock_guard lock(m_mutex);
    Out out;
    Squad* squad = FindSquad(squadId);
    if (squad == nullptr)
    {
        return out;
    }
    auto& members = squad->Info.Members;
    const auto leaving =
        std::find_if(members.begin(), members.end(), [teamId](const SquadMember& m) { return m.TeamID == teamId; });
    if (leaving == members.end())
    {
        return out;
    }
    SquadLeaveNotifyACK notice;
    notice.Reason = SquadLeaveReason::Normal;
    // Copied before the erase, which invalidates the iterator.
    notice.Member = *leaving;
    members.erase(leaving);
    PushToMembers(out, *squad, notice, teamId);
    return out;
}

// Const covers the model only: coins and skins change through self, which Answer found in
// m_players. A scripted code is tested before the request itself, so it wins even over a malformed
// one and leaves the player as it was.
bool LobbyModel::AnswerShop(std::uint16_t id, const TcpTestPeer::Packet& packet, Player& self, Out& out) const
{
    const auto owns = [&](std::int32_t skin)
    { return std::find(self.Skins.begin(), self.Skins.end(), skin) != self.Skins.end(); };
    if (id == BuySkinREQ::kMessageID)
    {
        const std::optional<BuySkinREQ> req = Decode<BuySkinREQ>(packet);
        BuySkinACK ack;
        if (m_script.BuySkinCode != 0)
        {
            ack.Code = Code(m_script.BuySkinCode);
        }
        else if (!req || req->SkinId < 1 || owns(req->SkinId))
        {
            ack.Code = Code(kInvalidArgument);
        }
        else if (self.Coin < m_script.SkinCost)
        {
            ack.Code = Code(kCoinNotEnough);
        }
        else
        {
            // A new skin is also put on at once. With the default 5000 coins and cost of 500, 4500
            // remain.
            self.Coin -= m_script.SkinCost;
            self.Skins.push_back(req->SkinId);
            self.CurrentSkinId = req->SkinId;
        }
        // Filled in after a refusal as well, so the client then gets its unchanged skin, list and
        // coins.
        ack.CurrentSkinId = self.CurrentSkinId;
        ack.Skins = self.Skins;
        ack.CoinRemain = self.Coin;
        out.push_back(Reply(ack));
        return true;
    }
    if (id == UseSkinREQ::kMessageID)
    {
        const std::optional<UseSkinREQ> req = Decode<UseSkinREQ>(packet);
        UseSkinACK ack;
        if (m_script.UseSkinCode != 0)
        {
            ack.Code = Code(m_script.UseSkinCode);
        }
        else if (!req || !owns(req->SkinId))
        {
            ack.Code = Code(kInvalidArgument);
        }
        else
        {
            self.CurrentSkinId = req->SkinId;
        }
        ack.CurrentSkinId = self.CurrentSkinId;
        out.push_back(Reply(ack));
        return true;
    }
    if (id == BattleCoinRecordListREQ::kMessageID)
    {
        const std::optional<BattleCoinRecordListREQ> req = Decode<BattleCoinRecordListREQ>(packet);
        BattleCoinRecordListACK ack;
        ack.Code = Code(m_script.RecordListCode);
        if (m_script.RecordListCode == 0 && req)
        {
            // A negative Count is raised to 0 before the cast; as an unsigned size, -1 would
            // become huge and select all records. With 3 records, a Count of 10 gives 3 and a
            // Count of 2 the first 2.
            const std::size_t count =
                std::min(m_script.Records.size(), static_cast<std::size_t>(std::max(0, req->Count)));
            ack.Records.assign(m_script.Records.begin(), m_script.Records.begin() + static_cast<std::ptrdiff_t>(count));
        }
        out.push_back(Reply(ack));
        return true;
    }
    // Tells Answer that nothing was queued and the request is still to be handled.
    return false;
}

// The order of the stages matters: silenced requests, then entering the game, then the fallback
// for connections without a player, then the shop, then the rooms. From the shop on, the code can
// rely on self being set.
std::vector<TcpTestPeer::Outgoing> LobbyModel::Answer(const TcpTestPeer::Packet& packet,
                                                      std::unique_ptr<kest::proto::IProtoMessage> fallback,
                                                      std::int64_t teamIdBase, const std::string& nameBase)
{
    std::lock_guard lock(m_mutex);
    Out out;
    const std::uint16_t id = packet.Id;
    // Tested before anything else, so a silenced request changes no state and its fallback is
    // dropped too; a silenced EnterGameREQ creates no player.
    if (std::any_of(m_script.Unanswered.begin(), m_script.Unanswered.end(),
                    [id](const std::string& name) { return MessageIdByName(name) == id; }))
    {
        return out;
    }
    Player* self = Find(packet.Connection);

    if (id == EnterGameREQ::kMessageID)
    {
        // Entering again on the same connection finds the existing player and reports its present
        // coins and skins instead of resetting them.
        if (self == nullptr)
        {
            Player player;
            player.Connection = packet.Connection;
            player.TeamID = teamIdBase + static_cast<std::int64_t>(m_players.size());
            player.Name = m_players.empty() ? nameBase : nameBase + "-" + std::to_string(m_players.size() + 1);
            player.Coin = m_script.Coin;
            player.NftLevel = m_script.NftLevel;
            player.Skins = m_script.Skins;
            player.CurrentSkinId = m_script.SkinId;
            m_players.push_back(player);
            // Taken after the push_back, which may have moved the whole vector.
            self = &m_players.back();
        }
        EnterGameACK ack;
        ack.ID = static_cast<std::int32_t>(self->TeamID);
        ack.Name = self->Name;
        ack.Team.TeamID = self->TeamID;
        ack.Team.Name = self->Name;
        ack.Team.Coin = self->Coin;
        ack.Team.NftLevel = self->NftLevel;
        ack.Team.CurrentSkinId = self->CurrentSkinId;
        ack.Team.Skins = self->Skins;
        ack.AllConfig = m_script.Config;
        out.push_back(Reply(ack));
        return out;
    }
    // Unknown to the model, or before the player entered: the role's own reply.
    const auto rest = [&]
    {
        if (fallback != nullptr)
        {
            // Gives the fallback away, so rest can serve one return per call of Answer.
            out.push_back({0, std::move(fallback)});
        }
        // A vector captured by reference would be copied on return without the move. It is emptied
        // here, so the caller must return this result and not out.
        return std::move(out);
    };
    if (self == nullptr)
    {
        return rest();
    }
    if (AnswerShop(id, packet, *self, out))
    {
        return out;
    }
    // Null when the player is in no room; the branches below that need a room test for it.
    Squad* squad = FindSquad(self->SquadID);

    if (id == GetCoinREQ::kMessageID)
    {
        GetCoinACK ack;
        ack.Code = Code(m_script.GetCoinCode);
        ack.Coin = m_script.GetCoinCode == 0 ? self->Coin : 0;
        out.push_back(Reply(ack));
    }
    else if (id == ChangeNameREQ::kMessageID)
    {
        const std::optional<ChangeNameREQ> req = Decode<ChangeNameREQ>(packet);
        ChangeNameACK ack;
        ack.Code = Code(m_script.ChangeNameCode);
        if (req && m_script.ChangeNameCode == 0)
        {
            // Only the player record changes: a room the player already sits in keeps the name
            // copied when it was made or joined.
            self->Name = req->Name;
            ack.Name = req->Name;
        }
        out.push_back(Reply(ack));
    }
    else if (id == TeamStatusREQ::kMessageID)
    {
        TeamStatusACK ack;
        ack.Code = Code(m_script.TeamStatusCode);
        if (m_script.PreparedMatch)
        {
            ack.PVPReady = *m_script.PreparedMatch;
        }
        out.push_back(Reply(ack));
    }
    else if ((id == GangUpListGetREQ::kMessageID) || (id == GangUpListFreshREQ::kMessageID))
    {
        std::vector<BubbleInfo> list;
        for (const auto& [squadId, each] : m_squads)
        {
            // Rooms created but not yet published stay hidden, and a started one drops out of the
            // list.
            if (each.Published && !each.Started)
            {
                list.push_back(Bubble(each));
            }
        }
        if (id == GangUpListGetREQ::kMessageID)
        {
            GangUpListGetACK ack;
            ack.GangUpList = std::move(list);
            out.push_back(Reply(ack));
        }
        else
        {
            GangUpListFreshACK ack;
            ack.GangUpList = std::move(list);
            out.push_back(Reply(ack));
        }
    }
    else if (id == SearchGangUpREQ::kMessageID)
    {
        const std::optional<SearchGangUpREQ> req = Decode<SearchGangUpREQ>(packet);
        SearchGangUpACK ack;
        ack.Code = Code(kSquadNotExists);
        for (const auto& [squadId, each] : m_squads)
        {
            // The GangUpID of the request is compared with the room's SquadCode, not with its id.
            // Started rooms are still found here, unlike in the list, and joining one then answers
            // kGangUpExpired.
            if (req && each.Published && each.Info.SquadCode == req->GangUpID)
            {
                ack.Code = Code(0);
                ack.GangUpInfo = Bubble(each);
            }
        }
        out.push_back(Reply(ack));
    }
    else if (id == SquadCreateREQ::kMessageID)
    {
        const std::optional<SquadCreateREQ> req = Decode<SquadCreateREQ>(packet);
        SquadCreateACK ack;
        // A player can be in one room at a time, so creating a second is refused as an invalid
        // argument.
        if (!req || squad != nullptr || req->PlayerCount < 1 || req->EnterCost < 0)
        {
            ack.Code = Code(kInvalidArgument);
            out.push_back(Reply(ack));
            return out;
        }
        Squad made;
        // The request is kept whole because its PlayerCount and EnterCost are checked at each
        // later join. Published stays false until the leader sends CreateGangUpREQ.
        made.Created = *req;
        made.Info.SquadID = m_nextSquad++;
        made.Info.SquadCode = m_nextCode++;
        made.Info.LeaderTeamID = self->TeamID;
        made.Info.SquadName = req->SquadName;
        made.Info.MapId = req->MapId;
        made.Info.FoodTypeId = req->FoodTypeId;
        SquadMember leader;
        leader.TeamID = self->TeamID;
        leader.Name = self->Name;
        leader.Pos = 0;
        made.Info.Members.push_back(leader);
        self->SquadID = made.Info.SquadID;
        // Copied before made is moved into the map, which would leave its member list unusable.
        ack.Info = made.Info;
        m_squads.emplace(made.Info.SquadID, std::move(made));
        out.push_back(Reply(ack));
    }
    else if (id == CreateGangUpREQ::kMessageID)
    {
        const std::optional<CreateGangUpREQ> req = Decode<CreateGangUpREQ>(packet);
        CreateGangUpACK ack;
        Squad* target = req ? FindSquad(req->SquadID) : nullptr;
        // Someone else's room gets the same answer as a missing one.
        if (target == nullptr || target->Info.LeaderTeamID != self->TeamID)
        {
            ack.Code = Code(kSquadNotExists);
        }
        else
        {
            target->Published = true;
            ack.ChatInfo = Bubble(*target);
        }
        out.push_back(Reply(ack));
    }
    else if (id == SquadQueryInfoREQ::kMessageID)
    {
        const std::optional<SquadQueryInfoREQ> req = Decode<SquadQueryInfoREQ>(packet);
        SquadQueryInfoACK ack;
        // Neither membership nor publication is asked for: any player who knows the id can read
        // the room.
        if (const Squad* target = req ? FindSquad(req->SquadID) : nullptr)
        {
            ack.Info = target->Info;
        }
        else
        {
            ack.Code = Code(kSquadNotExists);
        }
        out.push_back(Reply(ack));
    }
    else if (id == JoinGangUpREQ::kMessageID)
    {
        const std::optional<JoinGangUpREQ> req = Decode<JoinGangUpREQ>(packet);
        JoinGangUpACK ack;
        Squad* target = req ? FindSquad(req->SquadID) : nullptr;
        // A scripted code skips all the checks below, and the player is not seated.
        std::int32_t code = m_script.JoinCode;
        if (code == 0)
        {
            // The first failing check decides, and the null test must lead because the others read
            // through target. A full, started room gives 267, not 251. With PlayerCount 2, the
            // second player gets in and the third gets 251. The entry cost is compared with the
            // coins but not taken from them.
            code = target == nullptr || !target->Published ? kSquadNotExists
                   : target->Started                       ? kGangUpExpired
                   : static_cast<std::int32_t>(target->Info.Members.size()) >= target->Created.PlayerCount ? kSquadFull
                   : self->Coin < target->Created.EnterCost || squad != nullptr ? kNotEnoughCoin
                                                                                : 0;
        }
        ack.Code = Code(code);
        if (code == 0)
        {
            SquadMember member;
            member.TeamID = self->TeamID;
            member.Name = self->Name;
            std::int32_t pos = 0;
            // With seats 0 and 2 taken this stops at 1. The member count would give 2, a seat
            // already in use.
            while (std::any_of(target->Info.Members.begin(), target->Info.Members.end(),
                               [pos](const SquadMember& m) { return m.Pos == pos; }))
            {
                ++pos;
            }
            member.Pos = pos;
            target->Info.Members.push_back(member);
            self->SquadID = target->Info.SquadID;
            // Copied after the newcomer was added, so its reply shows the room with itself in it.
            ack.Info = target->Info;
            out.push_back(Reply(ack));
            SquadJoinNotifyACK notice;
            notice.Member = member;
            PushToMembers(out, *target, notice, self->TeamID);
            return out;
        }
        out.push_back(Reply(ack));
    }
    else if (id == SquadSetReadyREQ::kMessageID)
    {
        const std::optional<SquadSetReadyREQ> req = Decode<SquadSetReadyREQ>(packet);
        SquadSetReadyACK ack;
        if (squad == nullptr || !req)
        {
            ack.Code = Code(kSquadNotExists);
            out.push_back(Reply(ack));
            return out;
        }
        for (SquadMember& member : squad->Info.Members)
        {
            if (member.TeamID == self->TeamID)
            {
                member.IsReady = req->IsReady;
            }
        }
        ack.IsReady = req->IsReady;
        out.push_back(Reply(ack));
        SquadQueryInfoACK info;
        info.Info = squad->Info;
        // The sender is included, so it gets this room info after its own reply.
        PushToMembers(out, *squad, info, 0);
    }
    else if (id == SquadKickREQ::kMessageID)
    {
        const std::optional<SquadKickREQ> req = Decode<SquadKickREQ>(packet);
        SquadKickACK ack;
        if (squad == nullptr || squad->Info.LeaderTeamID != self->TeamID || !req)
        {
            ack.Code = Code(kInvalidArgument);
            out.push_back(Reply(ack));
            return out;
        }
        auto& members = squad->Info.Members;
        const auto kicked =
            std::find_if(members.begin(), members.end(),
                         [&](const SquadMember& m) { return m.Pos == req->Pos && m.TeamID != self->TeamID; });
        if (kicked == members.end())
        {
            ack.Code = Code(kInvalidArgument);
            out.push_back(Reply(ack));
            return out;
        }
        SquadLeaveNotifyACK notice;
        notice.Reason = SquadLeaveReason::Kick;
        notice.Member = *kicked;
        // Snapshot from before the erase: the kicked player is still listed in it and so receives
        // the notice as well.
        const Squad before = *squad;
        members.erase(kicked);
        for (Player& player : m_players)
        {
            if (player.TeamID == notice.Member.TeamID)
            {
                // Otherwise the kicked player would still count as being in a room and could
                // neither create nor join another.
                player.SquadID = 0;
            }
        }
        out.push_back(Reply(ack));
        PushToMembers(out, before, notice, self->TeamID);
    }
    else if (id == SquadLeaveREQ::kMessageID)
    {
        SquadLeaveACK ack;
        if (squad == nullptr)
        {
            ack.Code = Code(kSquadNotExists);
            out.push_back(Reply(ack));
            return out;
        }
        SquadLeaveNotifyACK notice;
        const bool leader = squad->Info.LeaderTeamID == self->TeamID;
        notice.Reason = leader ? SquadLeaveReason::LeaderLeave : SquadLeaveReason::Normal;
        auto& members = squad->Info.Members;
        for (const SquadMember& member : members)
        {
            if (member.TeamID == self->TeamID)
            {
                // Copied while the member is still listed, since both paths below remove it.
                notice.Member = member;
            }
        }
        // When the leader leaves, the erase below leaves squad and members dangling, so the push
        // uses this copy.
        const Squad before = *squad;
        self->SquadID = 0;
        // A leader's leaving ends the room for everyone, whereas another member only gives up its
        // own seat.
        if (leader)
        {
            for (Player& player : m_players)
            {
                if (player.SquadID == before.Info.SquadID)
                {
                    player.SquadID = 0;
                }
            }
            m_squads.erase(before.Info.SquadID);
        }
        else
        {
            members.erase(std::remove_if(members.begin(), members.end(),
                                         [&](const SquadMember& m) { return m.TeamID == self->TeamID; }),
                          members.end());
        }
        out.push_back(Reply(ack));
        PushToMembers(out, before, notice, self->TeamID);
    }
    else if (id == MatchREQ::kMessageID)
    {
        MatchACK ack;
        // The leader's own flag is ignored, so a leader alone in a room can start. With two
        // members, the other one must be ready.
        const bool ready =
            squad != nullptr && squad->Info.LeaderTeamID == self->TeamID &&
            std::all_of(squad->Info.Members.begin(), squad->Info.Members.end(),
                        [&](const SquadMember& m) { return m.TeamID == squad->Info.LeaderTeamID || m.IsReady; });
        if (!ready)
        {
            ack.Code = Code(kInvalidArgument);
            out.push_back(Reply(ack));
            return out;
        }
        std::optional<MatchRoster::Start> slots;
        if (m_script.Roster)
        {
            // The order matters: the tokens that come back are matched to members by position.
            std::vector<std::pair<std::int64_t, std::string>> members;
            for (const SquadMember& member : squad->Info.Members)
            {
                members.emplace_back(member.TeamID, member.Name);
            }
            slots = m_script.Roster->Assign(members);
            if (!slots)
            {
                // More members than the match has client slots, or its one match already handed out.
                ack.Code = Code(kInvalidArgument);
                out.push_back(Reply(ack));
                return out;
            }
        }
        // Set only after the roster has accepted the members, so a refused start leaves a
        // published room listed and open to join.
        squad->Started = true;
        out.push_back(Reply(ack));
        PVPReadyACK start;
        start.GameID = m_script.GameID;
        start.PVPAddress = m_script.MatchAddress;
        start.Token = m_script.Token;
        start.LeaderTeamId = squad->Info.LeaderTeamID;
        start.MapId = squad->Info.MapId;
        start.FoodTypeId = squad->Info.FoodTypeId;
        for (const SquadMember& member : squad->Info.Members)
        {
            MatchPlayerData player;
            player.TeamID = member.TeamID;
            player.Name = member.Name;
            player.SkinID = m_script.SkinId;
            start.Players.push_back(player);
        }
        // Without a roster the message is the same for everyone, so one push to all members is
        // enough.
        if (!slots)
        {
            PushToMembers(out, *squad, start, 0);
            return out;
        }
        for (MatchPlayerData& player : slots->Players)
        {
            player.SkinID = m_script.SkinId;
        }
        // Replaces the list built from the squad, as the roster's players can include bots the
        // room knows nothing of.
        start.Players = slots->Players;
        for (std::size_t i = 0; i < squad->Info.Members.size(); ++i)
        {
            // Each member its own token.
            start.Token = slots->Tokens[i];
            for (const Player& player : m_players)
            {
                if (player.TeamID == squad->Info.Members[i].TeamID && player.Connection != 0)
                {
                    out.push_back(To(player.Connection, start));
                }
            }
        }
    }
    else
    {
        return rest();
    }
    return out;
}

} // namespace testing_support
