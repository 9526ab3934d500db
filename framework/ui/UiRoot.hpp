#pragma once

#include <memory>

#include "framework/ui/UiConfig.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/uikit/ContentScaler.hpp"

namespace mox::ui
{

// Applies the UI configuration to the toolkit's content scaler (on the stage's scene object) and root. Every
// change ends with the scaler's apply, then the root's content-scale apply. Main thread only; needs a running
// scene manager for the stage.
class UiRoot
{
public:
    static UiRoot& Instance();

    // Takes the configuration (the defaults when none is given) and applies it; puts the stage's scene object
    // on the layer named by the configuration.
    void Init(std::unique_ptr<UiConfig> config = nullptr);
    void RefreshScreenMathMode(uikit::ScreenMatchMode mode);
    // `s` is not used.
    void SetScaler(float s, uikit::ScaleMode scaleMode);
    void Resize(int x, int y);
    void OnDestroy() {}

    // The configuration in force (the defaults before Init).
    const UiConfig& Config() const { return *m_config; }
    uikit::ContentScaler* ContentScaler() const { return m_contentScaler.Get(); }

private:
    UiRoot();
    uikit::ContentScaler& Scaler();
    void Apply(uikit::ContentScaler& scaler);

    engine::ObjectRef<uikit::ContentScaler> m_contentScaler;
    std::unique_ptr<UiConfig> m_config;
};

} // namespace mox::ui
