/*
 * Checks how stored profile values are read and how a finished game changes them. The ArenaPrefs
 * tests write a settings file with bad content and check that reads fall back to defaults while
 * the file keeps its values until the next write. The table tests cover experience levels and
 * prize coins as plain functions. The panel tests set score and rank, let a game-over panel start,
 * and compare its texts with the stored results.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ArenaFixture.hpp"
#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using coilrun::ArenaPrefs;

TEST(ArenaPrefsTest, WrongTypesAndOutOfRangeValuesReadAsTheDefaultWithOneWarningEach)
{
    testing_support::TempFolder folder;
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before StoredSettings opens it.
        std::ofstream(folder.Path() / "settings.json")
            << R"({"PlayerCoins": -5, "GameModeID": 7, "SelectedSkinID": 999, "TotalKills": "many",)"
            << R"( "PlayerName": 12, "PlayerCurrentXP": 180, "GamesPlayed": 2147483647})";
    }
    engine::StoredSettings settings(folder.Path());
    ArenaPrefs::Use(&settings);
    // Warnings are remembered per key for the whole process, so an earlier test could otherwise
    // use up the ones counted here.
    ArenaPrefs::ResetWarnings();
    testing_support::LogCapture log;
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(ArenaPrefs::GetInt("PlayerCoins"), 0);
        EXPECT_EQ(ArenaPrefs::GetInt("GameModeID"), 0) << "mode 7 plays mode 0";
        EXPECT_EQ(ArenaPrefs::GetInt("SelectedSkinID"), 0);
        EXPECT_EQ(ArenaPrefs::GetInt("TotalKills"), 0);
        EXPECT_EQ(ArenaPrefs::GetString("PlayerName"), "You");
        EXPECT_EQ(ArenaPrefs::GetInt("PlayerCurrentXP"), 180);
    }
    // Five keys hold bad values; PlayerCurrentXP is valid. The second round reads them all again
    // without adding a warning.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 5U) << "one warning per key per run";
    EXPECT_EQ(settings.GetInt("PlayerCoins", 1), -5) << "the stored value is not rewritten";
    EXPECT_EQ(ArenaPrefs::AddInt("GamesPlayed", 1), 2147483647) << "sums saturate";
    // The stored -5 is not used in the sum: 0 + 22 = 22, not 17.
    EXPECT_EQ(ArenaPrefs::AddInt("PlayerCoins", 22), 22) << "a bad value counts as its default";
    // A second object on the same folder reads from disk, so it sees only what was really saved.
    engine::StoredSettings reread(folder.Path());
    EXPECT_EQ(reread.GetInt("PlayerCoins"), 22) << "every write is saved";
    // ArenaPrefs still points at the local settings object, so it must let go before that object
    // is destroyed.
    ArenaPrefs::Use(nullptr);
}

TEST(ArenaPrefsTest, ATruncatedFileIsSetAsideAndReadsAsDefaults)
{
    testing_support::TempFolder folder;
    {
        // The text breaks off inside the second key. The complete first pair is not rescued:
        // PlayerCoins reads 0, not 40.
        std::ofstream(folder.Path() / "settings.json") << R"({"PlayerCoins": 40, "PlayerCur)";
    }
    testing_support::LogCapture log;
    engine::StoredSettings settings(folder.Path());
    ArenaPrefs::Use(&settings);
    EXPECT_EQ(ArenaPrefs::GetInt("PlayerCoins"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.json.corrupt-1"));
    ArenaPrefs::AddInt("PlayerCoins", 5);
    EXPECT_EQ(engine::StoredSettings(folder.Path()).GetInt("PlayerCoins"), 5);
    ArenaPrefs::Use(nullptr);
}

TEST(XpManagerTest, LevelTable)
{
    struct Case
    {
        int xp, level, next;
    };
    // A threshold belongs to the level it opens: 199 is still level 1 and 200 is level 2. Negative
    // experience stays at level 1, and from 76700 on the next goal is 1000000.
    for (const Case c : {Case{199, 1, 200}, Case{200, 2, 500}, Case{76699, 9, 76700}, Case{76700, 10, 1000000},
                         Case{-150, 1, 200}, Case{230, 2, 500}})
    {
        EXPECT_EQ(coilrun::XpManager::GetLevelByXP(c.xp), c.level) << c.xp;
        EXPECT_EQ(coilrun::XpManager::GetNextLevelXP(c.xp), c.next) << c.xp;
    }
}

TEST(GameoverPanelTest, PrizeCoinsByPlacing)
{
    struct Case
    {
        int score, rank, coins;
    };
    // Unplaced (-1) and 0 count as third or below rather than beating the winner.
    for (const Case c : {Case{10, 1, 51}, Case{10, 2, 34}, Case{10, 3, 17}, Case{10, 5, 17}, Case{10, 0, 17},
                         Case{10, -1, 17}, Case{0, 1, 0}})
    {
        // For a score of 10 the three places pay 3, 2 and 1 times 17 coins: 51, 34 and 17.
        EXPECT_EQ(coilrun::GameoverPanel::PrizeCoins(c.score, c.rank), c.coins) << c.score << " at " << c.rank;
    }
}

} // namespace

namespace
{

class PanelTest : public arena_test::ArenaFixture
{
protected:
    // Score and rank are set first, and the object stays inactive while the panel is added, so the
    // panel starts with both values in place. The frame then lets it run before the test reads its
    // texts. The scene owns the returned panel.
    coilrun::GameoverPanel& Show(int score, int rank)
    {
        coilrun::GameController::playerScore = score;
        coilrun::IngameLeaderboardManager::playerRank = rank;
        engine::GameObject& object = scenes.CreateGameObject("panel");
        object.SetActive(false);
        auto* panel = object.AddComponent<coilrun::GameoverPanel>();
        object.SetActive(true);
        Frame();
        return *panel;
    }
};

TEST_F(PanelTest, ExperienceLevelAndBarAfterAGame)
{
    coilrun::ArenaPrefs::SetInt("PlayerCurrentXP", 180);
    coilrun::ArenaPrefs::SetInt("SavedBestScore", 10);
    coilrun::GameoverPanel& panel = Show(10, 2);
    EXPECT_EQ(panel.currentLevelUI, "2");
    // 180 + 50 gained = 230, which passes the threshold of 200 into level 2, and 230 / 500 fills
    // 0.46 of the bar.
    EXPECT_EQ(panel.xpUI, "230/500");
    EXPECT_FLOAT_EQ(panel.xpBarFill, 0.46F);
    EXPECT_EQ(panel.prizeCoinUI, "34");
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("PlayerCoins"), 34);
    Frames(120);
    EXPECT_FALSE(panel.newBestShown) << "a tie is no new best";
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("SavedBestScore"), 10);
}

TEST_F(PanelTest, TenthPlaceGainsSixtyAndANewBestShowsItsBadgeLater)
{
    coilrun::GameoverPanel& panel = Show(12, 10);
    EXPECT_EQ(panel.xpGained, 60);
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("SavedBestScore"), 12);
    // The new best is stored at once, but its badge appears only some time between 80 and 100
    // frames later.
    Frames(80);
    EXPECT_FALSE(panel.newBestShown);
    Frames(20);
    EXPECT_TRUE(panel.newBestShown);
}

TEST_F(PanelTest, EliminationShowsTheLiveComputerSnakesPlusOne)
{
    coilrun::ArenaPrefs::SetInt("GameModeID", 4);
    coilrun::GameController::gameModeID = 4;
    auto* spawner = scenes.CreateGameObject("spawner").AddComponent<coilrun::BotSpawner>();
    for (int i = 0; i < 7; ++i)
    {
        spawner->AddBot(scenes.CreateGameObject("Bot"));
    }
    coilrun::GameoverPanel& panel = Show(5, 3);
    EXPECT_TRUE(panel.battleRoyaleLayout);
    // Seven live bots plus the player make 8; the rank of 3 passed to Show is not what this layout
    // displays.
    EXPECT_EQ(panel.battleRoyaleRankUI, "8");
    EXPECT_EQ(panel.xpGained, 50);
}

} // namespace
