#pragma once

#include <cstdint>
#include <string>

namespace client
{

// The value of the score-update event: made anew for each broadcast by the food that reached a snake.
struct ScoreUpdateParam
{
    std::int32_t PlayerId = 0; // the player's index in the match
    std::int32_t Score = 0;    // the snake's body length after growing
    std::string Name;          // the player's name
    std::int32_t Coin = 0;     // the snake's coins
};

} // namespace client
