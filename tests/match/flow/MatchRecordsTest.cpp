/*
 * Checks how a match record is copied and filled, and how short a frame becomes when a client
 * lags. The record tests build entries with Player, pass them through CopyBy or SetPlayerData, and
 * check both what changes and what stays. The last test walks the two interval functions across
 * their thresholds. No state is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/flow/MatchRecords.hpp"
#include "match/input/GameUtility.hpp"

namespace
{
using client::GameUtility;
using client::MatchDataInfo;
using kest::proto::MatchPlayerData;

MatchPlayerData Player(std::int64_t team, const char* name)
{
    MatchPlayerData data;
    data.TeamID = team;
    data.Name = name;
    data.Coin = 50;
    return data;
}

TEST(MatchRecordsTest, CopyByGivesTheCopyItsOwnPlayersAndLeavesLTokenOut)
{
    MatchDataInfo source;
    source.GameID = 77;
    source.PVPAddress = "127.0.0.1:9000";
    source.Token = 5;
    source.lToken = 99;
    source.SType = 3;
    source.LeaderTeamId = 12;
    source.FieldID = 4;
    source.SelfIndex = 1;
    source.CounddownSec = 6;
    source.PVEStageID = 7;
    source.IsChange = true;
    source.MapId = 2;
    source.FoodTypeId = 3;
    source.Players = {Player(10, "a"), Player(12, "b")};

    MatchDataInfo copy;
    copy.CopyBy(source);
    EXPECT_EQ(copy.lToken, 0);
    EXPECT_EQ(copy.GameID, 77);
    EXPECT_EQ(copy.PVPAddress, "127.0.0.1:9000");
    EXPECT_EQ(copy.Token, 5u);
    EXPECT_EQ(copy.SType, 3);
    EXPECT_EQ(copy.LeaderTeamId, 12);
    EXPECT_EQ(copy.FieldID, 4);
    EXPECT_EQ(copy.SelfIndex, 1);
    EXPECT_EQ(copy.CounddownSec, 6);
    EXPECT_EQ(copy.PVEStageID, 7);
    EXPECT_TRUE(copy.IsChange);
    EXPECT_EQ(copy.MapId, 2);
    EXPECT_EQ(copy.FoodTypeId, 3);
    ASSERT_EQ(copy.Players.size(), 2u);
    // Writing through the copy and reading the source shows that the two player lists do not share
    // entries.
    copy.Players[1].Name = "changed";
    copy.Players[1].Coin = 1;
    EXPECT_EQ(source.Players[1].Name, "b");
    EXPECT_EQ(source.Players[1].Coin, 50);
}

TEST(MatchRecordsTest, SetPlayerDataFindsTheFirstOwnTeamOrKeepsTheIndex)
{
    MatchDataInfo info;
    // 5 is no valid index for three players, so the 1 expected below can only come from the
    // search: team 8 sits at 1 and 2, and the first wins.
    info.SelfIndex = 5;
    info.SetPlayerData({Player(1, "a"), Player(8, "b"), Player(8, "c")}, 8);
    EXPECT_EQ(info.SelfIndex, 1);
    EXPECT_EQ(info.Players.size(), 3u);
    // No entry has team 8, so SelfIndex keeps the 1 from the call before, although the list is
    // replaced.
    info.SetPlayerData({Player(1, "a")}, 8);
    EXPECT_EQ(info.SelfIndex, 1);
    EXPECT_EQ(info.Players.size(), 1u);
}

TEST(GameUtilityTest, TheCatchUpCurveShortensWithTheBacklog)
{
    constexpr float T = GameUtility::RealFrameInterval;
    struct Case
    {
        std::int32_t waiting;
        float interval;
    };
    // The cases sit on both sides of each threshold: 30 waiting frames still give 0.5 T, 31 give
    // 0.3 T. A negative backlog counts as none.
    const std::vector<Case> cases = {
        {-3, T},        {0, T},          {1, T},           {2, 0.8f * T},     {3, 0.7f * T},
        {4, 0.6f * T},  {5, 0.5f * T},   {30, 0.5f * T},   {31, 0.3f * T},    {60, 0.3f * T},
        {61, 0.2f * T}, {100, 0.2f * T}, {101, 0.01f * T}, {3600, 0.01f * T},
    };
    for (const Case& c : cases)
    {
        // The tolerance absorbs single-precision rounding between the formula and the products in
        // the table.
        EXPECT_NEAR(GameUtility::CalcChaseFrameInterval(c.waiting), c.interval, 1e-7f) << c.waiting;
    }
    // As written in single precision: T + T × (-0.1) × 2.
    EXPECT_EQ(GameUtility::CalcChaseFrameInterval(2), T + T * (-0.1f) * 2.0f);
    EXPECT_EQ(GameUtility::CalcLiveGameChaseFrameInterval(1200), T);
    EXPECT_EQ(GameUtility::CalcLiveGameChaseFrameInterval(1201), 0.2f * T);
    EXPECT_EQ(GameUtility::CalcLiveGameChaseFrameInterval(1400), 0.2f * T);
    EXPECT_EQ(GameUtility::CalcLiveGameChaseFrameInterval(1401), 0.02f * T);
}

} // namespace
