/*
 * Keeps the state the whole UI tree shares: the scale, the focus, the default font, button sound
 * and text measuring. The root's size is derived from the screen and the factor, and a new factor
 * changes no size until it is applied. Focus is checked when it is read, not when the tree
 * changes, and typed text reaches the focused element only if it is a TextInput.
 */
#include "platform/uikit/Root.hpp"

#include <algorithm>
#include <cmath>

#include "platform/uikit/Screen.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/TextMeasurer.hpp"

namespace uikit
{
Root::Root()
{
    SetName("Root");
    SetSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

ITextMeasurer& Root::textMeasurer() const
{
    static FixedAdvanceMeasurer s_fixed;
    return m_textMeasurer != nullptr ? *m_textMeasurer : s_fixed;
}

Root& Root::Instance()
{
    static Root s_root;
    return s_root;
}

void Root::SetContentScaleFactor(float factor)
{
    // NaN fails this comparison too, so the divisor used when applying stays positive.
    if (factor > 0)
    {
        m_contentScaleFactor = factor;
    }
}

void Root::ApplyContentScaleFactor()
{
    ++m_applyCount;
    // A 1920 by 1080 screen with factor 1.5 gives a root of 1280 by 720.
    SetSize(static_cast<float>(Screen::width()) / m_contentScaleFactor,
            static_cast<float>(Screen::height()) / m_contentScaleFactor);
    for (const auto& child : children())
    {
        if (child->HasRelation(this, RelationType::Size))
        {
            child->SetSize(width(), height());
        }
    }
}

Element* Root::focus()
{
    Element* focused = m_focus.Get();
    // The loss takes effect at the next read: an element hidden and shown again between two reads
    // keeps the focus.
    if (focused != nullptr && (!Contains(focused) || !focused->visibleInHierarchy()))
    {
        m_focus = ElementRef();
        focused = nullptr;
    }
    return focused;
}

void Root::SetFocus(Element* element)
{
    Element* previous = focus();
    if (previous == element)
    {
        return;
    }
    // Stored before the event goes out, so a focus-out listener already sees the new focus, and
    // one that moves it again isn't overwritten.
    m_focus = ElementRef(element);
    if (previous != nullptr)
    {
        EventContext context;
        context.type = EventType::FocusOut;
        Bubble(*previous, context);
    }
}

void Root::InputText(std::string_view utf8)
{
    if (auto* input = dynamic_cast<TextInput*>(focus()))
    {
        input->Type(utf8);
    }
}

void Root::DeleteBackward()
{
    if (auto* input = dynamic_cast<TextInput*>(focus()))
    {
        input->DeleteBackward();
    }
}

void Root::SetButtonSoundVolumeScale(float scale)
{
    // std::clamp would let NaN through, so it is turned into silence first; 1.7 becomes 1.
    m_buttonSoundVolumeScale = std::isnan(scale) ? 0.0F : std::clamp(scale, 0.0F, 1.0F);
}

void Root::PlayButtonSound(const std::string& sound)
{
    if (m_soundPlayer && m_buttonSoundVolumeScale > 0.0F)
    {
        m_soundPlayer(sound, m_buttonSoundVolumeScale);
    }
}

void Root::ResetForTests()
{
    m_focus = ElementRef();
    RemoveChildren();
    SetPosition(0, 0);
    m_contentScaleFactor = 1.0f;
    m_applyCount = 0;
    m_defaultFont.clear();
    m_buttonSoundVolumeScale = 1.0F;
    m_textMeasurer = nullptr;
    SetSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

} // namespace uikit
