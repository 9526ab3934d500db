/*
 * Owns every added package and builds element trees from their designs. A description goes from
 * resource bytes through PackageReader and PackageValidator, and only a package that passes both
 * enters the owning list and the path map, which holds plain pointers into that list. Lookup by
 * name walks the list, lookup by path uses the map. Pointers handed out stay good until
 * RemoveAllPackages.
 */
#include "platform/uikit/PackageRegistry.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/uikit/ElementBuilder.hpp"
#include "platform/uikit/PackageReader.hpp"
#include "platform/uikit/PackageValidator.hpp"

namespace uikit
{

PackageRegistry& PackageRegistry::Instance()
{
    static PackageRegistry s_registry;
    return s_registry;
}

std::unique_ptr<Package> PackageRegistry::Parse(std::string_view resPath, std::string_view bytes, std::string& error)
{
    std::unique_ptr<Package> package = PackageReader::Read(resPath, bytes, error);
    // A package can read well and still break a rule that spans components; dropping it here
    // leaves callers a single test, null or not.
    if (package && !PackageValidator::Validate(*package, error))
    {
        package.reset();
    }
    return package;
}

const Package* PackageRegistry::AddPackage(std::string_view resPath)
{
    if (const auto known = m_byPath.find(resPath); known != m_byPath.end())
    {
        return known->second;
    }
    const std::optional<std::string> bytes = engine::Resources::Load(resPath);
    if (!bytes)
    {
        engine::Log::Error(fmt::format("UIPackage--can not add \"{}\": no such resource", resPath));
        return nullptr;
    }
    const Package* added = AddPackageFromBytes(resPath, *bytes);
    // The pictures of its atlas that the build makes (`<path>.atlas.json`, beside the package), when there is one.
    const std::string atlasPath = std::string(resPath) + ".atlas";
    // The package is already registered at this point, so an atlas that can't be read is logged
    // and the package stays, without those pictures.
    if (added != nullptr)
    {
        if (const std::optional<std::string> atlas = engine::Resources::Load(atlasPath))
        {
            std::string error;
            // `added` is const, so the writable package is reached through its owner; the search
            // can't miss, because `added` points into this list.
            const auto owned = std::find_if(m_packages.begin(), m_packages.end(),
                                            [added](const auto& package) { return package.get() == added; });
            if (!PackageReader::ReadAtlas(*atlas, **owned, error))
            {
                engine::Log::Error(fmt::format("UIPackage--can not read the atlas \"{}\": {}", atlasPath, error));
            }
        }
    }
    return added;
}

const Package* PackageRegistry::AddPackageFromBytes(std::string_view resPath, std::string_view bytes)
{
    if (const auto known = m_byPath.find(resPath); known != m_byPath.end())
    {
        return known->second;
    }
    std::string error;
    std::unique_ptr<Package> package = Parse(resPath, bytes, error);
    // GetPackage returns the first match, so a second package of the same name could never be
    // reached by name.
    if (package && GetPackage(package->name) != nullptr)
    {
        error = fmt::format("package \"{}\": already added from another path", package->name);
        package.reset();
    }
    if (!package)
    {
        engine::Log::Error(fmt::format("UIPackage--can not add \"{}\": {}", resPath, error));
        return nullptr;
    }
    // Growing the vector moves only the owning pointers, not the packages, so the addresses kept
    // in the map and by callers hold.
    const Package* added = m_packages.emplace_back(std::move(package)).get();
    m_byPath.emplace(std::string(resPath), added);
    return added;
}

const Package* PackageRegistry::GetPackage(std::string_view name) const
{
    for (const auto& package : m_packages)
    {
        if (package->name == name)
        {
            return package.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Element> PackageRegistry::CreateObject(std::string_view package, std::string_view component) const
{
    const Package* found = GetPackage(package);
    if (found == nullptr)
    {
        return nullptr;
    }
    const ElementDesc* desc = found->Find(component);
    return desc != nullptr ? ElementBuilder::Build(*this, *found, *desc) : nullptr;
}

void PackageRegistry::RemoveAllPackages()
{
    // Every package pointer given out earlier dangles after this.
    m_byPath.clear();
    m_packages.clear();
}

} // namespace uikit
