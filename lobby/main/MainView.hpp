#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/core/EventHandler.hpp"
#include "framework/core/Task.hpp"
#include "framework/core/TaskScope.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "lobby/main/MainController.hpp"
#include "lobby/main/MainViewEconomy.hpp"
#include "match/flow/MatchRecords.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/ComboBox.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/TextInput.hpp"

namespace client
{

// The lobby (component "Main"): the player's name, level, balance and wallet, the network indicator, the
// language box, the sound switches, renaming and logout, and the ways into the demo, the rooms and the economy
// flows. Created once and cached; exclusive. Main thread only.
class MainView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(MainView, "MainView")
public:
    using Self = MainView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Main"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtName", &Self::TxtName);
        b.Field("TxtLevel", &Self::TxtLevel);
        b.Field("LoaderLevel", &Self::LoaderLevel);
        b.Field("TxtCoin", &Self::TxtCoin);
        b.Field("txtWallet", &Self::txtWallet);
        b.Field("txtVersion", &Self::txtVersion);
        b.Field("ComWifi", &Self::ComWifi);
        b.Field("ComWating", &Self::ComWating);
        b.Field("NoticeCtrl", &Self::NoticeCtrl);
        b.Field("LogoutCtrl", &Self::LogoutCtrl);
        b.Field("BtnAudio", &Self::BtnAudio);
        b.Field("BtnMusic", &Self::BtnMusic);
        b.Field("DopLan", &Self::DopLan);
        b.Field("BtnSingle", &Self::BtnSingle);
        b.Field("BtnOnline", &Self::BtnOnline);
        b.Field("BtnBuyCoin", &Self::BtnBuyCoin);
        b.Field("BtnExchange", &Self::BtnExchange);
        b.Field("BtnHistory", &Self::BtnHistory);
        b.Field("BtnShop", &Self::BtnShop);
        b.Field("BtnSetting", &Self::BtnSetting);
        b.Field("BtnLogout", &Self::BtnLogout);
        b.Field("BtnOK", &Self::BtnOK);
        b.Field("BtnCancel", &Self::BtnCancel);
    }

    MainView();

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<MainController>();
    }

    void OnCreate() override;
    void OnInjected() override;
    // The whole entry: texts, version, balance request, overlay, "Connected" 1, switches, player values, music,
    // wallet, the pending-order and match checks, the language box.
    void OnEnter() override;
    // Back from a dialog above: overlay hidden, "Connected" 1, switches and player values.
    void OnResume() override;
    void OnDestroy() override;

    // The same description as MainController::SetMatchData.
    static MatchDataInfo SetMatchData(const kest::proto::PVPReadyACK& ack);
    // Sends TeamStatusREQ. A non-zero code is written as an error line; a reply naming a prepared match (an
    // address) broadcasts event 10, starts it through the match manager and shows the loading view.
    static void CheckBattle();

    // The network indicator for a latency in milliseconds: page 2 above 150, 1 above 80, else 0.
    void OnPing(std::int32_t latencyMs);
    void OnCoinUpdate(std::int64_t coin);
    // Fills the language box: the seven language names, the current one as title and index.
    void RefreshLanguageBox();
    void OnLanguageChanged();
    // TxtName lost the focus: ChangeNameREQ.
    void Rename();
    void SetMusicOn(bool on);
    void SetSfxOn(bool on);
    Task<> Logout();
    // Buys the next level from the balance (no dialog); nothing calls it.
    void SendUpgradeReq();
    void ShowWaiting(bool shown);

    uikit::TextInput* TxtName = nullptr;
    uikit::TextField* TxtLevel = nullptr;
    uikit::Loader* LoaderLevel = nullptr;
    uikit::TextField* TxtCoin = nullptr;
    uikit::TextField* txtWallet = nullptr;
    uikit::TextField* txtVersion = nullptr;
    uikit::Component* ComWifi = nullptr;
    uikit::Component* ComWating = nullptr;
    uikit::StateController* NoticeCtrl = nullptr;
    uikit::StateController* LogoutCtrl = nullptr;
    uikit::Button* BtnAudio = nullptr;
    uikit::Button* BtnMusic = nullptr;
    uikit::ComboBox* DopLan = nullptr;
    uikit::Button* BtnSingle = nullptr;
    uikit::Button* BtnOnline = nullptr;
    uikit::Button* BtnBuyCoin = nullptr;
    uikit::Button* BtnExchange = nullptr;
    uikit::Button* BtnHistory = nullptr;
    uikit::Button* BtnShop = nullptr;
    uikit::Button* BtnSetting = nullptr;
    uikit::Button* BtnLogout = nullptr;
    uikit::Button* BtnOK = nullptr;
    uikit::Button* BtnCancel = nullptr;

    MainController* mainController = nullptr;
    std::optional<kest::proto::AllConfig> allConfig;
    // The coin purchase, the withdrawal and the pending-order check.
    MainViewEconomy Economy;

protected:
    void RefreshFromController() override;

private:
    void ShowSwitchesAndPlayer();
    void RequestCoin();

    mox::events::EventHandler<std::int64_t> m_onCoin;
    mox::events::EventHandler<std::int32_t> m_onPing;
    TaskScope m_tasks;
    bool m_wired = false;
};

} // namespace client
