/*
 * Checks how match data is built from a ready notice, how bot nicknames are drawn, and the two
 * ways a match starts from the lobby: the single button and a notice from the server. The first
 * two tests call the code directly, the others log in through the lobby fixture and read the
 * starts it recorded. Random results are compared by seeding the shared generator twice with the
 * same number, so the draws after each seed must come in the same order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lobby/main/MainController.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/room/RoomView.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "platform/engine/Random.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using client::MainController;
using client::MatchDataInfo;
using lobby_tests::LobbyFixture;

kest::proto::PVPReadyACK ReadyAck()
{
    kest::proto::PVPReadyACK ack = lobby_tests::ReadyNotice();
    ack.PlayerCoin = 99;
    return ack;
}

// Keeps the players' order, so comparing the result also catches players copied in another
// sequence.
std::vector<std::int64_t> Teams(const MatchDataInfo& data)
{
    std::vector<std::int64_t> teams;
    for (const auto& player : data.Players)
    {
        teams.push_back(player.TeamID);
    }
    return teams;
}

TEST(MainControllerTest, MatchDescriptionsCopyTheNoticeAndLeaveTheRestAtDefaults)
{
    struct Case
    {
        const char* name;
        // A plain function pointer fits because each SetMatchData is static, which lets three
        // classes share one set of checks.
        MatchDataInfo (*make)(const kest::proto::PVPReadyACK&);
        // True when the builder also copies the leader team, map and food type; with false those
        // three must stay 0.
        bool full;
    };
    for (const Case& c : {Case{"MainController", &MainController::SetMatchData, true},
                          Case{"MainView", &client::MainView::SetMatchData, true},
                          Case{"RoomView", &client::RoomView::SetMatchData, false}})
    {
        SCOPED_TRACE(c.name);
        const MatchDataInfo data = c.make(ReadyAck());
        EXPECT_EQ(data.GameID, 77);
        EXPECT_EQ(data.PVPAddress, "127.0.0.1:P");
        EXPECT_EQ(data.Token, 0xA1B2C3D4U);
        EXPECT_EQ(Teams(data), (std::vector<std::int64_t>{11, 12, 13}));
        EXPECT_EQ(data.TypeEnum, MatchDataInfo::MatchTypeEnum::MTE_Default);
        EXPECT_EQ(data.LeaderTeamId, c.full ? 5 : 0);
        EXPECT_EQ(data.MapId, c.full ? 3 : 0);
        EXPECT_EQ(data.FoodTypeId, c.full ? 2 : 0);
        EXPECT_EQ(data.lToken, 0);
        EXPECT_EQ(data.SType, 0);
        EXPECT_EQ(data.FieldID, 0);
        EXPECT_EQ(data.SelfIndex, 0);
        EXPECT_EQ(data.CounddownSec, 0);
        EXPECT_EQ(data.PVEStageID, 0);
        EXPECT_FALSE(data.IsChange);
    }
    // The own team id the description is made with is 1: a player of team 1 becomes the own index.
    kest::proto::PVPReadyACK ack = ReadyAck();
    // The third player's team changes from 13 to 1, and counting from 0 makes SelfIndex 2. In the
    // loop above no player had team 1, and the index stayed 0.
    ack.Players[2].TeamID = 1;
    EXPECT_EQ(MainController::SetMatchData(ack).SelfIndex, 2);
}

TEST(MainControllerTest, BotNamesAreTwoHundredThirteenDistinctNamesDrawnFromTheSharedRandom)
{
    std::vector<std::string> names;
    std::string_view rest = MainController::BotNames();
    // Each pass cuts one name and its comma off the front. For "a,b" the loop stores "a" and
    // leaves "b", which is added after the loop because no comma follows it.
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
    {
        names.emplace_back(rest.substr(0, comma));
    }
    names.emplace_back(rest);
    EXPECT_EQ(names.size(), 213U);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names)
    {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(' '), std::string::npos);
    }
    MainController controller;
    const std::set<std::string> known(names.begin(), names.end());
    // The fixed seed makes the 2000 draws repeatable, about nine per name, so the check that all
    // 213 turn up does not depend on luck.
    engine::Random::InitState(7);
    std::vector<std::string> first;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const std::string name = controller.GenerateNickname();
        EXPECT_TRUE(known.contains(name)) << name;
        seen.insert(name);
        if (i < 9)
        {
            first.push_back(name);
        }
    }
    EXPECT_EQ(seen.size(), names.size()) << "every name can be drawn, the last one too";
    // The same controller must repeat its first nine names after the seed is set again, which
    // fails if the choice depends on anything the controller remembers.
    engine::Random::InitState(7);
    for (const std::string& name : first)
    {
        EXPECT_EQ(controller.GenerateNickname(), name) << "the engine's shared random decides";
    }
}

TEST(MainControllerTest, TheSingleButtonStartsTenPlayerDemoAndAMatchNoticeLeavesItRunning)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    client::LoginController& session = LobbyFixture::Session();
    session.TeamInfo->Name = "me";
    session.TeamInfo->CurrentSkinId = 42;

    // Another controller draws the nine names first, then the seed is set again so that the
    // button's own draws repeat them. One extra draw before the names would shift them.
    engine::Random::InitState(7);
    client::MainController probe;
    std::vector<std::string> expected;
    for (int i = 1; i < 10; ++i)
    {
        expected.push_back(probe.GenerateNickname());
    }
    engine::Random::InitState(7);
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnSingle));
    ASSERT_EQ(lobby.starts.demo.size(), 1U);
    const MatchDataInfo& demo = lobby.starts.demo.front();
    ASSERT_EQ(demo.Players.size(), 10U);
    EXPECT_FALSE(demo.Players[0].IsBot);
    EXPECT_EQ(demo.Players[0].Name, "me");
    EXPECT_EQ(demo.Players[0].SkinID, 42);
    EXPECT_EQ(demo.Players[0].TeamID, 0);
    for (int i = 1; i < 10; ++i)
    {
        const auto& bot = demo.Players[static_cast<std::size_t>(i)];
        EXPECT_TRUE(bot.IsBot);
        EXPECT_EQ(bot.SkinID, i);
        EXPECT_EQ(bot.Name, expected[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(bot.TeamID, 0);
        EXPECT_EQ(bot.Coin, 0);
    }
    EXPECT_EQ(demo.SelfIndex, 0);

    lobby.Game().Push(lobby_tests::ReadyNotice());
    // The event is awaited first: an empty list of networked starts means something only once the
    // notice was handled.
    ASSERT_TRUE(lobby.Until([&] { return lobby.pvpReadyEvents == 1; }));
    lobby.Settle();
    EXPECT_EQ(lobby.pvpReadyEvents, 1);
    EXPECT_TRUE(lobby.starts.pvp.empty()) << "the match manager refuses a networked start during a demo";
    EXPECT_EQ(client::MatchManager::Instance()->Mode, client::MatchManager::GameMode::Standard);
    EXPECT_EQ(lobby.starts.shutdowns, 0) << "the demo runs on";
}

TEST(MainControllerTest, AMatchNoticeStartsTheMatchAndARefusedOneIsLoggedByName)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    kest::proto::PVPReadyACK refused = lobby_tests::ReadyNotice();
    refused.Code = static_cast<kest::proto::ErrCode>(251);
    lobby.Game().Push(refused);
    // Waiting for the log line shows that the refused notice was processed; before that, the zero
    // counts below would hold anyway.
    ASSERT_TRUE(lobby.Until([&] { return lobby.log.Contains("PvpReadyAck refused"); }));
    lobby.Settle();
    EXPECT_EQ(lobby.pvpReadyEvents, 0);
    EXPECT_TRUE(lobby.starts.pvp.empty());
    EXPECT_TRUE(lobby.log.Contains(std::string(kest::proto::MessageMeta::GetErrorCodeString(251))));

    // The accepted notice goes to the same session, so a refusal must leave nothing behind that
    // blocks a later start.
    lobby.Game().Push(lobby_tests::ReadyNotice());
    ASSERT_TRUE(lobby.Until([&] { return lobby.starts.pvp.size() == 1; }));
    EXPECT_EQ(lobby.pvpReadyEvents, 1);
    EXPECT_EQ(lobby.starts.pvp[0].GameID, 77);
    EXPECT_EQ(lobby.starts.pvp[0].PVPAddress, "127.0.0.1:P");
    EXPECT_EQ(lobby.starts.pvp[0].MapId, 3);
    EXPECT_EQ(lobby.starts.pvpHasStarted, (std::vector<bool>{true}));
}

} // namespace
