#pragma once

#include <cstdint>

#include "framework/core/ScoreUpdateParam.hpp"

namespace client
{

// What the simulation tells the rest of the client: the event bus's match events (ids of kest::Events) and the
// coin reports to the match server. Main thread only; a throwing call is caught, logged and passed over by the
// simulation, so a frame is never left half done.
class IMatchEvents
{
public:
    virtual ~IMatchEvents() = default;

    // EVENT_GAME_PLAYER_SCORE_UPDATE (4): a snake grew or collected coins.
    virtual void ScoreUpdate(const ScoreUpdateParam& score) = 0;
    // EVENT_GAME_MAIN_PLAYER_DEAD (5), with the own snake's body length.
    virtual void MainPlayerDead(std::int32_t bodyLength) = 0;
    // EVENT_GAME_TIME_UPDATE (6), with the remaining frames.
    virtual void TimeUpdate(std::int32_t remainTime) = 0;
    // EVENT_GAME_PREPARE_TIME_UPDATE (7), with the countdown.
    virtual void PrepareTimeUpdate(std::int32_t countDown) = 0;
    // EVENT_GAME_TIMEUP (8).
    virtual void TimeUp() = 0;
    // EVENT_GAME_ONLY_ONE_PLAYER (14); only FoodSystem::CheckFood sends it, and nothing calls that.
    virtual void OnlyOnePlayer() = 0;

    // The own snake's coins to the match server: PlayerDeadREQ with the coins held at death, CoinUpdateREQ while
    // alive. Sent only when the match server's connection exists and is ready.
    virtual void PlayerDead(std::int64_t totalCoin) = 0;
    virtual void CoinUpdate(std::int32_t coin) = 0;
};

// Tells nobody.
class NullMatchEvents final : public IMatchEvents
{
public:
    void ScoreUpdate(const ScoreUpdateParam&) override {}
    void MainPlayerDead(std::int32_t) override {}
    void TimeUpdate(std::int32_t) override {}
    void PrepareTimeUpdate(std::int32_t) override {}
    void TimeUp() override {}
    void OnlyOnePlayer() override {}
    void PlayerDead(std::int64_t) override {}
    void CoinUpdate(std::int32_t) override {}
};

// The client's own form: the events go out on the world's EventSystem (event 4 carries a ScoreUpdateParam, 5
// to 7 an int32_t, 8 and 14 no value) and the coin reports on the match messenger of the MessengerManager.
class WorldMatchEvents final : public IMatchEvents
{
public:
    void ScoreUpdate(const ScoreUpdateParam& score) override;
    void MainPlayerDead(std::int32_t bodyLength) override;
    void TimeUpdate(std::int32_t remainTime) override;
    void PrepareTimeUpdate(std::int32_t countDown) override;
    void TimeUp() override;
    void OnlyOnePlayer() override;
    void PlayerDead(std::int64_t totalCoin) override;
    void CoinUpdate(std::int32_t coin) override;
};

} // namespace client
