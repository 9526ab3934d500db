/*
 * Builds a Material from JSON text, stopping at the first problem with a null result and the
 * reason in `error`. The size is checked before any parsing, both keys may be absent, and a
 * texture path starts a further load through Resources.
 */
#include "platform/render/Material.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.hpp"
#include "platform/render/Image.hpp"

namespace engine
{

std::shared_ptr<const Material> Material::Parse(std::string name, std::string_view bytes, std::string& error)
{
    if (bytes.size() > MaxBytes)
    {
        error = "over " + std::to_string(MaxBytes) + " bytes";
        return nullptr;
    }
    // With exceptions turned off, malformed text gives a discarded value. That is not an object
    // either, so the next check catches bad syntax as well as a wrong root such as [1].
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object())
    {
        error = "not a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    if (const auto color = json.find("color"); color != json.end())
    {
        const std::optional<Color> parsed =
            color->is_string() ? Color::FromHex(color->get<std::string>()) : std::nullopt;
        if (!parsed)
        {
            error = "color is not #RRGGBB or #RRGGBBAA";
            return nullptr;
        }
        material->color = *parsed;
    }
    if (const auto texture = json.find("texture"); texture != json.end())
    {
        if (!texture->is_string())
        {
            error = "texture is not a resource path";
            return nullptr;
        }
        // A picture that does not load is named by the load; the material is drawn without it.
        material->texture = Resources::LoadAs<Image>(texture->get<std::string>());
    }
    return material;
}

} // namespace engine
