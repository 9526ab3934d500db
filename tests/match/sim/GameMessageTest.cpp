/*
 * Checks the life of a pooled message: New takes it from its pool, AddMessage leaves it pending,
 * ProcessPendingMessages makes it readable for one frame and Cleanup releases it. Other tests
 * cover what a release gives back along with the message, the id and order of the kinds, and the
 * values and texts of fresh messages. Several read a message after its release; that works because
 * the pool keeps the object alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pools/ObjectPool.hpp"
#include "match/sim/GameMessageQueue.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sim/MatchState.hpp"
#include "match/sim/PlayerState.hpp"
#include "tests/match/sim/SimFixture.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace sim_tests
{
namespace
{

// The tests below give back each pooled object they take, directly, through Cleanup, or through
// the message that holds it.
class GameMessageTest : public testing_support::PoolBalanceTest
{
};

TEST_F(GameMessageTest, AMessageIsReadInTheNextFrameAndGoneAfterIt)
{
    Arena arena(Players(1, 0));
    client::GameMessageQueue& queue = arena.C().Fc->queue;
    client::GMCommandMessage* message = client::GMCommandMessage::New();
    message->command = 7;
    queue.AddMessage(message); // during frame F
    // Length counts the readable messages, not the pending ones, so a message cannot be seen in
    // the frame that sent it.
    EXPECT_EQ(queue.Length(), 0);
    queue.ProcessPendingMessages(); // frame F + 1: every system sees it
    ASSERT_EQ(queue.Length(), 1);
    EXPECT_EQ(queue[0], message);
    EXPECT_EQ(message->ToString(), "GMCommandMessage: [7: 0, ]");
    // Cleanup has to follow the reading, since it releases the messages of the frame to their
    // pools.
    queue.Cleanup();
    EXPECT_EQ(queue.Length(), 0);
    EXPECT_EQ(message->objectPool(), nullptr); // back in its pool
}

TEST_F(GameMessageTest, AnOversizedBatchMovesInPartsInOrder)
{
    // A frame takes at most 128 messages: 128 just fits, 129 leaves one over, and 300 needs three
    // frames of 128, 128 and 44.
    for (const int queued : {128, 129, 300})
    {
        testing_support::LogCapture log;
        client::GameMessageQueue queue;
        // All messages are created before the first Cleanup, so no pooled object is handed out
        // twice and comparing the pointers proves the order. After Cleanup the pointers are
        // compared, not followed.
        std::vector<client::GameMessage*> sent;
        for (int i = 0; i < queued; ++i)
        {
            sent.push_back(client::CameraShakeMessage::New());
            queue.AddMessage(sent.back());
        }
        int frames = 0;
        std::vector<client::GameMessage*> seen;
        std::vector<int> perFrame;
        while (!queue.Pending().empty() && frames < 10)
        {
            queue.ProcessPendingMessages();
            perFrame.push_back(queue.Length());
            for (int i = 0; i < queue.Length(); ++i)
            {
                seen.push_back(queue[i]);
            }
            queue.Cleanup();
            ++frames;
        }
        EXPECT_EQ(seen, sent) << queued;
        const std::vector<int> want = queued == 128   ? std::vector<int>{128}
                                      : queued == 129 ? std::vector<int>{128, 1}
                                                      : std::vector<int>{128, 128, 44};
        EXPECT_EQ(perFrame, want);
        // The error is logged once per frame that leaves messages behind, so one time less than
        // there are frames: 0, 1 and 2 for the three sizes.
        EXPECT_EQ(log.Errors(), std::vector<std::string>(want.size() - 1, "GameMessageQueue: list is overflow."));
    }
}

TEST_F(GameMessageTest, ReleasingAStateChangeGivesBothStatesBack)
{
    const testing_support::PoolBalance balance;
    client::PlayerStateChangedMessage* message = client::PlayerStateChangedMessage::New();
    message->who = 3;
    message->prevState = client::PlayerState::Create(client::PlayerBehaviourType::Idle);
    message->state = client::PlayerState::Create(client::PlayerBehaviourType::Move);
    // Releasing the message must reach four objects: itself, prevState, state and the state
    // chained behind it.
    message->state->Next = client::PlayerState::Create(client::PlayerBehaviourType::Dead);
    // Shows that the balance notices objects on loan; otherwise the empty result after the release
    // would prove nothing.
    EXPECT_NE(balance.Differences(), "");
    message->Release();
    EXPECT_EQ(balance.Differences(), "");
    EXPECT_EQ(message->who, -1);
    EXPECT_EQ(message->prevState, nullptr);
}

TEST_F(GameMessageTest, StateChainsGoBackWhole)
{
    client::MatchState* state = client::MatchState::Create(client::MatchBehaviourType::Init);
    state->StartFrame = 4;
    state->Next = client::MatchState::Create(client::MatchBehaviourType::Playing);
    // Clone(true) copies the chain behind the state as well, so copy and original are released
    // separately.
    client::MatchState* copy = state->Clone(true);
    EXPECT_EQ(copy->StartFrame, 4);
    ASSERT_NE(copy->Next, nullptr);
    EXPECT_EQ(copy->Next->MatchBehaviourType, client::MatchBehaviourType::Playing);
    client::MatchStateChangedMessage* message = client::MatchStateChangedMessage::New();
    // The message takes the copy over, and its Release gives the copy back; releasing the copy
    // here too would return it twice.
    message->state = copy;
    EXPECT_EQ(message->ToString(), "MatchStateChangedMessage: Init");
    message->Release();
    state->Release();
}

TEST_F(GameMessageTest, EveryKindComesFromItsPoolWithItsId)
{
    std::vector<std::string> kinds;
    // The lambda is a template and runs once per kind, so a new kind is covered without a new
    // test. The count and the entries at 0, 4 and the end pin the order, and have to be updated
    // when a kind is added.
    client::ForEachGameMessageKind(
        [&]<class Kind>()
        {
            Kind* message = Kind::New();
            EXPECT_EQ(message->id, client::GameMessageKind<Kind>::KindId);
            EXPECT_NE(message->objectPool(), nullptr);
            kinds.push_back(std::string(mox::TypeName<Kind>::Full) + " " + std::to_string(message->id));
            message->Release();
            EXPECT_EQ(message->objectPool(), nullptr);
        });
    EXPECT_EQ(kinds.size(), 36u);
    EXPECT_EQ(kinds.front(), "SnakeDeathMessage 10001");
    EXPECT_EQ(kinds[4], "TimeUpdateMessage -1");
    EXPECT_EQ(kinds.back(), "UpdateDrawMessage 35");
}

TEST_F(GameMessageTest, FreshValuesAndTexts)
{
    client::RedrawMessage* redraw = client::RedrawMessage::New();
    EXPECT_TRUE(redraw->players[5].visible);
    EXPECT_FALSE(redraw->players[5].ballVisible);
    EXPECT_TRUE(redraw->bGray);
    redraw->replayAudio = true;
    redraw->Release();
    // The pool hands out the object just returned, so the same pointer comes back. That makes the
    // check of replayAudio meaningful: the true set above must have been reset.
    client::RedrawMessage* again = client::RedrawMessage::New();
    EXPECT_EQ(again, redraw); // the same item, reset
    EXPECT_FALSE(again->replayAudio);
    again->Release();

    client::SkillResultMessage* skill = client::SkillResultMessage::New();
    EXPECT_EQ(skill->useType, 5);
    EXPECT_EQ(skill->ToString(), "SkillResultMessage [Playerid : -1]");
    skill->Release();
    client::StageNotify* stage = client::StageNotify::New();
    // StageScores is filled when the message is taken and emptied when it is released.
    EXPECT_TRUE(stage->StageScores.has_value());
    stage->Release();
    EXPECT_FALSE(stage->StageScores.has_value());

    client::GameResultMessage* result = client::GameResultMessage::New();
    result->type = client::GameResultMessage::Type::Reward;
    EXPECT_EQ(result->ToString(), "GameResultMessage: Reward");
    result->Release();
    client::ChangeControlMessage* control = client::ChangeControlMessage::New();
    control->team = 1;
    control->next = 2;
    EXPECT_EQ(control->ToString(), "Cross3ptLineMessage  team: 1, ctrl: 2.");
    control->Release();
    client::ShootAnimationMessage* shoot = client::ShootAnimationMessage::New();
    // A fresh message has neither of its two references set, and ToString must cope with that.
    EXPECT_EQ(shoot->ToString(), "ShootAnimationMessage: null null");
    shoot->Release();
    client::CombatStatisticMessage* combat = client::CombatStatisticMessage::New();
    EXPECT_EQ(combat->ToString(), "CombatStatisticMessage");
    EXPECT_EQ(combat->delta, 1);
    combat->Release();
}

} // namespace
} // namespace sim_tests
