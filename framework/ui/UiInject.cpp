/*
 * Turns a binding's path into a container and an element name, then fills the member through the
 * callbacks stored in the binding. InjectOne handles nested components itself and passes the other
 * kinds to SetValueByAttribute. The concrete member type is known only inside those callbacks.
 */
#include "framework/ui/UiInject.hpp"

#include <fmt/format.h>

namespace mox::ui
{

FGUIAttribute::FGUIAttribute(std::string_view path) : Path(path)
{
    // An empty path must leave Names empty, which makes ResolveContainer use the member's own
    // name; the loop would add one empty name instead.
    if (path.empty())
    {
        return;
    }
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = path.find('.', start);
        // "a.b.c" gives a, b and c; a path without a dot gives one name.
        Names.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
        {
            break;
        }
        start = dot + 1;
    }
}

uikit::Component* UiInject::ResolveContainer(const BaseComponent& view, const Binding& binding, std::string& name)
{
    uikit::Component* container = view.ViewComponent();
    name = binding.Name;
    const std::vector<std::string>& names = binding.Attribute.Names;
    if (!names.empty())
    {
        // Stops before the last name: for a, b, c it enters a, then b, and `name` becomes c. A
        // missing child, or one that is no component, ends the walk with nullptr.
        for (std::size_t i = 0; i + 1 < names.size() && container != nullptr; ++i)
        {
            uikit::Element* child = container->GetChild(names[i]);
            container = child != nullptr ? child->asCom() : nullptr;
        }
        name = names.back();
    }
    return container;
}

void UiInject::SetValueByAttribute(BaseComponent& view, const Binding& binding)
{
    std::string name;
    const uikit::Component* container = ResolveContainer(view, binding, name);
    // Store is empty for component members and for unsupported types, so those members stay
    // untouched.
    if (container == nullptr || !binding.Store)
    {
        return;
    }
    MemberValue value;
    switch (binding.Kind)
    {
        case MemberKind::Element:
            value = container->GetChild(name);
            break;
        case MemberKind::Transition:
            value = container->GetTransition(name);
            break;
        case MemberKind::Controller:
            value = container->GetController(name);
            break;
        default:
            return;
    }
    const std::optional<bool> stored = binding.Store(view, value);
    // An empty optional does not equal false, so only a stored nullptr is reported, not a value of
    // another kind.
    if (stored == false && !binding.IsProperty)
    {
        engine::Log::Warning(fmt::format("FGUI--Can not find ---{}", name));
    }
}

void UiInject::InjectOne(BaseComponent& view, const Binding& binding)
{
    std::string name;
    uikit::Component* container = ResolveContainer(view, binding, name);
    if (container == nullptr)
    {
        if (!binding.IsProperty)
        {
            engine::Log::Error(fmt::format("FGUI--Can not find ---{}", binding.TypeFullName));
        }
        return;
    }
    if (binding.Kind == MemberKind::Component)
    {
        uikit::Element* child = container->GetChild(name);
        uikit::Component* component = child != nullptr ? child->asCom() : nullptr;
        if (component == nullptr)
        {
            if (!binding.IsProperty)
            {
                engine::Log::Error(fmt::format("FGUI--Can not find ---{}", name));
            }
            return;
        }
        // The callback injects the new component too, so nested components are filled recursively,
        // depth first.
        binding.FillComponent(view, *component);
        return;
    }
    // The path is walked again in there, because that method is public and can be called on its
    // own.
    SetValueByAttribute(view, binding);
}

} // namespace mox::ui
