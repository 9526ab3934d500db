#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/uikit/PackageDesc.hpp"

namespace uikit
{

// Reads a package description (JSON, see PACKAGES.md) into its designed components, checking each field and
// element on the way; what spans components (references, cycles, depth, size) is PackageValidator's.
class PackageReader
{
public:
    // The package read, or nullptr with `error` saying why.
    static std::unique_ptr<Package> Read(std::string_view resPath, std::string_view bytes, std::string& error);
    // Adds the pictures of an atlas description ({"images": {...}}, the form of a package's own) that the package
    // does not name itself; false with `error` (and nothing added) when the bytes are not of that form.
    static bool ReadAtlas(std::string_view bytes, Package& package, std::string& error);
};

} // namespace uikit
