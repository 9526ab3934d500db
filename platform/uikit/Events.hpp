#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/HookList.hpp"

namespace uikit
{

class Element;

struct Point
{
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

// What an element's listeners are told.
enum class EventType : std::uint8_t
{
    TouchBegin,
    TouchMove,
    TouchEnd,
    Click,
    FocusOut,
    Changed,
};

// One event on its way through the tree. Touches and clicks bubble: the element they start at (`initiator`)
// hears them first, then its parent and so on up to the root; `sender` is the element whose listeners run now.
// A listener may stop the bubbling. Focus-out and change events stay on their element.
struct EventContext
{
    EventType type = EventType::Click;
    int touchId = 0;
    // 0 for a finger or the left mouse button, 1 the right, 2 the middle.
    int button = 0;
    // In the root's coordinates.
    Point position;
    Element* initiator = nullptr;
    Element* sender = nullptr;
    bool stopped = false;

    void StopPropagation() { stopped = true; }
};

// An element's listeners of one event: added (a token back), removed by token, cleared; a listener that throws
// is logged and the others still run.
using EventListener = engine::CallbackList<EventContext&>;

// A handle to an element that tests as none once the element is freed. Main thread only.
class ElementRef
{
public:
    ElementRef() = default;
    explicit ElementRef(Element* element);

    Element* Get() const { return m_anchor.expired() ? nullptr : m_element; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Element* m_element = nullptr;
    std::weak_ptr<const void> m_anchor;
};

} // namespace uikit
