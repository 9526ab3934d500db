#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/sim/GameConfig.hpp"

namespace client
{

// The content counts the simulation draws with: how many food templates each food family ("Foods/0" …
// "Foods/5") holds and the sprite names of "Foods/CoinPickups". They come from the content file
// (data/match/content.json, the resource "Match/content" of the client), never from what a folder on
// this machine holds, so every client draws alike.
struct MatchContent
{
    static constexpr std::string_view SilverSpriteName = "Energy-Silver";
    static constexpr std::string_view CoinFolder = "Foods/CoinPickups";
    static constexpr std::string_view ResourcePath = "Match/content";
    static constexpr std::int32_t MaxCount = 65535;

    // Food templates per food type id 0 … MaxFoodTypeId.
    std::array<std::int32_t, GameConfig::MaxFoodTypeId + 1> FoodTemplates{};
    // The sprites of "Foods/CoinPickups" as the file lists them.
    std::vector<std::string> CoinPickups;

    // The coin sprites of ghost food: every listed sprite but the first "Energy-Silver", by byte-wise name and
    // then by listed position (a total order).
    std::vector<std::string> CoinSprites() const;
    std::int32_t CoinSpriteCount() const;

    // "Foods/" followed by the id.
    static std::string FoodFolder(std::int32_t foodTypeId);

    // Why a match of this food family cannot start with these counts, or nothing: the family needs at least one
    // template and the folder at least one coin sprite. One line naming the folder.
    std::optional<std::string> CheckUsable(std::int32_t foodTypeId) const;
    // The same, and the counts a presentation loaded must equal the declared ones.
    std::optional<std::string> CheckLoaded(std::int32_t foodTypeId, std::int32_t loadedTemplates,
                                           std::int32_t loadedCoinPickups) const;

    // Reads the content file's text: {"FoodTemplates": [six counts], "CoinPickups": [names]}. Counts are
    // 0 … MaxCount, at most MaxCount names. A text that does not fit gives nothing and the reason in error.
    static std::optional<MatchContent> Parse(std::string_view text, std::string& error);
    // The file among the client's resources; nothing (and one error line) when it is missing or malformed.
    static std::optional<MatchContent> LoadFromResources();
};

} // namespace client
