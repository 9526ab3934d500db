#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{

// A designed picture.
class Image : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Image";

    ElementKind Kind() const override { return ElementKind::Image; }

    // The colour that tints its picture; white until set. An image whose colour was set and that has no
    // picture is drawn as a fill of it.
    engine::Color color() const { return m_color.value_or(engine::Color::white); }
    bool colorSet() const { return m_color.has_value(); }
    void SetColor(engine::Color color) { m_color = color; }

private:
    std::optional<engine::Color> m_color;
};

} // namespace uikit
