#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/uikit/Component.hpp"

namespace uikit
{

class ITextMeasurer;

// The root container of the UI tree: one for the process. Its size is the screen size divided by the content
// scale factor; applying the factor resizes the root and every child related to the root's size.
class Root : public Component
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Root";

    static Root& Instance();

    float contentScaleFactor() const { return m_contentScaleFactor; }
    // Set by the content scaler's apply; takes effect with ApplyContentScaleFactor. A factor that is not
    // positive is ignored.
    void SetContentScaleFactor(float factor);
    void ApplyContentScaleFactor();
    int applyCount() const { return m_applyCount; }

    // The one focused element, or nullptr. A focused element that is freed, hidden (itself or a parent) or taken
    // out of the tree loses the focus silently: no focus-out.
    Element* focus();
    // Moves the focus; the element that had it (if any, and it is another) hears focus-out once.
    void SetFocus(Element* element);
    // The focus goes to nobody (with the focus-out).
    void FocusOut() { SetFocus(nullptr); }
    // Typed text into the focused text input (bytes that are no valid UTF-8 become U+FFFD), and the removal of
    // its last code point; nothing without a focused input.
    void InputText(std::string_view utf8);
    void DeleteBackward();

    // The font that texts without their own font use (recorded only).
    const std::string& defaultFont() const { return m_defaultFont; }
    void SetDefaultFont(std::string font) { m_defaultFont = std::move(font); }

    // The volume of button click sounds, 0 to 1 (1 until set; the audio settings set it).
    float buttonSoundVolumeScale() const { return m_buttonSoundVolumeScale; }
    void SetButtonSoundVolumeScale(float scale);
    // What plays a button's sound (the drawing layer installs it; without one nothing plays), and the play at
    // buttonSoundVolumeScale (nothing at 0).
    using SoundPlayer = std::function<void(const std::string& sound, float volume)>;
    void SetSoundPlayer(SoundPlayer player) { m_soundPlayer = std::move(player); }
    void PlayButtonSound(const std::string& sound);

    // What measures texts for auto size (TextField): the drawing layer's while it runs, else a fixed advance per
    // code point. Not owned; nullptr sets the fixed advance back.
    ITextMeasurer& textMeasurer() const;
    void SetTextMeasurer(ITextMeasurer* measurer) { m_textMeasurer = measurer; }

    // Tests only: frees every child and restores the defaults.
    void ResetForTests();

private:
    Root();

    ElementRef m_focus;
    float m_contentScaleFactor = 1.0f;
    int m_applyCount = 0;
    std::string m_defaultFont;
    float m_buttonSoundVolumeScale = 1.0F;
    SoundPlayer m_soundPlayer;
    ITextMeasurer* m_textMeasurer = nullptr;
};

} // namespace uikit
