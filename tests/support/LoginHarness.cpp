/*
 * Builds a client login environment in the test process, steps it frame by frame and drives the
 * login by clicks. The constructor clears process-wide state, starts the driver and the server
 * roles, publishes their ports, installs the wallet kit and pushes the login view; that order
 * matters, as the later steps read what the earlier ones set. After that, time moves through
 * Frame, which the waiting helpers call until a condition holds. Much of the state is global, so
 * two harnesses can't live at once, and the destructor takes things down in dependency order.
 */
#include "tests/support/LoginHarness.hpp"

#include "platform/uikit/Actions.hpp"

#include <poll.h>

#include <nlohmann/json.hpp>

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/TextLookup.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/AddressSettings.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "lobby/tips/TipsView.hpp"
#include "match/flow/MatchManager.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/WallClock.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/wallet/IWalletKit.hpp"
#include "tests/support/ClientSkinShop.hpp"
#include "tests/support/SourceFiles.hpp"

namespace testing_support
{
namespace
{
// Fills the global design table with one config row, the texts of the client's JSON and the skin
// shop. A text without ID or ENGLISH throws, as does a missing "Language" array, while an absent
// translation in another language becomes an empty string.
void LoadDesignData(std::int64_t chainId, const std::function<void(kest::table::AllConfigDefine&)>& edit)
{
    kest::table::AllConfigDefine row;
    row.Version = "0.1.0";
    row.ChainId = chainId;
    row.RpcUrl = "http://127.0.0.1:8545";
    // The edit comes after the defaults and before the row is copied into the table, so it can
    // override the version, chain or RPC address.
    if (edit)
    {
        edit(row);
    }
    kest::table::GlobalData::Table.Clear();
    kest::table::GlobalData::Table.AllConfig = {row};
    const nlohmann::json texts = nlohmann::json::parse(ReadSourceFile("data/config/Client.json")).at("Language");
    for (const nlohmann::json& text : texts)
    {
        kest::table::LanguageDefine language;
        language.ID = text.at("ID").get<std::string>();
        language.ENGLISH = text.at("ENGLISH").get<std::string>();
        language.KOREAN = text.value("KOREAN", "");
        language.JAPANESE = text.value("JAPANESE", "");
        language.THAI = text.value("THAI", "");
        language.VIETNAMESE = text.value("VIETNAMESE", "");
        language.MALAY = text.value("MALAY", "");
        language.ZH_HANT = text.value("ZH_HANT", "");
        kest::table::GlobalData::Table.Language.push_back(language);
    }
    kest::table::GlobalData::Table.SkinShop = ClientSkinShop();
    // The rows were just replaced, so the index over them is reset last.
    client::LanguageHelper::ResetIndex();
}

// Puts the globals a harness touches back to a known state. It runs at both ends of a harness:
// first so that leftovers of an earlier test don't leak in, last so that this one leaves none.
void ResetProcess()
{
    mox::core::MoxWorld::ResetForTests();
    kest::TimerUtil::ResetForTests();
    uikit::PackageRegistry::Instance().RemoveAllPackages();
    uikit::Root::Instance().ResetForTests();
    engine::Resources::ClearMemoryEntries();
    engine::Resources::SetRootFolder({});
    engine::AudioMixer::Instance().Reset();
    mox::ui::TextLookup::Reset();
    client::BlockchainSettings::ResetForTests();
    client::LoginView::Connector.reset();
    client::LoginView::connectionProposal.reset();
    client::AddressSettings::Current() = client::AddressSettings{};
    // The harness registers the address of its own m_clock here, which must not outlive it.
    kest::messenger::MessengerClocks::SetRealClock(nullptr);
    kest::messenger::MessengerClocks::SetFrameClock(nullptr);
    kest::network::MsgFuncClassAttribute::SetModules({});
    wallet::WalletKit::SetCurrent(nullptr);
    hotload::Host::ResetForTests();
    engine::WallClock::Reset();
    client::LanguageHelper::LANGUAGE_TYPE = kest::table::LanguageType::ENGLISH;
    client::MatchManager::ClearDestroy();
}
} // namespace

LoginHarness::LoginHarness() : LoginHarness(Options{}) {}

LoginHarness::LoginHarness(const Options& options) : m_options(options)
{
    ResetProcess();
    // Without a given folder a temporary one is made and owned through m_folder. A given folder is
    // only used, so a second harness can find the files of the first.
    if (m_options.WalletFolder.empty())
    {
        m_folder = std::make_unique<TempFolder>("login-harness");
        m_walletFolder = m_folder->Path();
    }
    else
    {
        m_walletFolder = m_options.WalletFolder;
    }
    m_wallStartMs = m_options.WallClockMs;
    // Both start values are kept because Frame derives the wall clock from how far the fake clock
    // has moved since this point.
    m_clockStartMs = m_clock.NowMs();
    engine::WallClock::SetForTests(m_wallStartMs);

    m_driver = std::make_unique<engine::FrameDriver>(m_clock);
    m_driver->GetSettings().SetFile(m_walletFolder / "settings.json");
    hotload::Host::SetDriver(m_driver.get());
    m_scenes = std::make_unique<engine::SceneManager>("Start");
    m_runtime = std::make_unique<engine::EngineRuntime>(*m_driver, *m_scenes);
    kest::TimerUtil::SetClock(m_clock);
    kest::messenger::MessengerClocks::SetRealClock(&m_clock);
    m_driver->Start();

    // The roles, in wallet mode, and where the client finds them.
    m_ledger = std::make_shared<WalletLedger>();
    m_registry = std::make_unique<RegistryServerRole>(m_options.RegistryEntries);
    const auto constants = kest::network::CipherConstants::Current();
    client::AddressSettings address;
    if (!m_options.NoGameServer)
    {
        GameServerRole::Script game;
        game.Wallet = m_ledger;
        game.Economy = m_options.Economy;
        if (m_options.Lobby != nullptr)
        {
            // The script gets its own copy of the lobby model, whereas the ledgers are shared
            // pointers the test can go on reading.
            game.Lobby = *m_options.Lobby;
        }
        game.EditReply = m_options.EditGameReply;
        game.MatchEnd = m_options.MatchEnd;
        m_game = std::make_unique<GameServerRole>(constants, game);
        address.GamePort = m_game->Peer().Port();
    }
    else
    {
        // A port nothing listens on: a finished peer's.
        TcpTestPeer closed(constants);
        address.GamePort = closed.Port();
    }
    LoginServerRole::Script login;
    login.Wallet = m_ledger;
    login.LoginHost = address.LoginServerHost;
    login.Knobs = m_options.LoginKnobs;
    m_login = std::make_unique<LoginServerRole>(constants, login);
    address.LoginPort = m_login->Peer().Port();
    // Published only now, since the ports are known once the roles exist. The hosts keep the
    // defaults of AddressSettings.
    client::AddressSettings::Current() = address;

    // The wallet kit, as the launcher installs it.
    engine::StoredSettings walletSettings;
    // The registry's address is passed through settings made for this purpose, not through the
    // driver's settings file.
    walletSettings.SetString(wallet::LocalWalletKit::RegistryUrlSetting, m_registry->Url());
    m_kit = std::make_unique<wallet::LocalWalletKit>(
        wallet::LocalWalletKit::ReadSettings(walletSettings, m_walletFolder), m_driver->GetMainQueue());
    wallet::WalletKit::SetCurrent(m_kit.get());
    // The kit takes its turn before the world in each Update phase. The hook dereferences m_kit,
    // so the driver must not be stepped once the kit is gone.
    m_driver->AddHook(engine::FramePhase::Update,
                      [this]
                      {
                          m_kit->OnFrame();
                          mox::core::MoxWorld::Update(m_driver->DeltaTime());
                      });

    // The world, the design data, the texts and the messenger manager, as the application object makes them.
    mox::core::MoxWorld::Awake();
    LoadDesignData(m_options.ChainId, m_options.EditDesignRow);
    client::LanguageHelper::InstallTextLookup();
    // The UI description has to be available before the login view is pushed below.
    engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", ReadSourceFile("data/ui/Main.json"));
    // The clips, effects and skins the audio, effect and skin systems load.
    engine::Resources::SetRootFolder(ClientResources());
    // The preview snake's components, as the application installs them.
    client::DemoSnake::RegisterComponents();
    kest::network::MsgFuncClassAttribute::SetModules({&client::LobbyHandlerTable()});
    m_manager = m_scenes->CreateGameObject("MessengerManager").AddComponent<kest::messenger::MessengerManager>();
    // The UI system owns the view; m_view is a plain pointer that is good only while the view
    // exists.
    m_view = &mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<client::LoginView>();
    Frame();
}

LoginHarness::~LoginHarness()
{
    // The world goes first (the view drops its wallet subscriptions), then the network, then the kit.
    mox::core::MoxWorld::Destroy();
    mox::core::MoxWorld::ResetForTests();
    // The manager is a component of an object in m_scenes, so it is stopped before the scenes are
    // released.
    if (m_manager != nullptr)
    {
        m_manager->StopAll();
    }
    // The runtime was built on references to the driver and the scenes, so it goes before both.
    m_runtime.reset();
    m_scenes.reset();
    // The global pointer is cleared before the kit it points to is destroyed. The kit in turn was
    // given the driver's main queue, so the driver goes after it.
    wallet::WalletKit::SetCurrent(nullptr);
    m_kit.reset();
    m_driver.reset();
    ResetProcess();
}

// Sets the wall clock to the time the frame will end at, then steps the driver, so code run within
// the frame already sees the new time. If the fake clock has moved 20 ms since the start,
// Frame(16) sets the wall clock to its start plus 36 ms.
void LoginHarness::Frame(std::uint64_t ms)
{
    engine::WallClock::SetForTests(m_wallStartMs + static_cast<std::int64_t>(m_clock.NowMs() + ms - m_clockStartMs));
    m_driver->Step(ms);
    // The top box is sampled once a frame, after the step. A box that stays up for many frames is
    // recorded once, and so are two boxes in a row with the same text.
    if (const std::optional<std::string> text = TopTipsText(); text && (m_tips.empty() || m_tips.back() != *text))
    {
        m_tips.push_back(*text);
    }
}

// The limit is measured on the steady clock, since the fake clock moves by frameMs a round however
// long the round really takes. The condition is tested before the deadline, so one that already
// holds returns true without running a frame.
bool LoginHarness::FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                               std::uint64_t frameMs)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        ::poll(nullptr, 0, 1);
        // The one-millisecond poll before this gives the loopback sockets real time to deliver,
        // which stepping the fake clock alone would not.
        Frame(frameMs);
    }
    return true;
}

std::vector<std::string> LoginHarness::Stack() const
{
    std::vector<std::string> names;
    for (const mox::ui::BaseView* view : mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack())
    {
        // A view without a component still takes a place in the list, so positions match the
        // stack's depth.
        names.push_back(view->ViewComponent() != nullptr ? view->ViewComponent()->name() : "?");
    }
    return names;
}

// Gives nothing when the stack is empty or its top is another kind of view. The view's own text
// comes first; without one, the label's text is used if the label exists.
std::optional<std::string> LoginHarness::TopTipsText() const
{
    const auto& stack = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack();
    if (stack.empty())
    {
        return std::nullopt;
    }
    const auto* tips = dynamic_cast<const client::TipsView*>(stack.back());
    if (tips == nullptr)
    {
        return std::nullopt;
    }
    if (tips->Text())
    {
        return tips->Text();
    }
    return tips->TxtTile != nullptr ? std::optional(tips->TxtTile->text()) : std::nullopt;
}

bool LoginHarness::TopIsMainView() const
{
    const auto& stack = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack();
    return !stack.empty() && dynamic_cast<const client::MainView*>(stack.back()) != nullptr;
}

// Each step runs only if the one before succeeded: the login button is clicked, the first wallet
// is picked, then frames run until the lobby is on top. False means a click failed or a wait
// reached its limit.
bool LoginHarness::LogIn()
{
    return m_view->BtnLogin != nullptr && uikit::Click(*m_view->BtnLogin) && ClickFirstWallet() &&
           FramesUntil([&] { return TopIsMainView(); });
}

// Waits until the view's first wallet entry is present and filled in, then clicks row 0. It
// doesn't open the picker itself, so called without the login button's click it may wait out the
// full limit and return false.
bool LoginHarness::ClickFirstWallet()
{
    if (!FramesUntil([&] { return !m_view->wallets.empty() && m_view->wallets.front().has_value(); }))
    {
        return false;
    }
    // Through the row's own click handler, the way a touch reaches it.
    return m_view->ListWallet->numItems() > 0 && uikit::Click(*m_view->ListWallet->GetChildAt(0));
}

} // namespace testing_support
