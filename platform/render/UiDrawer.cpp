#include "platform/render/UiDrawer.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"

namespace engine
{
namespace
{

Color32 ToColor32(Color color, bool gray, float alpha)
{
    color.a *= alpha;
    const Color32 c{Color32::Channel(color.r), Color32::Channel(color.g), Color32::Channel(color.b),
                    Color32::Channel(color.a)};
    return gray ? Color32::Gray(c) : c;
}

bool Grayed(const uikit::Element& element)
{
    for (const uikit::Element* at = &element; at != nullptr; at = at->parent())
    {
        if (at->grayed())
        {
            return true;
        }
    }
    return false;
}

void DrawElement(const uikit::Element& element, Canvas& canvas, float scale, float parentAlpha)
{
    const float alpha = parentAlpha * element.alpha();
    if (!element.visible() || alpha <= 0.0F)
    {
        return;
    }
    const uikit::Rect rect = element.globalRect();
    const RectF dest{rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    switch (element.Kind())
    {
        case uikit::ElementKind::Image:
            if (const auto& image = static_cast<const uikit::Image&>(element); image.colorSet())
            {
                canvas.FillRect(dest, ToColor32(image.color(), Grayed(element), alpha));
            }
            break;
        case uikit::ElementKind::Graph:
            canvas.FillRect(dest, ToColor32(static_cast<const uikit::Graph&>(element).color(), Grayed(element), alpha));
            break;
        case uikit::ElementKind::Text:
        case uikit::ElementKind::Input:
        {
            const auto& field = static_cast<const uikit::TextField&>(element);
            if (field.text().empty())
            {
                break;
            }
            TextStyle style;
            style.size = std::max(1, static_cast<int>(24.0F * scale + 0.5F));
            style.color = ToColor32(field.color(), Grayed(element), 1.0F);
            style.ubb = true;
            style.wrapWidth = static_cast<int>(dest.width);
            if (const std::shared_ptr<const Image> picture = UiDrawer::Text().Render(field.text(), style))
            {
                const float w = static_cast<float>(picture->width());
                const float h = static_cast<float>(picture->height());
                // Centred in the field, as the designs lay titles out.
                const RectF at{dest.x + (dest.width - w) * 0.5F, dest.y + (dest.height - h) * 0.5F, w, h};
                canvas.DrawImage(picture, {0, 0, w, h}, at, {255, 255, 255, Color32::Channel(alpha)});
            }
            break;
        }
        default:
            break;
    }
    if (const uikit::Component* component = element.asCom())
    {
        const auto& children = component->children();
        const auto byOrder = [](const std::unique_ptr<uikit::Element>& a, const std::unique_ptr<uikit::Element>& b)
        { return a->sortingOrder() < b->sortingOrder(); };
        if (std::is_sorted(children.begin(), children.end(), byOrder))
        {
            for (const auto& child : children)
            {
                DrawElement(*child, canvas, scale, alpha);
            }
            return;
        }
        std::vector<const uikit::Element*> sorted;
        sorted.reserve(children.size());
        for (const auto& child : children)
        {
            sorted.push_back(child.get());
        }
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const uikit::Element* a, const uikit::Element* b)
                         { return a->sortingOrder() < b->sortingOrder(); });
        for (const uikit::Element* child : sorted)
        {
            DrawElement(*child, canvas, scale, alpha);
        }
    }
}

std::optional<std::string> LoadFont(std::string_view file, std::string& error)
{
    for (const ResourceKind kind : {ResourceKind::FontFile, ResourceKind::FontCollection})
    {
        if (auto bytes = Resources::Load(file, kind, TextRenderer::MaxFontBytes, error))
        {
            return bytes;
        }
    }
    return std::nullopt;
}

} // namespace

TextRenderer& UiDrawer::Text()
{
    static TextRenderer* s_text = []
    {
        auto* text = new TextRenderer();
        text->SetLoader(&LoadFont);
        std::string error;
        const std::optional<std::string> families = Resources::Load("fonts");
        if (!families || !text->Configure(*families, error))
        {
            Log::Warning("ui: no font families (fonts.json): " + (families ? error : std::string("missing")));
        }
        return text;
    }();
    return *s_text;
}

void UiDrawer::Draw(const uikit::Element& root, Canvas& canvas)
{
    const float scale = uikit::Root::Instance().contentScaleFactor();
    DrawElement(root, canvas, scale > 0.0F ? scale : 1.0F, 1.0F);
}

} // namespace engine
