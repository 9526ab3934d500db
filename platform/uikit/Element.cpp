/*
 * Holds what elements share: conversion of points between local and global space, delivery of
 * events, and disposal. Most of it walks the parent pointers upwards. LocalToGlobal and
 * ParentToLocal are each other's inverse, so a change to the order of scale, rotation, position or
 * scroll in one has to be mirrored in the other. Bubble keeps its path as ElementRefs, which rest
 * on each element's anchor, because a listener may destroy elements while an event is on its way.
 */
#include "platform/uikit/Element.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"

namespace uikit
{
namespace
{
// A name's place is the numeric value of its kind, and both lookups below rely on that, so the
// order must follow ElementKind.
constexpr std::string_view KindNames[] = {"component", "button", "label", "list",  "text",
                                          "input",     "loader", "image", "graph", "combo"};
} // namespace

std::string_view KindName(ElementKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(KindNames) ? KindNames[index] : std::string_view("?");
}

std::optional<ElementKind> KindFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(KindNames); ++i)
    {
        if (KindNames[i] == name)
        {
            return static_cast<ElementKind>(i);
        }
    }
    return std::nullopt;
}

ElementRef::ElementRef(Element* element)
{
    if (element != nullptr)
    {
        m_element = element;
        m_anchor = element->Anchor();
    }
}

Element::~Element() = default;

std::weak_ptr<const void> Element::Anchor() const
{
    if (!m_anchor)
    {
        // Made on first use and then shared by all references. The byte means nothing; what counts
        // is that the weak pointers expire when the element is destroyed.
        m_anchor = std::make_shared<char>(0);
    }
    return m_anchor;
}

bool Element::visibleInHierarchy() const
{
    // An element outside the tree has no ancestors to hide it, so its own flag decides.
    for (const Element* element = this; element != nullptr; element = element->m_parent)
    {
        if (!element->m_visible)
        {
            return false;
        }
    }
    return true;
}

bool Element::Contains(const Element* other) const
{
    // The walk starts at `other` itself, so an element contains itself; nullptr is contained in
    // nothing.
    for (const Element* element = other; element != nullptr; element = element->m_parent)
    {
        if (element == this)
        {
            return true;
        }
    }
    return false;
}

Turn Element::turn() const
{
    if (m_rotation == 0)
    {
        return Turn{m_scaleX, 0, 0, m_scaleY};
    }
    const float radians = m_rotation * 0.017453292F;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Scale is applied before rotation. At 90 degrees with scale 1 this is about {0, 1, -1, 0},
    // which takes the local point (1, 0) to (0, 1).
    return Turn{cosine * m_scaleX, sine * m_scaleX, -sine * m_scaleY, cosine * m_scaleY};
}

Rect Element::globalRect() const
{
    const Point corners[4] = {LocalToGlobal({0, 0}), LocalToGlobal({m_width, 0}), LocalToGlobal({m_width, m_height}),
                              LocalToGlobal({0, m_height})};
    float left = corners[0].x;
    float top = corners[0].y;
    float right = left;
    float bottom = top;
    // All four corners are needed once there is rotation: a 100x20 element at the origin turned by
    // 90 degrees spans x from -20 to 0 and y from 0 to 100.
    for (const Point& corner : corners)
    {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    return Rect{left, top, right - left, bottom - top};
}

EventListener& Element::Listener(EventType type)
{
    if (!m_listeners)
    {
        // Allocated on first use, so an element without listeners carries just a null pointer. The
        // event type's value is the index and has to stay below 6.
        m_listeners = std::make_unique<std::array<EventListener, 6>>();
    }
    return (*m_listeners)[static_cast<std::size_t>(type)];
}

void Element::Raise(EventContext& context)
{
    // The sender changes with each element the event passes, while the initiator set by Bubble
    // stays the same.
    context.sender = this;
    if (m_listeners)
    {
        (*m_listeners)[static_cast<std::size_t>(context.type)].Invoke(context);
    }
}

void Element::Bubble(Element& initiator, EventContext& context)
{
    context.initiator = &initiator;
    // For these two types the path ends at the initiator; its ancestors are not told.
    const bool bubbles = context.type != EventType::FocusOut && context.type != EventType::Changed;
    // The path is taken first: a listener may free elements of it.
    std::vector<ElementRef> path;
    for (Element* element = &initiator; element != nullptr; element = bubbles ? element->m_parent : nullptr)
    {
        path.emplace_back(element);
    }
    for (const ElementRef& ref : path)
    {
        Element* element = ref.Get();
        if (element == nullptr)
        {
            // A destroyed element is skipped, and the event still goes on to the ancestors that
            // are left.
            continue;
        }
        if (context.type == EventType::Click)
        {
            // Runs before the element's listeners, so a click listener on a check button already
            // sees the flipped `selected`.
            element->OnClickPassing();
        }
        // Looked up again, since OnClickPassing can raise onChanged, and a listener of that may
        // have destroyed the element.
        if (Element* still = ref.Get())
        {
            still->Raise(context);
        }
        if (context.stopped)
        {
            break;
        }
    }
}

void Element::Click()
{
    EventContext context;
    context.type = EventType::Click;
    context.position = LocalToGlobal(Point{m_width / 2, m_height / 2});
    Bubble(*this, context);
}

void Element::AddRelation(const Element* target, RelationType type)
{
    // The same target may be held with several types; just an exact repeat of target and type is
    // dropped.
    if (target != nullptr && !HasRelation(target, type))
    {
        m_relations.push_back({target, type});
    }
}

bool Element::HasRelation(const Element* target, RelationType type) const
{
    return std::any_of(m_relations.begin(), m_relations.end(),
                       [&](const Relation& relation) { return relation.target == target && relation.type == type; });
}

void Element::MakeFullScreen()
{
    const Root& root = Root::Instance();
    SetPosition(0, 0);
    SetSize(root.width(), root.height());
}

void Element::Dispose()
{
    if (m_disposed)
    {
        return;
    }
    // Set before the removal, so a nested Dispose during it returns at once. Without a parent this
    // flag is all that changes, and freeing stays with the owner.
    m_disposed = true;
    if (m_parent != nullptr)
    {
        // Frees this element; nothing of it may be touched after this line.
        m_parent->RemoveChild(this);
    }
}

Point Element::LocalToGlobal(Point local) const
{
    Point at = local;
    for (const Element* element = this; element != nullptr; element = element->m_parent)
    {
        if (element->m_rotation != 0 || element->m_scaleX != 1 || element->m_scaleY != 1)
        {
            const Turn t = element->turn();
            // Scale and rotation work around the element's own origin, so they come before its
            // position is added. Local x 10 with scale 2, position 5 and a parent scrolled by 8
            // gives 20 + 5 - 8 = 17.
            at = Point{t.a * at.x + t.c * at.y, t.b * at.x + t.d * at.y};
        }
        at.x += element->m_x;
        at.y += element->m_y;
        if (element->m_parent != nullptr)
        {
            at.x -= element->m_parent->scrollX();
            at.y -= element->m_parent->scrollY();
        }
    }
    return at;
}

Point Element::ParentToLocal(Point inParent) const
{
    // Undoes LocalToGlobal's step in reverse: 17 - 5 + 8 = 20, and the division by scale 2 below
    // gives 10 again.
    Point at{inParent.x - m_x, inParent.y - m_y};
    if (m_parent != nullptr)
    {
        at.x += m_parent->scrollX();
        at.y += m_parent->scrollY();
    }
    if (m_rotation == 0 && m_scaleX == 1 && m_scaleY == 1)
    {
        return at;
    }
    const Turn t = turn();
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0 || !std::isfinite(det))
    {
        // A scale of 0 flattens the element, so no single local point matches. NaN compares false
        // with any bound, so a test for lying between two edges fails.
        constexpr float Nowhere = std::numeric_limits<float>::quiet_NaN();
        return Point{Nowhere, Nowhere};
    }
    return Point{(t.d * at.x - t.c * at.y) / det, (t.a * at.y - t.b * at.x) / det};
}

// A NaN from a flattened ancestor carries through the steps below it, so its descendants get NaN
// as well.
Point Element::GlobalToLocal(Point global) const
{
    // From the root down: each element's step undone in turn.
    return ParentToLocal(m_parent != nullptr ? m_parent->GlobalToLocal(global) : global);
}

Component* Element::asCom()
{
    // Gives nullptr for elements that are no containers, such as ComboBox, which derives from
    // Element directly.
    return dynamic_cast<Component*>(this);
}

const Component* Element::asCom() const
{
    return dynamic_cast<const Component*>(this);
}

} // namespace uikit
