/*
 * Keeps one process-wide table of class descriptions and scans it for classes that carry an
 * attribute. Modules fill the table first; the enumerator's constructor then runs its whole scan,
 * so classes registered later are missing from its results unless CheckInAssembly is called again.
 * Bases are stored as type ids and looked up in the table during the scan, so a base can be
 * registered after its derived class but must be there before the scan. Results share ownership of
 * the entries and survive a replaced table.
 */
#include "framework/ui/ClassEnumerator.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace kest
{

namespace
{

std::vector<std::shared_ptr<ClassInfo>>& Registry()
{
    // Built on the first call, so registration works even during static initialisation.
    static std::vector<std::shared_ptr<ClassInfo>> classes;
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
    // Stops a table whose bases form a cycle from recursing without end.
    if (depth > 64)
    {
        throw std::length_error("base chain too deep");
    }
    // A direct base is compared before it is looked up, so the target itself need not be
    // registered; other bases must be, or Required throws.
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

void ClassRegistry::RegisterModule(std::string_view module, std::vector<ClassInfo> classes)
{
    std::vector<std::shared_ptr<ClassInfo>>& registry = Registry();
    const auto first =
        std::find_if(registry.begin(), registry.end(),
                     [module](const std::shared_ptr<ClassInfo>& info) { return info->Module == module; });
    // The position is kept as an index because erasing invalidates iterators. With modules A, A,
    // B, B, C, registering B again notes 2, erases down to A, A, C and inserts the new rows at 2.
    // A new module gets the end position and is appended.
    const auto at = std::distance(registry.begin(), first);
    std::erase_if(registry, [module](const std::shared_ptr<ClassInfo>& info) { return info->Module == module; });
    std::vector<std::shared_ptr<ClassInfo>> table;
    table.reserve(classes.size());
    for (ClassInfo& info : classes)
    {
        info.Module = module;
        table.push_back(std::make_shared<ClassInfo>(std::move(info)));
    }
    registry.insert(registry.begin() + std::min(at, std::distance(registry.begin(), registry.end())), table.begin(),
                    table.end());
}

void ClassRegistry::RegisterAll(std::vector<ClassInfo> classes)
{
    std::vector<std::shared_ptr<ClassInfo>>& registry = Registry();
    registry.clear();
    for (ClassInfo& info : classes)
    {
        // Unlike RegisterModule, this keeps the module name each class came with.
        registry.push_back(std::make_shared<ClassInfo>(std::move(info)));
    }
}

const std::vector<std::shared_ptr<ClassInfo>>& ClassRegistry::Classes()
{
    return Registry();
}

// A linear search where the first match wins. The pointer is valid only while the entry is owned,
// so replacing its module's table can end it.
const ClassInfo* ClassRegistry::Find(std::type_index type)
{
    for (const std::shared_ptr<ClassInfo>& info : Registry())
    {
        if (info->Type == type)
        {
            return info.get();
        }
    }
    return nullptr;
}

std::vector<std::string_view> ClassRegistry::Modules()
{
    std::vector<std::string_view> modules;
    for (const std::shared_ptr<ClassInfo>& info : Registry())
    {
        if (std::find(modules.begin(), modules.end(), info->Module) == modules.end())
        {
            modules.push_back(info->Module);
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
        // InAssembly plays no part in a cross-module scan.
        if (module.find("Kest") != std::string_view::npos)
        {
            CheckInAssembly(module, bIgnoreAbstract, bInheritAttribute);
        }
    }
}

void ClassEnumerator::CheckInAssembly(std::string_view InAssembly, bool bInIgnoreAbstract, bool bInInheritAttribute)
{
    // The try block covers one module, so after a failure a cross-module scan still goes on to the
    // next one.
    try
    {
        for (const std::shared_ptr<ClassInfo>& info : ClassRegistry::Classes())
        {
            if (info->Module != InAssembly)
            {
                continue;
            }
            // The interface test runs first, so an unregistered base can end the scan even at an
            // abstract class that would have been skipped.
            if ((!InterfaceType || IsAssignableTo(*info, *InterfaceType)) && !(bInIgnoreAbstract && info->IsAbstract) &&
                CarriesAttribute(*info, AttributeType, bInInheritAttribute))
            {
                Results.Add(info);
            }
        }
    }
    catch (const std::exception&)
    {
        // The classes found so far stay.
    }
}

} // namespace kest
