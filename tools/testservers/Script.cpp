/*
 * Reads the JSON script of the test servers into a Script and refuses it with a ScriptError at the
 * first mistake. ReadScript takes the sections login, game and match in turn; a key that is absent
 * leaves the default already in the Script, and a key that is not known is an error. Take, Array
 * and Section do the typed reading, while messages and their fields go through MakeMessage and
 * SetFields. The game section must be read before the roster, which is shared with the lobby
 * model. Last, the replies are built once to check their size.
 */
#include "tools/testservers/Script.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace testservers
{
namespace
{

using nlohmann::json;

// One static object, because callers keep the returned reference; a temporary would be gone by
// then.
const json& EmptyObject()
{
    static const json empty = json::object();
    return empty;
}

// The section under key (an object), or an empty one when the key is absent.
const json& Section(const json& parent, const std::string& parentPath, const char* key)
{
    if (!parent.contains(key))
    {
        // Only an absent key counts as empty. A key that is present with null goes on to the check
        // below and is refused.
        return EmptyObject();
    }
    const json& section = parent.at(key);
    if (!section.is_object())
    {
        // The top-level sections pass an empty parent path, which gives "game" instead of ".game";
        // a nested one reads "match.Faults".
        WrongKind(parentPath.empty() ? std::string(key) : parentPath + "." + key, "an object", section);
    }
    return section;
}

// Makes a misspelt key an error instead of a setting silently left at its default. The comparison
// is case-sensitive: "coin" in game.lobby fails, and the text lists "Coin" among the known keys.
// Each key that is read elsewhere in this code must therefore be in the list of its section too.
void OnlyKeys(const json& section, const std::string& path, std::initializer_list<std::string_view> keys)
{
    for (const auto& [key, value] : section.items())
    {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
        {
            std::string known;
            for (std::string_view name : keys)
            {
                known += known.empty() ? "" : ", ";
                known += name;
            }
            throw ScriptError(fmt::format("{}.{}: unknown key (known: {})", path, key, known));
        }
    }
}

// An absent key leaves `into` untouched, so the caller's default stands. A key with null is
// present and therefore of the wrong kind. The overloads below follow the same rule.
void Take(const json& section, const std::string& path, const char* key, std::string& into)
{
    if (section.contains(key))
    {
        const json& value = section.at(key);
        if (!value.is_string())
        {
            WrongKind(path + "." + key, "a string", value);
        }
        into = value.get<std::string>();
    }
}

// bool is an integral type and would also match the template below. This plain overload wins the
// overload resolution, so true and false are accepted and 0 and 1 are not.
void Take(const json& section, const std::string& path, const char* key, bool& into)
{
    if (section.contains(key))
    {
        const json& value = section.at(key);
        if (!value.is_boolean())
        {
            WrongKind(path + "." + key, "true or false", value);
        }
        into = value.get<bool>();
    }
}

// The range comes from the type of the target: -1 for an unsigned field or 70000 for a 16-bit one
// is an error, not a wrapped value.
template <class I>
requires std::is_integral_v<I>
void Take(const json& section, const std::string& path, const char* key, I& into)
{
    if (section.contains(key))
    {
        into = ScriptInteger<I>(section.at(key), path + "." + key);
    }
}

const json& Array(const json& section, const std::string& path, const char* key)
{
    // Static for the same reason as in EmptyObject: the reference outlives the call.
    static const json none = json::array();
    if (!section.contains(key))
    {
        return none;
    }
    const json& list = section.at(key);
    if (!list.is_array())
    {
        WrongKind(path + "." + key, "an array", list);
    }
    return list;
}

// The "message" of a push or reply and its message made with its "fields".
std::unique_ptr<kest::proto::IProtoMessage> Message(const json& entry, const std::string& path, std::string& name)
{
    if (!entry.contains("message"))
    {
        throw ScriptError(path + ": no \"message\"");
    }
    const json& message = entry.at("message");
    if (!message.is_string())
    {
        WrongKind(path + ".message", "a message name", message);
    }
    name = message.get<std::string>();
    // "fields" is optional; without it the message keeps the values it was created with. Both
    // choices are references, so nothing is copied.
    const json& fields = entry.contains("fields") ? entry.at("fields") : EmptyObject();
    std::unique_ptr<kest::proto::IProtoMessage> made = MakeMessage(name, fields, path + ".fields");
    // MakeMessage reports an unknown name by null and bad fields by throwing, so this error points
    // at ".message" and the others at ".fields".
    if (made == nullptr)
    {
        throw ScriptError(path + ".message: no such message: " + name);
    }
    return made;
}

// The replies the roles send with the script's values in them, each as the role makes it, must fit in one packet.
void CheckRoleReplies(const json& game, const Script& script)
{
    using namespace kest::proto;
    using testing_support::GameServerRole;
    // The game server's address in VerifyACK comes from --bind: checked at its longest.
    testing_support::LoginServerRole::Script login = script.Login;
    // 15 characters, the longest text an IPv4 address can have in dotted form. It is set on a
    // copy, so the script itself keeps its own value.
    login.GameIP = "255.255.255.255";
    CheckFitsInOnePacket(*testing_support::LoginServerRole::MakeReply(login), VerifyACK::kName, "login");

    // The path only tells the reader where to look: at game.Name when the script sets it,
    // otherwise at the section.
    CheckFitsInOnePacket(*GameServerRole::MakeReply(script.Game, EnterGameREQ::kMessageID), EnterGameACK::kName,
                         game.contains("Name") ? "game.Name" : "game");
    for (const ScriptedReply& reply : script.Replies)
    {
        // Message already checked these fields on a newly made message, but the reply the role
        // makes from script.Game can hold more, so its size is checked again in that form.
        CheckFitsInOnePacket(*GameServerRole::MakeReply(script.Game, reply.RequestId), reply.Message, reply.Path);
    }
}

// "game.lobby": the game server's lobby model (players per connection, rooms).
void ReadLobby(const json& game, Script& script)
{
    // Section is not used here because absent and empty differ: without the key there is no lobby
    // model, while "lobby": {} turns it on with its defaults.
    if (!game.contains("lobby"))
    {
        return;
    }
    const std::string path = "game.lobby";
    const json& section = game.at("lobby");
    if (!section.is_object())
    {
        WrongKind(path, "an object", section);
    }
    OnlyKeys(section, path,
             {"Coin", "NftLevel", "SkinId", "GetCoinCode", "ChangeNameCode", "JoinCode", "TeamStatusCode",
              "MatchAddress", "GameID", "Token", "Unanswered", "AllConfig", "PreparedMatch", "Skins", "SkinCost",
              "BuySkinCode", "UseSkinCode", "Records", "RecordListCode"});
    // Filled aside and moved into the script at the end, so the defaults of LobbyScript hold for
    // the keys left out.
    testing_support::LobbyScript lobby;
    Take(section, path, "Coin", lobby.Coin);
    Take(section, path, "NftLevel", lobby.NftLevel);
    Take(section, path, "SkinId", lobby.SkinId);
    Take(section, path, "GetCoinCode", lobby.GetCoinCode);
    Take(section, path, "ChangeNameCode", lobby.ChangeNameCode);
    Take(section, path, "JoinCode", lobby.JoinCode);
    Take(section, path, "TeamStatusCode", lobby.TeamStatusCode);
    Take(section, path, "MatchAddress", lobby.MatchAddress);
    Take(section, path, "GameID", lobby.GameID);
    Take(section, path, "Token", lobby.Token);
    const json& unanswered = Array(section, path, "Unanswered");
    for (std::size_t i = 0; i < unanswered.size(); ++i)
    {
        const std::string at = fmt::format("{}.Unanswered[{}]", path, i);
        if (!unanswered[i].is_string())
        {
            WrongKind(at, "a message name", unanswered[i]);
        }
        const std::string name = unanswered[i].get<std::string>();
        // Looked up now, because a misspelt name would otherwise just never match a message.
        if (!testing_support::MessageIdByName(name))
        {
            throw ScriptError(at + ": no such message: " + name);
        }
        lobby.Unanswered.push_back(name);
    }
    if (section.contains("AllConfig"))
    {
        // Through the message that carries it, over the model's defaults.
        kest::proto::EnterGameACK carrier;
        carrier.AllConfig = lobby.Config;
        // Wrapped in an object with the single key AllConfig: SetFields appends the key to the
        // path, so an error reads "game.lobby.AllConfig...".
        SetFields(carrier, json{{"AllConfig", section.at("AllConfig")}}, path);
        lobby.Config = carrier.AllConfig;
    }
    if (section.contains("PreparedMatch"))
    {
        // Starts from a new message, not from values of the model, so fields the script leaves out
        // have the defaults of PVPReadyACK.
        kest::proto::PVPReadyACK prepared;
        SetFields(prepared, section.at("PreparedMatch"), path + ".PreparedMatch");
        lobby.PreparedMatch = prepared;
    }
    // The shop and the history: the owned skins and the records through the replies that carry them.
    Take(section, path, "SkinCost", lobby.SkinCost);
    Take(section, path, "BuySkinCode", lobby.BuySkinCode);
    Take(section, path, "UseSkinCode", lobby.UseSkinCode);
    Take(section, path, "RecordListCode", lobby.RecordListCode);
    if (section.contains("Skins"))
    {
        // The carrier is only a means to reuse the field conversion. The scripted list replaces
        // the one in the model; it is not appended to it.
        kest::proto::BuySkinACK carrier;
        SetFields(carrier, json{{"Skins", section.at("Skins")}}, path);
        lobby.Skins = carrier.Skins;
    }
    if (section.contains("Records"))
    {
        kest::proto::BattleCoinRecordListACK carrier;
        SetFields(carrier, json{{"Records", section.at("Records")}}, path);
        // Checked while the carrier still holds the records, because the next line moves them out.
        CheckFitsInOnePacket(carrier, kest::proto::BattleCoinRecordListACK::kName, path + ".Records");
        lobby.Records = std::move(carrier.Records);
    }
    script.Game.Lobby = std::move(lobby);
}

// "<path>.pushes": messages with their scripted fields, each after its "after_ms".
void ReadPushes(const json& section, const std::string& path, std::vector<ScriptedPush>& out)
{
    // Used for both "game" and "match", with the path telling them apart. The pushes keep the
    // order of the script; they are not sorted by "after_ms".
    const json& pushes = Array(section, path, "pushes");
    for (std::size_t i = 0; i < pushes.size(); ++i)
    {
        const std::string at = fmt::format("{}.pushes[{}]", path, i);
        if (!pushes[i].is_object())
        {
            WrongKind(at, "an object", pushes[i]);
        }
        OnlyKeys(pushes[i], at, {"message", "after_ms", "fields"});
        ScriptedPush push;
        // Built while the script is read, so a wrong name, field or size stops the start and not
        // the moment of sending. The call also fills push.Message with the name.
        push.Built = Message(pushes[i], at, push.Message);
        Take(pushes[i], at, "after_ms", push.AfterMs);
        out.push_back(std::move(push));
    }
}

// "game.MatchEnd": the game server's ledger of match ends and room settlements.
void ReadMatchEnd(const json& game, Script& script)
{
    // As with the lobby, "MatchEnd": {} still creates a ledger with default knobs, while an absent
    // key creates none.
    if (!game.contains("MatchEnd"))
    {
        return;
    }
    const std::string path = "game.MatchEnd";
    const json& section = game.at("MatchEnd");
    if (!section.is_object())
    {
        WrongKind(path, "an object", section);
    }
    OnlyKeys(section, path, {"Bonus", "LeaderBonus", "Limitted", "FinalAfterPolls", "SettlementLeaderBonus"});
    testing_support::MatchEndLedger::Knobs knobs;
    Take(section, path, "Bonus", knobs.Bonus);
    Take(section, path, "LeaderBonus", knobs.LeaderBonus);
    Take(section, path, "Limitted", knobs.Limitted);
    Take(section, path, "FinalAfterPolls", knobs.FinalAfterPolls);
    Take(section, path, "SettlementLeaderBonus", knobs.SettlementLeaderBonus);
    // The ledger is made from the finished knobs, so all of them have to be read before this line.
    script.Game.MatchEnd = std::make_shared<testing_support::MatchEndLedger>(knobs);
}

// Fills script.Game and the lists of pushes and replies. The caller passes an object, empty when
// the script has no game section; nothing is then changed.
void ReadGame(const json& game, Script& script)
{
    const std::string path = "game";
    OnlyKeys(game, path, {"GameToken", "PlayerID", "Name", "pushes", "replies", "lobby", "MatchEnd"});
    ReadLobby(game, script);
    ReadMatchEnd(game, script);
    Take(game, path, "GameToken", script.Game.GameToken);
    Take(game, path, "PlayerID", script.Game.PlayerID);
    Take(game, path, "Name", script.Game.Name);
    ReadPushes(game, path, script.Pushes);
    const json& replies = Array(game, path, "replies");
    for (std::size_t i = 0; i < replies.size(); ++i)
    {
        const std::string at = fmt::format("game.replies[{}]", i);
        if (!replies[i].is_object())
        {
            WrongKind(at, "an object", replies[i]);
        }
        OnlyKeys(replies[i], at, {"message", "fields"});
        ScriptedReply reply;
        // This instance serves to validate the name and the fields and to supply the message id;
        // it is dropped at the end of the pass. What is kept is the JSON, which EditReply applies
        // to each real reply.
        const std::unique_ptr<kest::proto::IProtoMessage> made = Message(replies[i], at, reply.Message);
        // Empty when no request leads to this message: such a reply would never be sent, so it is
        // refused here. A message meant to go out unasked belongs in "pushes".
        const std::optional<std::uint16_t> request =
            testing_support::GameServerRole::RequestAnsweredWith(reply.Message);
        if (!request)
        {
            throw ScriptError(at + ".message: the game server answers no request with " + reply.Message);
        }
        reply.RequestId = *request;
        reply.MessageId = made->GetMessageID();
        // Compared by message id. EditReply stops at the first match, so a second entry for the
        // same message would have no effect.
        const bool twice = std::any_of(script.Replies.begin(), script.Replies.end(),
                                       [&](const ScriptedReply& other) { return other.MessageId == reply.MessageId; });
        if (twice)
        {
            throw ScriptError(at + ".message: " + reply.Message + " is scripted twice");
        }
        // A copy, because the reply is used after the parsed script may be gone.
        reply.Fields = replies[i].contains("fields") ? replies[i].at("fields") : json::object();
        reply.Path = at + ".fields";
        script.Replies.push_back(std::move(reply));
    }
    // Without scripted replies the hook is left as it was.
    if (!script.Replies.empty())
    {
        // The lambda owns a copy of the replies. A reference into script would dangle once
        // ReadScript has returned.
        script.Game.EditReply = [replies = script.Replies](kest::proto::IProtoMessage& message)
        {
            // A message whose id is not in the list passes through unchanged.
            for (const ScriptedReply& reply : replies)
            {
                if (reply.MessageId == message.GetMessageID())
                {
                    // Set once on the same class when the script was read, so it cannot fail here.
                    SetFields(message, reply.Fields, reply.Path);
                    return;
                }
            }
        };
    }
}

// The roster mode of the match server ("Humans" > 0), shared with the lobby model when there is one.
void ReadRoster(const json& match, Script& script)
{
    std::uint32_t humans = 0;
    std::uint32_t bots = 0;
    Take(match, "match", "Humans", humans);
    Take(match, "match", "Bots", bots);
    // A reference, so the values below go straight into script.Match.Knobs and keys left out keep
    // its defaults.
    testing_support::MatchServerRole::RosterKnobs& knobs = script.Match.Knobs;
    Take(match, "match", "StartWaitMs", knobs.StartWaitMs);
    Take(match, "match", "HashWaitMs", knobs.HashWaitMs);
    Take(match, "match", "Log", knobs.LogPath);
    Take(match, "match", "CloseAtFrame", knobs.CloseAtFrame);
    Take(match, "match", "CloseSlot", knobs.CloseSlot);
    const json& faults = Section(match, "match", "Faults");
    OnlyKeys(faults, "match.Faults",
             {"DropEvery", "Duplicate", "Reorder", "DelayFrames", "Stall", "StallAtFrame", "StallFrames"});
    Take(faults, "match.Faults", "DropEvery", knobs.Faults.DropEvery);
    Take(faults, "match.Faults", "Duplicate", knobs.Faults.Duplicate);
    Take(faults, "match.Faults", "Reorder", knobs.Faults.Reorder);
    Take(faults, "match.Faults", "DelayFrames", knobs.Faults.DelayFrames);
    Take(faults, "match.Faults", "Stall", knobs.Faults.Stall);
    Take(faults, "match.Faults", "StallAtFrame", knobs.Faults.StallAtFrame);
    Take(faults, "match.Faults", "StallFrames", knobs.Faults.StallFrames);
    // Humans decides whether there is a roster at all: at 0, or when absent, the function ends
    // here and script.Match.Roster is not set.
    if (humans == 0)
    {
        // The test on faults looks at the object as written, so even {"DropEvery": 0} needs
        // Humans, while "Bots": 0 equals leaving the key out.
        if (bots != 0 || !knobs.LogPath.empty() || knobs.CloseAtFrame != 0 || !faults.empty())
        {
            throw ScriptError("match: Bots, Log, CloseAtFrame and Faults need Humans");
        }
        return;
    }
    // A command names its player in four bits of its checksum: at most 16 players.
    if (humans + bots > 16)
    {
        throw ScriptError(fmt::format("match.Bots: at most 16 players, got {} and {}", humans, bots));
    }
    // Slots count from 0 and only humans have a connection to close: with Humans 2, slots 0 and 1
    // are valid and 2 is refused. The slot is checked only when CloseAtFrame asks for a close.
    if (knobs.CloseAtFrame != 0 && knobs.CloseSlot >= humans)
    {
        throw ScriptError(fmt::format("match.CloseSlot: expected a client slot below {}", humans));
    }
    std::vector<std::uint32_t> tokens;
    if (match.contains("Tokens"))
    {
        const json& list = match.at("Tokens");
        // Bots count as well: Humans 2 and Bots 1 need exactly 6 tokens. When the key is absent
        // the check is skipped and the roster gets an empty list.
        if (!list.is_array() || list.size() != 2 * static_cast<std::size_t>(humans + bots))
        {
            WrongKind("match.Tokens", "an array of two tokens a player", list);
        }
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            tokens.push_back(testservers::ScriptInteger<std::uint32_t>(list[i], fmt::format("match.Tokens[{}]", i)));
        }
    }
    // The roster's constructor rejects tokens with std::invalid_argument. It is turned into a
    // ScriptError so that the caller gets the path and the same error type as for other mistakes.
    try
    {
        script.Match.Roster = std::make_shared<testing_support::MatchRoster>(humans, bots, tokens);
    }
    catch (const std::invalid_argument& error)
    {
        throw ScriptError(std::string("match.Tokens: ") + error.what());
    }
    // Both models hold the same roster object, so what one does to it the other sees. This needs
    // the lobby to be there already: ReadLobby assigns a whole new model and would drop the
    // pointer if it ran later.
    if (script.Game.Lobby)
    {
        script.Game.Lobby->Roster = script.Match.Roster;
    }
}

} // namespace

// An empty object is a valid script: the sections are then absent and the defaults remain. There
// is no partial result, since an error leaves by exception.
Script ReadScript(const json& root)
{
    if (!root.is_object())
    {
        WrongKind("script", "an object", root);
    }
    OnlyKeys(root, "script", {"login", "game", "match"});
    Script script;

    const json& login = Section(root, "", "login");
    OnlyKeys(login, "login", {"Userid", "LoginToken", "GameToken", "ServerID", "ServerName"});
    Take(login, "login", "Userid", script.Login.Userid);
    Take(login, "login", "LoginToken", script.Login.LoginToken);
    Take(login, "login", "GameToken", script.Login.GameToken);
    Take(login, "login", "ServerID", script.Login.ServerID);
    Take(login, "login", "ServerName", script.Login.ServerName);

    const json& game = Section(root, "", "game");
    // Comes before the match section because ReadRoster looks at script.Game.Lobby.
    ReadGame(game, script);

    const json& match = Section(root, "", "match");
    OnlyKeys(match, "match",
             {"GameID",
              "Token",
              "UDPToken",
              "SelfPlayerIndex",
              "Seed",
              "FrameRate",
              "JoinCode",
              "MatchTime",
              "FSyncReportIntervalFrame",
              "LeaderTeamId",
              "MapId",
              "FoodTypeId",
              "ExpectedPlayers",
              "Silent",
              "NoCompletion",
              "RejoinStatus",
              "RejoinUDPToken",
              "Humans",
              "Bots",
              "StartWaitMs",
              "HashWaitMs",
              "Log",
              "CloseAtFrame",
              "CloseSlot",
              "Faults",
              "Tokens",
              "pushes"});
    ReadPushes(match, "match", script.MatchPushes);
    Take(match, "match", "GameID", script.Match.GameID);
    Take(match, "match", "Token", script.Match.Token);
    Take(match, "match", "UDPToken", script.Match.UDPToken);
    Take(match, "match", "SelfPlayerIndex", script.Match.SelfPlayerIndex);
    Take(match, "match", "Seed", script.Match.Seed);
    Take(match, "match", "FrameRate", script.Match.FrameRate);
    Take(match, "match", "JoinCode", script.Match.JoinCode);
    Take(match, "match", "MatchTime", script.Match.MatchTime);
    Take(match, "match", "FSyncReportIntervalFrame", script.Match.FSyncReportIntervalFrame);
    Take(match, "match", "LeaderTeamId", script.Match.LeaderTeamId);
    Take(match, "match", "MapId", script.Match.MapId);
    Take(match, "match", "FoodTypeId", script.Match.FoodTypeId);
    Take(match, "match", "ExpectedPlayers", script.Match.ExpectedPlayers);
    Take(match, "match", "Silent", script.Match.Silent);
    Take(match, "match", "NoCompletion", script.Match.NoCompletion);
    Take(match, "match", "RejoinStatus", script.Match.RejoinStatus);
    Take(match, "match", "RejoinUDPToken", script.Match.RejoinUDPToken);
    // Checks the remaining match keys, from Humans to Tokens, which depend on one another; the
    // values above stand on their own.
    ReadRoster(match, script);

    // Runs last because the replies are made from the complete login and game settings, including
    // the scripted edits and the roster in the lobby. Defaults are checked along with scripted
    // values.
    CheckRoleReplies(game, script);
    return script;
}

} // namespace testservers
