#pragma once

#include <memory>

#include "platform/uikit/PackageDesc.hpp"

namespace uikit
{

class PackageRegistry;

// Builds the element tree of a designed component of a validated package: a new tree each time.
class ElementBuilder
{
public:
    // A list's rows are made through `registry` by package name, while the package stays registered there.
    static std::unique_ptr<Element> Build(const PackageRegistry& registry, const Package& package,
                                          const ElementDesc& desc);
};

} // namespace uikit
