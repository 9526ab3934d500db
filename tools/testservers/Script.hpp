#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/proto/IProtoMessage.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tools/testservers/MessageFields.hpp"

namespace testservers
{

// A message the game server pushes after login, made with its scripted fields when the script is read.
struct ScriptedPush
{
    std::string Message;
    std::uint32_t AfterMs = 0;
    std::shared_ptr<const kest::proto::IProtoMessage> Built;
};

// Field values the game server sets on every reply of one class.
struct ScriptedReply
{
    std::string Message;
    std::uint16_t MessageId = 0;
    std::uint16_t RequestId = 0; // the request the game server answers with it
    nlohmann::json Fields;
    std::string Path; // where the script gave it, for error texts
};

// What a script file says, over the roles' defaults.
struct Script
{
    testing_support::LoginServerRole::Script Login;
    // Its EditReply sets the scripted reply fields.
    testing_support::GameServerRole::Script Game;
    testing_support::MatchServerRole::Script Match;
    std::vector<ScriptedPush> Pushes;
    // Pushed by the match server after it admitted a client (ReadyACK with the match's id and token).
    std::vector<ScriptedPush> MatchPushes;
    std::vector<ScriptedReply> Replies;
};

// Reads a script:
//   {"login": {"Userid", "LoginToken", "GameToken", "ServerID", "ServerName"},
//    "game": {"GameToken", "PlayerID", "Name",
//             "lobby": {"Coin", "NftLevel", "SkinId", "GetCoinCode", "ChangeNameCode", "JoinCode",
//                       "TeamStatusCode", "MatchAddress", "GameID", "Token", "Unanswered": ["JoinGangUpREQ"],
//                       "AllConfig": {its fields}, "PreparedMatch": {PVPReadyACK fields}},
//             "pushes": [{"message": "CoinNotifyACK", "after_ms": 500, "fields": {"Coin": 12345}}],
//             "replies": [{"message": "TeamStatusACK", "fields": {"Code": 3}}],
//             "MatchEnd": {"Bonus", "LeaderBonus", "Limitted", "FinalAfterPolls", "SettlementLeaderBonus"}},
//    "match": {"GameID", "Token", "UDPToken", "SelfPlayerIndex", "Seed", "FrameRate", ..., the roster mode's
//              "Humans", "Bots", "Tokens", "StartWaitMs", "HashWaitMs", "Log", "CloseAtFrame", "CloseSlot",
//              "Faults": {"DropEvery", "Duplicate", "Reorder", "DelayFrames", "Stall", "StallAtFrame",
//                         "StallFrames"},
//              "pushes": [{"message": "LeaderCoinNotifyACK", "after_ms": 500, "fields": {"Coin": 40}}]}}
// every key optional. An unknown key or field, a value of the wrong kind, a number out of range, an unknown
// message, a reply no request is answered with or one scripted twice raise ScriptError, whose text is one
// line naming the place ("game.pushes[0].fields.Coin: ..."); so does a push, or a reply as its role makes it
// from the script (VerifyACK with the login strings, EnterGameACK with Name, each scripted reply), that does
// not fit in one packet.
Script ReadScript(const nlohmann::json& root);

} // namespace testservers
