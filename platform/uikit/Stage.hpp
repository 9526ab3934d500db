#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/uikit/ContentScaler.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{

// One touch event for the UI, in the root's coordinates.
struct TouchEvent
{
    enum class Phase : std::uint8_t
    {
        Begin,
        Move,
        End,
        // An end that never clicks (the system took the touch away).
        Cancel,
    };

    Phase phase = Phase::Begin;
    int touchId = 0;
    // 0 for a finger or the left mouse button, 1 the right, 2 the middle.
    int button = 0;
    Point position;
};

// What Dispatch did with an event.
struct DispatchResult
{
    // An element got the touch event.
    bool delivered = false;
    // The event ended in a click.
    bool clicked = false;
    // The element asked about (Dispatch's `watch`) was on the way of the touch event or of its click.
    bool touchReached = false;
    bool clickReached = false;
};

// The scene object that carries the UI: named "Stage", kept across scene loads, with the content scaler on it and
// the component that hands the UI the latched touches of each frame. Made in the running scene manager on first
// use, and made again when the old one is gone. Main thread only.
//
// Dispatch is the one way in for touches (the frame's input, the UI helpers, scripts, a window):
// - a begin goes to the top-most visible, touchable element under its point (among siblings the higher sorting
//   order first, then the later one; an untouchable element takes its subtree out), bubbling up; that element
//   captures the touch id, so the id's moves and its end reach it wherever they are. A begin on a text input
//   gives it the focus, a begin anywhere else (or on no element) takes the focus away. A begin of an id that is
//   still down drops the old touch without an end;
// - a move or an end of an id that is not down is dropped;
// - an end of button 0 clicks when the element under its point is the element the touch began on or holds it,
//   or lies inside it: the click goes to the outer of the two and bubbles up. Other buttons never click.
// Hits honour each element's rotation and scale (about its top left corner, as drawn) and the scroll of the
// containers it lies in; a clipping container passes on only points inside it.
//
// Scrolling: a touch that begins inside a scrolling container (overflow scroll; the nearest one around the element
// hit) and moves DragDistance or more along an axis its content overflows drags that content with it, from where
// it came down, held inside its range; that touch then clicks nothing at its end (its element still hears the
// moves and the end). Wheel scrolls the nearest scrolling container under a point that can still move that way.
class Stage
{
public:
    static constexpr std::string_view ObjectName = "Stage";

    static Stage& Instance();

    // Raises engine::MissingObjectError when no scene manager runs.
    engine::GameObject& gameObject();
    ContentScaler& contentScaler();

    // How far a touch moves (root pixels) before it drags a scrolling container, and how far one turn of the mouse
    // wheel scrolls.
    static constexpr float DragDistance = 8;
    static constexpr float WheelStep = 48;

    // `watch` (optional) is only compared, never touched: the result tells whether it got the event.
    DispatchResult Dispatch(const TouchEvent& event, const Element* watch = nullptr);
    // Turns of the mouse wheel at a point of the root's coordinates, counted as SDL counts them (dy > 0 turned
    // away from the user: the content comes back down; dx > 0 to the right). A container that scrolls only across
    // takes vertical turns across. False when no container moved.
    bool Wheel(Point position, float dx, float dy);
    // The top-most visible, touchable element at a point of the root's coordinates, or nullptr (the empty stage).
    Element* HitTest(Point point) const;
    // The touch events latched for this frame, from screen pixels to the root's coordinates (the content scale
    // undone), in order.
    void DispatchFrameInput(const engine::Input& input);
    // Forgets every touch that is down.
    void ReleaseTouches() { m_captures.clear(); }

private:
    struct Capture
    {
        int touchId;
        int button;
        ElementRef target;
        // The scrolling container around the target, where the touch came down in it and its scroll then.
        ElementRef pane;
        Point paneStart;
        Point scrollStart;
        bool dragging;
    };

    Stage() = default;
    std::vector<Capture>::iterator FindCapture(int touchId);
    void Drag(Capture& capture, Point position);

    engine::ObjectRef<engine::GameObject> m_object;
    std::vector<Capture> m_captures;
};

// The Stage object's component that hands the frame's touches to Stage::Dispatch in its Update.
class StageInput : public engine::Component
{
protected:
    void Update() override;

private:
    std::uint64_t m_lastGameTimeMs = 0;
    bool m_started = false;
};

} // namespace uikit
