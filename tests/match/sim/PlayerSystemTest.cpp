/*
 * Checks how snakes move, boost, steer and die, and how bots react, one simulated frame at a time.
 * Most tests start from Open, which runs to the first frame of play, empties the field and spreads
 * the snakes out, so that only what a test places can affect the result. A test then sets
 * positions or commands, steps a frame, and reads the snake together with the messages that frame
 * queued. Those messages last one frame, so they must be read before the next step. Positions and
 * speeds are often compared by their bits, since the simulation has to be exact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "match/sim/GameConfig.hpp"
#include "tests/match/sim/SimFixture.hpp"

namespace sim_tests
{
namespace
{

using client::Defines;

// Two humans at the first frame of play, heading right (no input yet), with the field cleared.
std::unique_ptr<Arena> Open(int humans = 2, int bots = 0)
{
    // Held by pointer so that the arena keeps its address when it is handed back: its IsChasing
    // callback has captured this.
    auto arena = std::make_unique<Arena>(Players(humans, bots));
    arena->Play();
    arena->ClearField();
    for (int i = 0; i < humans + bots; ++i)
    {
        // Snakes stand 30 apart on one line, at x -80, -50 and so on, well beyond the kill
        // distance of 1 and the 10 at which a bot shies away from a head.
        arena->Place(i, At(-80.0f + 30.0f * static_cast<float>(i), -80.0f));
    }
    return arena;
}

TEST(PlayerSystemTest, TheFirstFrameOfPlaySwitchesEverySnakeToMove)
{
    Arena arena(testing_support::Scenario::FromSourceFile("tests/match/sim/golden/scripted_match.scenario"));
    arena.RunTo(91);
    EXPECT_EQ(arena.Pending(Defines::MSG_PlayerStateChanged).size(), 0u);
    arena.Frame();
    const auto changes = arena.Pending(Defines::MSG_PlayerStateChanged);
    ASSERT_EQ(changes.size(), 10u);
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        // Messages come back as base pointers, and the id filter in Pending is what makes this
        // downcast valid.
        const auto* change = static_cast<client::PlayerStateChangedMessage*>(changes[i]);
        EXPECT_EQ(change->who, static_cast<int>(i));
        EXPECT_EQ(change->prevState->BehaviourType, client::PlayerBehaviourType::Idle);
        EXPECT_EQ(change->state->BehaviourType, client::PlayerBehaviourType::Move);
        EXPECT_EQ(change->state->StartFrame, 92);
        EXPECT_EQ(change->ToString(), "PlayerStateChangedMessage: " + std::to_string(i) + ",Idle=>Move");
    }
    // They are visible to every system in the next frame and gone after it.
    arena.Frame();
    EXPECT_EQ(arena.Pending(Defines::MSG_PlayerStateChanged).size(), 0u);
}

TEST(PlayerSystemTest, NothingMovesBeforePlay)
{
    Arena arena(Players(2, 1));
    const DVector3 before = arena.Snake(2).Position;
    // Snake 0 gets a direction and the boost button while still Idle. Neither may leave a trace,
    // and the bot, snake 2, may not set off by itself.
    testing_support::ScriptedCommand boost{0, 18, 1};
    arena.driver->Apply({boost});
    arena.RunTo(91);
    EXPECT_TRUE(arena.Snake(2).Position.Equals(before));
    EXPECT_FALSE(arena.Snake(0).Boost);
    EXPECT_EQ(arena.Snake(0).MoveInputID, -1);
}

TEST(PlayerSystemTest, BoostMovesFasterAndReportsEachChangeOnce)
{
    auto arena = Open();
    client::PlayerComponent& snake = arena->Snake(0);
    // Heading right: each frame adds the step to x.
    const auto step = [&]
    {
        const DFloat x = snake.Position.x;
        arena->Frame();
        // Adds each speed to the old x and compares bits instead of subtracting: near x -80 the
        // sum is rounded, so the difference would not give back exactly 0.3. If neither speed
        // fits, the result is 0, which fails the caller's check.
        for (const DFloat speed : {client::GameConfig::MoveSpeed, DFloat::FromMem(0x3EE66667u)}) // 0.3, 0.3 × 1.5
        {
            if (snake.Position.x.u == (x + speed).u)
            {
                return speed.u;
            }
        }
        return 0u;
    };
    // The product is pinned by its bits because the float nearest to 0.45 is 0x3EE66666, one
    // lower.
    EXPECT_EQ((client::GameConfig::MoveSpeed * client::GameConfig::BoostSpeed).u, 0x3EE66667u);
    EXPECT_EQ(step(), client::GameConfig::MoveSpeed.u);
    // Direction -1 means no steering, so only the button changes and the snake keeps heading
    // right, as the step check requires.
    arena->driver->Apply({{0, -1, 1}});
    EXPECT_EQ(step(), 0x3EE66667u);
    ASSERT_EQ(arena->Pending(Defines::MsgSnakeBoost).size(), 1u);
    EXPECT_TRUE(static_cast<client::SnakeBoostMessage*>(arena->Pending(Defines::MsgSnakeBoost)[0])->Boost);
    EXPECT_EQ(step(), 0x3EE66667u); // held: no message
    EXPECT_EQ(arena->Pending(Defines::MsgSnakeBoost).size(), 0u);
    arena->driver->Apply({{0, -1, 0}});
    EXPECT_EQ(step(), client::GameConfig::MoveSpeed.u);
    ASSERT_EQ(arena->Pending(Defines::MsgSnakeBoost).size(), 1u);
    EXPECT_FALSE(static_cast<client::SnakeBoostMessage*>(arena->Pending(Defines::MsgSnakeBoost)[0])->Boost);
    EXPECT_TRUE(snake.ButtonClick[0]);
    EXPECT_TRUE(snake.ButtonClicked[0]);
}

TEST(PlayerSystemTest, NoDirectionKeepsTheLastOne)
{
    auto arena = Open();
    client::PlayerComponent& snake = arena->Snake(1);
    arena->driver->Apply({{1, 18, 0}});
    arena->Frame();
    EXPECT_TRUE(snake.MoveInputChanged);
    EXPECT_EQ(snake.MoveInputID, 18);
    const DVector3 left = snake.MoveInput;
    arena->Frame();
    EXPECT_FALSE(snake.MoveInputChanged);
    arena->driver->Apply({{1, -1, 0}});
    arena->Frame();
    // The change flag compares the incoming command with the previous one, while MoveInputID and
    // MoveInput keep the last real direction. The flag can thus be set although the heading stays
    // the same.
    EXPECT_TRUE(snake.MoveInputChanged); // -1 differs from 18
    EXPECT_EQ(snake.MoveInputID, 18);
    EXPECT_TRUE(snake.MoveInput.Equals(left));
}

TEST(PlayerSystemTest, AHeadDiesWithinOneOfAnotherSnakesSegment)
{
    // Where snake 0's head is after the frame, from a run with nobody near.
    DVector3 head;
    {
        auto probe = Open();
        probe->Frame();
        head = probe->Snake(0).Position;
    }
    struct Case
    {
        float offset;
        bool dies;
    };
    // The limit is strict: a segment exactly 1 away spares the head, one 0.99 away kills it, on
    // either side.
    for (const Case c : {Case{1.0f, false}, Case{0.99f, true}, Case{-0.99f, true}, Case{-1.0f, false}})
    {
        auto arena = Open();
        // A snake that died this frame does not move, and its segments still kill.
        client::PlayerComponent& other = arena->Snake(1);
        other.Dead = true;
        arena->Place(1, Arena::Far());
        // Only segment 7 is brought back from the far point, so a death can come from nothing else
        // and shows that segments further down the body count.
        other.Bodies[7].Position = DVector3(head.x, head.y + DFloat(c.offset), DFloat::zero);
        arena->Frame();
        EXPECT_TRUE(arena->Snake(0).Position.Equals(head));
        EXPECT_EQ(arena->Snake(0).Dead, c.dies) << c.offset;
        // Setting Dead by hand queued no message, so the one found here is snake 0's.
        EXPECT_EQ(arena->Pending(Defines::MsgSnakeDeath).size(), c.dies ? 1u : 0u) << c.offset;
    }
}

TEST(PlayerSystemTest, OwnSegmentsAndHeadsDoNotKill)
{
    auto arena = Open();
    const DVector3 head = arena->Snake(0).Position;
    arena->Frame(); // every own segment starts on the head
    EXPECT_FALSE(arena->Snake(0).Dead);
    // Two heads half a unit apart, each snake's segments trailing three units behind its head.
    arena->Place(0, head + At(-3.0f, 0.0f));
    // Place moves head and segments together, so the head has to be put back afterwards. The other
    // order would leave it on its own segments.
    arena->Snake(0).Position = head;
    arena->Place(1, head + At(-3.0f, 0.5f));
    arena->Snake(1).Position = head + At(0.0f, 0.5f);
    arena->Frame();
    EXPECT_FALSE(arena->Snake(0).Dead);
    EXPECT_FALSE(arena->Snake(1).Dead);
}

TEST(PlayerSystemTest, TheBorderIsAt99)
{
    struct Case
    {
        float at;
        bool alongX; // heading up at x = at, or right at y = at
        bool dies;
    };
    for (const Case c : {Case{99.0f, true, false}, Case{99.01f, true, true}, Case{-99.0f, true, false},
                         Case{-99.01f, true, true}, Case{99.0f, false, false}, Case{99.01f, false, true}})
    {
        auto arena = Open();
        client::PlayerComponent& snake = arena->Snake(0);
        if (c.alongX)
        {
            arena->Place(0, At(c.at, 0.0f));
            arena->driver->Apply({{0, 0, 0}}); // up
            // The rotation is turned along with the command so that the snake already faces up.
            // Any sideways movement would change the x under test, which the bit comparison below
            // rules out.
            snake.Rotation = kest::tessel::DQuaternion::Euler(DFloat::zero, DFloat::zero, DFloat::v90);
        }
        else
        {
            arena->Place(0, At(0.0f, c.at));
        }
        arena->Frame();
        EXPECT_EQ(c.alongX ? snake.Position.x.u : snake.Position.y.u, DFloat(c.at).u) << c.at;
        EXPECT_EQ(snake.Dead, c.dies) << c.at << " " << c.alongX;
    }
}

TEST(PlayerSystemTest, BotsEscapeTheBoxAndOtherHeads)
{
    struct Case
    {
        const char* what;
        DVector3 at;
        DVector3 other;
        bool escapes;
    };
    const std::vector<Case> cases = {
        {"x 85 in open space", At(85.0f, 0.0f), Arena::Far(), true},
        {"y 95 in open space", At(0.0f, 95.0f), Arena::Far(), false},
        {"another head within 10", At(0.0f, 0.0f), At(9.0f, 0.0f), true},
        {"another head 12 away", At(0.0f, 0.0f), At(0.0f, -12.0f), false},
    };
    for (const Case& c : cases)
    {
        auto arena = Open(1, 1);
        client::PlayerComponent& bot = arena->Snake(1);
        arena->Place(1, c.at);
        arena->Place(0, c.other);
        // A target search in this frame could steer the bot and draw random numbers, which would
        // blur the checks below.
        bot.FindTargetCd = 50; // no new target this frame
        bot.MoveInput = At(0.0f, 1.0f);
        bot.Rotation = kest::tessel::DQuaternion::Euler(DFloat::zero, DFloat::zero, DFloat::v90);
        const std::uint32_t draws = arena->C().Random.Step();
        arena->Frame();
        EXPECT_EQ(bot.FindSafeCd, c.escapes ? 20 : 0) << c.what;
        // An escape costs exactly two draws and no escape costs none. The count matters because
        // all later random results depend on it.
        EXPECT_EQ(arena->C().Random.Step() - draws, c.escapes ? 2u : 0u) << c.what;
        // The bot was heading up with y 1, and escaping turns that straight round to -1.
        EXPECT_EQ(bot.MoveInput.y.u, (c.escapes ? DFloat(-1.0f) : DFloat::one).u) << c.what;
    }
}

TEST(PlayerSystemTest, ABotAt95DiesOnceItCrossesTheBorder)
{
    auto arena = Open(1, 1);
    client::PlayerComponent& bot = arena->Snake(1);
    arena->Place(1, At(0.0f, 95.0f));
    bot.FindTargetCd = 50;
    bot.MoveInput = At(0.0f, 1.0f);
    bot.Rotation = kest::tessel::DQuaternion::Euler(DFloat::zero, DFloat::zero, DFloat::v90);
    int frames = 0;
    // The cap of 30 ends the loop if the bot never dies.
    while (!bot.Dead && frames < 30)
    {
        arena->Frame();
        ++frames;
    }
    EXPECT_TRUE(bot.Dead);
    EXPECT_GT(bot.Position.y, DFloat(99.0f));
    // After 13 frames the bot is at 98.9 and still alive, and the 14th takes it to 99.2.
    EXPECT_EQ(frames, 14); // 95 + 14 × 0.3 passes 99
}

TEST(PlayerSystemTest, ABotPicksATargetEvery91Frames)
{
    auto arena = Open(1, 1);
    client::PlayerComponent& bot = arena->Snake(1);
    EXPECT_EQ(bot.FindTargetCd, 90); // picked in the first frame of play
    arena->RunTo(arena->C().FrameId + 90);
    // The countdown takes 90 frames to get from 90 to 0, and the new pick comes in the frame after
    // that, hence 91.
    EXPECT_EQ(bot.FindTargetCd, 0);
    arena->Frame();
    EXPECT_EQ(bot.FindTargetCd, 90);
}

} // namespace
} // namespace sim_tests
