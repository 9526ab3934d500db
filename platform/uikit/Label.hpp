#pragma once

#include <string_view>

#include "platform/uikit/TitledComponent.hpp"

namespace uikit
{

// A component with a title (and an icon, not modelled).
class Label : public TitledComponent
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Label";

    ElementKind Kind() const override { return ElementKind::Label; }
};

} // namespace uikit
