/*
 * Turns the JSON text of a sprite description into an immutable Sprite. Parse checks the byte
 * limit first, then the syntax, then the fields. A bad field is reported inside by throwing the
 * file-local Invalid, which Parse catches and turns into its error text, so for such faults the
 * caller gets nullptr and a message.
 */
#include "platform/engine/Sprite.hpp"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonFields.hpp"

namespace engine
{
namespace
{
// The first argument, the sprite's name, is dropped; only the second reaches what().
struct Invalid : std::runtime_error
{
    Invalid(const std::string&, const std::string& what) : std::runtime_error(what) {}
};
using Fields = JsonFields<Invalid>;
} // namespace

std::shared_ptr<const Sprite> Sprite::Parse(std::string name, std::string_view bytes, std::string& error)
{
    if (bytes.size() > MaxBytes)
    {
        error = fmt::format("over {} bytes", MaxBytes);
        return nullptr;
    }
    // With exceptions turned off, bad syntax yields a discarded value, which is not an object and
    // fails the next check.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object())
    {
        error = "not a JSON object";
        return nullptr;
    }
    try
    {
        // A missing side counts as 0, which the range check refuses, so both are required.
        const float width = Fields::Number(json, "width", name).value_or(0);
        const float height = Fields::Number(json, "height", name).value_or(0);
        const float ppu = Fields::Number(json, "pixelsPerUnit", name).value_or(DefaultPixelsPerUnit);
        if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        {
            throw Invalid(name, fmt::format("width and height must lie above 0 and at most {}", MaxSide));
        }
        if (ppu <= 0)
        {
            throw Invalid(name, "pixelsPerUnit must lie above 0");
        }
        Vector2 pivot{0.5F, 0.5F};
        if (const auto found = json.find("pivot"); found != json.end())
        {
            if (!found->is_array() || found->size() != 2)
            {
                throw Invalid(name, "pivot is not a list of two numbers");
            }
            pivot = Vector2{Fields::NumberValue((*found)[0], "pivot", name),
                            Fields::NumberValue((*found)[1], "pivot", name)};
        }
        return std::make_shared<const Sprite>(std::move(name), Vector2{width, height}, pivot, ppu);
    }
    catch (const Invalid& invalid)
    {
        error = invalid.what();
    }
    return nullptr;
}

} // namespace engine
