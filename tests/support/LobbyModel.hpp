#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/AllMessages.hpp"
#include "tests/support/MatchRoster.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace testing_support
{

// The lobby side of the game server: a player per connection and the rooms (squads, published as gang-ups)
// they make, join, ready, kick, leave and start. What a script sets.
struct LobbyScript
{
    // Every player starts with these.
    std::int64_t Coin = 5000;
    std::int32_t NftLevel = 3;
    std::int32_t SkinId = 1;
    // EnterGameACK.AllConfig.
    kest::proto::AllConfig Config = DefaultConfig();
    // Codes of the replies (0: the model's own answer).
    std::int32_t GetCoinCode = 0;
    std::int32_t ChangeNameCode = 0;
    std::int32_t JoinCode = 0;
    std::int32_t TeamStatusCode = 0;
    // TeamStatusACK names this match when set (a prepared match).
    std::optional<kest::proto::PVPReadyACK> PreparedMatch;
    // The match server PVPReadyACK names on MatchREQ, with its game id and token.
    std::string MatchAddress;
    std::int64_t GameID = 90017;
    std::uint32_t Token = 0x5EC2E7A1U;
    // Requests (by class name, "JoinGangUpREQ") left unanswered.
    std::vector<std::string> Unanswered;
    // The match server's roster (shared with it): the started squad's members take its client slots, each
    // member's PVPReadyACK carries its own slot's join token and the roster's players (bots included); unset:
    // every member gets Token and the squad's members.
    std::shared_ptr<MatchRoster> Roster;

    // The skin shop and the match history. Every player starts owning Skins (SkinId is the current one); a skin
    // not owned costs SkinCost, bought with BuySkinREQ (2990 when the coins fall short, 4 for an owned skin or an
    // id below 1), which makes it current; UseSkinREQ switches to an owned one (4 for one not owned). A code other
    // than 0 refuses every such request with it. BattleCoinRecordListREQ gets the first Count of Records.
    std::vector<std::int32_t> Skins;
    std::int64_t SkinCost = 500;
    std::int32_t BuySkinCode = 0;
    std::int32_t UseSkinCode = 0;
    std::vector<kest::proto::BattleCoinRecordItem> Records;
    std::int32_t RecordListCode = 0;

    // Ranges "100~1000", "1000~5000", ...; create limits 1 to 5; CreateRoomMinLevel 1; GameMaxTimeLimit 10.
    static kest::proto::AllConfig DefaultConfig();
};

// Thread-safe: the peer's thread answers, tests read and poke from theirs.
class LobbyModel
{
public:
    struct Player
    {
        std::uint64_t Connection = 0; // 0: a stand-in without a client
        std::int64_t TeamID = 0;
        std::string Name;
        std::int64_t Coin = 0;
        std::int32_t NftLevel = 0;
        std::int64_t SquadID = 0; // 0: in no room
        std::vector<std::int32_t> Skins;
        std::int32_t CurrentSkinId = 0;
    };

    struct Squad
    {
        kest::proto::SquadInfo Info;
        kest::proto::SquadCreateREQ Created;
        bool Published = false;
        bool Started = false;
    };

    explicit LobbyModel(LobbyScript script) : m_script(std::move(script)) {}

    // The messages that answer one packet: the reply (connection 0) and the pushes to other members. `fallback`
    // is the role's own reply for requests the model does not know (logins, the rest of the catalogue).
    std::vector<TcpTestPeer::Outgoing> Answer(const TcpTestPeer::Packet& packet,
                                              std::unique_ptr<kest::proto::IProtoMessage> fallback,
                                              std::int64_t teamIdBase, const std::string& nameBase);

    // The client of that connection is gone. A room it leads is dismissed: LeaderOfflineNortifyACK (its code
    // and id) to the other members' connections.
    std::vector<TcpTestPeer::Outgoing> Dropped(std::uint64_t connection);

    std::vector<Player> Players() const;
    std::vector<Squad> Squads() const;
    // The player of that connection, if it entered the game.
    std::optional<Player> PlayerOf(std::uint64_t connection) const;
    // Lets a test change the knobs while the server runs.
    void Edit(const std::function<void(LobbyScript&)>& edit);

    // A published room led by a stand-in player (no client); its squad id.
    std::int64_t AddStandInRoom(const std::string& leaderName, const kest::proto::SquadCreateREQ& room);
    // A stand-in joins the room (at the first free Pos), or sets its ready flag; the notices that go to the
    // members' connections (SquadJoinNotifyACK, SquadQueryInfoACK). Its team id in `teamId`.
    std::vector<TcpTestPeer::Outgoing> StandInJoin(std::int64_t squadId, const std::string& name, std::int64_t& teamId);
    std::vector<TcpTestPeer::Outgoing> StandInReady(std::int64_t squadId, std::int64_t teamId, bool ready);
    // A stand-in member leaves the room: SquadLeaveNotifyACK (Normal) to the other members.
    std::vector<TcpTestPeer::Outgoing> StandInLeave(std::int64_t squadId, std::int64_t teamId);

private:
    using Out = std::vector<TcpTestPeer::Outgoing>;
    Player* Find(std::uint64_t connection);
    // The reply to a shop or history request of the player; false for another request.
    bool AnswerShop(std::uint16_t id, const TcpTestPeer::Packet& packet, Player& self, Out& out) const;
    Squad* FindSquad(std::int64_t squadId);
    kest::proto::BubbleInfo Bubble(const Squad& squad) const;
    // Every member of the squad but `except` (a team id) gets a copy of msg.
    template <class T>
    void PushToMembers(Out& out, const Squad& squad, const T& msg, std::int64_t except) const;

    mutable std::mutex m_mutex;
    LobbyScript m_script;
    std::vector<Player> m_players;
    std::map<std::int64_t, Squad> m_squads;
    std::int64_t m_nextSquad = 700;
    std::int64_t m_nextStandIn = 900000;
    std::int32_t m_nextCode = 100001;
};

} // namespace testing_support
