/*
 * Maps layer numbers to names through one fixed table and passes an object's layer on to the
 * object itself.
 */
#include "platform/uikit/Layers.hpp"

#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

namespace uikit
{
namespace
{

// The position is the layer number, so "Snake" must stay at 8. Entries past the ten written here
// are empty, like the gaps.
constexpr std::array<std::string_view, Layers::Count> LayerNames{"Default", "UI", "Minimap", "",      "",
                                                                 "",        "",   "",        "Snake", "Food"};

} // namespace

int Layers::NameToLayer(std::string_view name)
{
    for (std::size_t i = 0; i < LayerNames.size(); ++i)
    {
        // Without the empty test, "" would match the first gap and give 3.
        if (!name.empty() && LayerNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer)
{
    // Unnamed layers and numbers out of range both give an empty name.
    return layer >= 0 && layer < Count ? LayerNames[static_cast<std::size_t>(layer)] : std::string_view();
}

void Layers::SetLayer(engine::GameObject& object, int layer)
{
    if (!object.SetLayer(layer))
    {
        engine::Log::Error(fmt::format("Layers--layer {} is outside 0 to {}", layer, Count - 1));
    }
}

int Layers::GetLayer(const engine::GameObject& object)
{
    return object.layer();
}

} // namespace uikit
