/*
 * Keeps the scaling settings in step in two places, m_config and the stage's content scaler, by
 * writing to both. Init and Resize fetch the scaler from the stage and remember it, while the
 * narrower setters go through Scaler, which reuses the remembered one and asks the stage only when
 * there is none. m_config is filled at construction and never left null, so the setters can write
 * to it before Init has run.
 */
#include "framework/ui/UiRoot.hpp"

#include "platform/uikit/Layers.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"

namespace mox::ui
{

UiRoot::UiRoot() : m_config(std::make_unique<UiConfig>()) {}

UiRoot& UiRoot::Instance()
{
    static UiRoot s_instance;
    return s_instance;
}

void UiRoot::Init(std::unique_ptr<UiConfig> config)
{
    // A null argument installs a fresh default configuration, dropping values set earlier, rather
    // than keeping the present one.
    m_config = config ? std::move(config) : std::make_unique<UiConfig>();
    uikit::ContentScaler& scaler = uikit::Stage::Instance().contentScaler();
    m_contentScaler = &scaler;
    scaler.SetScaleMode(m_config->ScaleMode());
    scaler.SetScreenMatchMode(m_config->ScreenMatchMode());
    scaler.SetDesignResolutionX(m_config->Width());
    scaler.SetDesignResolutionY(m_config->Height());
    Apply(scaler);
    uikit::Layers::SetLayer(uikit::Stage::Instance().gameObject(), uikit::Layers::NameToLayer(m_config->LayerName()));
}

void UiRoot::RefreshScreenMathMode(uikit::ScreenMatchMode mode)
{
    uikit::ContentScaler& scaler = Scaler();
    scaler.SetScreenMatchMode(mode);
    m_config->SetScreenMatchMode(mode);
    Apply(scaler);
}

void UiRoot::SetScaler(float, uikit::ScaleMode scaleMode)
{
    m_config->SetScaleMode(scaleMode);
    uikit::ContentScaler& scaler = Scaler();
    // Reads the mode back from m_config, so the configuration has to be written first.
    scaler.SetScaleMode(m_config->ScaleMode());
    Apply(scaler);
}

void UiRoot::Resize(int x, int y)
{
    uikit::ContentScaler& scaler = uikit::Stage::Instance().contentScaler();
    m_contentScaler = &scaler;
    scaler.SetScaleMode(m_config->ScaleMode());
    scaler.SetScreenMatchMode(m_config->ScreenMatchMode());
    m_config->SetWidth(x);
    m_config->SetHeight(y);
    scaler.SetDesignResolutionX(x);
    scaler.SetDesignResolutionY(y);
    Apply(scaler);
}

uikit::ContentScaler& UiRoot::Scaler()
{
    if (uikit::ContentScaler* scaler = m_contentScaler.Get())
    {
        return *scaler;
    }
    uikit::ContentScaler& scaler = uikit::Stage::Instance().contentScaler();
    m_contentScaler = &scaler;
    return scaler;
}

void UiRoot::Apply(uikit::ContentScaler& scaler)
{
    scaler.ApplyChange();
    uikit::Root::Instance().ApplyContentScaleFactor();
}

} // namespace mox::ui
