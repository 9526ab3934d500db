#pragma once

#include <string>
#include <string_view>

#include "platform/uikit/Component.hpp"

namespace uikit
{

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

    // The font that texts without their own font use (recorded only).
    const std::string& defaultFont() const { return m_defaultFont; }
    void SetDefaultFont(std::string font) { m_defaultFont = std::move(font); }

    // Tests only: frees every child and restores the defaults.
    void ResetForTests();

private:
    Root();

    float m_contentScaleFactor = 1.0f;
    int m_applyCount = 0;
    std::string m_defaultFont;
};

} // namespace uikit
