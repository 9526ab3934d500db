/*
 * Paints a tree of interface elements onto a canvas, parents before their children. DrawElement
 * and DrawChildren call each other down the tree, passing on the accumulated turn, the content
 * origin, the scale and the alpha. Rectangles are worked out as if nothing were turned, and the
 * affine view is applied to the corners at the last moment. Pictures come from package atlases
 * kept in a static map, and texts from one shared TextRenderer, which the measurer uses as well so
 * that layout and drawing agree on sizes.
 */
#include "platform/render/UiDrawer.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <span>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/TextMeasurer.hpp"

namespace engine
{
namespace
{

Color32 ToColor32(Color color, bool gray, float alpha)
{
    // The inherited alpha goes in while the colour is still in floats, so it is rounded once.
    color.a *= alpha;
    const Color32 c{Color32::Channel(color.r), Color32::Channel(color.g), Color32::Channel(color.b),
                    Color32::Channel(color.a)};
    return gray ? Color32::Gray(c) : c;
}

// True when the element or anything above it is grayed. It climbs to the root at each call, so
// graying a container reaches its whole subtree without being stored in the children.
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

// A null atlas means there is no picture; callers test it before use. The rectangle is in atlas
// pixels.
struct AtlasPicture
{
    std::shared_ptr<const Image> atlas;
    RectF rect;
};

// Each problem of a url or an atlas is logged once.
void WarnOnce(const std::string& key, const std::string& line)
{
    static std::set<std::string, std::less<>> s_warned;
    // The set lasts as long as the process; insert reports false for a key seen before.
    if (s_warned.insert(key).second)
    {
        Log::Warning(line);
    }
}

// The picture of "ui://<package>/<image>": its atlas (loaded once) and its rectangle, or none (an unknown name,
// an atlas that does not load, a rectangle outside it: one warning each).
AtlasPicture FindPicture(const std::string& url)
{
    constexpr std::string_view Scheme = "ui://";
    const std::string_view rest = std::string_view(url).substr(url.starts_with(Scheme) ? Scheme.size() : 0);
    const std::size_t slash = rest.find('/');
    const uikit::Package* package = url.starts_with(Scheme) && slash != std::string_view::npos
                                        ? uikit::PackageRegistry::Instance().GetPackage(rest.substr(0, slash))
                                        : nullptr;
    const uikit::AtlasImage* entry = nullptr;
    if (package != nullptr)
    {
        if (const auto found = package->images.find(rest.substr(slash + 1)); found != package->images.end())
        {
            entry = &found->second;
        }
    }
    if (entry == nullptr)
    {
        WarnOnce(url, fmt::format("ui: no picture \"{}\"", url));
        return {};
    }
    static std::map<std::string, std::shared_ptr<const Image>, std::less<>> s_atlases;
    auto atlas = s_atlases.find(entry->atlas);
    if (atlas == s_atlases.end())
    {
        // A load that fails is stored as null and so is not tried again. Atlases are never removed
        // from this map.
        atlas = s_atlases.emplace(entry->atlas, Resources::LoadAs<Image>(entry->atlas)).first;
    }
    if (!atlas->second)
    {
        return {};
    }
    // Added in 64 bits so that large values can not overflow the sum. In an atlas 1024 wide, x
    // 1000 with width 100 reaches 1100 and is refused.
    if (std::int64_t{entry->x} + entry->width > atlas->second->width() ||
        std::int64_t{entry->y} + entry->height > atlas->second->height())
    {
        WarnOnce(url, fmt::format("ui: picture \"{}\" lies outside its atlas \"{}\"", url, entry->atlas));
        return {};
    }
    return {atlas->second, RectF{static_cast<float>(entry->x), static_cast<float>(entry->y),
                                 static_cast<float>(entry->width), static_cast<float>(entry->height)}};
}

// A 2-D affine map of canvas pixels: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine
{
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Exact comparison is enough, since the default members are these very values. The drawing
    // helpers use it to choose the plain rectangle path.
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    CanvasVertex operator()(CanvasVertex v) const
    {
        // Kept because v.x is overwritten before v.y, which needs the old value.
        const float x = v.x;
        v.x = a * x + c * v.y + tx;
        v.y = b * x + d * v.y + ty;
        return v;
    }
    // This map after `first`.
    Affine operator*(const Affine& first) const
    {
        // The order matters: the right-hand map is applied first. DrawElement relies on it to turn
        // an element about its own corner before the turns of its parents.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
};

// An element's own rotation and scale about its top left corner (in canvas pixels): what it does to itself and its
// children (the element's turn, as its touches are hit).
Affine LocalMap(const uikit::Element& element, float left, float top)
{
    const uikit::Turn turn = element.turn();
    if (turn.identity())
    {
        return {};
    }
    Affine map{turn.a, turn.b, turn.c, turn.d, 0, 0};
    // Picks the shift that leaves the corner where it was. For a quarter turn (a 0, b 1, c -1, d
    // 0) about (10, 20), tx is 10 + 20 = 30 and ty is 20 - 10 = 10, and (10, 20) maps back to
    // itself.
    map.tx = left - (map.a * left + map.c * top);
    map.ty = top - (map.b * left + map.d * top);
    return map;
}

// Two triangles that share the diagonal from corner 0 to corner 2; the four vertices must go round
// the rectangle in order.
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

void Triangles(Canvas& canvas, const Affine& view, const std::shared_ptr<const Image>& texture,
               std::span<CanvasVertex> vertices, std::span<const int> indices, bool gray = false)
{
    // The vertices are changed in place, so a caller must not pass the same array a second time.
    if (!view.identity())
    {
        for (CanvasVertex& v : vertices)
        {
            v = view(v);
        }
    }
    canvas.DrawTriangles(texture, vertices, indices, gray);
}

void Fill(Canvas& canvas, const Affine& view, const RectF& rect, Color32 color)
{
    if (view.identity())
    {
        canvas.FillRect(rect, color);
        return;
    }
    // The turned path does its own test for nothing to draw: a transparent colour or an empty
    // rectangle.
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0)
    {
        return;
    }
    std::array<CanvasVertex, 4> quad{CanvasVertex{rect.x, rect.y, color, 0, 0},
                                     CanvasVertex{rect.x + rect.width, rect.y, color, 0, 0},
                                     CanvasVertex{rect.x + rect.width, rect.y + rect.height, color, 0, 0},
                                     CanvasVertex{rect.x, rect.y + rect.height, color, 0, 0}};
    Triangles(canvas, view, nullptr, quad, QuadIndices);
}

void Picture(Canvas& canvas, const Affine& view, const std::shared_ptr<const Image>& image, const RectF& source,
             const RectF& dest, Color32 tint, bool gray = false)
{
    if (view.identity())
    {
        canvas.DrawImage(image, source, dest, tint, gray);
        return;
    }
    // Besides skipping work, this keeps the divisions below from dividing by zero.
    if (!image || image->width() == 0 || image->height() == 0 || tint.a == 0)
    {
        return;
    }
    const float w = static_cast<float>(image->width());
    const float h = static_cast<float>(image->height());
    // Texture coordinates are fractions of the whole atlas: a source at x 64 and 32 wide in an
    // atlas of 256 runs from 0.25 to 0.375.
    const float u0 = source.x / w;
    const float v0 = source.y / h;
    const float u1 = (source.x + source.width) / w;
    const float v1 = (source.y + source.height) / h;
    std::array<CanvasVertex, 4> quad{CanvasVertex{dest.x, dest.y, tint, u0, v0},
                                     CanvasVertex{dest.x + dest.width, dest.y, tint, u1, v0},
                                     CanvasVertex{dest.x + dest.width, dest.y + dest.height, tint, u1, v1},
                                     CanvasVertex{dest.x, dest.y + dest.height, tint, u0, v1}};
    Triangles(canvas, view, image, quad, QuadIndices, gray);
}

// A graph: its fill, then its outline inside the shape. An ellipse is a fan of triangles (and its outline a ring
// of them) around the centre of its rectangle.
void DrawGraph(const uikit::Graph& graph, const RectF& dest, Canvas& canvas, const Affine& view, float scale, bool gray,
               float alpha)
{
    const Color32 fill = ToColor32(graph.color(), gray, alpha);
    const Color32 line = ToColor32(graph.lineColor(), gray, alpha);
    // The outline is held to half the shorter side, so the inner shape never gets a negative size.
    // A line of 10 at scale 2 would be 20, but on a rectangle of 30 by 100 it becomes 15 and the
    // fill has no width left.
    const float width = std::min(graph.lineSize() * scale, std::min(dest.width, dest.height) * 0.5F);
    if (graph.shape() == uikit::GraphShape::Rect)
    {
        // The fill stops where the outline begins, so a translucent outline does not show the fill
        // beneath it.
        const RectF inner{dest.x + width, dest.y + width, dest.width - 2 * width, dest.height - 2 * width};
        Fill(canvas, view, inner, fill);
        if (width > 0)
        {
            // Top and bottom strips take the full width and the sides fit between them. No corner
            // is painted twice, which would show with a translucent line.
            Fill(canvas, view, {dest.x, dest.y, dest.width, width}, line);
            Fill(canvas, view, {dest.x, dest.y + dest.height - width, dest.width, width}, line);
            Fill(canvas, view, {dest.x, dest.y + width, width, dest.height - 2 * width}, line);
            Fill(canvas, view, {dest.x + dest.width - width, dest.y + width, width, dest.height - 2 * width}, line);
        }
        return;
    }
    constexpr int Segments = 64;
    const float cx = dest.x + dest.width * 0.5F;
    const float cy = dest.y + dest.height * 0.5F;
    const float rx = dest.width * 0.5F;
    const float ry = dest.height * 0.5F;
    std::array<CanvasVertex, 2 * Segments> ring{};
    std::array<int, 6 * Segments> indices{};
    // Vertices: the centre (fill colour), then per step an inner point (fill) and an outer point (line).
    const auto point = [&](int step, float inset, Color32 color)
    {
        // The constant is a full turn in radians. Step 16 of 64 is a quarter turn and gives the
        // point (cx, cy + ry - inset). An inset of 0 lies on the outer edge.
        const float angle = static_cast<float>(step) * 6.2831853F / static_cast<float>(Segments);
        return CanvasVertex{cx + std::cos(angle) * (rx - inset), cy + std::sin(angle) * (ry - inset), color, 0, 0};
    };
    std::array<CanvasVertex, 1 + Segments> fan{};
    fan[0] = CanvasVertex{cx, cy, fill, 0, 0};
    std::array<int, 3 * Segments> fanIndices{};
    for (int i = 0; i < Segments; ++i)
    {
        fan[static_cast<std::size_t>(1 + i)] = point(i, width, fill);
        const auto k = static_cast<std::size_t>(3 * i);
        fanIndices[k] = 0;
        fanIndices[k + 1] = 1 + i;
        // The remainder closes the fan: the last triangle, i = 63, uses vertices 0, 64 and 1.
        fanIndices[k + 2] = 1 + (i + 1) % Segments;
    }
    if (fill.a > 0)
    {
        Triangles(canvas, view, nullptr, fan, fanIndices);
    }
    if (width <= 0 || line.a == 0)
    {
        return;
    }
    for (int i = 0; i < Segments; ++i)
    {
        const auto v = static_cast<std::size_t>(2 * i);
        // Inner points have even indices and outer points odd ones.
        ring[v] = point(i, width, line);
        ring[v + 1] = point(i, 0, line);
        const int a = 2 * i;
        const int b = 2 * ((i + 1) % Segments);
        const auto k = static_cast<std::size_t>(6 * i);
        // Two triangles for the piece between step i and the next. For i = 63, b wraps to 0 and
        // the piece is 126, 127, 1 and 126, 1, 0, which closes the ring.
        const int quad[6] = {a, a + 1, b + 1, a, b + 1, b};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(k));
    }
    Triangles(canvas, view, nullptr, ring, indices);
}

// Declared ahead because DrawElement and DrawChildren call each other.
void DrawChildren(const uikit::Component& component, Canvas& canvas, const Affine& view, float left, float top,
                  float scale, float alpha);

// How a field's text is set on a canvas at `scale`: what drawing and measuring share.
TextStyle StyleOf(const uikit::TextLook& look, int fontSize, float scale)
{
    // Colour and wrap width are left to the caller. The font name is a view or a copy of the
    // look's own, so the style should not outlive the look.
    TextStyle style;
    style.font = look.font;
    // Rounded to the nearest pixel and at least 1: size 17 at scale 1.5 is 25.5 and becomes 26.
    style.size = std::max(1, static_cast<int>(static_cast<float>(fontSize) * scale + 0.5F));
    style.ubb = look.ubb;
    style.singleLine = look.singleLine;
    style.align = look.align == uikit::HorizontalAlign::Left
                      ? TextAlign::Left
                      : (look.align == uikit::HorizontalAlign::Right ? TextAlign::Right : TextAlign::Center);
    return style;
}

float ContentScale()
{
    const float scale = uikit::Root::Instance().contentScaleFactor();
    // A factor of 0 or less counts as 1, since FontMeasurer divides by the result.
    return scale > 0.0F ? scale : 1.0F;
}

// Texts measured as they are drawn: set at the canvas's size (the content scale applied), the size taken back to
// root pixels.
class FontMeasurer final : public uikit::ITextMeasurer
{
public:
    uikit::TextSize Measure(std::string_view text, const uikit::TextLook& look, int fontSize, float wrapWidth) override
    {
        // An empty text has size 0 by 0 here, without the height of a line.
        if (text.empty())
        {
            return {};
        }
        const float scale = ContentScale();
        TextStyle style = StyleOf(look, fontSize, scale);
        // The wrap width arrives in root pixels and is scaled like the font; 0 turns wrapping off.
        style.wrapWidth = look.singleLine || wrapWidth <= 0 ? 0 : static_cast<int>(wrapWidth * scale);
        const TextMetrics metrics = UiDrawer::Text().Measure(text, style);
        // At scale 1.5 a text 150 canvas pixels wide is reported as 100.
        return {static_cast<float>(metrics.width) / scale, static_cast<float>(metrics.height) / scale};
    }
};

// `originX`, `originY`: where the parent's content has its origin on the canvas before any turn (its corner less its
// scroll).
void DrawElement(const uikit::Element& element, Canvas& canvas, const Affine& parentView, float originX, float originY,
                 float scale, float parentAlpha)
{
    // Alpha multiplies down the tree: 0.5 inside 0.5 gives 0.25. An element that is hidden or
    // fully transparent returns before its children are reached, so its whole subtree is left out.
    const float alpha = parentAlpha * element.alpha();
    if (!element.visible() || alpha <= 0.0F)
    {
        return;
    }
    const RectF dest{originX + element.x() * scale, originY + element.y() * scale, element.width() * scale,
                     element.height() * scale};
    // The element's own map runs first, about its unturned corner, then the parent's. Children get
    // this view along with origins taken from the unturned rectangle, so turns add up without
    // moving the rectangles.
    const Affine view = parentView * LocalMap(element, dest.x, dest.y);
    switch (element.Kind())
    {
        case uikit::ElementKind::Image:
        {
            const auto& image = static_cast<const uikit::Image&>(element);
            // A texture set directly wins over a url, and a url over a plain colour. A url whose
            // picture is not found draws nothing, even if a colour is set.
            if (image.texture() != nullptr)
            {
                const Color32 tint = ToColor32(image.color(), Grayed(element), alpha);
                std::array<CanvasVertex, 4> quad{
                    CanvasVertex{dest.x, dest.y, tint, 0.0F, 0.0F},
                    CanvasVertex{dest.x + dest.width, dest.y, tint, 1.0F, 0.0F},
                    CanvasVertex{dest.x + dest.width, dest.y + dest.height, tint, 1.0F, 1.0F},
                    CanvasVertex{dest.x, dest.y + dest.height, tint, 0.0F, 1.0F}};
                if (!view.identity())
                {
                    for (CanvasVertex& v : quad)
                    {
                        v = view(v);
                    }
                }
                canvas.DrawTriangles(image.texture(), quad, QuadIndices);
            }
            else if (!image.url().empty())
            {
                if (const AtlasPicture picture = FindPicture(image.url()); picture.atlas)
                {
                    // Graying is passed on as a flag and the tint keeps its colour, so it is not
                    // grayed here.
                    Picture(canvas, view, picture.atlas, picture.rect, dest, ToColor32(image.color(), false, alpha),
                            Grayed(element));
                }
            }
            else if (image.colorSet())
            {
                Fill(canvas, view, dest, ToColor32(image.color(), Grayed(element), alpha));
            }
            break;
        }
        case uikit::ElementKind::Loader:
        {
            // A "ui://" url shows that picture of its package stretched over the loader; other urls show nothing.
            const std::string& url = static_cast<const uikit::Loader&>(element).url();
            if (url.starts_with("ui://"))
            {
                if (const AtlasPicture picture = FindPicture(url); picture.atlas)
                {
                    // The white tint leaves the picture's colours as they are and carries the
                    // alpha.
                    Picture(canvas, view, picture.atlas, picture.rect, dest, {255, 255, 255, Color32::Channel(alpha)},
                            Grayed(element));
                }
            }
            break;
        }
        case uikit::ElementKind::Graph:
            DrawGraph(static_cast<const uikit::Graph&>(element), dest, canvas, view, scale, Grayed(element), alpha);
            break;
        case uikit::ElementKind::Text:
        case uikit::ElementKind::Input:
        {
            const auto& field = static_cast<const uikit::TextField&>(element);
            if (field.text().empty())
            {
                // Leaves the switch, not the function.
                break;
            }
            const uikit::TextLook& look = field.look();
            TextStyle style = StyleOf(look, field.shownFontSize(), scale);
            // The alpha passed is 1, and the element's alpha is applied when the picture is drawn
            // below. Colour is part of the text cache's key, so fading a text this way reuses one
            // picture instead of rendering another at each step.
            style.color = ToColor32(field.color(), Grayed(element), 1.0F);
            // A field sized to its text breaks lines only where the text does; others wrap at their width.
            const bool sizedToText =
                element.Kind() == uikit::ElementKind::Text && field.autoSize() == uikit::AutoSizeType::Both;
            // The rectangle is already in canvas pixels, so no scale is applied here, unlike in
            // the measurer.
            style.wrapWidth = look.singleLine || sizedToText ? 0 : static_cast<int>(dest.width);
            if (const std::shared_ptr<const Image> picture = UiDrawer::Text().Render(field.text(), style))
            {
                const float w = static_cast<float>(picture->width());
                const float h = static_cast<float>(picture->height());
                // Where the look puts it in the field: centred unless told.
                const float across = look.align == uikit::HorizontalAlign::Left
                                         ? 0.0F
                                         : (look.align == uikit::HorizontalAlign::Right ? 1.0F : 0.5F);
                const float down = look.valign == uikit::VerticalAlign::Top
                                       ? 0.0F
                                       : (look.valign == uikit::VerticalAlign::Bottom ? 1.0F : 0.5F);
                // Shares out the space left over: a picture 80 wide in a field of 200 starts at 0,
                // 60 or 120. One wider than its field sticks out, by 10 on each side for 80
                // centred in 60.
                const RectF at{dest.x + (dest.width - w) * across, dest.y + (dest.height - h) * down, w, h};
                Picture(canvas, view, picture, {0, 0, w, h}, at, {255, 255, 255, Color32::Channel(alpha)});
            }
            break;
        }
        default:
            break;
    }
    // Comes after the switch, so children are painted over whatever their container drew.
    if (const uikit::Component* component = element.asCom())
    {
        // A container that clips: its children are drawn inside its rectangle (and any clip around it) only.
        const std::optional<RectI> outer = canvas.clip();
        if (component->overflow() != uikit::Overflow::Visible)
        {
            // Rounded outwards to whole pixels so that partly covered edges stay visible: x 10.4
            // with width 20.2 ends at 30.6 and clips from 10 to 31.
            const int left = static_cast<int>(std::floor(dest.x));
            const int top = static_cast<int>(std::floor(dest.y));
            RectI inner{left, top, static_cast<int>(std::ceil(dest.x + dest.width)) - left,
                        static_cast<int>(std::ceil(dest.y + dest.height)) - top};
            if (outer)
            {
                // The far edges are taken before x and y move, as they depend on the old values. A
                // clip from 0 to 50 inside one from 30 to 100 becomes x 30, width 20; two that do
                // not meet give width 0.
                const int right = std::min(inner.x + inner.width, outer->x + outer->width);
                const int bottom = std::min(inner.y + inner.height, outer->y + outer->height);
                inner.x = std::max(inner.x, outer->x);
                inner.y = std::max(inner.y, outer->y);
                inner.width = std::max(0, right - inner.x);
                inner.height = std::max(0, bottom - inner.y);
            }
            canvas.SetClip(inner);
        }
        // Scrolling shifts the origin the other way: a scroll of 40 at scale 2 moves the content
        // 80 canvas pixels left.
        DrawChildren(*component, canvas, view, dest.x - component->scrollX() * scale,
                     dest.y - component->scrollY() * scale, scale, alpha);
        if (component->overflow() != uikit::Overflow::Visible)
        {
            // Puts back the clip found on entry, or none, so that the siblings drawn next are not
            // cut to this container.
            canvas.SetClip(outer);
        }
    }
}

void DrawChildren(const uikit::Component& component, Canvas& canvas, const Affine& view, float left, float top,
                  float scale, float alpha)
{
    const auto& children = component.children();
    const auto byOrder = [](const std::unique_ptr<uikit::Element>& a, const std::unique_ptr<uikit::Element>& b)
    { return a->sortingOrder() < b->sortingOrder(); };
    // When the children are already in order they are drawn straight from the list, with no vector
    // to allocate.
    if (std::is_sorted(children.begin(), children.end(), byOrder))
    {
        for (const auto& child : children)
        {
            DrawElement(*child, canvas, view, left, top, scale, alpha);
        }
        return;
    }
    std::vector<const uikit::Element*> sorted;
    sorted.reserve(children.size());
    for (const auto& child : children)
    {
        sorted.push_back(child.get());
    }
    // The sort is stable, so children of equal order keep their place in the list and later ones
    // are painted on top. Pointers are sorted because the component's own list must stay as it is.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const uikit::Element* a, const uikit::Element* b)
                     { return a->sortingOrder() < b->sortingOrder(); });
    for (const uikit::Element* child : sorted)
    {
        DrawElement(*child, canvas, view, left, top, scale, alpha);
    }
}

std::optional<std::string> LoadFont(std::string_view file, std::string& error)
{
    // The name carries no kind, so both are tried, the single font file first. The size limit is
    // handed to the load itself.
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
        // Created at the first call and never deleted, so its destructor, which closes faces and
        // may shut SDL_ttf down, does not run among the other statics at process exit.
        auto* text = new TextRenderer();
        text->SetLoader(&LoadFont);
        std::string error;
        const std::optional<std::string> families = Resources::Load("fonts");
        // Failing here is not fatal: with no families the chains are empty, so texts measure 0 by
        // 0 and draw nothing.
        if (!families || !text->Configure(*families, error))
        {
            Log::Warning("ui: no font families (fonts.json): " + (families ? error : std::string("missing")));
        }
        return text;
    }();
    return *s_text;
}

uikit::ITextMeasurer& UiDrawer::Measurer()
{
    static FontMeasurer s_measurer;
    return s_measurer;
}

void UiDrawer::Draw(const uikit::Element& root, Canvas& canvas)
{
    // The root starts at the canvas origin with no turn and full alpha. The scale is read once per
    // call, so one drawing uses the same scale throughout, its texts included.
    DrawElement(root, canvas, Affine{}, 0, 0, ContentScale(), 1.0F);
}

} // namespace engine
