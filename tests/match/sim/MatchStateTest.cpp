/*
 * Steps a recorded match frame by frame to pin down when its state changes: a countdown leads from
 * Init to Playing, and the clock or the local snake's death leads to MatchEnd. In the countdown
 * and death tests a switch has two stages, with State->Next filled first and State following at
 * the start frame, so both pointers are read around exact frame numbers. A tick that shifts by one
 * frame fails here. The last two tests only create a match, to check id clamping and the random
 * draws behind the start positions.
 */
#include <gtest/gtest.h>

#include "kit/math/DRandom.hpp"
#include "match/sim/GameConfig.hpp"
#include "tests/match/sim/SimFixture.hpp"

namespace sim_tests
{
namespace
{

using client::MatchBehaviourType;
using Strings = std::vector<std::string>;

// Reads the state in force. State->Next may already hold the coming one, so the two can differ for
// a frame or more.
MatchBehaviourType Current(Arena& arena)
{
    return arena.C().Match->State->MatchBehaviourType;
}

TEST(MatchStateTest, CountdownThenPlayingPendingAt91AndCurrentAt92)
{
    Arena arena(Players(2, 0));
    Strings countdown;
    for (int frame = 1; frame <= 92; ++frame)
    {
        // Emptied before each step, so whatever is found afterwards belongs to this frame and can
        // be stamped with its number.
        arena.events->Calls.clear();
        arena.Frame();
        for (const std::string& call : arena.events->With("PrepareTimeUpdate"))
        {
            countdown.push_back(std::to_string(frame) + ": " + call);
        }
        const client::MatchState* pending = arena.C().Match->State->Next;
        if (frame == 90)
        {
            EXPECT_EQ(pending, nullptr);
        }
        if (frame == 91)
        {
            ASSERT_NE(pending, nullptr);
            EXPECT_EQ(pending->MatchBehaviourType, MatchBehaviourType::Playing);
            EXPECT_EQ(Current(arena), MatchBehaviourType::Init);
        }
    }
    EXPECT_EQ(countdown, (Strings{"30: PrepareTimeUpdate 2", "60: PrepareTimeUpdate 1", "90: PrepareTimeUpdate 0"}));
    EXPECT_EQ(Current(arena), MatchBehaviourType::Playing);
    EXPECT_EQ(arena.C().Match->State->StartFrame, 92);
    // From 3600 to 3599: Playing takes its first tick in the same frame in which it becomes
    // current.
    EXPECT_EQ(arena.C().Match->MatchRemainTime, 3599);
}

TEST(MatchStateTest, AnEarlyPendingPlayingTicksWhileTheStateStaysInit)
{
    Arena arena(Players(1, 0));
    client::MatchState* playing = client::MatchState::Create(MatchBehaviourType::Playing);
    playing->StartFrame = 90;
    // Being queued is enough for the Playing clock to run. After 60 frames it stands at 3540 and
    // has reported 3570 and 3540, while Init stays current until frame 90.
    arena.C().Match->SetNextState(playing);
    arena.RunTo(60);
    EXPECT_EQ(Current(arena), MatchBehaviourType::Init);
    EXPECT_EQ(arena.C().Match->MatchRemainTime, 3600 - 60);
    EXPECT_EQ(arena.events->With("TimeUpdate"), (Strings{"TimeUpdate 3570", "TimeUpdate 3540"}));
    EXPECT_EQ(arena.events->With("PrepareTimeUpdate"), Strings{}); // the Init behaviour no longer ticks
    EXPECT_EQ(arena.Snake(0).State->BehaviourType, client::PlayerBehaviourType::Idle);
    arena.RunTo(90);
    EXPECT_EQ(Current(arena), MatchBehaviourType::Playing);
}

TEST(MatchStateTest, TimeUpRaisesTimeUpAndTheLastTimeUpdateThenEnds)
{
    for (const bool chasing : {false, true})
    {
        testing_support::Scenario scenario = Players(1, 0);
        scenario.matchTime = 31;
        Arena arena(scenario);
        arena.chasing = chasing;
        arena.RunTo(121);
        // Frame 92 takes the clock from 31 to 30, which is reported, and frame 121 leaves it at 1.
        // The filter matches the start of a call, so the countdown's PrepareTimeUpdate calls stay
        // out.
        EXPECT_EQ(arena.events->With("Time"), (Strings{"TimeUpdate 30"}));
        arena.events->Calls.clear();
        arena.Frame(); // frame 122: the clock reaches 0
        // Chasing holds back TimeUp but not the last TimeUpdate, and the match ends one frame
        // later either way.
        EXPECT_EQ(arena.events->With("Time"), chasing ? Strings{"TimeUpdate 0"} : (Strings{"TimeUp", "TimeUpdate 0"}));
        EXPECT_EQ(Current(arena), MatchBehaviourType::Playing);
        arena.Frame();
        EXPECT_EQ(Current(arena), MatchBehaviourType::MatchEnd);
    }
}

TEST(MatchStateTest, OwnDeathEndsTheMatchTwoFramesLaterAfterTheCoinsDrop)
{
    for (const int dying : {0, 1})
    {
        Arena arena(Players(2, 0));
        arena.Play();
        arena.ClearField();
        // Straight into the border: the snake heading right from x 98.9 passes 99 this frame.
        arena.Place(dying, At(98.9f, 0.0f));
        // The other snake is parked far from the border and from the dying one, so exactly one
        // death happens.
        arena.Place(1 - dying, At(-50.0f, 50.0f));
        arena.Frame(); // F
        ASSERT_TRUE(arena.Snake(dying).Dead);
        const int f = arena.C().FrameId;
        arena.Frame(); // F + 1: the coins drop, the pending end is set on the dying snake's own client only
        EXPECT_EQ(arena.Snake(dying).BodyLength, 0);
        EXPECT_EQ(arena.Food().GhostFoods().size(), 10u);
        const client::MatchState* pending = arena.C().Match->State->Next;
        EXPECT_EQ(Current(arena), MatchBehaviourType::Playing);
        if (dying == arena.C().Self)
        {
            ASSERT_NE(pending, nullptr);
            EXPECT_EQ(pending->StartFrame, f + 2);
        }
        else
        {
            EXPECT_EQ(pending, nullptr);
        }
        arena.Frame(); // F + 2
        // Snake 0 is the local player. When snake 1 dies, this client's match simply plays on.
        EXPECT_EQ(Current(arena), dying == 0 ? MatchBehaviourType::MatchEnd : MatchBehaviourType::Playing);
    }
}

TEST(MatchStateTest, MapAndFoodIdsAreClamped)
{
    struct Case
    {
        int map, food, wantMap, wantFood;
    };
    // Map ids stop at 7 and food ids at 5: 9 and 6 become 7 and 5, -1 becomes 0 for both, and 3
    // and 2 pass unchanged.
    for (const Case c : {Case{9, 6, 7, 5}, Case{-1, -1, 0, 0}, Case{3, 2, 3, 2}})
    {
        testing_support::Scenario scenario = Players(1, 0);
        scenario.map = c.map;
        scenario.food = c.food;
        Arena arena(scenario);
        EXPECT_EQ(arena.C().Match->MapId, c.wantMap) << c.map;
        EXPECT_EQ(arena.C().Match->FoodTypeId, c.wantFood) << c.food;
    }
}

TEST(MatchStateTest, TwoPlayersDrawFourStartCandidatesAndPickTwo)
{
    testing_support::Scenario scenario = Players(2, 0);
    testing_support::LogCapture log;
    client::InitGameParameters parameters = scenario.Parameters();
    auto context = client::GameContext::CreateContext(parameters, scenario.Environment());
    // The same draws by hand: a candidate, one redraw while checking each position just placed (the seed is
    // chosen so that no candidate falls within 40 of another), then one pick for each snake.
    kest::tessel::DRandom random;
    random.SetSeed(scenario.seed, 0);
    std::vector<std::pair<int, int>> candidates;
    for (int i = 0; i < 4; ++i)
    {
        // Drawn into a local first, because C++ does not fix the order in which two arguments of
        // one call are evaluated, and x must come before y.
        const int x = random.Range(-70, 70);
        candidates.emplace_back(x, random.Range(-70, 70));
    }
    std::vector<std::pair<int, int>> placed;
    for (int snake = 0; snake < 2; ++snake)
    {
        const int k = random.Range(0, static_cast<int>(candidates.size()));
        placed.push_back(candidates[static_cast<std::size_t>(k)]);
        // Removing the picked candidate keeps the snakes on different points: the first picks
        // among four, the second among three.
        candidates.erase(candidates.begin() + k);
    }
    EXPECT_EQ(context->Random.Step(), random.Step());
    // Four candidates at two draws each plus two picks make 10. One extra draw in the context
    // would shift every later random result.
    EXPECT_EQ(context->Random.Step(), 10u);
    for (int snake = 0; snake < 2; ++snake)
    {
        const DVector3& p = context->GetPlayer(snake)->Position;
        EXPECT_EQ(p.x.ToInt(), placed[static_cast<std::size_t>(snake)].first);
        EXPECT_EQ(p.y.ToInt(), placed[static_cast<std::size_t>(snake)].second);
        // Placed segments lie 0.75 apart along -x, segment 0 on the head.
        const client::PlayerComponent& s = *context->GetPlayer(snake);
        EXPECT_TRUE(s.Bodies[0].Position.Equals(p));
        // Nine gaps of 0.75 make 6.75.
        EXPECT_EQ(s.Bodies[9].Position.x, p.x - DFloat(6.75f));
        EXPECT_EQ(s.Bodies[9].Position.y, p.y);
    }
}

} // namespace
} // namespace sim_tests
