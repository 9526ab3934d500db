// The content file's reader. It parses JSON, whose number reading uses the processor's floating point, so this
// object is left out of the host-float check of the simulation (it never touches a simulation value).
#include <nlohmann/json.hpp>

#include "match/sim/MatchContent.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"

namespace client
{

namespace
{

// Leaves count untouched when it returns false. A number written as 3.0 is a floating-point value
// in JSON terms here and is refused.
bool ReadCount(const nlohmann::json& value, std::int32_t& count)
{
    if (!value.is_number_integer())
    {
        return false;
    }
    const auto n = value.get<std::int64_t>();
    // An unsigned value too large for int64_t arrives negative, so the lower bound catches it:
    // 18446744073709551615 reads as -1.
    if (n < 0 || n > MatchContent::MaxCount)
    {
        return false;
    }
    count = static_cast<std::int32_t>(n);
    return true;
}

} // namespace

// Writes error only on failure. Unknown keys are ignored, and zero counts or an empty sprite list
// pass; CheckUsable refuses those later for the food family being played.
std::optional<MatchContent> MatchContent::Parse(std::string_view text, std::string& error)
{
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next test catches.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    MatchContent content;
    const auto templates = root.find("FoodTemplates");
    // The size must match exactly before the loop indexes the array, so a missing or extra food
    // type is refused instead of being filled with 0.
    if (templates == root.end() || !templates->is_array() || templates->size() != content.FoodTemplates.size())
    {
        error = "\"FoodTemplates\" must list one count for each food type 0 … 5";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < content.FoodTemplates.size(); ++i)
    {
        if (!ReadCount((*templates)[i], content.FoodTemplates[i]))
        {
            error = "\"FoodTemplates\"[" + std::to_string(i) + "] must be a whole number 0 … 65535";
            return std::nullopt;
        }
    }
    const auto sprites = root.find("CoinPickups");
    if (sprites == root.end() || !sprites->is_array() || sprites->size() > static_cast<std::size_t>(MaxCount))
    {
        error = "\"CoinPickups\" must list at most 65535 sprite names";
        return std::nullopt;
    }
    content.CoinPickups.reserve(sprites->size());
    for (const nlohmann::json& name : *sprites)
    {
        if (!name.is_string())
        {
            error = "\"CoinPickups\" must hold sprite names";
            return std::nullopt;
        }
        // Names keep the file's order and duplicates, which CoinSprites relies on to break ties.
        content.CoinPickups.push_back(name.get<std::string>());
    }
    return content;
}

// Each failure logs one line: a missing resource here, malformed text with the reason from Parse.
// In the second case content is already empty and is returned as it is.
std::optional<MatchContent> MatchContent::LoadFromResources()
{
    const std::optional<std::string> text = engine::Resources::Load(ResourcePath);
    if (!text)
    {
        engine::Log::Error("Match content: the resource \"Match/content\" is missing");
        return std::nullopt;
    }
    std::string error;
    std::optional<MatchContent> content = Parse(*text, error);
    if (!content)
    {
        engine::Log::Error("Match content: \"Match/content\" is malformed: " + error);
    }
    return content;
}

} // namespace client
