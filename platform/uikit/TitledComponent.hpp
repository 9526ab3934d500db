#pragma once

#include <string>
#include <string_view>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/TextField.hpp"

namespace uikit
{

// The name of the child text field that shows a button's or label's title.
inline constexpr std::string_view TitleChildName = "title";

// A component with a title, shown by its child text field "title" when it has one (buttons, labels).
class TitledComponent : public Component
{
public:
    const std::string& title() const { return m_title; }
    void SetTitle(std::string title)
    {
        if (TextField* field = GetTextField())
        {
            field->SetText(title);
        }
        m_title = std::move(title);
    }

    // The colour of the title, shown by the title text field when there is one; black until set.
    engine::Color titleColor() const { return m_titleColor; }
    void SetTitleColor(engine::Color color)
    {
        if (TextField* field = GetTextField())
        {
            field->SetColor(color);
        }
        m_titleColor = color;
    }

    // The title text field, or nullptr.
    TextField* GetTextField() const { return dynamic_cast<TextField*>(GetChild(TitleChildName)); }

protected:
    TitledComponent() = default;

private:
    std::string m_title;
    engine::Color m_titleColor = engine::Color::black;
};

} // namespace uikit
