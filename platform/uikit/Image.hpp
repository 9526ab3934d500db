#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Element.hpp"

namespace engine
{
class RenderTexture;
} // namespace engine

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

    // A camera's picture (the minimap) shown over the whole image in place of its url, or none.
    const std::shared_ptr<const engine::RenderTexture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const engine::RenderTexture> texture) { m_texture = std::move(texture); }

private:
    std::optional<engine::Color> m_color;
    std::string m_url;
    std::shared_ptr<const engine::RenderTexture> m_texture;
};

} // namespace uikit
