#pragma once

#include <string>
#include <string_view>

#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/TextField.hpp"

namespace uikit
{

// A component with a title (and an icon, not modelled); like a button, its child "title" shows the title.
class Label : public Component
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Label";

    ElementKind Kind() const override { return ElementKind::Label; }

    const std::string& title() const { return m_title; }
    void SetTitle(std::string title)
    {
        if (TextField* field = GetTextField())
        {
            field->SetText(title);
        }
        m_title = std::move(title);
    }

    TextField* GetTextField() const { return dynamic_cast<TextField*>(GetChild(TitleChildName)); }

private:
    std::string m_title;
};

} // namespace uikit
