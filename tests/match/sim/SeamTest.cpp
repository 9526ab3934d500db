/*
 * Checks the two outward connections of a match, its events and its presentation: values arrive
 * intact, a failure on the other side is logged, and the simulation carries on regardless. The
 * world tests replay a golden scenario and compare a hash of every frame, while the arena tests
 * put food in a snake's path and read the recorded calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "match/sim/SimHash.hpp"
#include "tests/framework/core/WorldFixture.hpp"
#include "tests/match/sim/SimFixture.hpp"

namespace sim_tests
{
namespace
{

using mox::events::EventHandler;
using mox::events::EventSystem;
using Strings = std::vector<std::string>;

// Supplies a live world, whose bus the match's events go out on, and the captured log.
class WorldSeamTest : public core_tests::WorldFixture
{
protected:
    EventSystem& Bus() { return mox::core::MoxWorld::GetSystem<EventSystem>(); }

    // The golden scenario's first 400 frames with the client's own events; the Shared hash of every frame.
    std::vector<std::uint64_t> Run(std::shared_ptr<client::IMatchEvents> events)
    {
        testing_support::Scenario scenario =
            testing_support::Scenario::FromSourceFile("tests/match/sim/golden/scripted_match.scenario");
        scenario.frames = 400;
        client::MatchEnvironment environment = scenario.Environment();
        // A null pointer here leaves the choice to the match, which then uses the world's events.
        environment.Events = std::move(events);
        testing_support::SimDriver driver(scenario, environment);
        std::vector<std::uint64_t> hashes;
        while (driver.Step())
        {
            // One hash per frame, so two runs are equal only if they agree at each step and not
            // just at the end.
            hashes.push_back(client::SimHash::Shared(driver.Context()));
        }
        return hashes;
    }
};

// The handlers are bound to this object's address, so it has to outlive the run that broadcasts to
// it.
struct Listener
{
    Strings seen;
    void OnCountdown(std::int32_t n) { seen.push_back("countdown " + std::to_string(n)); }
    void OnScore(client::ScoreUpdateParam score)
    {
        seen.push_back("score " + std::to_string(score.PlayerId) + " " + std::to_string(score.Score) + " " +
                       score.Name);
    }
    // Only the parameter type matters: it differs from what a score broadcast carries.
    void OnWrongType(std::int64_t value) { static_cast<void>(value); }
};

TEST_F(WorldSeamTest, TheEventsGoOutOnTheWorldsBusWithTheirValues)
{
    Listener listener;
    Bus().AddEventListener<std::int32_t>(kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE,
                                         EventHandler<std::int32_t>(&listener, &Listener::OnCountdown));
    Bus().AddEventListener<client::ScoreUpdateParam>(
        kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE,
        EventHandler<client::ScoreUpdateParam>(&listener, &Listener::OnScore));
    const std::vector<std::uint64_t> hashes = Run(nullptr); // unset: the world's events
    // Must stop the test when it fails, since the lines below read the first four entries.
    ASSERT_GE(listener.seen.size(), 4u);
    EXPECT_EQ(Strings(listener.seen.begin(), listener.seen.begin() + 3),
              (Strings{"countdown 2", "countdown 1", "countdown 0"}));
    EXPECT_TRUE(listener.seen[3].starts_with("score ")) << listener.seen[3];
}

TEST_F(WorldSeamTest, AThrowingListenerIsLoggedAndTheMatchGoesOnAlike)
{
    // The baseline run has events that go nowhere, so it shows the match without any listener's
    // influence.
    const std::vector<std::uint64_t> quiet = Run(std::make_shared<client::NullMatchEvents>());
    Listener listener;
    // A listener of another value type: every score broadcast raises the invalid-cast error.
    Bus().AddEventListener<std::int64_t>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE,
                                         EventHandler<std::int64_t>(&listener, &Listener::OnWrongType));
    const std::vector<std::uint64_t> loud = Run(std::make_shared<client::WorldMatchEvents>());
    EXPECT_EQ(loud, quiet);
    EXPECT_TRUE(log.Contains("Match events: Specified cast is not valid."));
}

TEST(SeamTest, AThrowingPresentationIsLoggedAndTheFrameCompletes)
{
    Arena arena(Players(1, 0));
    arena.Play();
    arena.ClearField();
    arena.presentation->ThrowOn = "MoveFood";
    // 0.3 to the right is one frame's step, so the head lands on this food in the next frame.
    arena.Food().Foods()[0].Position = arena.Snake(0).Position + At(0.3f, 0.0f);
    arena.Frame();
    EXPECT_TRUE(arena.log.Contains("Match presentation: presentation failed: MoveFood 0"));
    EXPECT_EQ(arena.Snake(0).EatFoodCounter, 1);
    EXPECT_EQ(arena.C().Fc->queue.Length(), 0); // the clean-up pass ran
}

TEST(SeamTest, NoSoundsWhileTheViewIsOffButTheEventsStillGoOut)
{
    for (const bool viewOn : {true, false})
    {
        Arena arena(Players(1, 0));
        arena.Play();
        arena.ClearField();
        arena.presentation->ViewActive = viewOn;
        arena.presentation->Calls.clear();
        for (int frame = 0; frame < 60; ++frame)
        {
            // A different food is laid in front of the head in each frame, which guarantees at
            // least 60 meals.
            arena.Food().Foods()[static_cast<std::size_t>(frame)].Position = arena.Snake(0).Position + At(0.3f, 0.0f);
            arena.Frame();
        }
        // A sound for every food eaten and an effect for every growth, or nothing.
        const std::size_t eaten = arena.presentation->With("MoveFood").size();
        const std::size_t grown = arena.events->With("ScoreUpdate").size();
        EXPECT_GE(eaten, 60u);
        // Every third food makes the snake grow: 60 eaten give 20 growths, and so 80 sounds and
        // effects together.
        EXPECT_EQ(grown, eaten / 3);
        EXPECT_EQ(arena.presentation->With("Play").size(), viewOn ? eaten + grown : 0u);
        // With the view off the same requests are counted as dropped, so the simulation asks for
        // them either way.
        EXPECT_EQ(static_cast<std::size_t>(arena.presentation->Dropped), viewOn ? 0u : eaten + grown);
    }
}

} // namespace
} // namespace sim_tests
