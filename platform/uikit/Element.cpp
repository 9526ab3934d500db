#include "platform/uikit/Element.hpp"

#include <algorithm>
#include <iterator>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"

namespace uikit
{
namespace
{
constexpr std::string_view KindNames[] = {"component", "button", "label", "list", "text",
                                          "input",     "loader", "image", "graph"};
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
