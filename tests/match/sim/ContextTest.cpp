/*
 * Covers a match context from creation to disposal: looking up players, refusing starts that
 * cannot work, returning pooled objects and drawing random numbers in a fixed order. Arena wraps a
 * running context with a recording presentation, whose calls the tests read back as text. The
 * refusal tests call CreateContext() directly, so that they can alter the parameters and the
 * environment first. The draw order test repeats the initialisation with a generator of its own
 * and compares positions, spawns and generator state.
 */
#include <gtest/gtest.h>

#include "kit/math/DRandom.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameTime.hpp"
#include "tests/match/sim/SimFixture.hpp"
#include "tests/support/PoolBalance.hpp"

namespace sim_tests
{
namespace
{

TEST(ContextTest, PlayersByIndexAndTheLiveCount)
{
    Arena arena(Players(3, 0));
    client::GameContext& context = arena.C();
    EXPECT_EQ(context.GetPlayer(-1), nullptr);
    EXPECT_EQ(context.GetPlayer(3), nullptr);
    ASSERT_NE(context.GetPlayer(0), nullptr);
    EXPECT_EQ(context.GetPlayer(0)->ID, 0);
    EXPECT_EQ(context.GetPlayer(2)->Name(), "P2");
    EXPECT_EQ(context.GetLivePlayer(), 3);
    // Setting the flag is enough; the live count follows it without a frame being run.
    context.GetPlayer(1)->Dead = true;
    EXPECT_EQ(context.GetLivePlayer(), 2);
    // Every PlayerData knows the context; snakes sit on entities 2 … 4 after the singleton.
    EXPECT_EQ(context.Singleton->ID(), 1u);
    EXPECT_EQ(context.GetPlayer(2)->entity->ID(), 4u);
    EXPECT_EQ(context.GetPlayer(2)->Data.Context, &context);
}

TEST(ContextTest, ConstantsTheKitComputes)
{
    EXPECT_EQ((kest::tessel::DFloat::v360 / client::Defines::MoveInputDivAngle).ToInt(), client::Defines::DirectCount);
    // Compares the raw bits, not a rounded value: this is the next float above 1.0, so a change in
    // the last bit of the arithmetic would fail.
    EXPECT_EQ(client::GameTime::GetTime(30).u, 0x3F800001u); // 30 frame intervals: just above one second
}

TEST(ContextTest, StartsThatCannotWorkAreRefusedWithOneLine)
{
    struct Case
    {
        const char* what;
        // Spoils one thing in an otherwise valid setup, just before the context is created.
        std::function<void(client::InitGameParameters&, client::MatchEnvironment&)> arrange;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"player index", [](auto& p, auto&) { p.players[1] = client::PlayerData(5, p.players[1].Data); },
         "GameContext: player 1 has index 5; the match cannot start"},
        {"no templates", [](auto&, auto& e) { e.Content.FoodTemplates[2] = 0; },
         "Match content: \"Foods/2\" has no food templates; the match cannot start"},
        {"no coin sprites", [](auto&, auto& e) { e.Content.CoinPickups = {"Energy-Silver"}; },
         "Match content: \"Foods/CoinPickups\" has no coin sprites; the match cannot start"},
        {"3 declared, 4 loaded",
         [](auto&, auto& e)
         {
             e.Content.FoodTemplates[2] = 3;
             auto presentation = std::make_shared<testing_support::RecordingMatchPresentation>();
             // Food templates first, coin sprites second. The 11 sprites agree with the declared
             // number, so only the 3 declared templates against 4 loaded can cause the refusal.
             presentation->Loaded = client::LoadedContent{4, 11};
             e.Presentation = presentation;
         },
         "Match content: \"Foods/2\" declares 3 food templates but 4 are loaded; the match cannot start"},
        {"sprites loaded differ",
         [](auto&, auto& e)
         {
             auto presentation = std::make_shared<testing_support::RecordingMatchPresentation>();
             presentation->Loaded = client::LoadedContent{4, 10};
             e.Presentation = presentation;
         },
         "Match content: \"Foods/CoinPickups\" declares 11 sprites but 10 are loaded; the match cannot start"},
    };
    for (const Case& c : cases)
    {
        testing_support::LogCapture log;
        // Created before the scenario and the context, so it covers everything the refused start
        // took from the pools; a refusal must give all of it back.
        testing_support::PoolBalance balance;
        const testing_support::Scenario scenario = Players(2, 0);
        client::InitGameParameters parameters = scenario.Parameters();
        client::MatchEnvironment environment = scenario.Environment();
        c.arrange(parameters, environment);
        EXPECT_EQ(client::GameContext::CreateContext(parameters, environment), nullptr) << c.what;
        // Compares the complete list, so a second error line would fail as well as a wrong one.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.line}) << c.what;
        EXPECT_EQ(balance.Differences(), "") << c.what;
    }
}

TEST(ContextTest, MatchingLoadedCountsStart)
{
    testing_support::LogCapture log;
    const testing_support::Scenario scenario = Players(2, 0);
    client::InitGameParameters parameters = scenario.Parameters();
    client::MatchEnvironment environment = scenario.Environment();
    auto presentation = std::make_shared<testing_support::RecordingMatchPresentation>();
    // The counts that the scenario's environment declares, 4 templates for family 2 and 11
    // sprites, so the start goes through.
    presentation->Loaded = client::LoadedContent{4, 11};
    environment.Presentation = presentation;
    EXPECT_NE(client::GameContext::CreateContext(parameters, environment), nullptr);
    EXPECT_EQ(presentation->With("LoadContent"), std::vector<std::string>{"LoadContent 2"});
}

TEST(ContextTest, PoolsAreEvenAfterAMatchIsDisposed)
{
    // Outside the inner block on purpose: the arena must be destroyed before the balance is read,
    // or objects it still holds would count as differences.
    testing_support::PoolBalance balance;
    {
        Arena arena(testing_support::Scenario::FromSourceFile("tests/match/sim/golden/scripted_match.scenario"));
        arena.RunTo(1000); // states switched, messages queued, snakes dead and released
        arena.C().Dispose();
        EXPECT_EQ(arena.presentation->With("DestroyMatchObjects").size(), 1u);
        // Disposing twice is allowed, and the second call must not ask the presentation to destroy
        // the match objects again.
        arena.C().Dispose();
        EXPECT_EQ(arena.presentation->With("DestroyMatchObjects").size(), 1u);
    }
    EXPECT_EQ(balance.Differences(), "");
}

TEST(ContextTest, InitialisationDrawsInOrder)
{
    // Free positions (a candidate per two draws, refused when within 5 of one already kept), then a position
    // pick and a template pick per food, then three draws per prop.
    Arena arena(Players(10, 0));
    client::GameContext& context = arena.C();
    kest::tessel::DRandom random;
    // Has to match the seed that the arena's match starts from; otherwise every draw below
    // differs.
    random.SetSeed(7321, 0);
    // Replay the context's draws up to the food system's initialisation.
    std::uint32_t beforeFood = 0;
    {
        const testing_support::Scenario scenario = Players(10, 0);
        client::InitGameParameters parameters = scenario.Parameters();
        testing_support::LogCapture log;
        // A second context from the same scenario, created but not taken further, tells how many
        // draws come before the food. Its Step() is the number of draws to skip.
        beforeFood = client::GameContext::CreateContext(parameters, scenario.Environment())->Random.Step();
    }
    for (std::uint32_t i = 0; i < beforeFood; ++i)
    {
        random.IntValue();
    }
    std::vector<std::pair<int, int>> free;
    while (free.size() < 400)
    {
        const int x = random.Range(-97, 97);
        const int y = random.Range(-97, 97);
        bool crowded = false;
        for (const auto& [px, py] : free)
        {
            // Squared distances avoid a root. From (0, 0), the point (4, 2) gives 20 and is
            // refused, while (3, 4) gives exactly 25 and is kept.
            crowded = crowded || (x - px) * (x - px) + (y - py) * (y - py) < 25; // exact for whole numbers
        }
        if (!crowded)
        {
            free.emplace_back(x, y);
        }
    }
    std::vector<std::pair<int, int>> food;
    std::vector<std::string> spawned;
    for (int i = 0; i < 200; ++i)
    {
        // The upper bound is not included, so k is always a valid index into the list.
        const int k = random.Range(0, static_cast<int>(free.size()));
        food.push_back(free[static_cast<std::size_t>(k)]);
        // Keeps the order of the remaining positions. Filling the gap with the last entry would
        // make later picks with the same k land elsewhere.
        free.erase(free.begin() + k);
        spawned.push_back("SpawnFood " + std::to_string(i) + " " + std::to_string(random.Range(0, 4)));
    }
    EXPECT_EQ(arena.presentation->With("SpawnFood"), spawned); // the template of 4 declared for family 2
    for (int i = 0; i < 10; ++i)
    {
        // The values are dropped; the calls only move the generator on by the three draws per
        // prop.
        random.Range(0, 100);
        random.Range(-97, 97);
        random.Range(-97, 97);
    }
    // An equal step count shows that no draw was added or left out, and an equal seed that the
    // generator has arrived at the same state.
    EXPECT_EQ(context.Random.Step(), random.Step());
    EXPECT_EQ(context.Random.Seed(), random.Seed());
    // Must hold before the loop, which indexes the food list by the expected entries.
    ASSERT_EQ(context.Foods().Foods().size(), 200u);
    for (std::size_t i = 0; i < food.size(); ++i)
    {
        EXPECT_EQ(context.Foods().Foods()[i].Position.x.ToInt(), food[i].first);
        EXPECT_EQ(context.Foods().Foods()[i].Position.y.ToInt(), food[i].second);
    }
    // Of the 400 free positions, 200 were used up by food, one each.
    EXPECT_EQ(context.Foods().FreePositions().size(), 200u);
}

} // namespace
} // namespace sim_tests
