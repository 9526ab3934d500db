#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "match/sim/SimHash.hpp"
#include "tests/match/sim/SimFixture.hpp"
#include "tests/support/RecordingKit.hpp"
#include "tests/support/SourceFiles.hpp"

namespace sim_tests
{
namespace
{

using client::Defines;
using client::SimHash;

constexpr const char* ScenarioFile = "tests/match/sim/golden/scripted_match.scenario";
constexpr const char* GoldenFile = "tests/match/sim/golden/scripted_match.txt";

testing_support::Scenario Golden(int self = 0)
{
    testing_support::Scenario scenario = testing_support::Scenario::FromSourceFile(ScenarioFile);
    scenario.self = self;
    return scenario;
}

// One line per frame: "FrameId SimHash::Shared Seed Step" (the hash in hex).
std::string Line(const client::GameContext& context)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%d %016" PRIx64 " %d %u\n", context.FrameId, SimHash::Shared(context),
                  context.Random.Seed(), context.Random.Step());
    return text;
}

// What the run covered.
struct Coverage
{
    std::set<std::string> seen;

    void Watch(Arena& arena, const std::vector<int>& flyingBefore, std::size_t ghostsBefore)
    {
        client::GameContext& context = arena.C();
        bool death = false;
        for (client::GameMessage* message : context.Fc->queue.Pending())
        {
            if (message->id == Defines::MsgSnakeDeath)
            {
                death = true;
                const DVector3& head = static_cast<client::SnakeDeathMessage*>(message)->PlayerComponent->Position;
                const DFloat border(99.0f);
                const bool outside = head.x > border || head.y > border || -head.x > border || -head.y > border;
                seen.insert(outside ? "border death" : "body-collision death");
            }
            if (message->id == Defines::MsgMagnet && static_cast<client::MagnetMessage*>(message)->Active)
            {
                seen.insert("magnet pick-up");
            }
            if (message->id == Defines::MsgSnakeBoost)
            {
                seen.insert(static_cast<client::SnakeBoostMessage*>(message)->Boost ? "boost on" : "boost off");
            }
        }
        for (const int index : flyingBefore)
        {
            if (!arena.Food().Foods()[static_cast<std::size_t>(index)].Flying)
            {
                seen.insert("flying-food arrival");
            }
        }
        if (!death && arena.Food().GhostFoods().size() < ghostsBefore)
        {
            seen.insert("ghost food eaten");
        }
    }
};

TEST(GoldenTest, TheScriptedMatchGivesTheRecordedHashes)
{
    Arena arena(Golden());
    std::string lines;
    Coverage coverage;
    for (;;)
    {
        std::vector<int> flying;
        for (const client::Food* food : arena.Food().FlyingFoods())
        {
            flying.push_back(food->Index);
        }
        const std::size_t ghosts = arena.Food().GhostFoods().size();
        if (!arena.driver->Step())
        {
            break;
        }
        lines += Line(arena.C());
        coverage.Watch(arena, flying, ghosts);
    }
    EXPECT_EQ(coverage.seen, (std::set<std::string>{"body-collision death", "border death", "boost off", "boost on",
                                                    "flying-food arrival", "ghost food eaten", "magnet pick-up"}));
    EXPECT_EQ(arena.C().Match->State->MatchBehaviourType, client::MatchBehaviourType::MatchEnd);
    EXPECT_FALSE(arena.Snake(0).Dead) << "the own snake lives to the end, so the whole match is recorded";

    if (testing_support::SimGolden::Updating())
    {
        std::ofstream out(testing_support::SimGolden::SourcePath(GoldenFile), std::ios::binary);
        out << lines;
        GTEST_SKIP() << "rewrote " << GoldenFile;
    }
    const std::string golden = testing_support::ReadSourceFile(GoldenFile);
    ASSERT_EQ(golden.size(), lines.size());
    std::istringstream want(golden);
    std::istringstream got(lines);
    std::string a;
    std::string b;
    while (std::getline(want, a) && std::getline(got, b))
    {
        ASSERT_EQ(b, a) << "the first frame that differs (SIM_GOLDEN_UPDATE=1 rewrites the file)";
    }
}

TEST(GoldenTest, FullDistanceFormulasGiveTheSameMatch)
{
    Arena shortcut(Golden());
    Arena literal(Golden(), true);
    while (shortcut.driver->Step())
    {
        literal.driver->Step();
        ASSERT_EQ(SimHash::Local(literal.C()), SimHash::Local(shortcut.C())) << "frame " << shortcut.C().FrameId;
    }
}

TEST(GoldenTest, TwoClientsAgreeUntilTheFirstOwnDeathFreezes)
{
    // Clients 0 and 1 of the scripted match, and client 1 again from the same parameters.
    Arena first(Golden(0));
    Arena second(Golden(1));
    Arena again(Golden(1));
    int compared = 0;
    while (first.driver->Step())
    {
        second.driver->Step();
        again.driver->Step();
        ASSERT_EQ(SimHash::Local(again.C()), SimHash::Local(second.C())) << "frame " << second.C().FrameId;
        const auto own = [](Arena& arena)
        {
            const client::MatchState& state = *arena.C().Match->State;
            return state.MatchBehaviourType == client::MatchBehaviourType::MatchEnd ||
                   (state.Next != nullptr && state.Next->StartFrame > 0);
        };
        if (own(first) || own(second))
        {
            break;
        }
        ASSERT_EQ(SimHash::Shared(second.C()), SimHash::Shared(first.C())) << "frame " << first.C().FrameId;
        ++compared;
    }
    EXPECT_GT(compared, 1200);
}

TEST(GoldenTest, OwnDeathFreezesOnlyTheDyingClient)
{
    // Client 2 of the scripted match: its snake runs into the border at frame 974.
    Arena two(Golden(2));
    Arena zero(Golden(0));
    int firstDifference = 0;
    while (two.driver->Step() && zero.driver->Step())
    {
        if (firstDifference == 0 && SimHash::Shared(two.C()) != SimHash::Shared(zero.C()))
        {
            firstDifference = two.C().FrameId;
        }
    }
    EXPECT_EQ(firstDifference, 975); // the frame after the death, when the end becomes pending
    EXPECT_EQ(two.C().Match->State->StartFrame, 976);
    EXPECT_EQ(two.events->With("MainPlayerDead"), std::vector<std::string>{"MainPlayerDead 17"});
}

TEST(GoldenTest, TwoClientsMakeTheSameKitCalls)
{
    // Every frame's kit calls, as a digest of the recorded trace, for clients 0 and 1 over the first 150 frames
    // of play.
    const auto traces = [](int self)
    {
        Arena arena(Golden(self));
        arena.RunTo(92);
        std::vector<std::size_t> digests;
        testing_support::RecordingKit kit;
        for (int frame = 0; frame < 150; ++frame)
        {
            kit.Clear();
            arena.Frame();
            digests.push_back(std::hash<std::string>{}(kit.Trace()));
        }
        return digests;
    };
    EXPECT_EQ(traces(1), traces(0));
}

} // namespace
} // namespace sim_tests
