#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Task.hpp"
#include "framework/core/TaskScope.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "lobby/login/LoginController.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SyncContext.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/wallet/IWalletKit.hpp"

namespace kest::proto
{
class VerifyACK;
class LoginACK;
} // namespace kest::proto

namespace client
{

// The login screen, the first view the application object pushes (component "Login"; exclusive, cached). It
// pairs with a wallet through the wallet kit (or resumes the stored session), proves the wallet address to the
// login server (a challenge, the wallet's signature of the login text, the proof), logs in to the game server
// with the proof's game token, enters the game and opens the lobby. Main thread; the kit's connection-error
// event is posted here from any thread.
class LoginView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(LoginView, "LoginView")
public:
    using Self = LoginView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Login"};

    // Registry page size.
    static constexpr int Max = 20;
    // How long a login-server reply may take.
    static constexpr std::int32_t ReplyTimeoutMs = 15000;
    // The longest a challenge may live.
    static constexpr std::int64_t MaxChallengeSeconds = 150;
    // Login timer ticks before "LOGIN_FAILE".
    static constexpr float LoginTimerTicks = 40;
    static constexpr std::string_view LoginTimerName = "login";

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnLogin", &Self::BtnLogin);
        b.Field("LoginCtrl", &Self::LoginCtrl);
        b.Field("ComWallet", &Self::ComWallet);
        b.Field("ComWating", &Self::ComWating);
        b.Field("ListWallet", &Self::ListWallet, "ComWallet.ListWallet");
        b.Field("ListProtocol", &Self::ListProtocol, "ComWallet.ListProtocol");
        b.Field("BtnConnect", &Self::BtnConnect, "ComWallet.BtnConnect");
        b.Field("txtVersion", &Self::txtVersion);
    }

    // The kit's WalletConnect connector once a flow took it, shared by every login view and the message box.
    static inline std::shared_ptr<wallet::IConnector> Connector;
    // The pairing in progress on Connector.
    static inline std::shared_ptr<wallet::ConnectionProposal> connectionProposal;

    // Connector's answer to its resume of the saved pairing, or none without a connector. The connector is held
    // until the answer comes, even if Connector changes meanwhile.
    static std::optional<Task<bool>> ResumeConnectorSession();

    // The six lines the wallet signs, joined by "\n".
    static std::string LoginText(std::string_view host, std::string_view address, std::string_view nonce,
                                 std::string_view expiry);
    // The challenge's checks: a nonce of 64 hexadecimal digits, an expiry that parses as a 64-bit integer, after
    // now and at most 150 s after it.
    static bool ValidChallenge(std::string_view nonce, std::string_view expiry, std::int64_t nowSeconds);
    // The two list slots: TokenPocket's entry, then MetaMask's (a later match wins); a one-entry page keeps one
    // slot unless its entry is MetaMask's.
    static std::vector<std::optional<wallet::WalletEntry>> SortWallets(const std::vector<wallet::WalletEntry>& entries);

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<LoginController>();
    }
    LoginController& Session() const;

    // A view freed off the stack (the view system frees every view at its shutdown) drops its wallet
    // subscriptions too.
    ~LoginView() override;

    void OnEnter() override;
    // At the view system's shutdown: the wallet subscriptions dropped, the flows and the login timer ended.
    void OnDestroy() override;

    // The click of BtnLogin.
    void OnLoginButtonClicked();
    Task<> InitializeAsync();
    void OnWalletAccountConnected(wallet::AccountGetter getter);
    Task<> CompleteWalletLoginAsync(wallet::AccountGetter getter);
    Task<> AuthenticateWalletAsync(std::string address);
    Task<> ReconnectWalletAsync();

    // The wallet picker.
    Task<> ShowWalletPickerAsync();
    Task<> GetWallets();
    // Draws slot `index` of the wallets into a list row: title, icon and one click handler bound to its entry.
    void ItemRenderer(int index, uikit::Element* item);
    // The click of list row `index`.
    void OnWalletItemClicked(int index);
    engine::Routine OpenDeepLinkWhenReady(wallet::WalletEntry wallet);

    void ConnectLoginServer(std::string user, std::string channelType,
                            std::function<void(kest::proto::VerifyACK*)> callback);
    void ConnectGameServer(const kest::proto::VerifyACK& ack, std::function<void(kest::proto::LoginACK*)> callback);
    void LoginCallback(kest::proto::LoginACK* ack);
    void EnterGameReq();

    // The wallet events.
    void InstanceOnSessionConnected() {}
    void InstanceOnSessionDisconnected();
    void SignClientOnSessionConnected();
    void OnSessionErrored();

    void OnLoginTimerTick();

    const std::string& UseId() const { return uid; }
    void UseId(const std::string& value);

    uikit::Button* BtnLogin = nullptr;
    uikit::StateController* LoginCtrl = nullptr;
    uikit::Component* ComWallet = nullptr;
    uikit::Component* ComWating = nullptr;
    uikit::List* ListWallet = nullptr;
    uikit::List* ListProtocol = nullptr;
    uikit::Button* BtnConnect = nullptr;
    uikit::TextField* txtVersion = nullptr;

    bool login = false;
    bool loginSuccess = false;
    bool loginClicked = false;
    bool walletEventsSubscribed = false;
    bool ignoreNextWalletDisconnect = false;
    std::optional<Task<>> walletAccountTask;
    float timer = 0;
    std::optional<wallet::WalletEntry> selectedWallet;
    std::vector<wallet::ChainInfo> selectedChains;
    std::vector<std::optional<wallet::WalletEntry>> wallets;
    int walletPage = 0;

private:
    Task<> LoginClick();
    // One request to the login server on a connection of its own, raced against ReplyTimeoutMs: the reply, or
    // none when the time won (a later reply is ignored).
    Task<std::optional<kest::proto::VerifyACK>> AskLoginServer(std::string user);
    void OnWalletClicked(const wallet::WalletEntry& entry);
    // OnWalletClicked with its error logged: the click handler of a list row.
    void ClickWallet(const wallet::WalletEntry& entry);
    void SetWalletItems(std::size_t count);
    // BtnLogin touchable and not grayed.
    void SetLoginButtonUsable();
    // BtnLogin's click and ListWallet's item renderer, once: the members are injected after OnCreate.
    void WireClicks();
    void ShowWaiting(bool shown);
    void StartLoginTimer();
    void SubscribeWalletEvents(wallet::IWalletKit& kit);
    void UnsubscribeWalletEvents();
    void OnGameConnected(bool ready, std::string token, std::int32_t serverId,
                         std::function<void(kest::proto::LoginACK*)> callback);
    void PushTips(std::string text);
    // A refused LoginACK or EnterGameACK: the code by name, then "VERSION_NOT_MATCH" (3000) or "LOGIN_FAILE".
    void Refused(std::string_view step, std::int32_t code);

    std::string uid;
    bool m_clicksWired = false;
    TaskScope m_flows;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    engine::SyncContext* m_mainContext = nullptr;
    wallet::IWalletKit* m_subscribedKit = nullptr;
    std::vector<std::function<void()>> m_unsubscribe;
};

} // namespace client
