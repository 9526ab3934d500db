/*
 * Feeds JSON text to ReadScript and checks the script it builds for the login, game and match
 * roles, and the error it throws for a bad one. The first tests cover accepted input: each
 * section's values, the defaults for what is left out, and messages built from field names. The
 * size test finds the longest name that still fits in one packet. The rest is a table of refused
 * scripts, run through BadScriptTest, where each row pairs a script with the exact error text, so
 * any rewording in the reader has to be repeated there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/proto/AllMessages.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "tools/testservers/Script.hpp"

namespace
{

using nlohmann::json;
using testservers::ReadScript;
using testservers::Script;
using testservers::ScriptError;

// Gives the built push as class T. The reference points into the script, which must outlive it.
template <class T>
const T& Pushed(const Script& script, std::size_t index)
{
    // A bad index throws from at(), and another class throws below; either fails the test with a
    // message, where a null pointer would crash it.
    const auto* typed = dynamic_cast<const T*>(script.Pushes.at(index).Built.get());
    if (typed == nullptr)
    {
        throw std::logic_error("push of another class");
    }
    return *typed;
}

// Names some lobby fields and expects the rest to keep their defaults. Without a lobby section
// there is no lobby model at all, which differs from an empty section.
TEST(ScriptTest, TheLobbySectionSetsTheLobbyModel)
{
    EXPECT_FALSE(ReadScript(json::parse("{}")).Game.Lobby.has_value());
    const Script script = ReadScript(json::parse(R"({"game": {"lobby": {"Coin": 77, "NftLevel": 4, "JoinCode": 251,
        "MatchAddress": "127.0.0.1:9", "Unanswered": ["JoinGangUpREQ"], "AllConfig": {"GameMaxTimeLimit": 12,
        "FirstLevelEnterRoomCost": "5~9"}, "PreparedMatch": {"GameID": 3, "PVPAddress": "127.0.0.1:8"}}}})"));
    ASSERT_TRUE(script.Game.Lobby.has_value());
    const testing_support::LobbyScript& lobby = *script.Game.Lobby;
    EXPECT_EQ(lobby.Coin, 77);
    EXPECT_EQ(lobby.NftLevel, 4);
    // Codes are taken as plain numbers, so a script can make the lobby answer with any code it
    // wants to try.
    EXPECT_EQ(lobby.JoinCode, 251);
    EXPECT_EQ(lobby.MatchAddress, "127.0.0.1:9");
    EXPECT_EQ(lobby.Unanswered, (std::vector<std::string>{"JoinGangUpREQ"}));
    EXPECT_EQ(lobby.Config.GameMaxTimeLimit, 12);
    EXPECT_EQ(lobby.Config.FirstLevelEnterRoomCost, "5~9");
    EXPECT_EQ(lobby.Config.CreateRoomMinLevel, 1) << "unnamed fields keep the model's defaults";
    ASSERT_TRUE(lobby.PreparedMatch.has_value());
    EXPECT_EQ(lobby.PreparedMatch->PVPAddress, "127.0.0.1:8");

    // The shop and the history.
    const Script shop = ReadScript(json::parse(R"({"game": {"lobby": {"Skins": [1, 5], "SkinCost": 900,
        "BuySkinCode": 2990, "UseSkinCode": 3, "RecordListCode": 6, "Records": [{"GainCoin": 40, "UpdatedAt": 9},
        {"ConsumeCoin": 7}]}}})"));
    // Refers into `shop`, so it is valid just as long as that script.
    const testing_support::LobbyScript& shopLobby = *shop.Game.Lobby;
    EXPECT_EQ(shopLobby.Skins, (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(shopLobby.SkinCost, 900);
    EXPECT_EQ(shopLobby.BuySkinCode, 2990);
    EXPECT_EQ(shopLobby.UseSkinCode, 3);
    EXPECT_EQ(shopLobby.RecordListCode, 6);
    // Stops the test here if records are missing, since the lines below index them.
    ASSERT_EQ(shopLobby.Records.size(), 2U);
    EXPECT_EQ(shopLobby.Records[0].GainCoin, 40);
    EXPECT_EQ(shopLobby.Records[0].UpdatedAt, 9);
    // Each record sets its own fields: this one names no GainCoin and the first no ConsumeCoin.
    EXPECT_EQ(shopLobby.Records[1].ConsumeCoin, 7);
}

// Both are optional, and a script without MatchEnd leaves a null pointer. The match server's
// pushes land in MatchPushes, apart from the game server's in Pushes.
TEST(ScriptTest, TheMatchEndLedgerAndTheMatchServersPushesAreRead)
{
    EXPECT_EQ(ReadScript(json::parse("{}")).Game.MatchEnd, nullptr);
    const Script script = ReadScript(json::parse(R"({"game": {"MatchEnd": {"Bonus": 7, "FinalAfterPolls": 2,
        "SettlementLeaderBonus": 90}}, "match": {"pushes": [{"message": "LeaderCoinNotifyACK", "after_ms": 40,
        "fields": {"Coin": 25}}]}})"));
    ASSERT_NE(script.Game.MatchEnd, nullptr);
    ASSERT_EQ(script.MatchPushes.size(), 1U);
    EXPECT_EQ(script.MatchPushes[0].AfterMs, 40U);
    // Pushes are held by their base class, so the cast also checks that the name chose the right
    // message class.
    const auto* notice = dynamic_cast<const kest::proto::LeaderCoinNotifyACK*>(script.MatchPushes[0].Built.get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Coin, 25);
}

// A roster comes into being with the match section's Humans; without it the pointer is null.
TEST(ScriptTest, TheMatchRosterIsSharedWithTheLobbyAndTakesItsKnobs)
{
    EXPECT_EQ(ReadScript(json::parse("{}")).Match.Roster, nullptr);
    const Script script = ReadScript(json::parse(R"({"game": {"lobby": {}}, "match": {"Humans": 2, "Bots": 1,
        "Tokens": [1, 2, 3, 4, 5, 6], "StartWaitMs": 500, "Log": "m.jsonl", "CloseAtFrame": 300, "CloseSlot": 1,
        "Faults": {"DropEvery": 50, "Reorder": true}}})"));
    ASSERT_NE(script.Match.Roster, nullptr);
    // Compares the pointers, not the contents. The lobby assigns members to slots and the match
    // server admits them by those slots, so two equal copies would drift apart.
    EXPECT_EQ(script.Game.Lobby->Roster, script.Match.Roster);
    const std::vector<testing_support::MatchRoster::Slot> slots = script.Match.Roster->Slots();
    ASSERT_EQ(slots.size(), 3U);
    // Tokens go in pairs, join token first: slot i takes entries 2i and 2i + 1, so slot 1 has 3
    // and 4.
    EXPECT_EQ(slots[1].JoinToken, 3U);
    EXPECT_EQ(slots[1].UDPToken, 4U);
    // Clients fill the first slots and bots follow, so with two humans the bot is slot 2.
    EXPECT_TRUE(slots[2].IsBot);
    EXPECT_EQ(script.Match.Knobs.StartWaitMs, 500U);
    // The script does not name this knob; 2000 is its default.
    EXPECT_EQ(script.Match.Knobs.HashWaitMs, 2000U);
    EXPECT_EQ(script.Match.Knobs.LogPath, "m.jsonl");
    EXPECT_EQ(script.Match.Knobs.CloseAtFrame, 300);
    EXPECT_EQ(script.Match.Knobs.CloseSlot, 1U);
    EXPECT_EQ(script.Match.Knobs.Faults.DropEvery, 50U);
    EXPECT_TRUE(script.Match.Knobs.Faults.Reorder);
}

// Covers the kinds of field a push can hold, with numbers at the ends of their ranges, where a
// detour through a narrower or signed type would show.
TEST(ScriptTest, PushesCarryScalarNestedAndListFieldsByName)
{
    const Script script = ReadScript(json::parse(R"({"game": {"pushes": [
        {"message": "CoinNotifyACK", "after_ms": 500, "fields": {"Coin": -9223372036854775808}},
        {"message": "PingACK", "fields": {"Time": 18446744073709551615}},
        {"message": "PVPReadyACK", "fields": {"Code": "Common_TeamOffline", "PVPAddress": "127.0.0.1:7000",
            "Token": 4294967295, "GameHasStart": true,
            "Players": [{"TeamID": 5, "Name": "a", "IsBot": true}, {}]}},
        {"message": "TeamStatusACK", "fields": {"Code": 2999, "Status": "Battle",
            "PVPReady": {"MapId": 3, "Players": [{"Coin": -1}]}}},
        {"message": "EnterGameACK", "fields": {"Team": {"Skins": [1, -2, 2147483647]}}}
    ]}})"));
    // Pushes keep the order of the script, so the index below is the position in the array.
    ASSERT_EQ(script.Pushes.size(), 5U);
    EXPECT_EQ(script.Pushes[0].AfterMs, 500U);
    EXPECT_EQ(Pushed<kest::proto::CoinNotifyACK>(script, 0).Coin, INT64_MIN);
    // This value exceeds every signed 64-bit number, so it must be read as unsigned all the way.
    EXPECT_EQ(Pushed<kest::proto::PingACK>(script, 1).Time, UINT64_MAX);
    EXPECT_EQ(Pushed<kest::proto::PingACK>(script, 1).ServerTime, 0U);

    const auto& ready = Pushed<kest::proto::PVPReadyACK>(script, 2);
    // An enumeration can be given by member name, as here, or by number, as in the next message.
    EXPECT_EQ(ready.Code, kest::proto::ErrCode::Common_TeamOffline);
    EXPECT_EQ(ready.PVPAddress, "127.0.0.1:7000");
    EXPECT_EQ(ready.Token, UINT32_MAX);
    EXPECT_TRUE(ready.GameHasStart);
    ASSERT_EQ(ready.Players.size(), 2U);
    EXPECT_EQ(ready.Players[0].TeamID, 5);
    EXPECT_EQ(ready.Players[0].Name, "a");
    EXPECT_TRUE(ready.Players[0].IsBot);
    // An empty object still makes an element, with every field at its default.
    EXPECT_EQ(ready.Players[1].TeamID, 0);

    const auto& status = Pushed<kest::proto::TeamStatusACK>(script, 3);
    EXPECT_EQ(static_cast<std::int32_t>(status.Code), 2999); // an enumeration holds values it does not name
    EXPECT_EQ(status.Status, kest::proto::TeamStatus::Battle);
    // The nested message is filled by the same field names as when it is pushed on its own.
    EXPECT_EQ(status.PVPReady.MapId, 3);
    ASSERT_EQ(status.PVPReady.Players.size(), 1U);
    EXPECT_EQ(status.PVPReady.Players[0].Coin, -1);

    EXPECT_EQ(Pushed<kest::proto::EnterGameACK>(script, 4).Team.Skins, (std::vector<std::int32_t>{1, -2, 2147483647}));
}

// The replies become one function, EditReply, which changes a message in place if its class is
// scripted.
TEST(ScriptTest, RepliesGetTheirFieldsAndOthersStayAsTheyAre)
{
    Script script = ReadScript(json::parse(R"({"game": {"PlayerID": 7, "replies": [
        {"message": "TeamStatusACK", "fields": {"Code": 3, "IsLadderSingle": true}},
        {"message": "EnterGameACK", "fields": {"NftNumber": 9}}]}})"));
    // Tested before use, because calling an empty function would throw.
    ASSERT_TRUE(script.Game.EditReply);
    EXPECT_EQ(script.Game.PlayerID, 7);

    kest::proto::TeamStatusACK status;
    script.Game.EditReply(status);
    EXPECT_EQ(static_cast<std::int32_t>(status.Code), 3);
    EXPECT_TRUE(status.IsLadderSingle);
    // The role's own fields are set first; the script's fields leave the others alone.
    kest::proto::EnterGameACK enter;
    // Stands for what the role fills in before the edit.
    enter.ID = 7;
    script.Game.EditReply(enter);
    EXPECT_EQ(enter.ID, 7);
    EXPECT_EQ(enter.NftNumber, 9);
    // GetCoinACK is not among the scripted replies, so the edit must leave it untouched.
    kest::proto::GetCoinACK other;
    other.Coin = 5;
    script.Game.EditReply(other);
    EXPECT_EQ(other.Coin, 5);

    // With no replies scripted the function stays empty, and a caller has to test it first.
    EXPECT_FALSE(ReadScript(json::object()).Game.EditReply);
}

// Sets values at the edges of their types, such as the lowest 32-bit and the highest 64-bit
// integer, to show that the range check includes its ends.
TEST(ScriptTest, RoleSectionsTakeCheckedValues)
{
    const Script script = ReadScript(json::parse(R"({
        "login": {"Userid": "u", "ServerID": -2147483648, "ServerName": "S"},
        "game": {"GameToken": 9223372036854775807, "Name": "n"},
        "match": {"GameID": 1, "Token": 4294967295, "UDPToken": 0, "FrameRate": 30, "JoinCode": 4,
                  "Silent": true, "NoCompletion": false, "RejoinStatus": 3, "ExpectedPlayers": 2}})"));
    EXPECT_EQ(script.Login.Userid, "u");
    EXPECT_EQ(script.Login.ServerID, INT32_MIN);
    EXPECT_EQ(script.Login.ServerName, "S");
    // Compared with a fresh script's token, so a change of that default does not break this test.
    EXPECT_EQ(script.Login.LoginToken, testing_support::LoginServerRole::Script{}.LoginToken);
    EXPECT_EQ(script.Game.GameToken, INT64_MAX);
    EXPECT_EQ(script.Game.Name, "n");
    EXPECT_EQ(script.Match.Token, UINT32_MAX);
    EXPECT_EQ(script.Match.FrameRate, 30);
    EXPECT_EQ(script.Match.JoinCode, 4);
    EXPECT_TRUE(script.Match.Silent);
    // Given as false in the script, so this shows that the word is accepted, not that it changes
    // anything.
    EXPECT_FALSE(script.Match.NoCompletion);
    EXPECT_EQ(script.Match.RejoinStatus, 3);
    EXPECT_EQ(script.Match.ExpectedPlayers, 2);
    // Not in the script, hence the default. A change of that default has to be made here as well.
    EXPECT_EQ(script.Match.MatchTime, 120);
}

// A number is not taken for a switch, even 1. Any standard exception will do here, whereas the
// table below pins the wording for message fields.
TEST(ScriptTest, AMatchSwitchMustBeTrueOrFalse)
{
    EXPECT_THROW(ReadScript(json::parse(R"({"match": {"Silent": 1}})")), std::exception);
}

// The body bytes of an EnterGameACK besides those of its Name.
std::size_t EnterGameAckBesideName()
{
    std::vector<std::uint8_t> body(testservers::MaxBodyBytes);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    EXPECT_TRUE(kest::proto::EnterGameACK{}.Marshal(out));
    // The rest can be measured once and subtracted because each character of the name adds one
    // byte, however long the name is.
    return static_cast<std::size_t>(out.Length());
}

TEST(ScriptTest, NameMayFillTheGameServersEnterGameAckUpToOnePacket)
{
    // The limit is 32760 body bytes: if the rest took 100, a name of 32660 would fit and one of
    // 32661 would not. Measuring keeps the test right when the message gains a field.
    const std::size_t room = testservers::MaxBodyBytes - EnterGameAckBesideName();
    // A braced pair that starts with a string becomes an object member, so this builds {"game":
    // {"Name": "nnn"}}.
    const auto named = [](std::size_t length) { return json{{"game", {{"Name", std::string(length, 'n')}}}}; };
    EXPECT_EQ(ReadScript(named(room)).Game.Name.size(), room);
    EXPECT_THROW(ReadScript(named(room + 1)), ScriptError);
}

// One row of the table: the JSON text to read and the whole error expected for it.
struct BadCase
{
    std::string script;
    std::string error;
};

// GoogleTest finds this by its name and the argument's type when it prints a row. The cut matters
// because some scripts hold strings of 40000 characters.
void PrintTo(const BadCase& bad, std::ostream* out)
{
    *out << bad.script.substr(0, 120);
}

// Has nothing to set up; TEST_P needs a class that carries the parameter type.
class BadScriptTest : public ::testing::TestWithParam<BadCase>
{
};

// Passes only when ReadScript throws a ScriptError with the expected text.
TEST_P(BadScriptTest, IsRefusedWithOneLineNamingThePlace)
{
    const BadCase& bad = GetParam();
    try
    {
        ReadScript(json::parse(bad.script));
        // Reached when nothing was thrown; without it a script wrongly accepted would pass
        // silently.
        ADD_FAILURE() << "accepted: " << bad.script;
    }
    catch (const ScriptError& error)
    {
        // The whole text is compared, so the path, the wording and any list of known keys all
        // count. Another kind of exception is not caught here and fails the row through
        // GoogleTest.
        EXPECT_EQ(std::string(error.what()), bad.error);
    }
}

// Wraps one message in a game script. The name is put in quotes, but `fields` is pasted as it
// stands, so it must be JSON text itself, which lets a row pass an array where an object belongs.
std::string Push(const std::string& message, const std::string& fields)
{
    return R"({"game": {"pushes": [{"message": ")" + message + R"(", "fields": )" + fields + "}]}}";
}

// These endings and the path prefix are shared by many rows and must match the reader's wording to
// the letter.
const std::string Int64 = "an integer from -9223372036854775808 to 9223372036854775807";
const std::string Int32 = "an integer from -2147483648 to 2147483647";
const std::string Push0 = "game.pushes[0].fields";
// Each error opens with the path to the offending value, down to the array index. Rows with long
// strings test whole messages: two of 20000 characters fit singly but together pass 32760. Unknown
// keys are answered with the list of known ones, so a new key in a section changes the text
// expected here. Rows are named Case0, Case1 and so on by position, so a row put in the middle
// renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScriptTest,
    ::testing::Values(
        BadCase{Push("CoinNotifyACK", R"({"Con": 1})"), Push0 + ".Con: CoinNotifyACK has no field \"Con\""},
        BadCase{Push("CoinNotifyACK", R"({"Coin": "12345"})"), Push0 + ".Coin: expected " + Int64 + ", got a string"},
        BadCase{Push("CoinNotifyACK", R"({"Coin": 1.5})"),
                Push0 + ".Coin: expected " + Int64 + ", got the decimal number 1.5"},
        BadCase{Push("CoinNotifyACK", R"({"Coin": 9223372036854775808})"),
                Push0 + ".Coin: 9223372036854775808 is out of range, expected " + Int64},
        BadCase{Push("PVPReadyACK", R"({"PlayerCoin": 2147483648})"),
                Push0 + ".PlayerCoin: 2147483648 is out of range, expected " + Int32},
        BadCase{Push("PVPReadyACK", R"({"Token": -1})"),
                Push0 + ".Token: -1 is out of range, expected an integer from 0 to 4294967295"},
        BadCase{Push("PVPReadyACK", R"({"GameHasStart": 1})"),
                Push0 + ".GameHasStart: expected true or false, got the number 1"},
        BadCase{Push("PVPReadyACK", R"({"Code": "NoSuchCode"})"),
                Push0 + ".Code: ErrCode has no member \"NoSuchCode\""},
        BadCase{Push("PVPReadyACK", R"({"Code": true})"),
                Push0 + ".Code: expected " + Int32 + " or a member name of ErrCode, got a boolean"},
        BadCase{Push("PVPReadyACK", R"({"Players": [{"Nmae": "a"}]})"),
                Push0 + ".Players[0].Nmae: MatchPlayerData has no field \"Nmae\""},
        BadCase{Push("PVPReadyACK", R"({"Players": [1]})"),
                Push0 + ".Players[0]: expected an object of MatchPlayerData fields, got the number 1"},
        BadCase{Push("TeamStatusACK", R"({"PVPReady": 4})"),
                Push0 + ".PVPReady: expected an object of PVPReadyACK fields, got the number 4"},
        BadCase{Push("EnterGameACK", R"({"Team": {"Skins": [1, "2"]}})"),
                Push0 + ".Team.Skins[1]: expected " + Int32 + ", got a string"},
        BadCase{Push("CoinNotifyACK", "[1]"), Push0 + ": expected an object of CoinNotifyACK fields, got an array"},
        BadCase{Push("NoSuchACK", "{}"), "game.pushes[0].message: no such message: NoSuchACK"},
        BadCase{Push("EnterGameACK", R"({"Name": ")" + std::string(40000, 'x') + R"("})"),
                Push0 + ": EnterGameACK does not fit in one packet (at most 32760 body bytes)"},
        // Replies as the roles make them: each string fits alone, the reply does not.
        BadCase{R"({"game": {"Name": ")" + std::string(40000, 'n') + R"("}})",
                "game.Name: EnterGameACK does not fit in one packet (at most 32760 body bytes)"},
        BadCase{R"({"game": {"Name": ")" + std::string(20000, 'n') +
                    R"(", "replies": [{"message": "EnterGameACK", "fields": {"Team": {"Name": ")" +
                    std::string(20000, 't') + R"("}}}]}})",
                "game.Name: EnterGameACK does not fit in one packet (at most 32760 body bytes)"},
        BadCase{R"({"login": {"Userid": ")" + std::string(20000, 'u') + R"(", "ServerName": ")" +
                    std::string(20000, 's') + R"("}})",
                "login: VerifyACK does not fit in one packet (at most 32760 body bytes)"},
        BadCase{R"({"game": {"pushes": [{"after_ms": 5}]}})", "game.pushes[0]: no \"message\""},
        BadCase{R"({"game": {"MatchEnd": {"Bonus": "7"}}})",
                "game.MatchEnd.Bonus: expected " + Int32 + ", got a string"},
        BadCase{R"({"game": {"MatchEnd": {"Polls": 2}}})",
                "game.MatchEnd.Polls: unknown key (known: Bonus, LeaderBonus, Limitted, FinalAfterPolls, "
                "SettlementLeaderBonus)"},
        BadCase{R"({"match": {"pushes": [{"message": "NoSuchACK"}]}})",
                "match.pushes[0].message: no such message: NoSuchACK"},
        BadCase{R"({"game": {"lobby": {"Coins": 5}}})",
                "game.lobby.Coins: unknown key (known: Coin, NftLevel, SkinId, GetCoinCode, ChangeNameCode, JoinCode, "
                "TeamStatusCode, MatchAddress, GameID, Token, Unanswered, AllConfig, PreparedMatch, Skins, SkinCost, "
                "BuySkinCode, UseSkinCode, Records, RecordListCode)"},
        BadCase{[]
                {
                    // 66 bytes a record: 600 of them are more than one packet holds.
                    std::string records;
                    // 600 x 66 = 39600 bytes, well over 32760; by that size 496 records, 32736
                    // bytes, are the most that could come under the limit.
                    for (int i = 0; i < 600; ++i)
                    {
                        // The comma goes before each record but the first, since JSON allows none
                        // after the last. The std::string is needed because two literals cannot be
                        // joined with +.
                        records += std::string(i == 0 ? "" : ",") + R"({"GainCoin": 1})";
                    }
                    return R"({"game": {"lobby": {"Records": [)" + records + "]}}}";
                }(),
                "game.lobby.Records: BattleCoinRecordListACK does not fit in one packet (at most 32760 body bytes)"},
        BadCase{R"({"game": {"lobby": {"Skins": [1, "2"]}}})",
                "game.lobby.Skins[1]: expected " + Int32 + ", got a string"},
        BadCase{R"({"game": {"lobby": {"Unanswered": ["NoSuchREQ"]}}})",
                "game.lobby.Unanswered[0]: no such message: NoSuchREQ"},
        BadCase{R"({"game": {"lobby": {"AllConfig": {"GameMaxTimeLimit": "10"}}}})",
                "game.lobby.AllConfig.GameMaxTimeLimit: expected " + Int32 + ", got a string"},
        BadCase{R"({"game": {"pushes": [{"message": "CoinNotifyACK", "after_ms": -5}]}})",
                "game.pushes[0].after_ms: -5 is out of range, expected an integer from 0 to 4294967295"},
        BadCase{R"({"game": {"pushes": [{"message": "CoinNotifyACK", "delay": 5}]}})",
                "game.pushes[0].delay: unknown key (known: message, after_ms, fields)"},
        BadCase{R"({"game": {"pushes": {"message": "CoinNotifyACK"}}})",
                "game.pushes: expected an array, got an object"},
        BadCase{R"({"game": {"replies": [{"message": "CoinNotifyACK"}]}})",
                "game.replies[0].message: the game server answers no request with CoinNotifyACK"},
        BadCase{R"({"game": {"replies": [{"message": "HandShakeACK"}]}})",
                "game.replies[0].message: the game server answers no request with HandShakeACK"},
        BadCase{R"({"game": {"replies": [{"message": "GetCoinACK"}, {"message": "GetCoinACK"}]}})",
                "game.replies[1].message: GetCoinACK is scripted twice"},
        BadCase{R"({"game": {"PlayerId": 1}})",
                "game.PlayerId: unknown key (known: GameToken, PlayerID, Name, pushes, replies, lobby, MatchEnd)"},
        BadCase{R"({"login": {"ServerID": 2147483648}})",
                "login.ServerID: 2147483648 is out of range, expected " + Int32},
        BadCase{R"({"match": {"Token": "x"}})", "match.Token: expected an integer from 0 to 4294967295, got a string"},
        BadCase{R"({"match": []})", "match: expected an object, got an array"},
        BadCase{R"({"match": {"Humans": 10, "Bots": 7}})", "match.Bots: at most 16 players, got 10 and 7"},
        BadCase{R"({"match": {"Bots": 7}})", "match: Bots, Log, CloseAtFrame and Faults need Humans"},
        BadCase{R"({"match": {"Humans": 3, "CloseAtFrame": 300, "CloseSlot": 3}})",
                "match.CloseSlot: expected a client slot below 3"},
        BadCase{R"({"match": {"Humans": 1, "Tokens": [5, 5]}})",
                "match.Tokens: match roster: tokens must be non-zero and distinct"},
        BadCase{R"({"match": {"Humans": 1, "Tokens": [5]}})",
                "match.Tokens: expected an array of two tokens a player, got an array"},
        BadCase{R"({"match": {"Humans": 1, "Faults": {"Loss": 2}}})",
                "match.Faults.Loss: unknown key (known: DropEvery, Duplicate, Reorder, DelayFrames, Stall, "
                "StallAtFrame, StallFrames)"},
        BadCase{R"({"games": {}})", "script.games: unknown key (known: login, game, match)"},
        BadCase{"[]", "script: expected an object, got an array"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return "Case" + std::to_string(param.index); });

} // namespace
