#pragma once

#include <optional>
#include <string>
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

    // The picture it shows: "ui://<package>/<image>", an image of a registered package, or "" for none.
    const std::string& url() const { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }

private:
    std::optional<engine::Color> m_color;
    std::string m_url;
};

} // namespace uikit
