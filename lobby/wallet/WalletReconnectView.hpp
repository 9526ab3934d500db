#pragma once

#include <optional>

#include "framework/core/Task.hpp"
#include "framework/core/TaskScope.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{

class WalletReconnectController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(WalletReconnectController, "WalletReconnectController")
};

// The window offering to resume the wallet session (component "WalletReconnect"). Its Data is a bool, failed:
// false for the first offer, true after a failed resume. Not exclusive, cached, sorting order 999. Main thread.
class WalletReconnectView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(WalletReconnectView, "WalletReconnectView")
public:
    using Self = WalletReconnectView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "WalletReconnect"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnOK", &Self::BtnOK);
        b.Field("BtnCancel", &Self::BtnCancel);
        b.Field("TxtTile", &Self::TxtTile);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<WalletReconnectController>();
    }
    bool Exclusive() const override { return false; }

    void OnEnter() override;
    void OnDestroy() override { m_handlers.Cancel(); }

    // Closes the window, asks the wallet kit's core client to resume its session and, when it was not resumed,
    // opens the window again in its retry form. The view below the window stays.
    void ClickOk();
    Task<> OnBtnOkClicked();
    // Closes the window.
    void OnBtnCancelClicked();

    uikit::Button* BtnOK = nullptr;
    uikit::Button* BtnCancel = nullptr;
    uikit::TextField* TxtTile = nullptr;

private:
    TaskScope m_handlers;
    // The buttons' clicks, added at the first entry: the members are injected after OnCreate.
    bool m_clicksWired = false;
};

} // namespace client
