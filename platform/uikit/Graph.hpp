#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{

enum class GraphShape : std::uint8_t
{
    Rect,
    Ellipse,
};

// A designed shape: a rectangle or the ellipse inside its rectangle, filled and outlined.
class Graph : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Graph";

    ElementKind Kind() const override { return ElementKind::Graph; }

    // The colour that fills its shape; white until set.
    engine::Color color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }

    GraphShape shape() const { return m_shape; }
    void SetShape(GraphShape shape) { m_shape = shape; }
    // The outline's width in root pixels, drawn inside the shape (0: none), and its colour (black until set).
    float lineSize() const { return m_lineSize; }
    void SetLineSize(float size) { m_lineSize = size > 0.0F ? size : 0.0F; }
    engine::Color lineColor() const { return m_lineColor; }
    void SetLineColor(engine::Color color) { m_lineColor = color; }

private:
    engine::Color m_color = engine::Color::white;
    GraphShape m_shape = GraphShape::Rect;
    float m_lineSize = 0;
    engine::Color m_lineColor = engine::Color::black;
};

} // namespace uikit
