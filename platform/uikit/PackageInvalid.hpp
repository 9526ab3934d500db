#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace uikit
{

// Inside the package reader and validator: what is wrong with a description, and at which element.
struct PackageInvalid : std::runtime_error
{
    PackageInvalid(const std::string& elementPath, const std::string& reason)
        : std::runtime_error(reason), element(elementPath)
    {
    }

    // The error text of a refused package.
    std::string Describe(std::string_view packageName) const
    {
        return element.empty() ? fmt::format("package \"{}\": {}", packageName, what())
                               : fmt::format("package \"{}\", element \"{}\": {}", packageName, element, what());
    }

    std::string element;
};

} // namespace uikit
