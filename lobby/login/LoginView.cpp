/*
 * Carries a player from the login button to the lobby. A click prepares the wallet kit, then uses
 * the connected account, resumes a stored session or shows the wallet picker; a picked wallet is
 * opened by deep link and comes back through the AccountConnected event. CompleteWalletLoginAsync
 * then has the wallet sign a challenge from the login server, trades the proof for a game token
 * and connects to the game server, whose replies fill the LoginController and push the main view.
 * A failed wallet login leads back to the picker.
 */
#include "lobby/login/LoginView.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include <fmt/format.h>

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/Delay.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TaskCompletionSource.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/login/AddressSettings.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/WallClock.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/Hex.hpp"

namespace client
{
namespace
{
using kest::proto::LoginACK;
using kest::proto::VerifyACK;

constexpr std::string_view ChannelType = "wallet";

mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

std::string Text(const char* key)
{
    return LanguageHelper::GetLanguage(key);
}

// Changes only A to Z, whatever the locale: "0xAbC" becomes "0xabc". The session name, the
// requests and the signed text thus share one spelling of an address.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Reads a decimal int64 with an optional sign, after trimming; a lone sign or any other character
// gives nullopt. Digits gather in an unsigned magnitude because 9223372036854775808, the size of
// the lowest int64, has no positive int64.
std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    text = engine::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing overflows. For positive input at magnitude
        // 922337203685477580 a next digit of 7 passes, since (limit - 7) / 10 is that same number;
        // 8 gives one less and is refused.
        if (magnitude > (limit - digit) / 10)
        {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    return negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Version of row 0 of the design table AllConfig; empty when the table has no row.
std::string ClientVersion()
{
    const auto& rows = kest::table::GlobalData::Table.AllConfig;
    return rows.empty() ? std::string() : rows.front().Version;
}

std::string DescribeError(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown error";
    }
}
} // namespace

// Gives nullopt until OnWalletClicked has stored a connector, which a caller can tell apart from a
// resume that answered false.
std::optional<Task<bool>> LoginView::ResumeConnectorSession()
{
    if (!Connector)
    {
        return std::nullopt;
    }
    return ResumeSessionAsync(Connector);
}

// Builds the text the wallet signs in AuthenticateWalletAsync. The signature covers every byte of
// it, so a changed label, line break or letter case makes a different message, and whoever checks
// it must build the same one.
std::string LoginView::LoginText(std::string_view host, std::string_view address, std::string_view nonce,
                                 std::string_view expiry)
{
    return fmt::format("Coilrun Arena wallet login\nServer: {}\nChain ID: 42161\nWallet: {}\nNonce: {}\nExpires: {}",
                       host, address, nonce, expiry);
}

// Accepts a nonce of exactly 64 hex digits and an expiry in Unix seconds that is later than now
// and at most MaxChallengeSeconds ahead. At 1000, an expiry of 1000 is refused and 1000 +
// MaxChallengeSeconds is still accepted.
bool LoginView::ValidChallenge(std::string_view nonce, std::string_view expiry, std::int64_t nowSeconds)
{
    if (nonce.size() != 64 || !evm::IsHexDigits(nonce))
    {
        return false;
    }
    const std::optional<std::int64_t> expires = ParseInt64(expiry);
    return expires && nowSeconds < *expires && nowSeconds + MaxChallengeSeconds >= *expires;
}

// Gives TokenPocket slot 0 and MetaMask slot 1; a later entry of the same name replaces an earlier
// one. Other wallets are left out but still count towards the size. A list of MetaMask alone gives
// two slots, the first empty, which keeps slots[1] in range; TokenPocket alone gives one.
std::vector<std::optional<wallet::WalletEntry>> LoginView::SortWallets(const std::vector<wallet::WalletEntry>& entries)
{
    bool metaMask = false;
    for (const wallet::WalletEntry& entry : entries)
    {
        metaMask = metaMask || entry.Name.find("MetaMask") != std::string::npos;
    }
    std::vector<std::optional<wallet::WalletEntry>> slots(std::max<std::size_t>(entries.size(), metaMask ? 2 : 0));
    for (const wallet::WalletEntry& entry : entries)
    {
        if (entry.Name.find("TokenPocket") != std::string::npos)
        {
            slots[0] = entry;
        }
        if (entry.Name.find("MetaMask") != std::string::npos)
        {
            slots[1] = entry;
        }
    }
    return slots;
}

// The cast is unchecked and the result dereferenced, so the view must have a LoginController when
// this is called.
LoginController& LoginView::Session() const
{
    return *static_cast<LoginController*>(BaseView::Controller());
}

void LoginView::UseId(const std::string& value)
{
    uid = Lower(value);
}

void LoginView::ShowWaiting(bool shown)
{
    if (ComWating != nullptr)
    {
        ComWating->SetVisible(shown);
    }
}

void LoginView::SetWalletItems(std::size_t count)
{
    if (ListWallet == nullptr)
    {
        return;
    }
    ListWallet->SetNumItems(count);
}

void LoginView::SetLoginButtonUsable()
{
    if (BtnLogin != nullptr)
    {
        BtnLogin->SetTouchable(true);
        BtnLogin->SetGrayed(false);
    }
}

void LoginView::WireClicks()
{
    // OnEnter calls this on each entry; a second round would add a second handler to LoginCtrl.
    if (m_clicksWired)
    {
        return;
    }
    m_clicksWired = true;
    AddClick(BtnLogin, [this] { OnLoginButtonClicked(); });
    // Page 1 of LoginCtrl is the wallet list: ComWallet shows on it alone.
    if (LoginCtrl != nullptr && ComWallet != nullptr)
    {
        const auto showWallet = [this, lifetime = Lifetime()]
        {
            if (!lifetime.expired())
            {
                ComWallet->SetVisible(LoginCtrl->selectedIndex() == 1);
            }
        };
        LoginCtrl->onChanged.Add(showWallet);
        showWallet();
    }
    if (ListWallet != nullptr)
    {
        ListWallet->SetItemRenderer(
            [this, lifetime = Lifetime()](int index, uikit::Element* item)
            {
                if (!lifetime.expired())
                {
                    ItemRenderer(index, item);
                }
            });
    }
}

void LoginView::PushTips(std::string text)
{
    Views().Push<TipsView>(std::move(text));
}

void LoginView::OnEnter()
{
    BaseView::OnEnter();
    WireClicks();
    if (txtVersion != nullptr)
    {
        txtVersion->SetText("Version: " + ClientVersion());
    }
    mox::core::MoxWorld::GetSystem<AudioSystem>().LoadAllAudios();
    ShowWaiting(false);
    if (BtnConnect != nullptr)
    {
        BtnConnect->SetGrayed(true);
        BtnConnect->SetTouchable(false);
    }
    selectedChains.clear();
    if (ListProtocol != nullptr)
    {
        ListProtocol->RemoveChildrenToPool();
        ListProtocol->SetVisible(true);
    }
    SetWalletItems(0);
    if (ListWallet != nullptr)
    {
        ListWallet->SetVisible(false);
    }
    mox::core::MoxWorld::GetSystem<AudioSystem>().PlayMusic(AudioSystem::BgmLobby);
}

// Repeats the flag and the unsubscribing of OnDestroy for a view that goes away without it. After
// OnDestroy the second call finds walletEventsSubscribed false and returns.
LoginView::~LoginView()
{
    *m_alive = false;
    UnsubscribeWalletEvents();
}

// Cuts the ways back into the view: m_alive turns off the callbacks that captured it, the kit's
// handlers and the login timer are removed, and the running flows are cancelled.
void LoginView::OnDestroy()
{
    *m_alive = false;
    UnsubscribeWalletEvents();
    kest::TimerUtil::DelTimer(std::string(LoginTimerName));
    m_flows.Cancel();
    walletAccountTask.reset();
}

// --- the login button and the start of the wallet login

void LoginView::OnLoginButtonClicked()
{
    // One login at a time: loginClicked covers the flow started here, and walletAccountTask a
    // login started by an AccountConnected event, which runs outside that flow.
    if (loginClicked || (walletAccountTask && !walletAccountTask->IsCompleted()))
    {
        return;
    }
    loginClicked = true;
    ShowWaiting(true);
    m_flows.Spawn(LoginClick());
}

// Turns any exception of InitializeAsync into a log line and a tip, so that loginClicked is
// cleared on success and failure alike and the button works again.
Task<> LoginView::LoginClick()
{
    std::exception_ptr failure;
    try
    {
        co_await InitializeAsync();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure)
    {
        engine::Log::Error(DescribeError(failure));
        ShowWaiting(false);
        PushTips(Text(language_keys::NET_CONNECT_ERROR));
    }
    loginClicked = false;
}

// Takes the first way in that applies: a connected account, a session to resume when ConnectedKey
// is 1, then the picker. A resume that answers false falls through to the picker; one that throws
// goes through ReconnectWalletAsync, which clears the stored mark and shows the picker itself.
Task<> LoginView::InitializeAsync()
{
    wallet::IWalletKit& kit = RequireWalletKit();
    if (!kit.IsInitialized())
    {
        wallet::KitConfig config;
        config.SupportedChains.push_back(BlockchainSettings::Chain());
        // The qualifier is needed, because inside the class the plain name finds this member
        // instead of the free function.
        co_await client::InitializeAsync(kit, std::move(config));
    }
    // Subscribed before the connecting and resuming below, so that their events find a handler.
    if (!walletEventsSubscribed)
    {
        SubscribeWalletEvents(kit);
        walletEventsSubscribed = true;
    }
    if (kit.IsAccountConnected())
    {
        co_await CompleteWalletLoginAsync([&kit](wallet::Completion<wallet::Account> done)
                                          { kit.GetAccount(std::move(done)); });
        co_return;
    }
    co_await SetActiveChainAsync(kit, BlockchainSettings::Chain());
    if (StoredSettingsOfRun().GetInt(ConnectedKey) == 1)
    {
        // The exception is kept and handled after the block, because a catch handler may not
        // contain co_await.
        std::exception_ptr failure;
        try
        {
            std::shared_ptr<wallet::IConnector> connector = kit.GetConnector(wallet::ConnectorKind::WalletConnect);
            if (connector == nullptr)
            {
                throw wallet::WalletKitError("No WalletConnect connector");
            }
            if (co_await ResumeSessionAsync(connector))
            {
                // The resumed session is expected to have raised AccountConnected, whose handler
                // stores walletAccountTask. Waiting for it keeps loginClicked set until that login
                // ends.
                if (!walletAccountTask)
                {
                    throw wallet::WalletKitError("No wallet login task");
                }
                co_await *walletAccountTask;
                co_return;
            }
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        if (failure)
        {
            engine::Log::Error(DescribeError(failure));
            co_await ReconnectWalletAsync();
            co_return;
        }
    }
    co_await ShowWalletPickerAsync();
}

// Hooks the view to five kit events and stores an undo for each. The undo closures hold the kit by
// reference, so they may run only while that kit exists; m_subscribedKit records which one it was.
void LoginView::SubscribeWalletEvents(wallet::IWalletKit& kit)
{
    m_subscribedKit = &kit;
    m_mainContext = engine::SyncContext::Current();
    const auto account = kit.AccountConnected.Subscribe([this](wallet::AccountGetter getter)
                                                        { OnWalletAccountConnected(std::move(getter)); });
    const auto connected = kit.Core().SessionConnected.Subscribe([this] { InstanceOnSessionConnected(); });
    const auto disconnected = kit.Core().SessionDisconnected.Subscribe([this] { InstanceOnSessionDisconnected(); });
    // The work is posted to the context that was current at subscription instead of running inside
    // the event. The view can be gone by the time the post runs, so the flag is tested there,
    // through the captured copy. Without a context the handler runs at once.
    const auto errored = kit.ConnectionErrored.Subscribe(
        [this, alive = m_alive, context = m_mainContext](const std::string&)
        {
            if (context == nullptr)
            {
                OnSessionErrored();
                return;
            }
            context->Post(
                [this, alive]
                {
                    if (*alive)
                    {
                        OnSessionErrored();
                    }
                });
        });
    const auto signConnected = kit.SignSessionConnected.Subscribe([this] { SignClientOnSessionConnected(); });
    m_unsubscribe = {
        [&kit, account] { kit.AccountConnected.Unsubscribe(account); },
        [&kit, connected] { kit.Core().SessionConnected.Unsubscribe(connected); },
        [&kit, disconnected] { kit.Core().SessionDisconnected.Unsubscribe(disconnected); },
        [&kit, errored] { kit.ConnectionErrored.Unsubscribe(errored); },
        [&kit, signConnected] { kit.SignSessionConnected.Unsubscribe(signConnected); },
    };
}

void LoginView::UnsubscribeWalletEvents()
{
    if (!walletEventsSubscribed)
    {
        return;
    }
    // The kit of the run outlives the views; a test that swaps kits clears the current one first.
    if (wallet::WalletKit::Current() == m_subscribedKit)
    {
        for (const auto& unsubscribe : m_unsubscribe)
        {
            unsubscribe();
        }
    }
    m_unsubscribe.clear();
    m_subscribedKit = nullptr;
    walletEventsSubscribed = false;
}

// Starts the login for the account the wallet reports. An event during an unfinished login is
// dropped, since a new task would replace the one InitializeAsync may be waiting for. A new
// account also withdraws a pending request to ignore a disconnect.
void LoginView::OnWalletAccountConnected(wallet::AccountGetter getter)
{
    if (walletAccountTask && !walletAccountTask->IsCompleted())
    {
        return;
    }
    ignoreNextWalletDisconnect = false;
    walletAccountTask = CompleteWalletLoginAsync(std::move(getter));
}

// Runs the login for one account: the chain first, then the address, then the servers. Failures
// inside the block are caught here and lead to the picker, so a caller that waits for this does
// not learn from an exception that the login failed.
Task<> LoginView::CompleteWalletLoginAsync(wallet::AccountGetter getter)
{
    std::exception_ptr failure;
    try
    {
        wallet::IWalletKit& kit = RequireWalletKit();
        co_await BlockchainSettings::EnsureWalletChainAsync(kit);
        const wallet::Account account = co_await GetAccountAsync(std::move(getter));
        if (!evm::Address::Parse(account.Address))
        {
            throw wallet::WalletKitError("Invalid wallet address");
        }
        UseId(account.Address);
        Session().UserName = uid;
        if (BtnLogin != nullptr)
        {
            BtnLogin->SetTitle(Text(language_keys::LOGIN));
        }
        SetLoginButtonUsable();
        login = true;
        co_await AuthenticateWalletAsync(uid);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (!failure)
    {
        co_return;
    }
    engine::Log::Error("Wallet Connect Failed--" + DescribeError(failure));
    co_await ReconnectWalletAsync();
    Views().Push<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
}

// Proves the address to the login server in two requests. The first sends "challenge:" and the
// address; its reply carries the nonce in Userid and the expiry in LoginToken. The wallet signs
// the text built from them, and "proof:" with address, nonce and signature, joined by colons,
// brings the game token. A step that fails throws, which CompleteWalletLoginAsync turns into a
// return to the picker.
Task<> LoginView::AuthenticateWalletAsync(std::string address)
{
    address = Lower(std::move(address));
    wallet::IWalletKit& kit = RequireWalletKit();

    const std::optional<VerifyACK> challenge = co_await AskLoginServer("challenge:" + address);
    if (!challenge)
    {
        throw wallet::WalletKitError("Wallet challenge timed out");
    }
    // The two replies share one type, and GameToken tells them apart: it must be empty for a
    // challenge and filled for an accepted proof.
    if (challenge->Code != kest::proto::ErrCode{} || !challenge->GameToken.empty())
    {
        throw wallet::WalletKitError("Wallet challenge rejected");
    }
    const std::string& nonce = challenge->Userid;
    const std::string& expiry = challenge->LoginToken;
    if (!ValidChallenge(nonce, expiry, engine::WallClock::NowUnixSeconds()))
    {
        throw wallet::WalletKitError("Invalid wallet challenge");
    }

    const std::string signature =
        co_await PersonalSignAsync(kit, LoginText(AddressSettings::Current().LoginServerHost, address, nonce, expiry));
    // A signature is 65 bytes, so "0x" and 130 hex digits; an empty or shortened answer from the
    // wallet stops here.
    if (!evm::FromPrefixedHex(signature, 65))
    {
        throw wallet::WalletKitError("Wallet signature missing");
    }

    const std::optional<VerifyACK> proof =
        co_await AskLoginServer(fmt::format("proof:{}:{}:{}", address, nonce, signature));
    if (!proof)
    {
        throw wallet::WalletKitError("Wallet verification timed out");
    }
    if (proof->Code != kest::proto::ErrCode{} || proof->GameToken.empty())
    {
        throw wallet::WalletKitError("Wallet verification failed");
    }
    ConnectGameServer(*proof, [this](LoginACK* ack) { LoginCallback(ack); });
}

// Turns the callback of one request into a task, with nullopt for no reply within ReplyTimeoutMs.
// The callback shares ownership of the completion source, so a reply after the time-out still
// finds it, and a second reply is ignored.
Task<std::optional<VerifyACK>> LoginView::AskLoginServer(std::string user)
{
    auto source = std::make_shared<TaskCompletionSource<VerifyACK>>();
    ConnectLoginServer(std::move(user), std::string(ChannelType),
                       [source](VerifyACK* ack)
                       {
                           if (!source->IsCompleted())
                           {
                               source->SetResult(*ack);
                           }
                       });
    Task<VerifyACK> reply = source->Task();
    Task<> timeout = Delay(ReplyTimeoutMs);
    if (co_await WhenAny(reply, timeout) != 0)
    {
        co_return std::nullopt;
    }
    co_return reply.GetResult();
}

// Forgets the login, closes the wallet's session and shows the picker. The stored mark is set to 0
// and saved first, so that the next click does not try to resume. Dropping connectionProposal also
// ends a deep-link routine still waiting for its address.
Task<> LoginView::ReconnectWalletAsync()
{
    login = false;
    loginSuccess = false;
    uid.clear();
    engine::StoredSettings& settings = StoredSettingsOfRun();
    settings.SetInt(ConnectedKey, 0);
    settings.Save();
    kest::TimerUtil::DelTimer(std::string(LoginTimerName));
    connectionProposal.reset();

    wallet::IWalletKit& kit = RequireWalletKit();
    std::exception_ptr failure;
    try
    {
        if (kit.IsAccountConnected())
        {
            // Set before the call, because InstanceOnSessionDisconnected would otherwise report
            // the disconnect asked for here as a connection failure.
            ignoreNextWalletDisconnect = true;
            co_await DisconnectAsync(kit);
        }
        else if (kit.Core().IsConnected())
        {
            ignoreNextWalletDisconnect = true;
            co_await DisconnectAsync(kit.Core());
        }
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure)
    {
        // The requested disconnect did not go through, and a flag left set would swallow the next
        // genuine one.
        ignoreNextWalletDisconnect = false;
        engine::Log::Error("Wallet session disconnect failed--" + DescribeError(failure));
    }
    co_await ShowWalletPickerAsync();
}

// --- the picker

Task<> LoginView::ShowWalletPickerAsync()
{
    if (LoginCtrl != nullptr)
    {
        LoginCtrl->SetSelectedIndex(1);
    }
    selectedChains.clear();
    wallets.clear();
    // GetWallets adds one before asking, so the picker starts at page 1.
    walletPage = 0;
    SetWalletItems(0);
    if (ListProtocol != nullptr)
    {
        ListProtocol->SetVisible(false);
    }
    if (ListWallet != nullptr)
    {
        ListWallet->SetVisible(true);
    }
    SetLoginButtonUsable();
    std::exception_ptr failure;
    try
    {
        wallet::IWalletKit& kit = RequireWalletKit();
        // With an account connected, CompleteWalletLoginAsync sees to the chain instead.
        if (!kit.IsAccountConnected())
        {
            co_await SetActiveChainAsync(kit, BlockchainSettings::Chain());
        }
        co_await GetWallets();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure)
    {
        engine::Log::Error(DescribeError(failure));
        PushTips(Text(language_keys::NET_CONNECT_ERROR));
    }
    // Needed besides the call in GetWallets, which an exception there skips.
    ShowWaiting(false);
}

// Asks for the next page of the registry and appends at most two slots of it to wallets. A page
// with one wallet that is neither TokenPocket nor MetaMask adds one empty slot. A page without
// entries brings a tip; one that can not be parsed throws to the caller.
Task<> LoginView::GetWallets()
{
    ++walletPage;
    ShowWaiting(true);
    const wallet::RegistryResponse response = co_await GetWalletsAsync(RequireWalletKit(), walletPage, Max);
    if (!response.Ok)
    {
        engine::Log::Error(response.Error);
    }
    const auto parsed = wallet::IWalletKit::ParseWalletPage(response.Body);
    if (!parsed.Ok())
    {
        throw wallet::WalletKitError(parsed.Error());
    }
    const std::optional<wallet::WalletPage>& page = parsed.Value();
    if (!page || !page->Data || page->Data->empty())
    {
        PushTips(Text(language_keys::WALLET_SERVER_FAIL));
    }
    else
    {
        const auto slots = SortWallets(*page->Data);
        wallets.insert(wallets.end(), slots.begin(), slots.begin() + std::min<std::ptrdiff_t>(2, std::ssize(slots)));
        SetWalletItems(wallets.size());
    }
    ShowWaiting(false);
}

void LoginView::ItemRenderer(int index, uikit::Element* item)
{
    auto* button = dynamic_cast<uikit::Button*>(item);
    if (button == nullptr || index < 0 || static_cast<std::size_t>(index) >= wallets.size())
    {
        return;
    }
    // An item can be rendered again for another index, and a handler left from before would choose
    // the earlier wallet as well. The new handler keeps its own copy of the entry, which stays
    // valid when wallets is cleared.
    button->onClick().Clear();
    const std::optional<wallet::WalletEntry>& entry = wallets[static_cast<std::size_t>(index)];
    if (!entry)
    {
        // An empty slot draws nothing and takes no click.
        button->SetTitle("");
        button->SetIcon("");
        return;
    }
    button->SetTitle(entry->Name);
    button->SetIcon(entry->Name.find("Mask") != std::string::npos ? "ui://Main/metamask" : "ui://Main/tp");
    button->onClick().Add(
        [this, lifetime = Lifetime(), chosen = *entry](uikit::EventContext&)
        {
            if (!lifetime.expired())
            {
                ClickWallet(chosen);
            }
        });
}

void LoginView::OnWalletItemClicked(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= wallets.size() || !wallets[static_cast<std::size_t>(index)])
    {
        return;
    }
    ClickWallet(*wallets[static_cast<std::size_t>(index)]);
}

// Logs what OnWalletClicked throws, so that no exception passes into the click dispatch.
void LoginView::ClickWallet(const wallet::WalletEntry& entry)
{
    try
    {
        OnWalletClicked(entry);
    }
    catch (...)
    {
        engine::LogCurrentException("LoginView.OnWalletClicked: ");
    }
}

// Starts pairing with the chosen wallet; the login itself begins when AccountConnected fires. The
// timer starts before the steps that can throw, and its time-out takes the busy indicator down if
// no account arrives.
void LoginView::OnWalletClicked(const wallet::WalletEntry& entry)
{
    StartLoginTimer();
    selectedWallet = entry;
    ShowWaiting(true);
    wallet::IWalletKit& kit = RequireWalletKit();
    Connector = kit.GetConnector(wallet::ConnectorKind::WalletConnect);
    if (Connector == nullptr)
    {
        throw wallet::WalletKitError("No WC connector");
    }
    // A proposal still waiting is reused, so a second click opens the same pairing; a new one is
    // made when there is none or the last one has connected.
    if (!connectionProposal || connectionProposal->Connected)
    {
        connectionProposal = Connector->Connect();
    }
    kest::CoroutineManager::StartCoroutineEx(OpenDeepLinkWhenReady(entry));
}

// Waits until the proposal has a pairing address, then opens the wallet with it. The entry is
// taken by value because the routine goes on after the click has returned. Resetting
// connectionProposal ends the wait without opening anything.
engine::Routine LoginView::OpenDeepLinkWhenReady(wallet::WalletEntry wallet)
{
    co_yield nullptr;
    while (connectionProposal && engine::Trim(connectionProposal->PairingAddress).empty())
    {
        co_yield nullptr;
    }
    if (!connectionProposal)
    {
        co_return;
    }
    // The parameter named wallet does not hide the namespace here, since a name before :: is
    // looked up only among namespaces and types.
    if (wallet::IWalletKit* kit = wallet::WalletKit::Current())
    {
        kit->OpenSessionProposalDeepLink(wallet, connectionProposal->PairingAddress);
    }
}

// --- the login timer

void LoginView::StartLoginTimer()
{
    timer = 0;
    kest::TimerUtil::AddTimer(std::string(LoginTimerName), 0, 1000,
                              [this, alive = m_alive]
                              {
                                  if (*alive)
                                  {
                                      OnLoginTimerTick();
                                  }
                              });
}

// Counts ticks until loginSuccess is set, then removes the timer. Past LoginTimerTicks it hides
// the busy indicator, shows a tip and counts from 0 again; it cancels nothing, so an account that
// arrives late can still finish the login.
void LoginView::OnLoginTimerTick()
{
    timer += 1;
    if (loginSuccess)
    {
        kest::TimerUtil::DelTimer(std::string(LoginTimerName));
        return;
    }
    if (timer > LoginTimerTicks)
    {
        timer = 0;
        ShowWaiting(false);
        const std::string text = Text(language_keys::LOGIN_FAILE);
        // One box is enough: the timer comes back every 41 ticks while the login has not succeeded.
        if (!TipsView::IsOnTopWith(text))
        {
            PushTips(text);
        }
    }
}

// --- the login server and the game server

void LoginView::ConnectLoginServer(std::string user, std::string channelType, std::function<void(VerifyACK*)> callback)
{
    // The next InitializeAsync reads this mark as a reason to try resuming the session;
    // ReconnectWalletAsync sets it back to 0.
    StoredSettingsOfRun().SetInt(ConnectedKey, 1);
    auto request = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
    request->Channel = std::move(channelType);
    request->ChannelToken = std::move(user);
    request->ClientVersion = ClientVersion();
    auto messenger =
        std::make_shared<kest::messenger::LoginMessenger>(AddressSettings::Current().LoginAddress(), nullptr);
    messenger->Request<VerifyACK>(std::move(request), std::move(callback));
}

// Points the game messenger at the game server and starts connecting; OnGameConnected goes on from
// there. Token and server ID are copied into the callback, because ack belongs to the caller's
// coroutine, which does not wait for the connection.
void LoginView::ConnectGameServer(const VerifyACK& ack, std::function<void(LoginACK*)> callback)
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        throw wallet::WalletKitError("No messenger manager");
    }
    kest::messenger::GameMessenger& game = *manager->GameMsger();
    const std::string address = AddressSettings::Current().GameAddress();
    game.Address(address);
    engine::Log::Info("ConnectGameServer >> Address=" + address);
    manager->StartCoroutine(game.StartConnect(
        [this, alive = m_alive, token = ack.GameToken, serverId = ack.Default.ServerID,
         callback = std::move(callback)](bool ready) mutable
        {
            if (*alive)
            {
                OnGameConnected(ready, std::move(token), serverId, std::move(callback));
            }
        },
        5.0f));
    // Set once connecting has begun, before its result is known; the next timer tick then removes
    // the login timer. A missing manager throws earlier and leaves it unset.
    loginSuccess = true;
}

void LoginView::OnGameConnected(bool ready, std::string token, std::int32_t serverId,
                                std::function<void(LoginACK*)> callback)
{
    if (!ready)
    {
        engine::Log::Error("Connect game server failed");
        PushTips(Text(language_keys::NET_CONNECT_ERROR));
        return;
    }
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    // Reading starts before the request goes out, so that its reply finds the loop running.
    manager->StartCoroutine(manager->GameMsger()->RecvLoop());
    auto request = kest::proto::ProtocolObject::New<kest::proto::LoginREQ>();
    request->Token = std::move(token);
    request->ServerID = serverId;
    manager->Request<LoginACK>(std::move(request), std::move(callback));
}

// Logs the refusal by the name of its code, or by number when the enum has no name for it. Code
// 3000 shows VERSION_NOT_MATCH, any other LOGIN_FAILE.
void LoginView::Refused(std::string_view step, std::int32_t code)
{
    const std::string_view name = kest::proto::EnumName(static_cast<kest::proto::ErrCode>(code));
    engine::Log::Error(name.empty() ? fmt::format("{}: {}", step, code) : fmt::format("{}: {}", step, name));
    constexpr std::int32_t VersionNotMatch = 3000;
    PushTips(Text(code == VersionNotMatch ? language_keys::VERSION_NOT_MATCH : language_keys::LOGIN_FAILE));
}

// Handles the game server's answer to LoginREQ. Session token, notice and ping are set up before
// the code is looked at, so a refused login gets them too; only code 0 goes on to EnterGameReq.
void LoginView::LoginCallback(LoginACK* ack)
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr || ack == nullptr)
    {
        return;
    }
    kest::messenger::GameMessenger& game = *manager->GameMsger();
    game.SessionEnv(ack->GameToken);
    Session().Notice = ack->Notice;
    game.StartPing();
    const auto code = static_cast<std::int32_t>(ack->Code);
    if (code != 0)
    {
        Refused("LoginACK", code);
        return;
    }
    EnterGameReq();
}

void LoginView::EnterGameReq()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    manager->Request<kest::proto::EnterGameACK>(kest::proto::ProtocolObject::New<kest::proto::EnterGameREQ>(),
                                                [this, alive = m_alive](kest::proto::EnterGameACK* ack)
                                                {
                                                    if (!*alive)
                                                    {
                                                        return;
                                                    }
                                                    const auto code = static_cast<std::int32_t>(ack->Code);
                                                    if (code != 0)
                                                    {
                                                        Refused("EnterGameACK", code);
                                                        return;
                                                    }
                                                    // Stored before MainView is pushed, because the
                                                    // lobby screens read both from the controller.
                                                    Session().TeamInfo = ack->Team;
                                                    Session().AllConfig = ack->AllConfig;
                                                    mox::core::MoxWorld::GetSystem<EffectSystem>().LoadAllEffects();
                                                    mox::core::MoxWorld::GetSystem<SkinSystem>().LoadAllSkins();
                                                    Views().Push<MainView>();
                                                });
}

// --- the wallet events

void LoginView::InstanceOnSessionDisconnected()
{
    // The flag excuses one disconnect, the one ReconnectWalletAsync asked for, and is cleared so
    // that the next one is reported.
    if (ignoreNextWalletDisconnect)
    {
        ignoreNextWalletDisconnect = false;
        return;
    }
    Views().Show<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
}

// Rebuilds the kit's EVM client only for a session on the game's chain. The part after the colon
// is compared: "eip155:42161" gives "42161", while an ID without a colon gives an empty reference
// and is refused.
void LoginView::SignClientOnSessionConnected()
{
    wallet::IWalletKit* kit = wallet::WalletKit::Current();
    if (kit == nullptr)
    {
        return;
    }
    const std::string chainId = kit->Core().ActiveChainId();
    engine::Log::Error(chainId);
    const std::size_t colon = chainId.find(':');
    const std::string reference = colon == std::string::npos ? std::string() : chainId.substr(colon + 1);
    std::string expected;
    try
    {
        expected = BlockchainSettings::Chain().Reference;
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(fmt::format("SignClientOnSessionConnected: {}", error.what()));
        return;
    }
    if (reference.empty() || reference != expected)
    {
        engine::Log::Error(fmt::format("SignClientOnSessionConnected: the session's chain is not the game chain {}; "
                                       "the EVM client is not rebuilt",
                                       expected));
        return;
    }
    kit->RebuildEvmClient(reference);
}

void LoginView::OnSessionErrored()
{
    engine::Log::Error("wallet connect faild");
    Views().Push<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
}

} // namespace client
