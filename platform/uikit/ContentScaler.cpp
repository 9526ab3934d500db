/*
 * Turns the screen size and the design resolution into one scale factor, which ApplyChange stores
 * and hands to the root.
 */
#include "platform/uikit/ContentScaler.hpp"

#include <algorithm>

#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"

namespace uikit
{

float ContentScaler::ComputeScaleFactor() const
{
    if (m_scaleMode == ScaleMode::ConstantPixelSize)
    {
        return 1.0f;
    }
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float byWidth = m_designResolutionX > 0 ? screenWidth / static_cast<float>(m_designResolutionX) : 1.0f;
    const float byHeight = m_designResolutionY > 0 ? screenHeight / static_cast<float>(m_designResolutionY) : 1.0f;
    switch (m_screenMatchMode)
    {
        case ScreenMatchMode::MatchWidth:
            return byWidth;
        case ScreenMatchMode::MatchHeight:
            return byHeight;
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // The smaller ratio lets the whole design fit: 1280x720 on a 1920x720 screen gives 1.5 and 1,
    // so 1.
    return std::min(byWidth, byHeight);
}

void ContentScaler::ApplyChange()
{
    ++m_applyCount;
    // Stored before the root is told, so code run by that call already reads the new factor.
    m_scaleFactor = ComputeScaleFactor();
    Root::Instance().SetContentScaleFactor(m_scaleFactor);
}

} // namespace uikit
