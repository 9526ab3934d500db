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

// Runs `check`; what it raises (a PackageInvalid, or another exception) becomes `error`, naming the package, and
// false.
template <typename Check>
bool Refusing(std::string_view packageName, std::string& error, Check&& check)
{
    try
    {
        check();
        return true;
    }
    catch (const PackageInvalid& invalid)
    {
        error = invalid.Describe(packageName);
    }
    catch (const std::exception& failure)
    {
        error = fmt::format("package \"{}\": {}", packageName, failure.what());
    }
    return false;
}

} // namespace uikit
