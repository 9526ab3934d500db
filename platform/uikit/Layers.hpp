#pragma once

#include <string_view>

namespace engine
{
class GameObject;
}

namespace uikit
{

// The engine's named layers of scene objects, as far as the UI needs them: the layer number of a name and the
// layer of an object (0, "Default", until set; kept on the object). Named: 0 "Default", 1 "UI", 2 "Minimap",
// 8 "Snake", 9 "Food".
class Layers
{
public:
    static constexpr int Count = 32;

    // -1 for a name that no layer has.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);

    // A layer outside 0 to Count - 1 is refused with one error line.
    static void SetLayer(engine::GameObject& object, int layer);
    static int GetLayer(const engine::GameObject& object);
};

} // namespace uikit
