#pragma once

#include <string_view>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// A designed shape (rectangle, ellipse, polygon).
class Graph : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Graph";

    ElementKind Kind() const override { return ElementKind::Graph; }
};

} // namespace uikit
