/*
 * Holds the UI settings behind virtual accessors, with defaults that apply from construction.
 * Getters and setters are overridden separately, so a subclass that keeps a value elsewhere has to
 * replace both, or the setter writes a field its getter no longer reads.
 */
#pragma once

#include <string>

#include "platform/uikit/ContentScaler.hpp"

namespace mox::ui
{

// The UI configuration that UiRoot applies; a client may override the accessors.
class UiConfig
{
public:
    // Virtual so that deleting a derived configuration through a UiConfig pointer runs the derived
    // destructor.
    virtual ~UiConfig() = default;

    // Design width and height.
    virtual int Width() const { return m_width; }
    virtual void SetWidth(int width) { m_width = width; }
    virtual int Height() const { return m_height; }
    virtual void SetHeight(int height) { m_height = height; }
    virtual uikit::ScreenMatchMode ScreenMatchMode() const { return m_screenMatchMode; }
    virtual void SetScreenMatchMode(uikit::ScreenMatchMode mode) { m_screenMatchMode = mode; }
    virtual uikit::ScaleMode ScaleMode() const { return m_scaleMode; }
    virtual void SetScaleMode(uikit::ScaleMode mode) { m_scaleMode = mode; }
    virtual std::string LayerName() const { return m_layerName; }
    virtual void SetLayerName(std::string name) { m_layerName = std::move(name); }

private:
    int m_width = 1920;
    int m_height = 1080;
    uikit::ScreenMatchMode m_screenMatchMode = uikit::ScreenMatchMode::MatchWidth;
    uikit::ScaleMode m_scaleMode = uikit::ScaleMode::ScaleWithScreenSize;
    std::string m_layerName = "UI";
};

} // namespace mox::ui
