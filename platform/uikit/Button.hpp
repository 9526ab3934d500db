#pragma once

#include <string_view>

#include "platform/uikit/TitledComponent.hpp"

namespace uikit
{

// A clickable component with a title.
class Button : public TitledComponent
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Button";

    ElementKind Kind() const override { return ElementKind::Button; }
};

} // namespace uikit
