#pragma once

#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

namespace engine
{

// What every renderer says about drawing its object: whether it is on, its sorting layer (by name, "Default")
// and its order within the layer (higher on top), and its tint. What the picture is comes from the kind of
// renderer; how it is drawn is the window layer's. Headless nothing is drawn. Main thread only.
class Renderer : public Component
{
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // Whether it is drawn now: alive, enabled, and its object active in the hierarchy.
    bool IsDrawn() const;

protected:
    Renderer() = default;

private:
    bool m_enabled = true;
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    Color m_color = Color::white;
};

} // namespace engine
