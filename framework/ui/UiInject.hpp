#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "platform/engine/Log.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Element.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/Transition.hpp"

namespace mox::ui
{

// Where a marked member's element is: its own name, or a path of names separated by ".", every name but the
// last naming a nested component.
struct FGUIAttribute
{
    std::string Path;
    std::vector<std::string> Names;

    FGUIAttribute() = default;
    explicit FGUIAttribute(std::string_view path);
};

// What a marked member holds, decided by its declared type.
enum class MemberKind
{
    // std::unique_ptr<C> with C a BaseComponent class: made, wrapped around the child and injected.
    Component,
    // C* with C a toolkit element class: the child.
    Element,
    Transition,
    Controller,
    // Anything else: left as it is.
    Other,
};

using MemberValue = std::variant<uikit::Element*, uikit::Transition*, uikit::StateController*>;

// One marked member of a class's binding table.
struct Binding
{
    std::string Name;
    FGUIAttribute Attribute;
    MemberKind Kind = MemberKind::Other;
    bool IsProperty = false;
    // The managed-style full name of the declared type, for the log.
    std::string_view TypeFullName;
    // Component kind: makes the nested component around the child, injects it and stores it.
    std::function<void(BaseComponent& owner, uikit::Component& child)> FillComponent;
    // Element, transition and controller kinds: stores the value converted to the member's type (nullptr
    // allowed) and tells whether that is not none; nothing for a value of another kind.
    std::function<std::optional<bool>(BaseComponent& owner, const MemberValue& value)> Store;
};

struct BindingTable
{
    // Own members first, then each base class's.
    std::vector<Binding> Fields;
    std::vector<Binding> Properties;
};

namespace detail
{
template <class T>
struct IsUniquePtr : std::false_type
{
};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type
{
    using Element = T;
};

template <class M>
constexpr MemberKind KindOf()
{
    if constexpr (IsUniquePtr<M>::value)
    {
        if constexpr (std::derived_from<typename IsUniquePtr<M>::Element, BaseComponent>)
        {
            return MemberKind::Component;
        }
        else
        {
            return MemberKind::Other;
        }
    }
    else if constexpr (std::is_pointer_v<M>)
    {
        using P = std::remove_cv_t<std::remove_pointer_t<M>>;
        if constexpr (std::same_as<P, uikit::Transition>)
        {
            return MemberKind::Transition;
        }
        else if constexpr (std::same_as<P, uikit::StateController>)
        {
            return MemberKind::Controller;
        }
        else if constexpr (std::derived_from<P, uikit::Element>)
        {
            return MemberKind::Element;
        }
        else
        {
            return MemberKind::Other;
        }
    }
    else
    {
        return MemberKind::Other;
    }
}

template <class M>
constexpr std::string_view FullNameOf()
{
    constexpr MemberKind kind = KindOf<M>();
    if constexpr (kind == MemberKind::Component)
    {
        using C = typename IsUniquePtr<M>::Element;
        static_assert(HasTypeName<C>, "a nested component class declares its name with MOX_TYPE_NAME");
        return TypeName<C>::Full;
    }
    else if constexpr (kind != MemberKind::Other)
    {
        return std::remove_pointer_t<M>::FullTypeName;
    }
    else
    {
        return "System.Object";
    }
}

// The class that declared the Bind that T sees.
template <class S>
struct BindOwnerOf;
template <class S>
struct BindOwnerOf<void (*)(Binder<S>&)>
{
    using Type = S;
};
template <class T>
using BindOwner = typename BindOwnerOf<decltype(&T::Bind)>::Type;
} // namespace detail

class UiInject;

// Collects the marked members of one class (see BaseComponent).
template <class Self>
class Binder
{
public:
    explicit Binder(BindingTable& table) : m_table(table) {}

    template <class M>
    void Field(std::string_view name, M Self::*member, std::string_view path = {})
    {
        Binding binding = Make<M>(name, path, false);
        if constexpr (detail::KindOf<M>() == MemberKind::Component)
        {
            using C = typename detail::IsUniquePtr<M>::Element;
            binding.FillComponent = [member](BaseComponent& owner, uikit::Component& child)
            { static_cast<Self&>(owner).*member = MakeInjected<C>(child); };
        }
        else if constexpr (detail::KindOf<M>() != MemberKind::Other)
        {
            binding.Store = [member](BaseComponent& owner, const MemberValue& value)
            {
                M typed = nullptr;
                if (!Convert(value, typed))
                {
                    return std::optional<bool>();
                }
                static_cast<Self&>(owner).*member = typed;
                return std::optional<bool>(typed != nullptr);
            };
        }
        m_table.Fields.push_back(std::move(binding));
    }

    template <class V>
    void Property(std::string_view name, void (Self::*setter)(V), std::string_view path = {})
    {
        using M = std::remove_cvref_t<V>;
        Binding binding = Make<M>(name, path, true);
        if constexpr (detail::KindOf<M>() == MemberKind::Component)
        {
            using C = typename detail::IsUniquePtr<M>::Element;
            binding.FillComponent = [setter](BaseComponent& owner, uikit::Component& child)
            { (static_cast<Self&>(owner).*setter)(MakeInjected<C>(child)); };
        }
        else if constexpr (detail::KindOf<M>() != MemberKind::Other)
        {
            binding.Store = [setter](BaseComponent& owner, const MemberValue& value)
            {
                M typed = nullptr;
                if (!Convert(value, typed))
                {
                    return std::optional<bool>();
                }
                (static_cast<Self&>(owner).*setter)(typed);
                return std::optional<bool>(typed != nullptr);
            };
        }
        m_table.Properties.push_back(std::move(binding));
    }

private:
    template <class M>
    static Binding Make(std::string_view name, std::string_view path, bool isProperty)
    {
        Binding binding;
        binding.Name = std::string(name);
        binding.Attribute = FGUIAttribute(path);
        binding.Kind = detail::KindOf<M>();
        binding.IsProperty = isProperty;
        binding.TypeFullName = detail::FullNameOf<M>();
        return binding;
    }

    template <class M>
    static bool Convert(const MemberValue& value, M& out)
    {
        using P = std::remove_pointer_t<M>;
        if constexpr (std::derived_from<P, uikit::Element>)
        {
            if (const auto* element = std::get_if<uikit::Element*>(&value))
            {
                out = dynamic_cast<M>(*element);
                return true;
            }
        }
        else if (const auto* other = std::get_if<M>(&value))
        {
            out = *other;
            return true;
        }
        return false;
    }

    template <class C>
    static std::unique_ptr<C> MakeInjected(uikit::Component& child);

    BindingTable& m_table;
};

// Fills the marked members of a view or component from its ViewComponent, then calls its OnInjected.
//
// Each member: the container is the ViewComponent, walked through every name of the path but the last (each a
// child component); the last name (or the member's own name) names the element.
// - No container: the error line "FGUI--Can not find ---" and the declared type's full name; the member keeps its
//   value. (Properties: skipped silently.)
// - A component member: the child of that name (a component), or the error line "FGUI--Can not find ---" and the
//   name; the new component is filled (its own OnInjected runs) before it is stored.
// - An element, transition or state controller member: the one of that name, or none (also for an element of
//   another class) with the warning line "FGUI--Can not find ---" and the name. (Properties: silently.)
// - Any other member is left as it is.
class UiInject
{
public:
    template <class T>
    requires std::derived_from<T, BaseComponent>
    static void Inject(T& view)
    {
        InjectFiled(view);
        InjectProperties(view);
        view.OnInjected();
    }

    template <class T>
    static void InjectFiled(T& view)
    {
        for (const Binding& binding : GetAllField<T>())
        {
            InjectOne(view, binding);
        }
    }

    template <class T>
    static void InjectProperties(T& view)
    {
        for (const Binding& binding : GetAllProperties<T>())
        {
            InjectOne(view, binding);
        }
    }

    // The marked fields of T, its own first, then its bases'.
    template <class T>
    static const std::vector<Binding>& GetAllField()
    {
        return TableOf<T>().Fields;
    }

    template <class T>
    static const std::vector<Binding>& GetAllProperties()
    {
        return TableOf<T>().Properties;
    }

    // Fills one member that is not a component.
    static void SetValueByAttribute(BaseComponent& view, const Binding& binding);

    // Stores the value into T's marked member of that name (fields first, then properties); false when there is
    // none or it holds another kind.
    template <class T>
    static bool SetFieldOrPropertyValue(T& target, std::string_view name, const MemberValue& value)
    {
        for (const auto* list : {&GetAllField<T>(), &GetAllProperties<T>()})
        {
            for (const Binding& binding : *list)
            {
                if (binding.Name == name && binding.Store)
                {
                    return binding.Store(target, value).has_value();
                }
            }
        }
        return false;
    }

    // The component the path leads to (all names but the last), or nullptr; `name` becomes the element's name.
    static uikit::Component* ResolveContainer(const BaseComponent& view, const Binding& binding, std::string& name);

private:
    template <class T>
    static const BindingTable& TableOf()
    {
        static const BindingTable s_table = []
        {
            BindingTable table;
            Collect<T>(table);
            return table;
        }();
        return s_table;
    }

    template <class T>
    static void Collect(BindingTable& table)
    {
        using Owner = detail::BindOwner<T>;
        if constexpr (!std::same_as<Owner, BaseComponent>)
        {
            static_assert(std::same_as<typename Owner::Self, Owner>, "a class with a binding table declares Self");
            using Super = typename Owner::Super;
            static_assert(std::derived_from<Owner, Super> && !std::same_as<Owner, Super>,
                          "a class with a binding table declares Super, its direct base");
            Binder<Owner> binder(table);
            Owner::Bind(binder);
            Collect<Super>(table);
        }
    }

    static void InjectOne(BaseComponent& view, const Binding& binding);

    template <class Self>
    friend class Binder;
};

template <class Self>
template <class C>
std::unique_ptr<C> Binder<Self>::MakeInjected(uikit::Component& child)
{
    auto component = std::make_unique<C>();
    component->SetViewComponent(&child);
    UiInject::Inject(*component);
    return component;
}

} // namespace mox::ui
