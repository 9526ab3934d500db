#pragma once

#include <string_view>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// A designed picture.
class Image : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Image";

    ElementKind Kind() const override { return ElementKind::Image; }
};

} // namespace uikit
