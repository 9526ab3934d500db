/*
 * Checks how the match content is parsed, queried and loaded. Parse() turns JSON text into a
 * MatchContent, or returns nothing and puts the reason into the error string. LoadFromResources()
 * takes the text from the resource store and logs its failures instead of returning them. The coin
 * sprite list is derived from CoinPickups, with one food sprite taken out. The store's memory
 * entries are shared state, so the test that uses them clears them before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/sim/MatchContent.hpp"
#include "platform/engine/Resources.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

using client::MatchContent;
using Strings = std::vector<std::string>;

TEST(ContentTest, TheClientsContentFileAllowsEveryFamily)
{
    std::string error;
    const auto content = MatchContent::Parse(testing_support::ReadSourceFile("data/match/content.json"), error);
    ASSERT_TRUE(content.has_value()) << error;
    for (int family = 0; family <= 5; ++family)
    {
        // An empty result means that the family can be used; a value would be the objection.
        EXPECT_EQ(content->CheckUsable(family), std::nullopt) << family;
    }
    EXPECT_EQ(content->CoinSpriteCount(), 10);
    EXPECT_EQ(content->CoinSprites().front(), "Coin-Circle");
}

TEST(ContentTest, MalformedFilesAreRefusedWithTheReason)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Counts have to be whole numbers from 0 to 65535, so -1, 3.5 and 70000 each fail, and the
    // message gives the position in the list counted from 0.
    const std::vector<Case> cases = {
        {"[1, 2]", "not a JSON object"},
        {"{\"FoodTemplates\": [1, 2, 3, 4, 5", "not a JSON object"},
        {"{\"FoodTemplates\": [1, 2, 3], \"CoinPickups\": []}",
         "\"FoodTemplates\" must list one count for each food type 0 … 5"},
        {"{\"FoodTemplates\": [1, 2, 3, 4, 5, -1], \"CoinPickups\": []}",
         "\"FoodTemplates\"[5] must be a whole number 0 … 65535"},
        {"{\"FoodTemplates\": [1, 2, 3.5, 4, 5, 6], \"CoinPickups\": []}",
         "\"FoodTemplates\"[2] must be a whole number 0 … 65535"},
        {"{\"FoodTemplates\": [1, 2, 3, 4, 5, 70000], \"CoinPickups\": []}",
         "\"FoodTemplates\"[5] must be a whole number 0 … 65535"},
        {"{\"FoodTemplates\": [1, 2, 3, 4, 5, 6]}", "\"CoinPickups\" must list at most 65535 sprite names"},
        {"{\"FoodTemplates\": [1, 2, 3, 4, 5, 6], \"CoinPickups\": [\"a\", 3]}",
         "\"CoinPickups\" must hold sprite names"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(MatchContent::Parse(c.text, error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ContentTest, CoinSpritesSortByBytesThenByPosition)
{
    MatchContent content;
    content.CoinPickups = {"b", "Energy-Silver", "B", "a", "Energy-Silver", "B"};
    // The first "Energy-Silver" is the food's sprite; a second one is a coin like any other.
    EXPECT_EQ(content.CoinSprites(), (Strings{"B", "B", "Energy-Silver", "a", "b"}));
    EXPECT_EQ(content.CoinSpriteCount(), 5);
}

TEST(ContentTest, TheResourceIsReadFromTheClientsStore)
{
    testing_support::LogCapture log;
    engine::Resources::ClearMemoryEntries();
    EXPECT_EQ(MatchContent::LoadFromResources(), std::nullopt);
    engine::Resources::AddMemoryEntry("Match/content.json", "{\"FoodTemplates\": 3}");
    EXPECT_EQ(MatchContent::LoadFromResources(), std::nullopt);
    engine::Resources::AddMemoryEntry("Match/content.json", testing_support::ReadSourceFile("data/match/content.json"));
    const auto content = MatchContent::LoadFromResources();
    // Cleared before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the entry behind for others.
    engine::Resources::ClearMemoryEntries();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->FoodTemplates[2], 4);
    // Two entries for three failed or successful loads: the missing resource, then the malformed
    // one, while the good load logs no error.
    EXPECT_EQ(log.Errors(), (Strings{"Match content: the resource \"Match/content\" is missing",
                                     "Match content: \"Match/content\" is malformed: \"FoodTemplates\" must list one "
                                     "count for each food type 0 … 5"}));
}

} // namespace
