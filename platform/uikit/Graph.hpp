#pragma once

#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{

// A designed shape (rectangle, ellipse, polygon).
class Graph : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Graph";

    ElementKind Kind() const override { return ElementKind::Graph; }

    // The colour that fills its shape; white until set.
    engine::Color color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }

private:
    engine::Color m_color = engine::Color::white;
};

} // namespace uikit
