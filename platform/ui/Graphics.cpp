#include "platform/ui/Graphics.hpp"

#include <cmath>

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
    Hook(*element);
}

void Graphic::SetRect(float x, float y, float width, float height)
{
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
    }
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

void Text::LateUpdate()
{
    const uikit::Element* own = element();
    if (auto* shown = static_cast<uikit::TextField*>(m_field.Get()); shown != nullptr && own != nullptr)
    {
        if (shown->text() != text)
        {
            shown->SetText(text);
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
    const uikit::Element* own = element();
    if (auto* shown = static_cast<uikit::Graph*>(m_fill.Get()); shown != nullptr && own != nullptr)
    {
        shown->SetColor(color);
        shown->SetSize(own->width() * m_fillAmount, own->height());
    }
}

void Image::SetFillAmount(float amount)
{
    m_fillAmount = std::isfinite(amount) ? std::fmin(std::fmax(amount, 0.0F), 1.0F) : 0.0F;
}

void Button::Hook(uikit::Element& element)
{
    element.onTouchBegin().Add([this](uikit::EventContext& event) { OnPointerDown(event); });
    element.onTouchEnd().Add([this](uikit::EventContext& event) { OnPointerUp(event); });
    element.onClick().Add(
        [this](uikit::EventContext&)
        {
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
    if (!(reach > 0))
    {
        m_input = {};
        return;
    }
    engine::Vector2 offset{(event.position.x - backgroundCentre.x) / reach,
                           (event.position.y - backgroundCentre.y) / reach};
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
    if (value == 0)
    {
        return 0;
    }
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
