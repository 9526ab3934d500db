#include "platform/uikit/Layers.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

namespace uikit
{
namespace
{

constexpr std::array<std::string_view, Layers::Count> LayerNames{"Default", "UI", "Minimap"};

std::uint64_t KeyOf(const engine::GameObject& object)
{
    const engine::ObjectId id = object.Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

std::unordered_map<std::uint64_t, int>& ObjectLayers()
{
    static std::unordered_map<std::uint64_t, int> s_layers;
    return s_layers;
}

} // namespace

int Layers::NameToLayer(std::string_view name)
{
    for (std::size_t i = 0; i < LayerNames.size(); ++i)
    {
        if (!name.empty() && LayerNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer)
{
    return layer >= 0 && layer < Count ? LayerNames[static_cast<std::size_t>(layer)] : std::string_view();
}

void Layers::SetLayer(const engine::GameObject& object, int layer)
{
    if (layer < 0 || layer >= Count)
    {
        engine::Log::Error(fmt::format("Layers--layer {} is outside 0 to {}", layer, Count - 1));
        return;
    }
    ObjectLayers()[KeyOf(object)] = layer;
}

int Layers::GetLayer(const engine::GameObject& object)
{
    const auto found = ObjectLayers().find(KeyOf(object));
    return found != ObjectLayers().end() ? found->second : 0;
}

} // namespace uikit
