/*
 * Exercises a single snake and its input record without relying on a whole match. Snakes are built
 * or fetched from an arena and their methods called directly, so messages and recorded calls can
 * be read at once; only the timed effects need frames to pass. The input tests cover how a command
 * becomes a record, how the record is hashed, and how it is written and read back. Several tests
 * also separate the local snake, number 0, from the others, because zoom, coin reports and death
 * effects belong to it alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/core/Errors.hpp"
#include "net/proto/MatchMessages.hpp"
#include "tests/match/sim/SimFixture.hpp"

namespace sim_tests
{
namespace
{

using client::PlayerInput;
using Strings = std::vector<std::string>;

TEST(SnakeTest, ANewSnakeHasTenSegmentsOnOnePoint)
{
    kest::proto::MatchPlayerData data;
    const client::PlayerComponent snake(client::PlayerData(4, data));
    EXPECT_EQ(snake.ID, 4);
    EXPECT_EQ(snake.BodyLength, 10);
    EXPECT_TRUE(snake.Magnet);
    for (int j = 0; j < 10; ++j)
    {
        EXPECT_TRUE(snake.Bodies[static_cast<std::size_t>(j)].Position.Equals(At(-0.75f, 0.0f))) << j;
        // Each segment follows the one before it. Segment 0 gets -1, as it has no segment ahead.
        EXPECT_EQ(snake.Bodies[static_cast<std::size_t>(j)].Target, j - 1);
    }
}

TEST(SnakeTest, GrowthAddsASegmentTowardTheHeadAndStopsAtTheLimits)
{
    Arena arena(Players(1, 0));
    client::PlayerComponent& snake = arena.Snake(0);
    snake.BodyLength = 2;
    snake.Bodies[0].Position = At(5.0f, 0.0f);
    snake.Bodies[1].Position = At(4.0f, 0.0f);
    snake.EatFoodCounter = 2;
    snake.Grow();
    EXPECT_EQ(snake.BodyLength, 3);
    // The new segment goes one gap from the tail toward the head: the tail is at 4 and its
    // neighbour at 5, so it lands on 5 and not on 3.
    EXPECT_TRUE(snake.Bodies[2].Position.Equals(At(5.0f, 0.0f)));
    EXPECT_EQ(snake.Bodies[2].Target, 1);
    EXPECT_EQ(snake.EatFoodCounter, 0);
    EXPECT_EQ(arena.presentation->With("AddBodyPartMain"), Strings{"AddBodyPartMain 0 -1"});

    // A released snake, and one of 1,024 segments, only restart their food count.
    for (const int length : {0, 1, client::PlayerComponent::MaxBodies})
    {
        snake.BodyLength = length;
        snake.EatFoodCounter = 2;
        snake.Grow();
        EXPECT_EQ(snake.BodyLength, length);
        EXPECT_EQ(snake.EatFoodCounter, 0);
    }
    // The recorder was not cleared, so a total of one proves that none of the three calls above
    // added a part.
    EXPECT_EQ(arena.presentation->With("AddBodyPartMain").size(), 1u);
}

TEST(SnakeTest, InputHashes)
{
    struct Case
    {
        int dir;
        std::array<bool, 6> buttons;
        bool ai;
        std::int32_t hash;
    };
    // The direction plus one, limited to 0 to 255, is shifted left by 8, button n sets bit 16 + n,
    // and the AI flag sets bit 24. Direction 5 with button 0 gives 0x600 + 0x10000 = 0x10600,
    // while 254 and 300 both end at 255.
    const std::vector<Case> cases = {
        {-1, {}, false, 0},
        {5, {true}, false, 0x10600},
        {300, {}, false, 255 * 256},
        {0, {false, false, false, false, false, true}, true, (1 << 21) | (1 << 24) | 0x100},
        {254, {}, false, 255 * 256},
    };
    for (const Case& c : cases)
    {
        PlayerInput input;
        input.msgmoveDir = c.dir;
        input.msgbutton = c.buttons;
        input.enableAI = c.ai;
        input.moveDir = 7; // not hashed
        // The live button array is left out of the hash as well; only the msg fields count.
        input.button[2] = true;
        EXPECT_EQ(input.GetHashCode(), c.hash) << c.dir;
        input.frame = 12;
        EXPECT_EQ(input.GetHashCodeEx(12), c.hash);
        // Asked for a frame other than its own, the record answers with its own frame number, 12,
        // in place of the hash.
        EXPECT_EQ(input.GetHashCodeEx(13), 12);
    }
}

TEST(SnakeTest, ActionCommandsFillTheInputRecord)
{
    struct Case
    {
        std::int8_t dir;
        std::uint8_t button;
        std::int8_t combo;
        std::array<bool, 6> want;
    };
    // Button n is bit n of the byte: 0x2A is binary 101010 and so sets buttons 1, 3 and 5. With
    // 0xFF the two highest bits have no button and are dropped.
    for (const Case c : {Case{-1, 0, -1, {}}, Case{18, 0x2A, 2, {false, true, false, true, false, true}},
                         Case{71, 0xFF, 0, {true, true, true, true, true, true}}})
    {
        PlayerInput input;
        kest::proto::PlayerActionACK command;
        command.Dir = c.dir;
        command.Button = c.button;
        command.Combo = c.combo;
        client::ApplyActionCommand(input, command, 40);
        EXPECT_EQ(input.moveDir, c.dir);
        EXPECT_EQ(input.msgmoveDir, c.dir);
        EXPECT_EQ(input.combo, c.combo);
        EXPECT_EQ(input.msgcombo, c.combo);
        EXPECT_EQ(input.button, c.want);
        EXPECT_EQ(input.msgbutton, c.want);
        // A command received for frame 40 is stamped for the following one.
        EXPECT_EQ(input.frame, 41);
    }
}

TEST(SnakeTest, InputRecordsCompareCopyAndRoundTrip)
{
    PlayerInput a;
    a.moveDir = 12;
    a.button = {true, false, false, false, true, true};
    a.enableAI = true;
    a.surrenderFrame = -3;
    a.surrenderVote = true;
    EXPECT_EQ(a.ToString(), "12 10001");
    PlayerInput b;
    EXPECT_FALSE(a == b);
    b.CopyFrom(a);
    EXPECT_TRUE(a == b); // direction and buttons only

    std::array<std::uint8_t, 16> bytes{};
    kest::tessel::BytesWriter writer(bytes, 16);
    ASSERT_TRUE(a.Serialize(writer));
    // Four bytes of direction, six buttons, the AI flag, a four-byte surrender frame and the vote
    // make 16, which fills the buffer exactly.
    EXPECT_EQ(writer.Length(), 4 + 6 + 1 + 4 + 1);
    PlayerInput read;
    kest::tessel::BytesReader reader(bytes, 16);
    ASSERT_TRUE(read.Deserialize(reader));
    EXPECT_TRUE(read == a);
    // Equality ignores these three fields, so they have to be checked one by one.
    EXPECT_TRUE(read.enableAI);
    EXPECT_EQ(read.surrenderFrame, -3);
    EXPECT_TRUE(read.surrenderVote);

    // A short record reads nothing and changes nothing.
    PlayerInput untouched;
    // One byte is missing at the very end. The direction could still be read, yet it keeps its
    // initial -1, so a record is taken whole or not at all.
    kest::tessel::BytesReader shortReader(bytes, 15);
    EXPECT_FALSE(untouched.Deserialize(shortReader));
    EXPECT_EQ(untouched.moveDir, -1);
    EXPECT_FALSE(untouched.enableAI);
    kest::tessel::BytesWriter shortWriter(bytes, 10);
    EXPECT_FALSE(a.Serialize(shortWriter));
}

TEST(SnakeTest, TheFirstStepSwitchesTheMagnetOffWithOneMessage)
{
    Arena arena(Players(3, 0));
    arena.Play();
    // A new snake starts with its magnet on and no time left on it, so the first moving step turns
    // it off, once for each of the three.
    EXPECT_EQ(arena.Pending(client::Defines::MsgMagnet).size(), 3u);
    for (client::GameMessage* message : arena.Pending(client::Defines::MsgMagnet))
    {
        EXPECT_FALSE(static_cast<client::MagnetMessage*>(message)->Active);
    }
    EXPECT_FALSE(arena.Snake(0).Magnet);
}

TEST(SnakeTest, AMagnetEndsAfter300FramesWithOneMessage)
{
    Arena arena(Players(2, 0));
    arena.Play();
    arena.ClearField();
    arena.Place(0, At(-90.0f, 50.0f)); // heading right: 90 units of room for the 300 frames
    arena.Place(1, At(-90.0f, 0.0f));
    const int start = arena.C().FrameId;
    arena.Snake(1).EatProp(client::Prop{client::PropType::Magnet, At(0, 0)});
    int offs = 0;
    int endFrame = 0;
    // Runs 20 frames past the expected end so that a second message would be caught. A death would
    // stop the loop early.
    for (int f = 0; f < 320 && !arena.Snake(1).Dead; ++f)
    {
        // Stepping comes before reading, so the switch-off messages from the first frame of play
        // are already gone and are not counted.
        arena.Frame();
        for (client::GameMessage* message : arena.Pending(client::Defines::MsgMagnet))
        {
            const auto* magnet = static_cast<client::MagnetMessage*>(message);
            EXPECT_FALSE(magnet->Active);
            EXPECT_EQ(magnet->PlayerComponent, &arena.Snake(1));
            ++offs;
            endFrame = arena.C().FrameId;
        }
    }
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(endFrame, start + 300);
}

TEST(SnakeTest, ZoomIsTheLocalSnakesOnly)
{
    Arena arena(Players(2, 0));
    arena.Play();
    arena.ClearField();
    arena.Place(0, At(-90.0f, 50.0f));
    arena.Place(1, At(-90.0f, 0.0f));
    arena.Snake(1).EatProp(client::Prop{client::PropType::Zoom, At(0, 0)});
    // Snake 1 eats the prop but is not the local one, so neither its flag nor the camera changes.
    EXPECT_FALSE(arena.Snake(1).Zoom);
    EXPECT_TRUE(arena.Pending(client::Defines::MsgCameraZoom).empty());
    arena.Snake(0).EatProp(client::Prop{client::PropType::Zoom, At(0, 0)});
    EXPECT_TRUE(arena.Snake(0).Zoom);
    EXPECT_EQ(arena.Pending(client::Defines::MsgCameraZoom).size(), 1u);
    // The effect lasts 300 frames. The message is queued in the last of them, which is why it is
    // still pending here.
    arena.RunTo(arena.C().FrameId + 300);
    EXPECT_FALSE(arena.Snake(0).Zoom);
    EXPECT_EQ(arena.Pending(client::Defines::MsgCameraUnZoom).size(), 1u);
    EXPECT_TRUE(arena.log.Contains("send unzoom0"));
    // 2 is not a known prop type and must raise an error instead of being ignored.
    EXPECT_THROW(arena.Snake(0).EatProp(client::Prop{static_cast<client::PropType>(2), At(0, 0)}),
                 mox::ArgumentOutOfRange);
}

TEST(SnakeTest, CoinReportsGoOutForTheOwnSnakeOfANetworkedMatchOnly)
{
    struct Case
    {
        bool pvp;
        int snake;
        bool chasing;
        Strings want;
    };
    // All three conditions must hold: a networked match, the own snake and no chasing. Each of the
    // last three cases breaks one of them.
    for (const Case& c : {Case{true, 0, false, {"CoinUpdate 25", "PlayerDead 25"}}, Case{false, 0, false, {}},
                          Case{true, 1, false, {}}, Case{true, 0, true, {}}})
    {
        Arena arena(Players(2, 0, 25, c.pvp));
        arena.chasing = c.chasing;
        client::PlayerComponent& snake = arena.Snake(c.snake);
        snake.ReportMatchCoin();
        snake.CoinAtDeath = 25;
        // With CoinAtDeath set, the second report becomes PlayerDead and carries that stored 25,
        // not the 3 left now.
        snake.Coin = 3; // reduced since the death
        snake.ReportMatchCoin();
        EXPECT_EQ(arena.events->Calls, c.want);
    }
}

TEST(SnakeTest, TheOwnDeathPlaysAndTellsUnlessChasing)
{
    for (const bool chasing : {false, true})
    {
        Arena arena(Players(2, 0));
        // The match asks for this flag through a callback, so setting it after construction still
        // takes effect.
        arena.chasing = chasing;
        // Snake 1 dies first and must add nothing to the recorded events or effects, which belong
        // to snake 0.
        arena.Snake(1).Die();
        arena.Snake(0).Die();
        EXPECT_EQ(arena.events->Calls, chasing ? Strings{} : Strings{"MainPlayerDead 10"});
        EXPECT_EQ(arena.presentation->With("Play"),
                  chasing ? Strings{} : (Strings{"PlaySfx Sfx_Death", "PlayEffect Effect_Ouch 2"}));
        EXPECT_EQ(arena.Pending(client::Defines::MsgCameraShake).size(), chasing ? 0u : 1u);
        // Both deaths are always announced inside the simulation; chasing silences only the local
        // effects.
        EXPECT_EQ(arena.Pending(client::Defines::MsgSnakeDeath).size(), 2u);
    }
}

} // namespace
} // namespace sim_tests
