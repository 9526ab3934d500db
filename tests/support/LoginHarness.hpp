#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/login/LoginView.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tests/support/TempFolder.hpp"

namespace kest::messenger
{
class MessengerManager;
}

namespace kest::table
{
struct AllConfigDefine;
}

namespace testing_support
{
namespace chain
{
class EconomyLedger;
}

// A whole login in one process: a fresh world with the shipped UI package and texts, design data naming the
// chain, a frame driver on a fake clock (the timers, the messengers' clocks and the wall clock follow it), the
// messenger manager, the local wallet kit (files in a fresh folder), and loopback login, game and registry roles
// in wallet mode, which the address settings name. Frames are 1 ms of the fake clock unless told otherwise.
class LoginHarness
{
public:
    struct Options
    {
        std::int64_t ChainId = 42161;
        LoginServerRole::WalletKnobs LoginKnobs;
        // The game server is not started (the address names a closed port).
        bool NoGameServer = false;
        // The game server's last word on each reply (GameServerRole::Script::EditReply).
        std::function<void(kest::proto::IProtoMessage&)> EditGameReply;
        std::vector<std::pair<std::string, std::string>> RegistryEntries = RegistryServerRole::DefaultEntries();
        // The wall clock's start (UTC ms).
        std::int64_t WallClockMs = 1715000523045LL;
        // An existing folder for the wallet's files (a second run); empty: a fresh one.
        std::filesystem::path WalletFolder;
        // Changes to the design data's row 0 (the economy's chain, token and bank).
        std::function<void(kest::table::AllConfigDefine&)> EditDesignRow;
        // The game server's economy.
        std::shared_ptr<chain::EconomyLedger> Economy;
        // The game server's lobby model (players, rooms); none: its default replies.
        std::shared_ptr<const LobbyScript> Lobby;
        // The game server's ledger of match ends and room settlements; none: its default replies.
        std::shared_ptr<MatchEndLedger> MatchEnd;
    };

    LoginHarness();
    explicit LoginHarness(const Options& options);
    ~LoginHarness();
    LoginHarness(const LoginHarness&) = delete;
    LoginHarness& operator=(const LoginHarness&) = delete;

    // One frame `ms` later (the wall clock moves with it).
    void Frame(std::uint64_t ms = 1);
    // Frames of `frameMs` until the condition holds, each after a short wait for the network; at most `limit` of
    // real time.
    bool FramesUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(10000), std::uint64_t frameMs = 1);

    client::LoginView& View() { return *m_view; }
    wallet::LocalWalletKit& Kit() { return *m_kit; }
    LoginServerRole& Login() { return *m_login; }
    GameServerRole* Game() { return m_game.get(); }
    RegistryServerRole& Registry() { return *m_registry; }
    WalletLedger& Ledger() { return *m_ledger; }
    engine::FrameDriver& Driver() { return *m_driver; }
    engine::FakeClock& Clock() { return m_clock; }
    const std::filesystem::path& WalletFolder() const { return m_walletFolder; }

    // The view classes on the stack, bottom first ("LoginView", "TipsView", ...).
    std::vector<std::string> Stack() const;
    // The texts of the message boxes pushed so far, in order.
    const std::vector<std::string>& TipsShown() const { return m_tips; }
    // The text a text message box on top shows, if any.
    std::optional<std::string> TopTipsText() const;
    bool TopIsMainView() const;

    // Pairs the wallet by clicking the picker's first entry (TokenPocket) once the list is there.
    bool ClickFirstWallet();
    // The whole login by clicks (login button, first wallet) until the lobby is on top.
    bool LogIn();

private:
    Options m_options;
    std::unique_ptr<TempFolder> m_folder;
    std::filesystem::path m_walletFolder;
    engine::FakeClock m_clock{100000};
    std::unique_ptr<engine::FrameDriver> m_driver;
    std::unique_ptr<engine::SceneManager> m_scenes;
    std::unique_ptr<engine::EngineRuntime> m_runtime;
    std::shared_ptr<WalletLedger> m_ledger;
    std::unique_ptr<RegistryServerRole> m_registry;
    std::unique_ptr<GameServerRole> m_game;
    std::unique_ptr<LoginServerRole> m_login;
    std::unique_ptr<wallet::LocalWalletKit> m_kit;
    kest::messenger::MessengerManager* m_manager = nullptr;
    client::LoginView* m_view = nullptr;
    std::vector<std::string> m_tips;
    std::int64_t m_wallStartMs = 0;
    std::uint64_t m_clockStartMs = 0;
};

} // namespace testing_support
