#pragma once

// The entry function of the package fuzz target: returns "" when every invariant held, else what broke. The
// libFuzzer program and the corpus replay test call it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/PackageRegistry.hpp"

namespace fuzz_targets
{

namespace detail
{
inline bool Measure(const uikit::Element& element, int depth, std::size_t& count, int& maxDepth)
{
    ++count;
    maxDepth = depth > maxDepth ? depth : maxDepth;
    if (const uikit::Component* component = element.asCom())
    {
        for (const auto& child : component->children())
        {
            if (child->parent() != component || !Measure(*child, depth + 1, count, maxDepth))
            {
                return false;
            }
        }
    }
    return element.width() >= 0 && element.height() >= 0;
}
} // namespace detail

// The bytes are a package description. A refused one must say why and register nothing; an accepted one must
// build every component within the nesting and size limits.
inline std::string RunPackageInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    uikit::PackageRegistry registry;
    const uikit::Package* package = registry.AddPackageFromBytes("Fuzz/Package", text);
    if (package == nullptr)
    {
        std::string error;
        if (uikit::PackageRegistry::Parse("Fuzz/Package", text, error) != nullptr || error.empty())
        {
            return "a refused package gave no reason";
        }
        return registry.PackageCount() == 0 ? "" : "a refused package was registered";
    }
    if (registry.AddPackageFromBytes("Fuzz/Package", text) != package || registry.PackageCount() != 1)
    {
        return "the same path twice gave two packages";
    }
    for (const uikit::ElementDesc& desc : package->components)
    {
        const auto object = registry.CreateObject(package->name, desc.name);
        if (!object)
        {
            return "a registered component was not built: " + desc.name;
        }
        std::size_t count = 0;
        int depth = 0;
        if (!detail::Measure(*object, 1, count, depth))
        {
            return "a broken tree: " + desc.name;
        }
        if (count > uikit::PackageRegistry::MaxElements || depth > uikit::PackageRegistry::MaxDepth)
        {
            return "a tree beyond the limits: " + desc.name;
        }
    }
    registry.RemoveAllPackages();
    return registry.PackageCount() == 0 ? "" : "packages left after removing all";
}

} // namespace fuzz_targets
