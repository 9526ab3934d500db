/*
 * Runs the lobby screen: it shows the player's name, coins, level and language, and turns clicks
 * into view pushes, server requests and stored settings. OnCreate listens for coin and ping
 * events, OnInjected wires the widgets once, and OnEnter and OnResume redraw from the session in
 * LoginController. Requests go through MessengerManager and are skipped without one. The coin,
 * rename and upgrade replies update both the session's TeamInfo and the labels; they test a weak
 * pointer from Lifetime() before touching the view, because they can arrive after it is gone.
 */
#include "lobby/main/MainView.hpp"

#include <fmt/format.h>

#include <array>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/dialogs/CoinDialogs.hpp"
#include "lobby/dialogs/LevelDialogs.hpp"
#include "lobby/history/HistoryView.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/room/RoomView.hpp"
#include "lobby/shop/SettingView.hpp"
#include "lobby/shop/ShopView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "match/flow/MatchManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace client
{
namespace
{
using lobby_access::Bus;
using lobby_access::CodeName;
using lobby_access::Session;
using lobby_access::Views;

// The version of row 0 of the design table AllConfig; empty when the table has no row.
std::string DesignVersion()
{
    const auto& rows = kest::table::GlobalData::Table.AllConfig;
    return rows.empty() ? std::string() : rows.front().Version;
}

// The language names, by LanguageType.
constexpr std::array<const char*, 7> kLanguageKeys = {
    language_keys::ENGLISH,    language_keys::KOREAN, language_keys::JAPANESE, language_keys::THAI,
    language_keys::VIETNAMESE, language_keys::MALAY,  language_keys::ZH_HANT};

// The value stored under this name is a key from kLanguageKeys, not its index, so a saved choice
// does not depend on the order of LanguageType.
constexpr const char* kLanguageSetting = "Language";

AudioSystem& Audio()
{
    return mox::core::MoxWorld::GetSystem<AudioSystem>();
}
} // namespace

MainView::MainView()
{
    // Kept as members so that OnDestroy can hand RemoveEventListener the same objects that
    // OnCreate registered.
    m_onCoin = [this](std::int64_t coin) { OnCoinUpdate(coin); };
    m_onPing = [this](std::int32_t latency) { OnPing(latency); };
}

void MainView::OnCreate()
{
    // For the application's life: the view is cached.
    Bus().AddEventListener<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, m_onCoin);
    Bus().AddEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, m_onPing);
}

// Undoes OnCreate. Both handlers hold a raw this, so they must leave the event system before the
// view goes; the event ids and argument types have to match those used for adding.
void MainView::OnDestroy()
{
    Bus().RemoveEventListener<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, m_onCoin);
    Bus().RemoveEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, m_onPing);
    // Logout runs in m_tasks and uses this view after its wait.
    m_tasks.Cancel();
}

void MainView::OnInjected()
{
    BaseView::OnInjected();
    // Taken on each call, ahead of the guard, so a later injection refreshes it. The cast is
    // unchecked: Controller() must give a MainController or null, and with null the single-player
    // button does nothing.
    mainController = static_cast<MainController*>(Controller());
    // Handlers add up, so wiring twice would make one click run its action twice.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    const std::weak_ptr<const void> alive = Lifetime();
    if (TxtName != nullptr)
    {
        // Leaving the name field sends the rename. The closure holds a raw this, so the weak
        // pointer is tested before the view is used.
        TxtName->onFocusOut().Add(
            [this, alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    Rename();
                }
            });
    }
    // A selected button stands for sound off, as ShowSwitchesAndPlayer sets it: selected gives
    // SetSfxOn(false), unselected gives SetSfxOn(true). The music button below works the same way.
    AddClick(BtnAudio, [this] { SetSfxOn(BtnAudio == nullptr || !BtnAudio->selected()); });
    AddClick(BtnMusic, [this] { SetMusicOn(BtnMusic == nullptr || !BtnMusic->selected()); });
    AddClick(BtnSetting, [] { Views().Push<SettingView>(); });
    AddClick(BtnShop, [] { Views().Push<ShopView>(); });
    AddClick(BtnHistory, [] { Views().Push<HistoryView>(); });
    AddClick(BtnSingle,
             [this]
             {
                 if (mainController != nullptr)
                 {
                     mainController->SendPveMatchStartReq();
                 }
             });
    AddClick(BtnOnline, [] { Views().Push<RoomView>(); });
    // The economy flows.
    Economy.OpenExchangeDialog = [](std::function<void(std::int64_t)> callback)
    {
        auto param = std::make_shared<ExchangeParam>();
        param->Callback = std::move(callback);
        // std::any gives back only the exact type it was filled with, so the parameter is
        // converted to shared_ptr<ViewParam> first; a shared_ptr<ExchangeParam> inside would not
        // be found under the base type.
        Views().Push<ExchangeView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
    };
    AddClick(BtnBuyCoin,
             [this]
             {
                 auto param = std::make_shared<BuyCoinParam>();
                 param->Callback = [this](std::int32_t count) { Economy.BuyCoin(count); };
                 Views().Push<BuyCoinView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
             });
    AddClick(BtnExchange, [this] { Economy.StartExchange(); });
    AddClick(LoaderLevel, [] { Views().Push<BuyNftView>(); });
    AddClick(BtnLogout,
             [this]
             {
                 if (LogoutCtrl != nullptr)
                 {
                     // Page 1 is the state in which the logout waits for an answer: BtnCancel
                     // returns to page 0 and BtnOK starts Logout.
                     LogoutCtrl->SetSelectedIndex(1);
                 }
             });
    AddClick(BtnCancel,
             [this]
             {
                 if (LogoutCtrl != nullptr)
                 {
                     LogoutCtrl->SetSelectedIndex(0);
                 }
             });
    // Logout is a coroutine that may wait for the wallet, so it is spawned as a task and the click
    // returns without blocking.
    AddClick(BtnOK, [this] { m_tasks.Spawn(Logout()); });
    if (DopLan != nullptr)
    {
        DopLan->onChanged().Add(
            [this, alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    OnLanguageChanged();
                }
            });
    }
}

// Does the full entry work: it redraws from the session, asks the server for a fresh balance,
// starts the lobby music and lets the economy flow look for an unfinished order.
void MainView::OnEnter()
{
    BaseView::OnEnter();
    if (txtVersion != nullptr)
    {
        txtVersion->SetText("Version: " + DesignVersion());
    }
    // The reply may come later; until then ShowSwitchesAndPlayer below shows the balance already
    // held in the session.
    RequestCoin();
    if (NoticeCtrl != nullptr)
    {
        NoticeCtrl->SetSelectedIndex(0);
    }
    LoginController* session = Session();
    allConfig = session != nullptr ? session->AllConfig : std::nullopt;
    ShowWaiting(false);
    // Marks the wallet session as resumable for the next start; Logout sets it back to 0.
    StoredSettingsOfRun().SetInt(ConnectedKey, 1);
    ShowSwitchesAndPlayer();
    Audio().PlayMusic(AudioSystem::BgmLobby);
    if (txtWallet != nullptr)
    {
        txtWallet->SetText(session != nullptr ? session->UserName : std::string());
    }
    // Hands the economy flow the widgets it works with before the order check starts.
    Economy.Enter({ComWating, txtWallet, TxtCoin});
    Economy.CheckPendingOrder(); // ends with CheckBattle
    RefreshLanguageBox();
}

// Redraws from the session but leaves out the rest of OnEnter: no coin request, no music start and
// no order check.
void MainView::OnResume()
{
    ShowWaiting(false);
    StoredSettingsOfRun().SetInt(ConnectedKey, 1);
    ShowSwitchesAndPlayer();
}

// Touches the coin label only; without a session, team record or label the shown text stays.
void MainView::RefreshFromController()
{
    const LoginController* session = Session();
    if (session != nullptr && session->TeamInfo && TxtCoin != nullptr)
    {
        TxtCoin->SetText(std::to_string(session->Coin()));
    }
}

void MainView::ShowSwitchesAndPlayer()
{
    if (BtnAudio != nullptr)
    {
        // Inverted on purpose: selected means off, which is what the click handlers in OnInjected
        // expect.
        BtnAudio->SetSelected(!Audio().SfxEnabled);
    }
    if (BtnMusic != nullptr)
    {
        BtnMusic->SetSelected(!Audio().MusicEnabled);
    }
    const LoginController* session = Session();
    if (session == nullptr || !session->TeamInfo)
    {
        // The switches above need no session and are already set; the player's labels keep their
        // old text until a team record exists.
        return;
    }
    const kest::proto::TeamInfo& team = *session->TeamInfo;
    if (TxtName != nullptr)
    {
        TxtName->SetText(team.Name);
    }
    if (TxtCoin != nullptr)
    {
        TxtCoin->SetText(std::to_string(team.Coin));
    }
    if (TxtLevel != nullptr)
    {
        TxtLevel->SetText(std::to_string(team.NftLevel));
    }
    if (LoaderLevel != nullptr)
    {
        LoaderLevel->SetUrl("ui://Main/" + std::to_string(team.NftLevel));
    }
}

// Asks the server for the balance and stores it when the reply has code 0. Without a messenger the
// shown value stays.
void MainView::RequestCoin()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    const std::weak_ptr<const void> alive = Lifetime();
    manager->Request<kest::proto::GetCoinACK>(
        kest::proto::ProtocolObject::New<kest::proto::GetCoinREQ>(),
        [this, alive](kest::proto::GetCoinACK* ack)
        {
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                // A refusal carries no balance: the shown one stays.
                engine::Log::Error(fmt::format("GetCoin failed: {0}", CodeName(code)));
                return;
            }
            // The session is looked up again when the reply arrives, and its balance is updated
            // even if the view is gone by then; the label below is written only while the view
            // lives.
            if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
            {
                session->TeamInfo->Coin = ack->Coin;
            }
            if (!alive.expired() && TxtCoin != nullptr)
            {
                TxtCoin->SetText(std::to_string(ack->Coin));
            }
        });
}

// Shows the balance the event carries. The session's record is not written here.
void MainView::OnCoinUpdate(std::int64_t coin)
{
    if (TxtCoin == nullptr)
    {
        return;
    }
    TxtCoin->SetText(std::to_string(coin));
    engine::Log::Error(TxtCoin->text());
}

void MainView::OnPing(std::int32_t latencyMs)
{
    // No null test is needed here, as ShowLatency returns at once for a null badge.
    lobby_access::ShowLatency(ComWifi, latencyMs);
}

// Rebuilds the whole list, because the language names themselves are translated and change with
// the current language.
void MainView::RefreshLanguageBox()
{
    if (DopLan == nullptr)
    {
        return;
    }
    std::vector<std::string> items;
    items.reserve(kLanguageKeys.size());
    for (const char* key : kLanguageKeys)
    {
        items.push_back(LanguageHelper::GetLanguage(key));
    }
    DopLan->SetItems(std::move(items));
    const auto current = static_cast<int>(LanguageHelper::LANGUAGE_TYPE);
    // Guards the array lookup: with seven keys, 0 to 6 are valid. A type of 6 takes the ZH_HANT
    // key as title, while 7 or -1 would read outside the array and leaves the title alone.
    if (current >= 0 && current < static_cast<int>(kLanguageKeys.size()))
    {
        DopLan->SetTitle(LanguageHelper::GetLanguage(kLanguageKeys[static_cast<std::size_t>(current)]));
    }
    DopLan->SetSelectedIndex(current);
}

void MainView::OnLanguageChanged()
{
    if (DopLan == nullptr)
    {
        return;
    }
    const int index = DopLan->selectedIndex();
    // A box without a selection or with an unknown entry changes nothing.
    if (index < 0 || index >= static_cast<int>(kLanguageKeys.size()))
    {
        return;
    }
    // Must come first: RefreshLanguageBox reads LANGUAGE_TYPE to pick the title and index. The
    // cast relies on the box listing its items in the order of kLanguageKeys, which follows
    // LanguageType.
    LanguageHelper::LANGUAGE_TYPE = static_cast<kest::table::LanguageType>(index);
    RefreshLanguage(ViewComponent());
    RefreshLanguageBox();
    StoredSettingsOfRun().SetString(kLanguageSetting, kLanguageKeys[static_cast<std::size_t>(index)]);
}

// Sends the text of the name field. On success the name in the reply, not the typed one, goes into
// the label and the session; on refusal the session's name is put back into the field.
void MainView::Rename()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr || TxtName == nullptr)
    {
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::ChangeNameREQ>();
    req->Name = TxtName->text();
    const std::weak_ptr<const void> alive = Lifetime();
    manager->Request<kest::proto::ChangeNameACK>(
        std::move(req),
        [this, alive](kest::proto::ChangeNameACK* ack)
        {
            // Here an expired view drops the whole reply, so the session's name is not updated
            // either, unlike the balance in RequestCoin.
            if (alive.expired())
            {
                return;
            }
            LoginController* session = Session();
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                // A refusal names no one: the stored name comes back.
                engine::Log::Error(fmt::format("ChangeName failed: {0}", CodeName(code)));
                if (TxtName != nullptr && session != nullptr && session->TeamInfo)
                {
                    TxtName->SetText(session->TeamInfo->Name);
                }
                return;
            }
            if (TxtName != nullptr)
            {
                TxtName->SetText(ack->Name);
            }
            if (session != nullptr && session->TeamInfo)
            {
                session->TeamInfo->Name = ack->Name;
            }
        });
}

void MainView::SetSfxOn(bool on)
{
    Audio().SetSfxEnable(on);
}

void MainView::SetMusicOn(bool on)
{
    Audio().SetMusicEnable(on);
    // Switching on also requests the lobby track, so that music plays without entering the lobby
    // again.
    if (on)
    {
        Audio().PlayMusic(AudioSystem::BgmLobby);
    }
}

// Disconnects the wallet if one is connected, clears the resume mark and asks the engine to quit.
// The waiting overlay stays up, since the application is about to end.
Task<> MainView::Logout()
{
    ShowWaiting(true);
    // The local shared pointer keeps the connector alive during the co_await, even if
    // LoginView::Connector is replaced meanwhile.
    std::shared_ptr<wallet::IConnector> connector = LoginView::Connector;
    if (connector != nullptr && connector->IsAccountConnected())
    {
        try
        {
            co_await DisconnectAsync(connector);
        }
        catch (const std::exception& error)
        {
            // A failed disconnect still ends the session here: the next start asks for a wallet again.
            engine::Log::Error(fmt::format("Logout: the wallet did not disconnect: {0}", error.what()));
        }
    }
    // Reached after a disconnect, after a failed one and when no wallet was connected. It replaces
    // the 1 written by OnEnter or OnResume, and is written before the quit request so that the
    // change is made while the run is still going.
    StoredSettingsOfRun().SetInt(ConnectedKey, 0);
    QuitClient();
}

// Asks the server to raise the level, then applies the level and the remaining coins from its
// reply.
void MainView::SendUpgradeReq()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    // Shown only after the messenger test, so that the overlay never appears without a request
    // whose reply can remove it.
    ShowWaiting(true);
    // The top view is closed right away, before the outcome is known; a refusal is reported in a
    // TipsView instead.
    Views().Pop();
    auto req = kest::proto::ProtocolObject::New<kest::proto::UpgradeLevelREQ>();
    req->OrderHash.clear();
    const std::weak_ptr<const void> alive = Lifetime();
    manager->Request<kest::proto::UpgradeLevelACK>(
        std::move(req),
        [this, alive](kest::proto::UpgradeLevelACK* ack)
        {
            if (alive.expired())
            {
                return;
            }
            // Comes before the code test, so the overlay goes away on refusal as well as on
            // success.
            ShowWaiting(false);
            if (static_cast<std::int32_t>(ack->Code) != 0)
            {
                Views().Push<TipsView>(std::any(LanguageHelper::GetLanguage(language_keys::UPGRADE_FAILED)));
                return;
            }
            if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
            {
                // Level and balance change together in the session, so a later redraw shows the
                // same pair as the labels below.
                session->TeamInfo->NftLevel = ack->NftLevel;
                session->TeamInfo->Coin = ack->RemainCoin;
            }
            if (TxtLevel != nullptr)
            {
                TxtLevel->SetText(std::to_string(ack->NftLevel));
            }
            if (TxtCoin != nullptr)
            {
                TxtCoin->SetText(std::to_string(ack->RemainCoin));
            }
        });
}

void MainView::ShowWaiting(bool shown)
{
    if (ComWating != nullptr)
    {
        ComWating->SetVisible(shown);
    }
}

// Passes on to MainController, so a match found by CheckBattle is described exactly like one from
// the server's notice.
MatchDataInfo MainView::SetMatchData(const kest::proto::PVPReadyACK& ack)
{
    return MainController::SetMatchData(ack);
}

// Looks for a match the player already belongs to and enters it. The reply handler captures
// nothing, so it needs no lifetime test and works after the view is gone.
void MainView::CheckBattle()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    manager->Request<kest::proto::TeamStatusACK>(
        kest::proto::ProtocolObject::New<kest::proto::TeamStatusREQ>(),
        [](kest::proto::TeamStatusACK* ack)
        {
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                engine::Log::Error(fmt::format("CheckBattle: {0}", CodeName(code)));
                return;
            }
            // An empty address means there is no match to join; this is the normal case and is not
            // logged.
            if (ack->PVPReady.PVPAddress.empty())
            {
                return;
            }
            // Same order as in MainController::PvpReadyAck: announce first, then start.
            Bus().BroadCast(kest::Events::EVENT_GAME_PVPREADY);
            if (MatchManager* matches = MatchManager::Instance())
            {
                matches->StartPvpMatch(SetMatchData(ack->PVPReady), ack->PVPReady.GameHasStart);
            }
            // Opened after the start call, and also when there is no MatchManager.
            Views().Show<LoadingView>();
        });
}

} // namespace client
