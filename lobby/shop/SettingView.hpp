#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/Transition.hpp"

namespace client
{

// The settings the player picks while the client runs; nothing else reads them and they are not stored.
class SettingController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(SettingController, "SettingController")
public:
    std::int32_t FoodType = 0;
    std::int32_t PitType = 0;
};

// The settings screen (component "Setting"): the food type and the pit type, each the page of its controller in
// the panel "Setting". Exclusive, cached. Main thread only.
class SettingView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(SettingView, "SettingView")
public:
    using Self = SettingView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Setting"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnClose", &Self::BtnClose, "Setting.BtnClose");
        b.Field("FoodCtrl", &Self::FoodCtrl, "Setting.FoodCtrl");
        b.Field("PitsCtrl", &Self::PitsCtrl, "Setting.PitsCtrl");
        b.Field("Enter", &Self::Enter);
        b.Field("Exit", &Self::Exit);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<SettingController>();
    }

    void OnInjected() override;

    void OnFoodChanged();
    void OnPitChanged();
    void OnCloseButtonClicked();

    uikit::Button* BtnClose = nullptr;
    uikit::StateController* FoodCtrl = nullptr;
    uikit::StateController* PitsCtrl = nullptr;
    uikit::Transition* Enter = nullptr;
    uikit::Transition* Exit = nullptr;

private:
    SettingController* Settings() const { return dynamic_cast<SettingController*>(Controller()); }

    bool m_wired = false;
};

} // namespace client
