/*
 * Derives the coin sprites for ghost food from the declared content and decides whether a match
 * may start with it. CoinSprites and CoinSpriteCount must leave out the same single silver entry,
 * or the count would not fit the list. CheckLoaded builds on CheckUsable and then compares the
 * declared counts with the loaded ones; both return the reason as text, or nothing when the match
 * may start.
 */
#include "match/sim/MatchContent.hpp"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

namespace client
{

std::vector<std::string> MatchContent::CoinSprites() const
{
    std::vector<std::size_t> order;
    bool silverSkipped = false;
    for (std::size_t i = 0; i < CoinPickups.size(); ++i)
    {
        // Only the first silver entry is dropped: "b", "Energy-Silver", "a", "Energy-Silver" gives
        // "Energy-Silver", "a", "b", as upper case sorts before lower case by byte.
        if (!silverSkipped && CoinPickups[i] == SilverSpriteName)
        {
            silverSkipped = true;
            continue;
        }
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b)
              {
                  const int byName = CoinPickups[a].compare(CoinPickups[b]);
                  // std::sort does not keep the order of equal elements, so the listed position
                  // settles ties between duplicate names.
                  return byName != 0 ? byName < 0 : a < b;
              });
    std::vector<std::string> names;
    names.reserve(order.size());
    for (const std::size_t i : order)
    {
        names.push_back(CoinPickups[i]);
    }
    return names;
}

std::int32_t MatchContent::CoinSpriteCount() const
{
    const bool hasSilver = std::find(CoinPickups.begin(), CoinPickups.end(), SilverSpriteName) != CoinPickups.end();
    return static_cast<std::int32_t>(CoinPickups.size()) - (hasSilver ? 1 : 0);
}

std::string MatchContent::FoodFolder(std::int32_t foodTypeId)
{
    return "Foods/" + std::to_string(foodTypeId);
}

std::optional<std::string> MatchContent::CheckUsable(std::int32_t foodTypeId) const
{
    // The range tests must come first, as they guard the array index.
    if (foodTypeId < 0 || foodTypeId > GameConfig::MaxFoodTypeId ||
        FoodTemplates[static_cast<std::size_t>(foodTypeId)] <= 0)
    {
        return fmt::format("Match content: \"{0}\" has no food templates; the match cannot start",
                           FoodFolder(foodTypeId));
    }
    // A list holding nothing but one "Energy-Silver" counts 0 and is refused.
    if (CoinSpriteCount() <= 0)
    {
        return fmt::format("Match content: \"{0}\" has no coin sprites; the match cannot start", CoinFolder);
    }
    return std::nullopt;
}

std::optional<std::string> MatchContent::CheckLoaded(std::int32_t foodTypeId, std::int32_t loadedTemplates,
                                                     std::int32_t loadedCoinPickups) const
{
    // Runs first because it also proves foodTypeId to be in range for the index below.
    if (auto unusable = CheckUsable(foodTypeId))
    {
        return unusable;
    }
    const std::int32_t declared = FoodTemplates[static_cast<std::size_t>(foodTypeId)];
    if (loadedTemplates != declared)
    {
        return fmt::format("Match content: \"{0}\" declares {1} food templates but {2} are loaded; the match "
                           "cannot start",
                           FoodFolder(foodTypeId), declared, loadedTemplates);
    }
    // Compares the whole list, silver included: five names with one silver need five loaded
    // sprites, although CoinSpriteCount gives 4.
    const auto declaredSprites = static_cast<std::int32_t>(CoinPickups.size());
    if (loadedCoinPickups != declaredSprites)
    {
        return fmt::format("Match content: \"{0}\" declares {1} sprites but {2} are loaded; the match cannot start",
                           CoinFolder, declaredSprites, loadedCoinPickups);
    }
    return std::nullopt;
}

} // namespace client
