#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "framework/core/Errors.hpp"

namespace mox::ui
{

// A view's or component's design is missing from the packages.
class MissingDesign : public Error
{
public:
    MissingDesign(std::string_view package, std::string_view component)
        : Error(fmt::format("Can not create component \"{}\" of package \"{}\"", component, package))
    {
    }
};

} // namespace mox::ui
