#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace kest
{

// One class as the explicit class registry lists it: its module ("assembly"), the attribute tags it carries
// itself, whether it is abstract and its direct base types (classes and interfaces).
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
};

// The classes the scanner may find, in registration order (nothing registers itself: the application calls
// RegisterAll once with its list). Main thread.
class ClassRegistry
{
public:
    // Replaces the registry's list.
    static void RegisterAll(std::vector<ClassInfo> classes);
    static const std::vector<ClassInfo>& Classes();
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

    const std::vector<const ClassInfo*>& results() const { return Results; }

    void CheckInAssembly(std::string_view InAssembly, bool bInIgnoreAbstract, bool bInInheritAttribute);

private:
    std::vector<const ClassInfo*> Results;
    std::type_index AttributeType;
    std::optional<std::type_index> InterfaceType;
};

} // namespace kest
