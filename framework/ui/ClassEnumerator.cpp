#include "framework/core/ClassEnumerator.hpp"

#include <algorithm>
#include <stdexcept>

namespace kest
{

namespace
{

std::vector<ClassInfo>& Registry()
{
    static std::vector<ClassInfo> classes;
    return classes;
}

const ClassInfo& Required(std::type_index type)
{
    const ClassInfo* info = ClassRegistry::Find(type);
    if (info == nullptr)
    {
        throw std::out_of_range("class not registered");
    }
    return *info;
}

// Whether the class is the target or derives from it through registered bases.
bool IsAssignableTo(const ClassInfo& info, std::type_index target, int depth = 0)
{
    if (info.Type == target)
    {
        return true;
    }
    if (depth > 64)
    {
        throw std::length_error("base chain too deep");
    }
    return std::any_of(info.BaseTypes.begin(), info.BaseTypes.end(),
                       [&](std::type_index base)
                       { return base == target || IsAssignableTo(Required(base), target, depth + 1); });
}

bool CarriesAttribute(const ClassInfo& info, std::type_index attribute, bool inherit, int depth = 0)
{
    if (std::find(info.Attributes.begin(), info.Attributes.end(), attribute) != info.Attributes.end())
    {
        return true;
    }
    if (!inherit || info.BaseTypes.empty())
    {
        return false;
    }
    if (depth > 64)
    {
        throw std::length_error("base chain too deep");
    }
    // Attributes are inherited from base classes; the first base is the class, the others interfaces.
    return CarriesAttribute(Required(info.BaseTypes.front()), attribute, inherit, depth + 1);
}

} // namespace

void ClassRegistry::RegisterAll(std::vector<ClassInfo> classes)
{
    Registry() = std::move(classes);
}

const std::vector<ClassInfo>& ClassRegistry::Classes()
{
    return Registry();
}

const ClassInfo* ClassRegistry::Find(std::type_index type)
{
    for (const ClassInfo& info : Registry())
    {
        if (info.Type == type)
        {
            return &info;
        }
    }
    return nullptr;
}

std::vector<std::string_view> ClassRegistry::Modules()
{
    std::vector<std::string_view> modules;
    for (const ClassInfo& info : Registry())
    {
        if (std::find(modules.begin(), modules.end(), info.Module) == modules.end())
        {
            modules.push_back(info.Module);
        }
    }
    return modules;
}

ClassEnumerator::ClassEnumerator(std::type_index InAttributeType, std::optional<std::type_index> InInterfaceType,
                                 std::string_view InAssembly, bool bIgnoreAbstract, bool bInheritAttribute,
                                 bool bShouldCrossAssembly)
    : AttributeType(InAttributeType), InterfaceType(InInterfaceType)
{
    if (!bShouldCrossAssembly)
    {
        CheckInAssembly(InAssembly, bIgnoreAbstract, bInheritAttribute);
        return;
    }
    for (const std::string_view module : ClassRegistry::Modules())
    {
        if (module.find("Kest") != std::string_view::npos)
        {
            CheckInAssembly(module, bIgnoreAbstract, bInheritAttribute);
        }
    }
}

void ClassEnumerator::CheckInAssembly(std::string_view InAssembly, bool bInIgnoreAbstract, bool bInInheritAttribute)
{
    try
    {
        for (const ClassInfo& info : ClassRegistry::Classes())
        {
            if (info.Module != InAssembly)
            {
                continue;
            }
            if ((!InterfaceType || IsAssignableTo(info, *InterfaceType)) && !(bInIgnoreAbstract && info.IsAbstract) &&
                CarriesAttribute(info, AttributeType, bInInheritAttribute))
            {
                Results.push_back(&info);
            }
        }
    }
    catch (const std::exception&)
    {
        // The classes found so far stay.
    }
}

} // namespace kest
