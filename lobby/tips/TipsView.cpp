/*
 * Shows a message box with one button and carries out what OK means for its content. OnEnter picks
 * the title from the type of Data. A click starts a coroutine that examines Data again: first its
 * type, to run a callback and close the box, then, for a plain text, its wording, to choose a
 * follow-up such as quitting, reconnecting the wallet or leaving the squad. The displayed text is
 * thus also the key: a follow-up runs only if the text equals the language text looked up at the
 * click.
 */
#include "lobby/tips/TipsView.hpp"

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace client
{
namespace
{
mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

// Inside TipsView the member Text hides this helper, so the methods there call it as client::Text.
std::string Text(const char* key)
{
    return LanguageHelper::GetLanguage(key);
}
} // namespace

std::optional<std::string> TipsView::Text() const
{
    // The pointer form of any_cast gives null for empty Data or another type instead of throwing.
    // The type must match exactly: a string literal stored as const char* does not count as a
    // text.
    if (const auto* text = std::any_cast<std::string>(&Data()))
    {
        return *text;
    }
    return std::nullopt;
}

bool TipsView::IsOnTopWith(const std::string& text)
{
    const auto& stack = Views().MenuStack();
    if (stack.empty())
    {
        return false;
    }
    const auto* tips = dynamic_cast<const TipsView*>(stack.back());
    // Another kind of view on top gives null, and a box without a text compares unequal to any
    // string.
    return tips != nullptr && tips->Text() == text;
}

void TipsView::OnEnter()
{
    BaseView::OnEnter();
    // The cached box is entered repeatedly; without the flag one click would run the handler once
    // per entry so far.
    if (!m_clicksWired)
    {
        m_clicksWired = true;
        AddClick(BtnOK, [this] { ClickOk(); });
    }
    RefreshLanguage(ViewComponent());
    ViewComponent()->SetSortingOrder(SortingOrder);
    const std::any& data = Data();
    if (!data.has_value())
    {
        return;
    }
    std::optional<std::string> title;
    if (const std::optional<std::string> text = Text())
    {
        title = *text;
    }
    else if (mox::ui::ParamAs<WallectConnectFail>(data) != nullptr)
    {
        // This record carries no text of its own, so the title is a fixed language text.
        title = client::Text(language_keys::WALLET_FAILED);
    }
    else if (const auto* low = mox::ui::ParamAs<CreateRoomLevelLowParam>(data))
    {
        title = low->Content;
    }
    else if (const auto* exchange = mox::ui::ParamAs<ExchangeParameter>(data))
    {
        title = exchange->Title;
    }
    if (!title)
    {
        return;
    }
    if (TxtTile != nullptr)
    {
        TxtTile->SetText(*title);
    }
    // OK quits the client for both of these texts, and the button's title says so.
    if (BtnOK != nullptr && (*title == client::Text(language_keys::LOGIN_FAILE) ||
                             *title == client::Text(language_keys::WALLET_SERVER_FAIL)))
    {
        BtnOK->SetTitle(client::Text(language_keys::QUIT));
    }
}

void TipsView::ClickOk()
{
    // The scope owns the running handler, and OnDestroy cancels it, so a wait for the wallet is
    // not left running for a destroyed box.
    m_handlers.Spawn(OnBtnOkClicked());
}

Task<> TipsView::OnBtnOkClicked()
{
    // Copied: a callback or a push below may give the box new Data.
    const std::any data = Data();
    if (mox::ui::ParamAs<WallectConnectFail>(data) != nullptr)
    {
        // Stored first, because the next call ends the client.
        StoredSettingsOfRun().SetInt(ConnectedKey, 0);
        QuitClient();
    }
    else if (const auto* low = mox::ui::ParamAs<CreateRoomLevelLowParam>(data))
    {
        // Calling an empty std::function throws std::bad_function_call, and the box would then
        // stay open.
        if (low->Callback)
        {
            low->Callback();
        }
        Views().Pop();
    }
    else if (const auto* exchange = mox::ui::ParamAs<ExchangeParameter>(data))
    {
        if (exchange->Callback)
        {
            exchange->Callback();
        }
        Views().Pop();
    }
    else
    {
        Views().Pop();
    }
    // Points into the local copy, which lives in the coroutine's frame, so the text stays valid
    // across the co_await below. The box is already popped by now, so a follow-up that pushes a
    // view does not put it on top of the box.
    const auto* text = std::any_cast<std::string>(&data);
    if (text == nullptr)
    {
        co_return;
    }
    // The tests are independent and not chained: should two of these keys have the same wording in
    // a language, both follow-ups run.
    if (*text == client::Text(language_keys::NET_CONNECT_ERROR))
    {
        QuitClient();
    }
    if (*text == client::Text(language_keys::LOGIN_FAILE))
    {
        QuitClient();
    }
    if (*text == client::Text(language_keys::PVP_CONNECT_ERROR))
    {
        // The stack is emptied first, so no earlier view lies beneath the main view.
        Views().PopAll();
        Views().Push<MainView>();
    }
    if (*text == client::Text(language_keys::WALLET_SERVER_FAIL))
    {
        QuitClient();
    }
    if (*text == client::Text(language_keys::WALLET_NOT_CONNECT) ||
        *text == client::Text(language_keys::WALLET_RE_CONNECT))
    {
        co_await ReconnectWallet();
    }
    if (*text == client::Text(language_keys::SQUAD_GAME_SERVER_FAILED))
    {
        LeaveSquad();
    }
    if (*text == client::Text(language_keys::VERSION_NOT_MATCH))
    {
        QuitClient();
    }
}

// Ends a live connection, then asks the same connector to resume its session. A missing kit or
// connector, or a failed call, leaves as an exception through the awaiting click handler.
Task<> TipsView::ReconnectWallet()
{
    wallet::IWalletKit& kit = RequireWalletKit();
    std::shared_ptr<wallet::IConnector> connector = kit.GetConnector(wallet::ConnectorKind::WalletConnect);
    if (connector == nullptr)
    {
        throw wallet::WalletKitError("No WC connector");
    }
    // Set before the first wait, so LoginView has the connector even if a later call fails.
    LoginView::Connector = connector;
    if (connector->IsAccountConnected())
    {
        engine::Log::Error("begin DisconnectAsync");
        // Awaited so that the old connection is closed before the resume begins.
        co_await DisconnectAsync(connector);
        engine::Log::Error("end DisconnectAsync");
    }
    // The bool answer is dropped on purpose; a failure still throws.
    static_cast<void>(co_await ResumeSessionAsync(connector));
}

// Does not wait for the server: the main view opens at once, with the loading view shown until the
// reply arrives.
void TipsView::LeaveSquad()
{
    if (kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance())
    {
        auto leave = kest::proto::ProtocolObject::New<kest::proto::SquadLeaveREQ>();
        leave->RoomRemainCoin = 0;
        // Captures nothing, so it can run after the box is destroyed.
        manager->Request<kest::proto::SquadLeaveACK>(std::move(leave),
                                                     [](kest::proto::SquadLeaveACK* ack)
                                                     {
                                                         // Comes before the code is read, so a refused
                                                         // request hides the loading view too.
                                                         Views().Hide<LoadingView>();
                                                         const auto code = static_cast<std::int32_t>(ack->Code);
                                                         if (code == 0)
                                                         {
                                                             engine::Log::Error("exit room");
                                                         }
                                                         else
                                                         {
                                                             engine::Log::Error(
                                                                 kest::proto::MessageMeta::GetErrorCodeString(code));
                                                         }
                                                     });
    }
    Views().Show<LoadingView>();
    Views().Push<MainView>();
}

} // namespace client
