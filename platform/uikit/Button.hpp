#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/uikit/Loader.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TitledComponent.hpp"

namespace uikit
{

// The name of the child loader that shows a button's icon.
inline constexpr std::string_view IconChildName = "icon";

enum class ButtonMode : std::uint8_t
{
    // A plain push button.
    Common,
    // A toggle: a click flips `selected`.
    Check,
};

// A clickable component with a title. In check mode a click flips `selected` (unless changeStateOnClick is off)
// and raises onChanged, before the click's listeners run; SetSelected from code raises nothing.
class Button : public TitledComponent
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Button";

    ElementKind Kind() const override { return ElementKind::Button; }

    ButtonMode mode() const { return m_mode; }
    void SetMode(ButtonMode mode) { m_mode = mode; }
    bool selected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // Played on each click at Root::buttonSoundVolumeScale (a resource path of a WAV; "" for none).
    const std::string& sound() const { return m_sound; }
    void SetSound(std::string sound) { m_sound = std::move(sound); }
    bool changeStateOnClick() const { return m_changeStateOnClick; }
    void SetChangeStateOnClick(bool change) { m_changeStateOnClick = change; }

    // The url of the icon, shown by the child loader "icon" when there is one.
    const std::string& icon() const { return m_icon; }
    void SetIcon(std::string icon)
    {
        if (auto* loader = dynamic_cast<Loader*>(GetChild(IconChildName)))
        {
            loader->SetUrl(icon);
        }
        m_icon = std::move(icon);
    }

protected:
    void OnClickPassing() override
    {
        if (!m_sound.empty())
        {
            Root::Instance().PlayButtonSound(m_sound);
        }
        if (m_mode != ButtonMode::Check || !m_changeStateOnClick)
        {
            return;
        }
        m_selected = !m_selected;
        EventContext context;
        context.type = EventType::Changed;
        Bubble(*this, context);
    }

private:
    ButtonMode m_mode = ButtonMode::Common;
    std::string m_sound;
    bool m_selected = false;
    bool m_changeStateOnClick = true;
    std::string m_icon;
};

} // namespace uikit
