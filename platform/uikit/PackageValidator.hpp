#pragma once

#include <string>

#include "platform/uikit/PackageDesc.hpp"

namespace uikit
{

// Checks what spans the components of a package read by PackageReader: every nested component and list item
// names a component of the package, nested components lead back to none of themselves, and no designed
// component nests deeper than Package::MaxDepth or expands to more than Package::MaxElements elements.
class PackageValidator
{
public:
    // True when the package is sound; else false with `error` saying why.
    static bool Validate(const Package& package, std::string& error);
};

} // namespace uikit
