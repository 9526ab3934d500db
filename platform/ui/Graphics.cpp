/*
 * Binds scene objects to elements under the toolkit's root: waking creates the element and lets
 * the subclass hang a drawn child or touch listeners on it, and destroying takes it out of its
 * parent. After the frame's updates the pose gathered from the object and its ancestors is written
 * onto the element, then texts and images copy colour and size to their child. Buttons and sticks
 * work the other way, turning touch events into callbacks or a stored input vector. Element
 * handles are tested for null before use, so a part without an element does nothing.
 */
#include "platform/ui/Graphics.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"

namespace ui
{
namespace
{

// A plain element of the toolkit for an on-screen part.
class PartElement final : public uikit::Component
{
};

} // namespace

void Graphic::Awake()
{
    auto made = std::make_unique<PartElement>();
    made->SetName(gameObject().name());
    made->SetVisible(gameObject().activeInHierarchy());
    uikit::Element* element = uikit::Root::Instance().AddChild(std::move(made));
    m_element = uikit::ElementRef(element);
    // Runs last because the overrides add children to the element and size them from it.
    Hook(*element);
}

void Graphic::SetRect(float x, float y, float width, float height)
{
    // The rest place is kept apart from the element's position, which Follow overwrites with the
    // moved one.
    m_place = uikit::Rect{x, y, width, height};
    if (uikit::Element* own = element())
    {
        own->SetPosition(x, y);
        own->SetSize(width, height);
    }
}

void Graphic::OnEnable()
{
    if (uikit::Element* own = element())
    {
        own->SetVisible(true);
        // Before its first update a part is not drawn: that update gives it its pose.
        m_followed ? Follow() : own->SetAlpha(0);
    }
}

uikit::Rect Graphic::place() const
{
    if (m_place)
    {
        return *m_place;
    }
    const uikit::Element* own = element();
    return own != nullptr ? uikit::Rect{own->x(), own->y(), own->width(), own->height()} : uikit::Rect{};
}

engine::Vector2 Graphic::pivot() const
{
    const uikit::Rect rect = place();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void Graphic::LateUpdate()
{
    Follow();
    m_followed = true;
}

namespace
{

// A map of the screen that keeps shapes: x' = a x + c y + tx, y' = b x + d y + ty, with its scale and its turn
// (degrees, counterclockwise as seen).
struct Motion
{
    // The defaults are the identity, so a part with no motion stays at its rest place.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Scale and turn are carried beside the matrix because the element takes them as separate
    // values.
    float scale = 1;
    float turn = 0;

    engine::Vector2 operator()(engine::Vector2 q) const { return {a * q.x + c * q.y + tx, b * q.x + d * q.y + ty}; }

    // Scaled by `k` and turned by `degrees` about `pivot`, then moved by `shift`, after this.
    void Then(engine::Vector2 pivot, float k, float degrees, engine::Vector2 shift)
    {
        const float radians = degrees * engine::Mathf::Deg2Rad;
        // Counterclockwise on a screen whose y grows downward: (1, 0) turns toward (0, -1).
        const float ca = k * std::cos(radians);
        const float sa = k * std::sin(radians);
        // The offset maps the pivot to itself plus the shift. With pivot (100, 100), k 1 and 90
        // degrees, the offset is (0, 200), so (110, 100), right of the pivot, lands at (100, 90),
        // above it.
        const float sx = pivot.x - (ca * pivot.x + sa * pivot.y) + shift.x;
        const float sy = pivot.y - (-sa * pivot.x + ca * pivot.y) + shift.y;
        *this = Motion{ca * a + sa * b,        -sa * a + ca * b,        ca * c + sa * d, -sa * c + ca * d,
                       ca * tx + sa * ty + sx, -sa * tx + ca * ty + sy, scale * k,       turn + degrees};
    }
};

} // namespace

void Graphic::Follow()
{
    uikit::Element* own = element();
    if (own == nullptr)
    {
        return;
    }
    Motion motion;
    float alpha = 1;
    bool moved = false;
    // Walks from the object outward, so a parent's turn and scale also act on the motion already
    // gathered from its children.
    for (engine::GameObject* object = &gameObject(); object != nullptr; object = object->parent())
    {
        const engine::Transform& transform = object->transform();
        const engine::Vector3 local = transform.localPosition();
        float turn = transform.localRotation().z != 0 ? transform.localEulerAngles().z : 0.0F;
        float k = 1;
        if (const auto* animator = object->GetComponent<engine::Animator>(); animator != nullptr && animator->enabled)
        {
            const engine::Animator::Pose pose = animator->pose();
            k = pose.scale;
            turn += pose.rotationZ;
            alpha *= pose.alpha;
        }
        if (const auto* group = object->GetComponent<CanvasGroup>())
        {
            alpha *= group->alpha;
        }
        // Skips only the matrix step; the alpha of this object has already been multiplied in.
        if (k == 1 && turn == 0 && local.x == 0 && local.y == 0)
        {
            continue;
        }
        engine::Vector2 pivot{uikit::Root::Instance().width() / 2, uikit::Root::Instance().height() / 2};
        if (const auto* part = object == &gameObject() ? this : object->GetComponent<Graphic>())
        {
            pivot = part->pivot();
        }
        // Pins the rest place before the first move. Without it place() would read back the
        // position written below, and a local x of 10 would add another 10 on every update.
        if (!moved && !m_place)
        {
            m_place = place();
        }
        // Local y points up while screen y grows downward, hence the sign.
        motion.Then(pivot, k, turn, {local.x, -local.y});
        moved = true;
    }
    const uikit::Rect rest = place();
    // Only the top left corner is mapped, since the element scales and turns about it. A 40 by 20
    // part at (100, 100) scaled by 2 about its centre (120, 110) gets its corner at (80, 90).
    const engine::Vector2 at = motion({rest.x, rest.y});
    if (own->x() != at.x || own->y() != at.y)
    {
        own->SetPosition(at.x, at.y);
    }
    own->SetScale(motion.scale, motion.scale);
    own->SetRotation(-motion.turn);
    own->SetAlpha(alpha);
}

void Graphic::OnDisable()
{
    if (uikit::Element* own = element())
    {
        own->SetVisible(false);
    }
}

void Graphic::OnDestroy()
{
    if (uikit::Element* own = element())
    {
        // The cast also gives null for an element with no parent, which is then left alone.
        if (auto* parent = dynamic_cast<uikit::Component*>(own->parent()))
        {
            parent->RemoveChild(own);
        }
    }
}

namespace
{

// A drawn child of a part's element that takes no touches (they stay with the part).
template <class T>
uikit::ElementRef AddShown(uikit::Element& element)
{
    auto* holder = element.asCom();
    if (holder == nullptr)
    {
        return {};
    }
    auto made = std::make_unique<T>();
    made->SetTouchable(false);
    made->SetSize(element.width(), element.height());
    return uikit::ElementRef(holder->AddChild(std::move(made)));
}

} // namespace

void Text::Hook(uikit::Element& element)
{
    m_field = AddShown<uikit::TextField>(element);
}

namespace
{

// The scene's colour tags ("<color=cyan>", "<color=#RRGGBB>" or "#RRGGBBAA", "</color>") as the toolkit's
// ("[color=#RRGGBB]", "[/color]"); a colour name the table does not hold, and every other tag, stays as written.
std::string ToolkitColourTags(std::string_view text)
{
    // Names match exactly, in lower case. "<color=cyan>Hi</color>" becomes
    // "[color=#00FFFF]Hi[/color]".
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"black", "#000000"},  {"blue", "#0000FF"},   {"cyan", "#00FFFF"}, {"green", "#008000"},
        {"grey", "#808080"},   {"gray", "#808080"},   {"lime", "#00FF00"}, {"magenta", "#FF00FF"},
        {"orange", "#FFA500"}, {"purple", "#800080"}, {"red", "#FF0000"},  {"white", "#FFFFFF"},
        {"yellow", "#FFFF00"}};
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size())
    {
        if (text.substr(at, 8) == "</color>")
        {
            out += "[/color]";
            at += 8;
            continue;
        }
        if (text.substr(at, 7) == "<color=")
        {
            const std::size_t close = text.find('>', at + 7);
            if (close != std::string_view::npos)
            {
                std::string_view value = text.substr(at + 7, close - at - 7);
                for (const auto& [name, hex] : Names)
                {
                    // A replaced value starts with '#', so no later name in the table can match
                    // it.
                    value = value == name ? hex : value;
                }
                if (!value.empty() && value.front() == '#')
                {
                    out += "[color=";
                    out += value;
                    out += ']';
                    at = close + 1;
                    continue;
                }
            }
        }
        // Reached for plain characters and for tags left as written, which are copied one
        // character at a time.
        out += text[at++];
    }
    return out;
}

} // namespace

void Text::LateUpdate()
{
    Graphic::LateUpdate();
    const uikit::Element* own = element();
    if (auto* shown = static_cast<uikit::TextField*>(m_field.Get()); shown != nullptr && own != nullptr)
    {
        // Compares the unconverted text and the flag, so tags are converted again only when one of
        // them changes.
        if (text != m_shownFrom || richText != m_shownRich)
        {
            m_shownFrom = text;
            m_shownRich = richText;
            shown->SetText(richText ? ToolkitColourTags(text) : text);
        }
        shown->SetColor(color);
        shown->SetSize(own->width(), own->height());
    }
}

void Image::Hook(uikit::Element& element)
{
    m_fill = AddShown<uikit::Graph>(element);
}

void Image::LateUpdate()
{
    Graphic::LateUpdate();
    const uikit::Element* own = element();
    if (auto* shown = static_cast<uikit::Graph*>(m_fill.Get()); shown != nullptr && own != nullptr)
    {
        shown->SetColor(color);
        // The child keeps its left edge: a width of 200 at 0.25 fills the first 50.
        shown->SetSize(own->width() * m_fillAmount, own->height());
    }
}

void Image::SetFillAmount(float amount)
{
    // NaN and both infinities give 0; finite values are clamped, so 1.5 gives 1.
    m_fillAmount = std::isfinite(amount) ? std::fmin(std::fmax(amount, 0.0F), 1.0F) : 0.0F;
}

void Button::Hook(uikit::Element& element)
{
    element.onTouchBegin().Add([this](uikit::EventContext& event) { OnPointerDown(event); });
    element.onTouchEnd().Add([this](uikit::EventContext& event) { OnPointerUp(event); });
    element.onClick().Add(
        [this](uikit::EventContext&)
        {
            // Tested at the time of the click, so changing either takes effect without hooking
            // again. Calling an empty std::function would throw.
            if (interactable && onClick)
            {
                onClick();
            }
        });
}

void Button::OnPointerDown(const uikit::EventContext& event)
{
    if (interactable && onPointerDown)
    {
        onPointerDown(event.button);
    }
}

void Button::OnPointerUp(const uikit::EventContext& event)
{
    if (interactable && onPointerUp)
    {
        onPointerUp(event.button);
    }
}

void Joystick::Hook(uikit::Element& element)
{
    element.onTouchBegin().Add([this](uikit::EventContext& event) { OnPointerDown(event); });
    element.onTouchMove().Add([this](uikit::EventContext& event) { OnDrag(event); });
    element.onTouchEnd().Add([this](uikit::EventContext& event) { OnPointerUp(event); });
}

void Joystick::OnPointerDown(const uikit::EventContext& event)
{
    // Set before OnDrag, which ignores events while the stick is not pressed.
    m_pressed = true;
    OnDrag(event);
}

void Joystick::OnDrag(const uikit::EventContext& event)
{
    if (!m_pressed)
    {
        return;
    }
    const float reach = backgroundRadius * handleRange;
    // Written as a negation so that NaN is caught along with zero and negative reach, before the
    // divisions.
    if (!(reach > 0))
    {
        m_input = {};
        return;
    }
    engine::Vector2 offset{(event.position.x - backgroundCentre.x) / reach,
                           (event.position.y - backgroundCentre.y) / reach};
    // The unused axis is dropped before the length is taken, so dead zone and clamp see only the
    // kept one.
    if (axisOptions == AxisOptions::Horizontal)
    {
        offset.y = 0;
    }
    else if (axisOptions == AxisOptions::Vertical)
    {
        offset.x = 0;
    }
    const float length = offset.magnitude();
    if (length < deadZone)
    {
        m_input = {};
    }
    else
    {
        // With centre (100, 100), radius 64 and range 1, a pointer at (132, 100) gives (0.5, 0),
        // and one at (228, 100) gives 2, cut to (1, 0).
        m_input = length > 1.0F ? offset / length : offset;
    }
}

void Joystick::OnPointerUp(const uikit::EventContext& event)
{
    static_cast<void>(event);
    m_pressed = false;
    m_input = {};
}

float Joystick::SnapFloat(float value, AxisOptions axis) const
{
    // Zero leaves first, as the sign test at the end would turn it into -1.
    if (value == 0)
    {
        return 0;
    }
    // The angle matters only when both axes are live; the clamp before acos keeps rounding from
    // producing NaN. Input (0.3, 0.9) lies about 18 degrees from the vertical, so x snaps to 0 and
    // y to 1, while (0.6, 0.6) at 45 degrees gives 1 on both.
    if (axisOptions == AxisOptions::Both && axis != AxisOptions::Both)
    {
        // The angle from the vertical, 0 to 180 degrees: near it the x snaps to 0, near the horizontal the y.
        const float angle =
            std::acos(std::fmin(std::fmax(m_input.normalized().y, -1.0F), 1.0F)) * engine::Mathf::Rad2Deg;
        if (axis == AxisOptions::Horizontal && (angle < 22.5F || angle > 157.5F))
        {
            return 0;
        }
        if (axis == AxisOptions::Vertical && angle > 67.5F && angle < 112.5F)
        {
            return 0;
        }
    }
    return value > 0 ? 1.0F : -1.0F;
}

} // namespace ui
