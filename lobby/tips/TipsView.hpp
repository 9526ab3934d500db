#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/Task.hpp"
#include "framework/core/TaskScope.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "framework/ui/ViewParam.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{

class TipsController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(TipsController, "TipsController")
};

// The wallet-failure notice: OK stores "Connected" = 0 and quits.
struct WallectConnectFail : mox::ui::ViewParam
{
};

// A confirmation whose OK runs Callback (when set) before the box closes.
struct CreateRoomLevelLowParam : mox::ui::ViewParam
{
    std::function<void()> Callback;
    std::string Content;
};

struct ExchangeParameter : mox::ui::ViewParam
{
    std::string Title;
    std::function<void()> Callback;
};

// The client's one message box (component "TipsWindow"): a text (a std::string, as a rule already a language
// text), or one of the records above, as its Data. Not exclusive, cached; it lies at sorting order 999. OK acts by
// the kind of Data and, for a text, by which language text it is. Main thread.
class TipsView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(TipsView, "TipsView")
public:
    using Self = TipsView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "TipsWindow"};
    static constexpr int SortingOrder = 999;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnOK", &Self::BtnOK);
        b.Field("TxtTile", &Self::TxtTile);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<TipsController>();
    }
    bool Exclusive() const override { return false; }

    void OnEnter() override;
    void OnDestroy() override { m_handlers.Cancel(); }

    // The click of BtnOK: runs OnBtnOkClicked; an error in it is logged.
    void ClickOk();
    Task<> OnBtnOkClicked();

    // The stack's top is the message box showing this text.
    static bool IsOnTopWith(const std::string& text);
    // The text the box shows, when its Data is a text.
    std::optional<std::string> Text() const;

    uikit::Button* BtnOK = nullptr;
    uikit::TextField* TxtTile = nullptr;

private:
    static Task<> ReconnectWallet();
    static void LeaveSquad();

    TaskScope m_handlers;
    // BtnOK's click, added at the first entry: the members are injected after OnCreate.
    bool m_clicksWired = false;
};

} // namespace client
