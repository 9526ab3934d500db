/*
 * Turns pointer input into UI events and scrolling. StageInput::Update passes the engine's touches
 * through DispatchFrameInput to Dispatch, then advances the transitions of the tree. A begin that
 * hits an element records a capture for its touch id; later phases go to the captured target
 * wherever the pointer is, until an end or cancel removes the capture. Targets and panes are held
 * as ElementRef, because listeners may free elements while a touch is down.
 */
#include "platform/uikit/Stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextInput.hpp"

namespace uikit
{
namespace
{

// The right and bottom edges are outside: an element 100 wide is hit from 0 to just below 100, so
// two elements side by side don't both claim the shared edge.
bool Inside(const Element& element, Point local)
{
    return local.x >= 0 && local.y >= 0 && local.x < element.width() && local.y < element.height();
}

// `inParent` is the point in the element's parent's space: each element takes it into its own (its turn, scale and
// the parent's scroll undone), so a turned element is hit where it is drawn. A clipping container passes on only
// points inside it.
Element* Hit(Element& element, Point inParent, const Element& root)
{
    if (!element.visible() || !element.touchable())
    {
        return nullptr;
    }
    const Point local = element.ParentToLocal(inParent);
    const bool inside = Inside(element, local);
    if (const Component* component = element.asCom())
    {
        if (inside || component->overflow() == Overflow::Visible)
        {
            for (Element* child : component->ChildrenTopFirst())
            {
                if (Element* hit = Hit(*child, local, root))
                {
                    return hit;
                }
            }
        }
    }
    // The element itself counts only after its children have missed. The root never counts, so a
    // touch over empty space hits nothing.
    return &element != &root && inside ? &element : nullptr;
}

// The scrolling container nearest above the element (or the element itself), or nullptr.
Component* PaneOf(Element* element)
{
    for (Element* at = element; at != nullptr; at = at->parent())
    {
        if (Component* component = at->asCom(); component != nullptr && component->overflow() == Overflow::Scroll)
        {
            return component;
        }
    }
    return nullptr;
}

// Tells whether an event bubbling up from `start` passes `watch`; a null on either side gives
// false.
bool OnPath(const Element* watch, const Element* start)
{
    return watch != nullptr && start != nullptr && watch->Contains(start);
}

} // namespace

Stage& Stage::Instance()
{
    static Stage s_stage;
    return s_stage;
}

engine::GameObject& Stage::gameObject()
{
    // Made on first use, and made again if the earlier object is gone.
    if (engine::GameObject* object = m_object.Get())
    {
        return *object;
    }
    engine::SceneManager& scenes = engine::SceneManager::Require();
    engine::GameObject& object = scenes.CreateGameObject(std::string(ObjectName));
    scenes.DontDestroyOnLoad(&object);
    object.AddComponent<ContentScaler>();
    object.AddComponent<StageInput>();
    m_object = &object;
    return object;
}

ContentScaler& Stage::contentScaler()
{
    engine::GameObject& object = gameObject();
    if (ContentScaler* scaler = object.GetComponent<ContentScaler>())
    {
        return *scaler;
    }
    return *object.AddComponent<ContentScaler>();
}

Element* Stage::HitTest(Point point) const
{
    Root& root = Root::Instance();
    return Hit(root, point, root);
}

std::vector<Stage::Capture>::iterator Stage::FindCapture(int touchId)
{
    return std::find_if(m_captures.begin(), m_captures.end(),
                        [touchId](const Capture& capture) { return capture.touchId == touchId; });
}

DispatchResult Stage::Dispatch(const TouchEvent& event, const Element* watch)
{
    DispatchResult result;
    EventContext context;
    context.touchId = event.touchId;
    context.position = event.position;
    if (event.phase == TouchEvent::Phase::Begin)
    {
        // A second begin for the same id replaces the old capture without an end event, which
        // keeps one capture per id for FindCapture.
        if (const auto old = FindCapture(event.touchId); old != m_captures.end())
        {
            m_captures.erase(old);
        }
        Element* hit = HitTest(event.position);
        // The cast gives null for a miss or for any other kind of element, so touching anything
        // but a text input clears the focus.
        Root::Instance().SetFocus(dynamic_cast<TextInput*>(hit));
        if (hit == nullptr)
        {
            return result;
        }
        Component* pane = PaneOf(hit);
        // The pane's start point and scroll offset are kept so that Drag works from where the
        // touch began instead of adding up small steps.
        m_captures.push_back(Capture{event.touchId, event.button, ElementRef(hit), ElementRef(pane),
                                     pane != nullptr ? pane->GlobalToLocal(event.position) : Point{},
                                     pane != nullptr ? Point{pane->scrollX(), pane->scrollY()} : Point{}, false});
        context.type = EventType::TouchBegin;
        context.button = event.button;
        result.delivered = true;
        result.touchReached = OnPath(watch, hit);
        Element::Bubble(*hit, context);
        return result;
    }

    const auto capture = FindCapture(event.touchId);
    // A touch whose begin hit nothing has no capture, so its later phases are ignored.
    if (capture == m_captures.end())
    {
        return result;
    }
    Element* target = capture->target.Get();
    context.button = capture->button;
    if (event.phase == TouchEvent::Phase::Move)
    {
        // Scrolling comes before the event, so move listeners see the new scroll position. It also
        // goes on when the target has been freed but the pane has not.
        Drag(*capture, event.position);
        if (target != nullptr)
        {
            context.type = EventType::TouchMove;
            result.delivered = true;
            result.touchReached = OnPath(watch, target);
            Element::Bubble(*target, context);
        }
        return result;
    }

    // What is needed later is copied out and the capture erased before listeners run, since a
    // listener that dispatches touches could change the list and invalidate the iterator.
    const ElementRef began = capture->target;
    const bool dragged = capture->dragging;
    m_captures.erase(capture);
    if (target == nullptr)
    {
        return result;
    }
    context.type = EventType::TouchEnd;
    result.delivered = true;
    result.touchReached = OnPath(watch, target);
    Element::Bubble(*target, context);

    target = began.Get(); // the end's listeners may have freed it
    // A touch that scrolled a pane ends without a click, as does a cancelled one or one made with
    // a button other than 0.
    if (event.phase == TouchEvent::Phase::Cancel || context.button != 0 || target == nullptr || dragged)
    {
        return result;
    }
    // Tested afresh, because the end listeners may have changed the tree.
    Element* over = HitTest(event.position);
    Element* clicked = nullptr;
    // The click goes to whichever of the two elements contains the other. Pressing a button's
    // label and releasing on the button's bare area clicks the button, and so does the reverse;
    // releasing on a sibling of the label clicks nothing.
    if (over != nullptr && target->Contains(over))
    {
        clicked = target;
    }
    else if (over != nullptr && over->Contains(target))
    {
        clicked = over;
    }
    if (clicked == nullptr)
    {
        return result;
    }
    EventContext click;
    click.type = EventType::Click;
    click.touchId = event.touchId;
    click.position = event.position;
    result.clicked = true;
    result.clickReached = OnPath(watch, clicked);
    Element::Bubble(*clicked, click);
    return result;
}

void Stage::Drag(Capture& capture, Point position)
{
    // The cast holds because a capture's pane comes from PaneOf, which returns a Component.
    auto* pane = static_cast<Component*>(capture.pane.Get());
    if (pane == nullptr)
    {
        return;
    }
    const Point at = pane->GlobalToLocal(position);
    // Offsets run against the pointer: with a scroll start of 100, moving up by 30 gives dy -30
    // and a new offset of 130.
    const float dx = at.x - capture.paneStart.x;
    const float dy = at.y - capture.paneStart.y;
    const bool acrossX = pane->maxScrollX() > 0;
    const bool acrossY = pane->maxScrollY() > 0;
    if (!capture.dragging)
    {
        // Only directions the pane can scroll count, so a sideways move on a pane that scrolls
        // just up and down can still end as a click. Once set, the flag stays for the rest of the
        // touch, even if the pointer returns to its start.
        capture.dragging = (acrossX && std::abs(dx) >= DragDistance) || (acrossY && std::abs(dy) >= DragDistance);
        if (!capture.dragging)
        {
            return;
        }
    }
    // The content follows the pointer from where it came down.
    pane->SetScrollPos(acrossX ? capture.scrollStart.x - dx : pane->scrollX(),
                       acrossY ? capture.scrollStart.y - dy : pane->scrollY());
}

bool Stage::Wheel(Point position, float dx, float dy)
{
    for (Element* at = HitTest(position); at != nullptr; at = at->parent())
    {
        Component* pane = PaneOf(at);
        if (pane == nullptr)
        {
            return false;
        }
        // A pane that only scrolls across takes the wheel's turns across.
        const bool across = pane->maxScrollY() <= 0 && dx == 0;
        // A dy of -1 raises the offset by WheelStep, along x when the pane scrolls only across.
        const bool moved =
            across ? pane->ScrollBy(-dy * WheelStep, 0) : pane->ScrollBy(dx * WheelStep, -dy * WheelStep);
        if (moved)
        {
            return true;
        }
        // The loop then steps to the pane's parent, so a pane that can't move any further hands
        // the turn to the next one above it.
        at = pane;
    }
    return false;
}

void Stage::DispatchFrameInput(const engine::Input& input)
{
    // Touches arrive in screen pixels while elements are laid out in scaled units; with factor
    // 1.5, pixel 960 becomes 640. Read once, so all touches of the frame use the same factor.
    const float scale = Root::Instance().contentScaleFactor();
    for (const engine::Touch& touch : input.TouchEvents())
    {
        TouchEvent event;
        switch (touch.phase)
        {
            case engine::TouchPhase::Began:
                event.phase = TouchEvent::Phase::Begin;
                break;
            case engine::TouchPhase::Moved:
            // A resting finger is sent as a move too, so its target hears TouchMove without any
            // change of position.
            case engine::TouchPhase::Stationary:
                event.phase = TouchEvent::Phase::Move;
                break;
            case engine::TouchPhase::Ended:
                event.phase = TouchEvent::Phase::End;
                break;
            case engine::TouchPhase::Canceled:
                event.phase = TouchEvent::Phase::Cancel;
                break;
        }
        event.touchId = touch.fingerId;
        event.button = touch.button;
        event.position = Point{touch.position.x / scale, touch.position.y / scale};
        Dispatch(event);
    }
}

namespace
{

// Every playing transition of the tree moves on by the frame's time.
void AdvanceTransitions(Element& element, float seconds)
{
    Component* component = element.asCom();
    if (component == nullptr)
    {
        return;
    }
    for (const auto& transition : component->transitions())
    {
        transition->Advance(seconds, *component);
    }
    // The count is read again at each step, so the index stays in range if advancing a transition
    // removes children.
    for (std::size_t i = 0; i < component->numChildren(); ++i)
    {
        AdvanceTransitions(*component->GetChildAt(i), seconds);
    }
}

} // namespace

// Input goes first, so a transition that a click starts in this update already advances in it.
void StageInput::Update()
{
    engine::SceneManager& scenes = gameObject().manager();
    if (const engine::Input* input = scenes.input())
    {
        Stage::Instance().DispatchFrameInput(*input);
    }
    const std::uint64_t now = scenes.GameTimeMs();
    // The first update passes 0, having no earlier time to compare. Taking the smaller of the two
    // times keeps the unsigned subtraction from wrapping when the clock has gone back: now 50
    // after 80 gives 0, while 1016 after 1000 gives 16, or 0.016 seconds.
    const std::uint64_t passed = m_started ? now - std::min(now, m_lastGameTimeMs) : 0;
    m_started = true;
    m_lastGameTimeMs = now;
    AdvanceTransitions(Root::Instance(), static_cast<float>(passed) / 1000.0F);
}

} // namespace uikit
