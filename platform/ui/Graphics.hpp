#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/uikit/Element.hpp"
#include "platform/uikit/Events.hpp"

namespace ui
{

// An on-screen part on a scene object: it owns one element under the toolkit's root (the scene's canvas), shown
// while its object is active in the hierarchy and hit through the toolkit's one dispatch (uikit::Stage). The
// window layer draws the element.
//
// The part is drawn at its place (SetRect) moved by its object and the object's parents, innermost first, after
// each frame's updates and when it is shown again: each object's local position (x right, y up, screen units)
// and z turn (degrees, counterclockwise), and the pose of its enabled Animator (scale and turn about the
// object's pivot, opacity multiplied), and the alpha of its CanvasGroup. An object's pivot is the centre of the
// place of its own part, or the root's centre when it has none. A part is drawn from its first update on, so a
// panel shown and set in motion in one frame never shows a frame of its rest pose.
// Main thread only.
class Graphic : public engine::Component
{
public:
    uikit::Element* element() const { return m_element.Get(); }
    // The element's place and size in the root's coordinates.
    void SetRect(float x, float y, float width, float height);
    engine::Color color = engine::Color::white;
    // The place given (or the element's own before any was given), and the centre of it.
    uikit::Rect place() const;
    engine::Vector2 pivot() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // Listeners of the element, once it exists.
    virtual void Hook(uikit::Element& element) { static_cast<void>(element); }

private:
    // The element follows the motion of its objects.
    void Follow();

    uikit::ElementRef m_element;
    std::optional<uikit::Rect> m_place;
    bool m_followed = false;
};

// Shown through a text field filling its element, brought up to date (text, colour, size) after each frame's
// updates. With richText the scene's colour tags ("<color=cyan>...</color>", "<color=#RRGGBB>") are drawn as
// colours.
class Text : public Graphic
{
public:
    std::string text;
    bool richText = false;
    uikit::Element* field() const { return m_field.Get(); }

protected:
    void Hook(uikit::Element& element) override;
    void LateUpdate() override;

private:
    uikit::ElementRef m_field;
    // The text last handed to the field (a rich text's tags become the toolkit's there).
    std::string m_shownFrom;
    bool m_shownRich = false;
};

// Shown as its colour over the filled part of its element (from the left), brought up to date after each
// frame's updates.
class Image : public Graphic
{
public:
    std::string sprite;
    // The filled part, 0 to 1 (clamped).
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    uikit::Element* fill() const { return m_fill.Get(); }

protected:
    void Hook(uikit::Element& element) override;
    void LateUpdate() override;

private:
    float m_fillAmount = 1.0F;
    uikit::ElementRef m_fill;
};

// The opacity of a group of parts.
class CanvasGroup : public engine::Component
{
public:
    float alpha = 1.0F;
};

// A pressable part: click (a release of button 0 over it), pointer down and up with the button id.
class Button : public Graphic
{
public:
    bool interactable = true;
    std::function<void()> onClick;
    // Overridable: the default calls onPointerDown / onPointerUp.
    virtual void OnPointerDown(const uikit::EventContext& event);
    virtual void OnPointerUp(const uikit::EventContext& event);
    std::function<void(int button)> onPointerDown;
    std::function<void(int button)> onPointerUp;

protected:
    void Hook(uikit::Element& element) override;
};

// An on-screen stick: its input vector is the pointer's offset from the background's centre over (background
// radius x handle range), clamped to length 1, zero inside the dead zone; each axis may snap.
class Joystick : public Graphic
{
public:
    enum class AxisOptions : std::uint8_t
    {
        Both = 0,
        Horizontal = 1,
        Vertical = 2,
    };

    float handleRange = 1.0F;
    float deadZone = 0.1F;
    bool snapX = false;
    bool snapY = false;
    AxisOptions axisOptions = AxisOptions::Both;

    engine::Vector2 input() const { return m_input; }
    float Horizontal() const { return snapX ? SnapFloat(m_input.x, AxisOptions::Horizontal) : m_input.x; }
    float Vertical() const { return snapY ? SnapFloat(m_input.y, AxisOptions::Vertical) : m_input.y; }
    bool pressed() const { return m_pressed; }
    // The background (its centre and radius in the root's coordinates).
    engine::Vector2 backgroundCentre;
    float backgroundRadius = 64.0F;

    // A value of the input snapped on `axis`: -1, 0 or 1 (with Both, the other axis's share decides a
    // diagonal within 22.5 degrees of the axis).
    float SnapFloat(float value, AxisOptions axis) const;

    virtual void OnPointerDown(const uikit::EventContext& event);
    virtual void OnDrag(const uikit::EventContext& event);
    virtual void OnPointerUp(const uikit::EventContext& event);

protected:
    void Hook(uikit::Element& element) override;

private:
    engine::Vector2 m_input;
    bool m_pressed = false;
};

} // namespace ui
