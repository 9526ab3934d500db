#include "platform/engine/Sprite.hpp"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
using Json = nlohmann::json;

// A finite number of the field, `fallback` when absent; none (with `error`) when of another type.
std::optional<float> Number(const Json& json, const char* key, float fallback, std::string& error)
{
    const auto found = json.find(key);
    if (found == json.end())
    {
        return fallback;
    }
    if (!found->is_number() || !std::isfinite(found->get<double>()) || std::fabs(found->get<double>()) > 1e9)
    {
        error = fmt::format("{} is not a finite number", key);
        return std::nullopt;
    }
    return static_cast<float>(found->get<double>());
}
} // namespace

std::shared_ptr<const Sprite> Sprite::Parse(std::string name, std::string_view bytes, std::string& error)
{
    if (bytes.size() > MaxBytes)
    {
        error = fmt::format("over {} bytes", MaxBytes);
        return nullptr;
    }
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object())
    {
        error = "not a JSON object";
        return nullptr;
    }
    const std::optional<float> width = Number(json, "width", 0, error);
    const std::optional<float> height = width ? Number(json, "height", 0, error) : std::nullopt;
    const std::optional<float> ppu = height ? Number(json, "pixelsPerUnit", DefaultPixelsPerUnit, error) : std::nullopt;
    if (!ppu)
    {
        return nullptr;
    }
    if (*width <= 0 || *height <= 0 || *width > MaxSide || *height > MaxSide)
    {
        error = fmt::format("width and height must lie above 0 and at most {}", MaxSide);
        return nullptr;
    }
    if (*ppu <= 0)
    {
        error = "pixelsPerUnit must lie above 0";
        return nullptr;
    }
    Vector2 pivot{0.5F, 0.5F};
    if (const auto found = json.find("pivot"); found != json.end())
    {
        if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number() ||
            !std::isfinite((*found)[0].get<double>()) || !std::isfinite((*found)[1].get<double>()) ||
            std::fabs((*found)[0].get<double>()) > 1e9 || std::fabs((*found)[1].get<double>()) > 1e9)
        {
            error = "pivot is not two finite numbers";
            return nullptr;
        }
        pivot = Vector2{(*found)[0].get<float>(), (*found)[1].get<float>()};
    }
    return std::make_shared<const Sprite>(std::move(name), Vector2{*width, *height}, pivot, *ppu);
}

} // namespace engine
