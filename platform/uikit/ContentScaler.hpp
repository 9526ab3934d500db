#pragma once

#include <cstdint>

#include "platform/engine/Component.hpp"

namespace uikit
{

enum class ScaleMode : std::uint8_t
{
    // The factor is always 1.
    ConstantPixelSize,
    // The factor follows the screen against the design resolution.
    ScaleWithScreenSize,
};

enum class ScreenMatchMode : std::uint8_t
{
    // The smaller of the width and height ratios.
    MatchWidthOrHeight,
    MatchWidth,
    MatchHeight,
};

// Works out the content scale factor of the UI from the screen size and the design resolution. It sits on the
// stage's scene object; ApplyChange hands the factor to the root, whose ApplyContentScaleFactor resizes the tree.
class ContentScaler : public engine::Component
{
public:
    ContentScaler() = default;

    ScaleMode scaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    int designResolutionX() const { return m_designResolutionX; }
    int designResolutionY() const { return m_designResolutionY; }
    void SetDesignResolutionX(int x) { m_designResolutionX = x; }
    void SetDesignResolutionY(int y) { m_designResolutionY = y; }

    // Constant pixel size gives 1; scale with screen size gives screen width / design width (match width), screen
    // height / design height (match height) or the smaller of the two (match width or height). A design size
    // that is not positive counts as the screen's own.
    float ComputeScaleFactor() const;
    void ApplyChange();
    float scaleFactor() const { return m_scaleFactor; }
    int applyCount() const { return m_applyCount; }

private:
    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    int m_designResolutionX = 0;
    int m_designResolutionY = 0;
    float m_scaleFactor = 1.0f;
    int m_applyCount = 0;
};

} // namespace uikit
