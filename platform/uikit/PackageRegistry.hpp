#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Element.hpp"
#include "platform/uikit/PackageDesc.hpp"

namespace uikit
{

// The packages added so far, and the factory of designed objects. Main thread only.
class PackageRegistry
{
public:
    // The limits a package is validated against (PackageValidator).
    static constexpr int MaxDepth = Package::MaxDepth;
    static constexpr std::size_t MaxElements = Package::MaxElements;

    // The registry the framework uses.
    static PackageRegistry& Instance();

    // Adds the package whose description is the resource at `resPath` (read through engine::Resources). A path
    // added before gives its package again. A missing, malformed or invalid description writes one error line
    // naming the package and the element, registers nothing and gives nullptr.
    const Package* AddPackage(std::string_view resPath);
    // The same from bytes already read.
    const Package* AddPackageFromBytes(std::string_view resPath, std::string_view bytes);

    // Parses and validates a description without registering it; on failure `error` says why.
    static std::unique_ptr<Package> Parse(std::string_view resPath, std::string_view bytes, std::string& error);

    const Package* GetPackage(std::string_view name) const;
    std::size_t PackageCount() const { return m_packages.size(); }

    // A new element tree of the designed component (a deep copy), or nullptr when the package or component is
    // unknown.
    std::unique_ptr<Element> CreateObject(std::string_view package, std::string_view component) const;

    void RemoveAllPackages();

private:
    std::vector<std::unique_ptr<Package>> m_packages;
    std::map<std::string, const Package*, std::less<>> m_byPath;
};

} // namespace uikit
