#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/ui/ListView.hpp"
#include "framework/ui/Skin.hpp"

namespace kest
{

// Attribute tags of the traits a class declares for itself: its full name (MOX_TYPE_NAME; the world and the view
// stack make only such classes) and its skin (a `kSkin` of its own, mox::ui::Skin). An attribute class of the
// code (MsgFuncClassAttribute) is its own tag.
struct TypeNameAttribute
{
};
using SkinAttribute = mox::ui::Skin;

// One class as its module's class table lists it: its module ("assembly"), the attribute tags it carries itself,
// whether it is abstract and its direct base types (the base class first, then interfaces).
struct ClassInfo
{
    std::type_index Type;
    std::string_view Name;
    std::string_view Module;
    std::vector<std::type_index> Attributes;
    bool IsAbstract = false;
    std::vector<std::type_index> BaseTypes;

    template <class T>
    static ClassInfo Of(std::string_view name, std::string_view module, std::vector<std::type_index> attributes = {},
                        std::vector<std::type_index> baseTypes = {}, bool isAbstract = false)
    {
        return ClassInfo{std::type_index(typeid(T)), name,       module,
                         std::move(attributes),      isAbstract, std::move(baseTypes)};
    }

    // T with its direct bases, as a module's table lists it: abstract as the compiler sees it, the attribute
    // tags of the traits T declares itself, then `attributes`. The name is T's short type name, else `name`.
    template <class T, class... Bases>
    static ClassInfo Describe(std::string_view name = {}, std::vector<std::type_index> attributes = {})
    {
        static_assert((std::is_base_of_v<Bases, T> && ...), "a listed base is not a base of the class");
        std::vector<std::type_index> tags;
        if constexpr (mox::HasTypeName<T>)
        {
            tags.emplace_back(typeid(TypeNameAttribute));
            name = mox::TypeName<T>::Short;
        }
        if (OwnSkin<T, Bases...>())
        {
            tags.emplace_back(typeid(SkinAttribute));
        }
        tags.insert(tags.end(), attributes.begin(), attributes.end());
        return Of<T>(name, {}, std::move(tags), {std::type_index(typeid(Bases))...}, std::is_abstract_v<T>);
    }

private:
    // Whether T declares a skin rather than using its base class's.
    template <class T, class Base = void, class...>
    static bool OwnSkin()
    {
        if constexpr (!mox::ui::HasSkin<T>)
        {
            return false;
        }
        else if constexpr (!std::is_void_v<Base> && mox::ui::HasSkin<Base>)
        {
            return &T::kSkin != &Base::kSkin;
        }
        else
        {
            return true;
        }
    }
};

// The classes the scanner may find: one table per code module, in the order the modules registered. A module
// registers its table when it loads (its load step); nothing registers itself. Main thread.
class ClassRegistry
{
public:
    // The module's classes, in table order, each taking `module` (static text) as its module. A module that
    // registered before has its table replaced where it stood.
    static void RegisterModule(std::string_view module, std::vector<ClassInfo> classes);
    // Replaces every table (tests).
    static void RegisterAll(std::vector<ClassInfo> classes);
    static const std::vector<std::shared_ptr<ClassInfo>>& Classes();
    static const ClassInfo* Find(std::type_index type);
    // The modules in first-registration order.
    static std::vector<std::string_view> Modules();
};

// Collects the registered classes that carry an attribute tag: of one module, or of every module whose name
// contains "Kest". A failure during the scan (a base type that is not registered) ends it silently.
class ClassEnumerator
{
public:
    ClassEnumerator(std::type_index InAttributeType, std::optional<std::type_index> InInterfaceType,
                    std::string_view InAssembly, bool bIgnoreAbstract, bool bInheritAttribute,
                    bool bShouldCrossAssembly);

    const ListView<ClassInfo>& results() const { return Results; }

    void CheckInAssembly(std::string_view InAssembly, bool bInIgnoreAbstract, bool bInInheritAttribute);

private:
    ListView<ClassInfo> Results;
    std::type_index AttributeType;
    std::optional<std::type_index> InterfaceType;
};

} // namespace kest
