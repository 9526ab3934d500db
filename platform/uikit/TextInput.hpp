#pragma once

#include <string_view>

#include "platform/uikit/TextField.hpp"

namespace uikit
{

// An editable text field.
class TextInput : public TextField
{
public:
    static constexpr std::string_view FullTypeName = "uikit.TextInput";

    ElementKind Kind() const override { return ElementKind::Input; }
};

} // namespace uikit
