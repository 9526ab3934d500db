#pragma once

#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "lobby/main/MainViewEconomy.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{

// The lobby screen the login opens (component "Main"). So far a plain screen with the check whether the player
// is in a match and the economy (coin purchase and withdrawal); the lobby fills it.
class MainView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(MainView, "MainView")
public:
    using Self = MainView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Main"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("ComWating", &Self::ComWating);
        b.Field("txtWallet", &Self::txtWallet);
        b.Field("TxtCoin", &Self::TxtCoin);
        b.Field("BtnBuyCoin", &Self::BtnBuyCoin);
        b.Field("BtnExchange", &Self::BtnExchange);
        b.Field("LoaderLevel", &Self::LoaderLevel);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }

    void OnEnter() override;

    // Sends TeamStatusREQ; a reply with code 0 naming a match address broadcasts event 10, a non-zero code is
    // written as an error line.
    static void CheckBattle();

    uikit::Component* ComWating = nullptr;
    uikit::TextField* txtWallet = nullptr;
    uikit::TextField* TxtCoin = nullptr;
    uikit::Button* BtnBuyCoin = nullptr;
    uikit::Button* BtnExchange = nullptr;
    uikit::Loader* LoaderLevel = nullptr;

    MainViewEconomy Economy;

private:
    bool m_clicksWired = false;
};

} // namespace client
