#pragma once

#include <string>
#include <string_view>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/TextField.hpp"

namespace uikit
{

// The name of the child text field that shows a button's or label's title.
inline constexpr std::string_view TitleChildName = "title";

// A component with a title; the title is shown by its child text field "title" when it has one.
class Button : public Component
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Button";

    ElementKind Kind() const override { return ElementKind::Button; }

    const std::string& title() const { return m_title; }
    void SetTitle(std::string title)
    {
        if (TextField* field = GetTextField())
        {
            field->SetText(title);
        }
        m_title = std::move(title);
    }

    // The title text field, or nullptr.
    TextField* GetTextField() const { return dynamic_cast<TextField*>(GetChild(TitleChildName)); }

private:
    std::string m_title;
};

} // namespace uikit
