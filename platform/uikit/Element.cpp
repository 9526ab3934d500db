#include "platform/uikit/Element.hpp"

#include <algorithm>
#include <iterator>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"

namespace uikit
{
namespace
{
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
        m_anchor = std::make_shared<char>(0);
    }
    return m_anchor;
}

bool Element::visibleInHierarchy() const
{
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
    for (const Element* element = other; element != nullptr; element = element->m_parent)
    {
        if (element == this)
        {
            return true;
        }
    }
    return false;
}

Rect Element::globalRect() const
{
    const Point origin = LocalToGlobal({0, 0});
    return Rect{origin.x, origin.y, m_width, m_height};
}

EventListener& Element::Listener(EventType type)
{
    if (!m_listeners)
    {
        m_listeners = std::make_unique<std::array<EventListener, 6>>();
    }
    return (*m_listeners)[static_cast<std::size_t>(type)];
}

void Element::Raise(EventContext& context)
{
    context.sender = this;
    if (m_listeners)
    {
        (*m_listeners)[static_cast<std::size_t>(context.type)].Invoke(context);
    }
}

void Element::Bubble(Element& initiator, EventContext& context)
{
    context.initiator = &initiator;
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
            continue;
        }
        if (context.type == EventType::Click)
        {
            element->OnClickPassing();
        }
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
    const Rect rect = globalRect();
    context.position = Point{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Bubble(*this, context);
}

void Element::AddRelation(const Element* target, RelationType type)
{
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
    m_disposed = true;
    if (m_parent != nullptr)
    {
        // Frees this element; nothing of it may be touched after this line.
        m_parent->RemoveChild(this);
    }
}

Point Element::LocalToGlobal(Point local) const
{
    Point global = local;
    for (const Element* element = this; element != nullptr; element = element->m_parent)
    {
        global.x += element->m_x;
        global.y += element->m_y;
    }
    return global;
}

Point Element::GlobalToLocal(Point global) const
{
    const Point origin = LocalToGlobal({0, 0});
    return {global.x - origin.x, global.y - origin.y};
}

Component* Element::asCom()
{
    return dynamic_cast<Component*>(this);
}

const Component* Element::asCom() const
{
    return dynamic_cast<const Component*>(this);
}

} // namespace uikit
