#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "match/flow/MatchRecords.hpp"
#include "net/proto/LobbyMessages.hpp"

namespace client
{

// The lobby screen's controller: the three ways into a match (the server's match-ready notice, the lobby's
// team-status check and the local demo). It holds no state; the player's values come from LoginController.
class MainController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(MainController, "MainController")
public:
    // Players of a local demo match: the player first, then the bots with skins 1 to DemoPlayers - 1.
    static constexpr std::int32_t DemoPlayers = 10;

    // The match description of a match-ready notice: its game id, address, token, players (own team id 1),
    // leader, map and food kind; the type Default and every other field at its default.
    static MatchDataInfo SetMatchData(const kest::proto::PVPReadyACK& ack);

    // Handler of PVPReadyACK: a non-zero Code is logged by name and starts nothing; otherwise broadcasts event
    // 10 (EVENT_GAME_PVPREADY) and hands the match to the match manager, which may refuse it.
    static void PvpReadyAck(kest::proto::PVPReadyACK* msg);

    // Starts the local demo match: the player (name and skin of the team record) and nine named bots.
    void SendPveMatchStartReq();

    // One bot name drawn uniformly from BotNames with the engine's shared random range.
    std::string GenerateNickname() const;

    // The bot names, separated by commas.
    static std::string_view BotNames();
};

} // namespace client
