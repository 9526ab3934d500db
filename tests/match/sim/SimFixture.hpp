#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/RecordingMatchSeams.hpp"
#include "tests/support/SimDriver.hpp"

namespace sim_tests
{

using kest::tessel::DFloat;
using kest::tessel::DVector3;

// A scenario of `humans` scripted players followed by `bots` bots, each with `coin` coins.
inline testing_support::Scenario Players(int humans, int bots, int coin = 25, bool pvp = true)
{
    testing_support::Scenario scenario;
    scenario.seed = 7321;
    scenario.pvp = pvp;
    scenario.deathLost = 20;
    scenario.map = 3;
    scenario.food = 2;
    scenario.matchTime = 3600;
    scenario.frames = 1 << 30;
    for (int i = 0; i < humans + bots; ++i)
    {
        scenario.players.push_back({std::to_string(i).insert(0, 1, 'P'), i >= humans, coin});
    }
    return scenario;
}

// A running match with recording seams; the log is captured.
class Arena
{
public:
    explicit Arena(const testing_support::Scenario& scenario, bool literal = false)
    {
        client::MatchEnvironment environment = scenario.Environment();
        environment.Presentation = presentation;
        environment.Events = events;
        environment.LiteralDistances = literal;
        environment.IsChasing = [this] { return chasing; };
        driver = std::make_unique<testing_support::SimDriver>(scenario, environment);
    }

    client::GameContext& C() { return driver->Context(); }
    client::PlayerComponent& Snake(int id) { return *C().GetPlayer(id); }
    client::FoodSystem& Food() { return C().Foods(); }
    void Frame() { driver->Step(); }
    void RunTo(int frame)
    {
        while (C().FrameId < frame)
        {
            driver->Step();
        }
    }
    // Runs to the first frame of play (frame 92: Playing became current and the snakes switched to Move).
    void Play() { RunTo(92); }
    // The messages queued during the last frame, of one id.
    std::vector<client::GameMessage*> Pending(int id)
    {
        std::vector<client::GameMessage*> found;
        for (client::GameMessage* message : C().Fc->queue.Pending())
        {
            if (message->id == id)
            {
                found.push_back(message);
            }
        }
        return found;
    }
    // Every food and prop off the field, so that nothing is eaten unless a test puts it there.
    void ClearField()
    {
        for (client::Food& food : Food().Foods())
        {
            food.Position = Far();
        }
        for (client::Prop& prop : Food().Props())
        {
            prop.Position = Far();
        }
    }
    static DVector3 Far() { return DVector3(DFloat(1000.0f), DFloat(1000.0f), DFloat::zero); }
    // Puts a snake's head and all its segments on one point.
    void Place(int id, const DVector3& at)
    {
        client::PlayerComponent& snake = Snake(id);
        snake.Position = at;
        for (int j = 0; j < snake.BodyLength; ++j)
        {
            snake.Bodies[static_cast<std::size_t>(j)].Position = at;
        }
    }

    testing_support::LogCapture log;
    std::shared_ptr<testing_support::RecordingMatchPresentation> presentation =
        std::make_shared<testing_support::RecordingMatchPresentation>();
    std::shared_ptr<testing_support::RecordingMatchEvents> events =
        std::make_shared<testing_support::RecordingMatchEvents>();
    bool chasing = false;
    std::unique_ptr<testing_support::SimDriver> driver;
};

inline DVector3 At(float x, float y)
{
    return DVector3(DFloat(x), DFloat(y), DFloat::zero);
}

} // namespace sim_tests
