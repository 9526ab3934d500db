/*
 * Keeps a component's owned children, its scroll offset and its named transitions and controllers.
 * The place in the child vector serves both as the index and as the tie-break for what is drawn on
 * top. A child's parent pointer is set when it is taken in and cleared when it leaves, and removal
 * also brings the scroll offset back into range. Lookups by name give the first match, as adding
 * does not refuse duplicates.
 */
#include "platform/uikit/Component.hpp"

#include <algorithm>
#include <cmath>

namespace uikit
{

Component::~Component()
{
    // Children first go out of the tree, so that none of them sees a dying parent.
    for (auto& child : m_children)
    {
        child->m_parent = nullptr;
    }
}

Element* Component::AddChild(std::unique_ptr<Element> child)
{
    return AddChildAt(std::move(child), m_children.size());
}

Element* Component::AddChildAt(std::unique_ptr<Element> child, std::size_t index)
{
    if (!child)
    {
        return nullptr;
    }
    Element* added = child.get();
    added->m_parent = this;
    // An element disposed of while it had no parent still carries the flag; left set, a later
    // Dispose would return at once and never detach it.
    added->m_disposed = false;
    const std::size_t at = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    return added;
}

std::unique_ptr<Element> Component::RemoveChild(const Element* child)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const std::unique_ptr<Element>& owned) { return owned.get() == child; });
    if (found == m_children.end())
    {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the element that is to be handed
    // back.
    std::unique_ptr<Element> removed = std::move(*found);
    m_children.erase(found);
    removed->m_parent = nullptr;
    // The content may have shrunk. In a container 100 high, content down to 300 allows a scroll of
    // 200; if removal leaves it at 250, an offset of 200 drops to 150.
    SetScrollPos(m_scrollX, m_scrollY);
    return removed;
}

void Component::RemoveChildren()
{
    // The children are held here until the function returns, so they are destroyed when the
    // component is already empty and its scroll offset reset.
    std::vector<std::unique_ptr<Element>> children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
    {
        child->m_parent = nullptr;
    }
    m_scrollX = 0;
    m_scrollY = 0;
}

void Component::SetOverflow(Overflow overflow)
{
    m_overflow = overflow;
    if (overflow != Overflow::Scroll)
    {
        m_scrollX = 0;
        m_scrollY = 0;
    }
}

float Component::maxScrollX() const
{
    float right = 0;
    for (const auto& child : m_children)
    {
        // A child at x 40, 50 wide and scaled by 2 reaches 140, which gives a container 100 wide a
        // range of 40. Hidden children count too, and rotation does not.
        right = std::max(right, child->x() + child->width() * std::abs(child->scaleX()));
    }
    // Never below 0, as std::clamp in SetScrollPos needs an upper bound no smaller than its lower
    // one.
    return std::max(0.0F, right - width());
}

float Component::maxScrollY() const
{
    float bottom = 0;
    for (const auto& child : m_children)
    {
        bottom = std::max(bottom, child->y() + child->height() * std::abs(child->scaleY()));
    }
    return std::max(0.0F, bottom - height());
}

bool Component::SetScrollPos(float x, float y)
{
    if (m_overflow != Overflow::Scroll)
    {
        return false;
    }
    // A NaN or infinite coordinate keeps that axis where it is; std::clamp would let a NaN through
    // into the offset.
    const float nextX = std::isfinite(x) ? std::clamp(x, 0.0F, maxScrollX()) : m_scrollX;
    const float nextY = std::isfinite(y) ? std::clamp(y, 0.0F, maxScrollY()) : m_scrollY;
    if (nextX == m_scrollX && nextY == m_scrollY)
    {
        return false;
    }
    m_scrollX = nextX;
    m_scrollY = nextY;
    return true;
}

Element* Component::GetChild(std::string_view name) const
{
    for (const auto& child : m_children)
    {
        if (child->name() == name)
        {
            return child.get();
        }
    }
    return nullptr;
}

std::vector<Element*> Component::ChildrenTopFirst() const
{
    std::vector<Element*> order;
    order.reserve(m_children.size());
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    {
        order.push_back(it->get());
    }
    // The list is already reversed and the sort is stable, so among equal orders the later child
    // stays ahead. Children A, B, C with orders 0, 1, 0 come out as B, C, A.
    std::stable_sort(order.begin(), order.end(),
                     [](const Element* a, const Element* b) { return a->sortingOrder() > b->sortingOrder(); });
    return order;
}

Element* Component::GetChildAt(std::size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

Transition& Component::AddTransition(std::string name)
{
    // The vector holds pointers, so the returned reference stays good when later additions make it
    // grow.
    return *m_transitions.emplace_back(std::make_unique<Transition>(std::move(name)));
}

Transition& Component::AddTransition(Transition transition)
{
    return *m_transitions.emplace_back(std::make_unique<Transition>(std::move(transition)));
}

Transition* Component::GetTransition(std::string_view name) const
{
    for (const auto& transition : m_transitions)
    {
        if (transition->name() == name)
        {
            return transition.get();
        }
    }
    return nullptr;
}

StateController& Component::AddController(std::string name, std::vector<std::string> pages, int selectedIndex)
{
    return *m_controllers.emplace_back(
        std::make_unique<StateController>(std::move(name), std::move(pages), selectedIndex));
}

StateController* Component::GetController(std::string_view name) const
{
    for (const auto& controller : m_controllers)
    {
        if (controller->name() == name)
        {
            return controller.get();
        }
    }
    return nullptr;
}

} // namespace uikit
