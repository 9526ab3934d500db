/*
 * Drives the food rules one frame at a time: eating, magnets, ghost food dropped by dead snakes,
 * and props. Field builds a running arena with an empty field and empty call records; a test then
 * puts food or props near a head, calls Frame and reads the snakes, the food lists and the
 * recorded calls. Positions are set relative to the current head, so they have to be set right
 * before the frame that should use them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/match/sim/SimFixture.hpp"

namespace sim_tests
{
namespace
{

using client::Defines;
using Strings = std::vector<std::string>;

// The first frame of play with the field cleared and the snakes far apart, heading right.
std::unique_ptr<Arena> Field(int coin = 25, bool pvp = true, int humans = 3)
{
    auto arena = std::make_unique<Arena>(Players(humans, 0, coin, pvp));
    arena->Play();
    arena->ClearField();
    // The snakes start on separate rows, y = -60, -20 and 20 for three of them, so that none meets
    // another's food unless a test moves it there.
    for (int i = 0; i < humans; ++i)
    {
        arena->Place(i, At(-80.0f, -60.0f + 40.0f * static_cast<float>(i)));
    }
    // Starting and placing may already have recorded calls; clearing them last lets the tests
    // compare whole lists of calls.
    arena->presentation->Calls.clear();
    arena->events->Calls.clear();
    return arena;
}

// Puts food i just ahead of the snake's head, where the head reaches it this frame.
void FeedAhead(Arena& arena, int snake, std::size_t food)
{
    arena.Food().Foods()[food].Position = arena.Snake(snake).Position + At(0.3f, 0.0f);
}

TEST(FoodTest, EveryThirdFoodGrowsTheSnakeAndAGhostFoodRestartsTheCount)
{
    auto arena = Field();
    client::PlayerComponent& snake = arena->Snake(0);
    // The counter goes 1, 2 and back to 0 on the third food, which takes the body from 10 segments
    // to 11. The sound comes with each food, the effect and the score event once, with the growth.
    for (std::size_t i = 0; i < 3; ++i)
    {
        FeedAhead(*arena, 0, i);
        arena->Frame();
    }
    EXPECT_EQ(snake.BodyLength, 11);
    EXPECT_EQ(snake.EatFoodCounter, 0);
    EXPECT_EQ(arena->events->Calls, Strings{"ScoreUpdate 0 11 25"});
    EXPECT_EQ(arena->presentation->With("PlaySfx"), Strings(3, "PlaySfx Sfx_Eat"));
    EXPECT_EQ(arena->presentation->With("PlayEffect"), Strings{"PlayEffect Effect_ScoreFx 2"});
    EXPECT_EQ(arena->presentation->With("MoveFood"), (Strings{"MoveFood 0", "MoveFood 1", "MoveFood 2"}));
    EXPECT_EQ(arena->Food().FreePositions().size(), 200u);

    // Two food, a ghost food (which grows the snake and restarts the count), then two more: no growth by food.
    arena->events->Calls.clear();
    // The counter stands at 2 when the ghost food arrives. That food adds its 4 coins (25 + 4 =
    // 29), grows the body to 12 and sets the counter to 0, so the two food after it reach 2 and
    // not the third that would grow the snake again.
    FeedAhead(*arena, 0, 3);
    arena->Frame();
    FeedAhead(*arena, 0, 4);
    arena->Frame();
    arena->Food().GhostFoods().push_back({0, snake.Position + At(0.3f, 0.0f), 4, 1});
    arena->Frame();
    EXPECT_EQ(snake.EatFoodCounter, 0);
    EXPECT_EQ(snake.Coin, 29);
    FeedAhead(*arena, 0, 5);
    arena->Frame();
    FeedAhead(*arena, 0, 6);
    arena->Frame();
    EXPECT_EQ(snake.EatFoodCounter, 2);
    EXPECT_EQ(snake.BodyLength, 12);
    EXPECT_EQ(arena->events->Calls, (Strings{"CoinUpdate 29", "ScoreUpdate 0 12 29"}));
    EXPECT_TRUE(arena->Food().GhostFoods().empty());
}

// Same meal as snake 0 has in the test above, eaten by snake 1: the growth and its effect stay,
// the sound goes, since snake 0 is the local one.
TEST(FoodTest, AnotherSnakesFoodMakesNoSound)
{
    auto arena = Field();
    for (std::size_t i = 0; i < 3; ++i)
    {
        FeedAhead(*arena, 1, i);
        arena->Frame();
    }
    EXPECT_EQ(arena->Snake(1).BodyLength, 11);
    EXPECT_EQ(arena->presentation->With("PlaySfx"), Strings{});
    EXPECT_EQ(arena->presentation->With("PlayEffect"), Strings{"PlayEffect Effect_ScoreFx 2"}); // any snake's
}

TEST(FoodTest, AMagnetPullsFoodThatCountsForThePuller)
{
    auto arena = Field();
    client::PlayerComponent& puller = arena->Snake(1);
    client::PlayerComponent& other = arena->Snake(2);
    puller.Magnet = true;
    // 300 is the frame that the first Frame call after Field runs, so the magnet looks as if it
    // had just been picked up; PropsGiveTheirPowerAndMove sees the same number after a real
    // pick-up.
    puller.MagnetStartFrame = 300;
    // Three food 3.5 ahead of the puller; the other snake's head is put on the first one while it flies.
    for (std::size_t i = 0; i < 3; ++i)
    {
        arena->Food().Foods()[i].Position = puller.Position + At(3.5f, 0.0f);
    }
    arena->Frame();
    ASSERT_EQ(arena->Food().FlyingFoods().size(), 3u);
    EXPECT_EQ(arena->Food().Foods()[0].target, &puller);
    // 0.3 is the gap at which FeedAhead gets a resting food eaten. Snake 2 must still get nothing
    // from this one, because a flying food belongs to its target.
    arena->Place(2, arena->Food().Foods()[0].Position + At(-0.3f, 0.0f));
    int frames = 0;
    // The frame limit turns a food that never arrives into a failed expectation instead of an
    // endless loop.
    while (!arena->Food().FlyingFoods().empty() && frames < 20)
    {
        arena->Frame();
        ++frames;
    }
    EXPECT_TRUE(arena->Food().FlyingFoods().empty());
    EXPECT_EQ(puller.BodyLength, 11);
    EXPECT_EQ(other.BodyLength, 10);
    EXPECT_EQ(other.EatFoodCounter, 0);
    EXPECT_EQ(arena->events->Calls, Strings{"ScoreUpdate 1 11 25"});
    EXPECT_EQ(arena->presentation->With("PlaySfx"), Strings{}); // not the local snake's
}

TEST(FoodTest, DeadSnakesDropTheirCoinsAlongTheBody)
{
    struct Case
    {
        const char* what;
        int coin;
        bool pvp;
        std::vector<int> pieces; // coins per ghost food, at segments 0 …
        int kept;
    };
    // In PVP 25 coins lose 20 %, which is 5, and the other 20 make ten pieces of 2. Outside PVP
    // nothing is lost: 25 / 10 gives 2 per segment, and the remainder of 5 goes onto the last
    // piece, 2 + 5 = 7. With 4 coins the loss truncates to 0, and being fewer than the segments
    // they lie one each on the first four.
    const std::vector<Case> cases = {
        {"25 in PVP, 20 % lost", 25, true, std::vector<int>(10, 2), 0},
        {"25 outside PVP", 25, false, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, 5},
        {"4 coins", 4, true, {1, 1, 1, 1}, 0},
        {"no coins", 0, true, {}, 0},
    };
    for (const Case& c : cases)
    {
        auto arena = Field(c.coin, c.pvp);
        client::PlayerComponent& snake = arena->Snake(1);
        if (!c.pvp)
        {
            snake.Coin = c.coin; // outside PVP every snake starts with 200
        }
        const int total = arena->C().Match->TotalScore;
        snake.Dead = true;
        snake.Die();
        // The segments have to be copied before the frame: it releases the body, BodyLength drops
        // to 0, and the ghost food must lie where the segments were.
        std::vector<DVector3> segments;
        for (int j = 0; j < 10; ++j)
        {
            segments.push_back(snake.Bodies[static_cast<std::size_t>(j)].Position);
        }
        arena->Frame();
        const auto& ghosts = arena->Food().GhostFoods();
        ASSERT_EQ(ghosts.size(), c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < ghosts.size(); ++i)
        {
            EXPECT_EQ(ghosts[i].Coin, c.pieces[i]) << c.what << " " << i;
            EXPECT_TRUE(ghosts[i].Position.Equals(segments[i])) << c.what << " " << i;
            EXPECT_EQ(ghosts[i].SpawnedFrame, arena->C().FrameId);
        }
        EXPECT_EQ(snake.Coin, c.kept) << c.what;
        EXPECT_EQ(snake.CoinAtDeath, c.coin) << c.what;
        EXPECT_EQ(snake.BodyLength, 0) << c.what;
        EXPECT_TRUE(snake.Dead);
        // The total falls by the lost coins alone, a fifth in integer division: 25 / 5 = 5, 4 / 5
        // = 0. Dropped coins still count.
        EXPECT_EQ(arena->C().Match->TotalScore, total - (c.pvp ? c.coin / 5 : 0)) << c.what;
        EXPECT_EQ(arena->presentation->With("SpawnGhostFood").size(), c.pieces.size());
    }
}

TEST(FoodTest, GhostFoodShowsTheFamilysCoinSprite)
{
    auto arena = Field();
    arena->Snake(1).Dead = true;
    arena->Snake(1).Die();
    arena->Frame();
    // Template t of 4, sprite (t mod 5 + 2 × 2) mod 10.
    for (const std::string& call : arena->presentation->With("SpawnGhostFood"))
    {
        // "SpawnGhostFood " is 15 characters long, so index 15 is the template digit. Template 3,
        // for example, has to come with sprite (3 + 4) mod 10 = 7.
        const int t = call[15] - '0';
        EXPECT_EQ(call, "SpawnGhostFood " + std::to_string(t) + " " + std::to_string((t % 5 + 4) % 10));
    }
    // Ten pieces of 2 coins, what is left of 25 after the loss of 5.
    EXPECT_EQ(arena->C().Match->GetGhostFoodCoin(), 20);
}

TEST(FoodTest, CoinsNearTheTopOfInt32Wrap)
{
    // Large coin counts from the lobby: the loss product, the totals and a collected ghost food wrap as 32-bit
    // integers (the sanitiser build checks that nothing overflows a signed type).
    auto arena = Field(INT32_MAX - 3, true, 2);
    client::PlayerComponent& snake = arena->Snake(1);
    snake.Dead = true;
    snake.Die();
    arena->Frame();
    // INT32_MAX - 3 is 2^31 - 4. Times 20 that is 10 × 2^32 - 80, and modulo 2^32 only the -80
    // remains. The product is formed in unsigned arithmetic because signed overflow is undefined.
    const auto product = static_cast<std::int32_t>(20u * static_cast<std::uint32_t>(INT32_MAX - 3));
    EXPECT_EQ(product, -80);
    EXPECT_EQ(snake.CoinAtDeath, INT32_MAX - 3);
    EXPECT_EQ(arena->Food().GhostFoods().size(), 10u); // a loss of 0 (-80 / 100 truncated to 0)
    // With the count at its maximum, a ghost food of even one coin wraps it to a negative number.
    arena->Snake(0).Coin = INT32_MAX;
    arena->Food().GhostFoods()[0].Position = arena->Snake(0).Position + At(0.3f, 0.0f);
    arena->Frame();
    EXPECT_LT(arena->Snake(0).Coin, 0);
}

TEST(FoodTest, FoodArrivingAtAReleasedSnakeDoesNothingHarmful)
{
    auto arena = Field(25, true, 2);
    client::PlayerComponent& puller = arena->Snake(1);
    puller.Magnet = true;
    puller.MagnetStartFrame = 300;
    // At 2 the next food would be the third, so a food wrongly credited on arrival would show as
    // growth.
    puller.EatFoodCounter = 2;
    arena->Food().Foods()[0].Position = puller.Position + At(3.9f, 0.0f);
    arena->Frame();
    ASSERT_EQ(arena->Food().FlyingFoods().size(), 1u);
    // Die has to come while the food is still in flight, hence the larger distance of 3.9 and the
    // check that one food is flying.
    puller.Dead = true;
    puller.Die();
    arena->Frame(); // released while the food flies
    EXPECT_EQ(puller.BodyLength, 0);
    int frames = 0;
    while (!arena->Food().FlyingFoods().empty() && frames < 30)
    {
        arena->Frame();
        ++frames;
    }
    EXPECT_TRUE(arena->Food().FlyingFoods().empty());
    EXPECT_EQ(puller.BodyLength, 0);
    EXPECT_EQ(puller.EatFoodCounter, 0);
}

TEST(FoodTest, PropsGiveTheirPowerAndMove)
{
    auto arena = Field();
    client::Prop& magnet = arena->Food().Props()[0];
    magnet.PropType = client::PropType::Magnet;
    magnet.Position = arena->Snake(2).Position + At(1.0f, 0.0f);
    // Step counts the random draws. A pick-up must take exactly two, because the count is part of
    // the state that GoldenTest records per frame: one draw more or less would change the recorded
    // lines from there on.
    const std::uint32_t draws = arena->C().Random.Step();
    arena->Frame();
    EXPECT_TRUE(arena->Snake(2).Magnet);
    EXPECT_EQ(arena->Snake(2).MagnetStartFrame, 300);
    EXPECT_EQ(arena->C().Random.Step() - draws, 2u);
    EXPECT_LE(DFloat(-97.0f), magnet.Position.x);
    EXPECT_EQ(arena->presentation->With("MoveProp"), Strings{"MoveProp 0"});
    // The message is still pending here, since a message sent in one frame is delivered in the
    // next.
    ASSERT_EQ(arena->Pending(Defines::MsgMagnet).size(), 1u);
    EXPECT_TRUE(static_cast<client::MagnetMessage*>(arena->Pending(Defines::MsgMagnet)[0])->Active);
}

TEST(FoodTest, UncalledOperations)
{
    auto arena = Field(25, true, 2);
    client::FoodSystem& food = arena->Food();
    EXPECT_EQ(food.GetGhostFoodCount(), 0);
    // The third value is the coins, the last the lifetime left. One refresh ends the food with 1
    // left and puts its 4 coins into RewardCount; the one with 2 stays.
    food.GhostFoods().push_back({0, Arena::Far(), 3, 2});
    food.GhostFoods().push_back({0, Arena::Far(), 4, 1});
    food.PvpModeRefreshGhostFoodLifeTime();
    EXPECT_EQ(food.GetGhostFoodCount(), 1);
    EXPECT_EQ(arena->C().Match->RewardCount, DFloat(4.0f));
    // The first CheckFood must stay silent. The event comes from the second, when one of the two
    // snakes is dead and no ghost food is left, so the list below holds a single entry.
    food.CheckFood(); // a ghost food lies on the field
    arena->Snake(0).Dead = true;
    food.GhostFoods().clear();
    food.CheckFood();
    EXPECT_EQ(arena->events->Calls, Strings{"OnlyOnePlayer"});
}

} // namespace
} // namespace sim_tests
