/*
 * Drives the wallet login from the button click to the lobby through LoginHarness, which stands up
 * a wallet registry, a login server, a game server and a local wallet kit around the login view. A
 * test sets options or knobs, clicks, then steps frames until a condition holds, since the login
 * runs as asynchronous steps. A full pass goes from kit initialisation to wallet choice, approval,
 * signed challenge, accepted proof, game login and lobby. Failures show in the log, the tip on
 * top, the stored "Connected" value and the request counts of the servers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/uikit/Actions.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginHarness.hpp"
#include "tests/support/RecordingLobbySystems.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{
using testing_support::LoginHarness;

// Serves both as the failure message and as the text searched for secrets. The newline keeps a
// match from spanning two entries.
std::string LogText(const testing_support::LogCapture& log)
{
    std::string all;
    for (const engine::LogEntry& entry : log.Entries())
    {
        all += entry.text + "\n";
    }
    return all;
}

// Click, pick TokenPocket, approve, prove and enter: the lobby on top.
bool LogIn(LoginHarness& harness)
{
    uikit::Click(*harness.View().BtnLogin);
    // Stops at the first step that fails: without a picked wallet no frames are spent waiting for
    // the lobby.
    return harness.ClickFirstWallet() && harness.FramesUntil([&] { return harness.TopIsMainView(); });
}

TEST(LoginFlowTest, PairsSignsProvesAndEntersTheLobby)
{
    testing_support::LogCapture log;
    testing_support::RecordingLobbySystems systems;
    LoginHarness harness;
    // These two calls are made while the harness is being built, before any click, so the recorder
    // has to be declared ahead of it.
    EXPECT_EQ(systems.calls, (std::vector<std::string>{"LoadAllAudios", "PlayMusic Bgm_Lobby"}));
    client::LoginView& view = harness.View();
    EXPECT_EQ(view.txtVersion->text(), "Version: 0.1.0");
    EXPECT_FALSE(view.ComWating->visible());
    EXPECT_TRUE(view.BtnConnect->grayed());
    EXPECT_FALSE(view.BtnConnect->touchable());
    EXPECT_FALSE(view.ComWallet->visible()) << "the list page is not selected yet";
    view.BtnLogin->SetGrayed(true); // as a design might have it; the picker and the known address undo it

    ASSERT_TRUE(uikit::Click(*view.BtnLogin));
    EXPECT_FALSE(uikit::Click(*view.BtnLogin)) << "the waiting cover takes a second click";
    // Calling the handler directly gets round the cover. The single registry request counted below
    // shows that this call started nothing.
    view.OnLoginButtonClicked(); // and the handler ignores one while the first runs
    ASSERT_TRUE(harness.ClickFirstWallet()) << LogText(log);
    EXPECT_TRUE(view.ComWallet->visible()) << "page 1 of LoginCtrl shows the list";
    EXPECT_FALSE(view.BtnLogin->grayed());
    EXPECT_TRUE(view.BtnLogin->touchable());
    ASSERT_EQ(view.wallets.size(), 2U);
    EXPECT_EQ(view.wallets[0]->Name, "TokenPocket");
    EXPECT_EQ(view.wallets[1]->Name, "MetaMask");
    EXPECT_EQ(harness.Registry().Requests(), 1U);
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); })) << LogText(log);

    ASSERT_EQ(harness.Ledger().Signers().size(), 1U) << "one accepted proof";
    const std::string address = harness.Ledger().Signers().front();
    // The user id of the view and the controller's UserName are both the wallet address whose
    // proof the login server accepted.
    EXPECT_EQ(view.UseId(), address);
    auto* controller =
        mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<client::LoginController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->UserName, address);
    EXPECT_TRUE(controller->TeamInfo.has_value());
    EXPECT_TRUE(harness.Game()->LoggedIn());
    EXPECT_TRUE(view.loginSuccess);
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"MainView"})) << "the login view left the stack";
    EXPECT_EQ(systems.calls,
              (std::vector<std::string>{"LoadAllAudios", "PlayMusic Bgm_Lobby", "LoadAllEffects", "LoadAllSkins"}));
    EXPECT_TRUE(kest::TimerUtil::Existed("login"));
    // One step of 1,000 ms is one tick of the "login" timer. The timer deletes itself on that
    // tick, not at the moment of success, so it still existed just above.
    harness.Frame(1000);
    EXPECT_FALSE(kest::TimerUtil::Existed("login")) << "deleted at the first tick after success";
    EXPECT_EQ(harness.Kit().RebuiltEvmClients(), (std::vector<std::string>{"42161", "42161"}))
        << "the signing session and the chain check";
    EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey), 1);

    // No secret reaches the log: the key, the signature, the pairing address, the nonce or the game token.
    const std::string all = LogText(log);
    const std::string key = harness.Kit().GetSettings().KeyFile.string();
    std::ifstream keyFile(key, std::ios::binary);
    const std::string keyBytes((std::istreambuf_iterator<char>(keyFile)), std::istreambuf_iterator<char>());
    // The key file is read as raw bytes and turned into hex, the form in which a key would show up
    // in log text.
    const std::string keyHex = evm::ToHex(std::vector<std::uint8_t>(keyBytes.begin(), keyBytes.end()));
    EXPECT_EQ(all.find(keyHex), std::string::npos);
    EXPECT_EQ(all.find("local:"), std::string::npos) << "pairing address";
    const std::vector<std::string> secrets = harness.Ledger().Secrets();
    EXPECT_EQ(secrets.size(), 3U) << "nonce, signature, game token";
    for (const std::string& secret : secrets)
    {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        // Searches for characters 2 to 41 as well, so a secret logged without its first two
        // characters, or cut off after 42, is found too.
        EXPECT_EQ(all.find(secret.substr(2, 40)), std::string::npos) << secret;
    }
    EXPECT_EQ(all.find("proof:"), std::string::npos);
    EXPECT_EQ(all.find("challenge:"), std::string::npos);
    EXPECT_EQ(all.find(std::to_string(testing_support::GameServerRole::Script{}.GameToken)), std::string::npos);
    // The token is a number, so it is looked for in decimal and in hex.
    EXPECT_EQ(all.find(fmt::format("{:x}", testing_support::GameServerRole::Script{}.GameToken)), std::string::npos);
}

} // namespace

namespace
{

// Expected tips are looked up by key, so the tests hold for whichever language is current.
std::string Text(const char* key)
{
    return client::LanguageHelper::GetLanguage(key);
}

// A refused attempt: the failure logged, back at the wallet list (fetched again), "WALLET_FAILED" on top and
// "Connected" 0 in the saved settings.
void ExpectWalletFailure(LoginHarness& harness, const testing_support::LogCapture& log, const std::string& error)
{
    // Two waits, since the log line and the tip need not come in the same frame. The second list
    // request must be counted by the time the tip is up, because it is checked without a further
    // wait. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(harness.FramesUntil([&] { return log.Contains("Wallet Connect Failed--" + error); })) << LogText(log);
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopTipsText() == Text("WALLET_FAILED"); })) << LogText(log);
    EXPECT_EQ(harness.Registry().Requests(), 2U) << "the wallet list again";
    EXPECT_EQ(harness.View().walletPage, 1);
    EXPECT_EQ(harness.View().UseId(), "");
    EXPECT_FALSE(harness.View().login);
    // Reads the file on disk, not the settings in memory, so it proves that the value was saved.
    std::ifstream saved(harness.WalletFolder() / "settings.json");
    const nlohmann::json file = nlohmann::json::parse(saved, nullptr, false);
    // The default of -1 keeps a missing entry from passing as 0.
    EXPECT_EQ(file.value("Connected", -1), 0) << file.dump();
    EXPECT_FALSE(harness.Kit().IsAccountConnected()) << "the session was dropped";
    EXPECT_FALSE(harness.TopIsMainView());
}

TEST(LoginFlowTest, ChallengeChecks)
{
    // An unset nonce or expiry leaves the server to fill in its own, the expiry then lying
    // expirySeconds ahead. Each case spoils one field and keeps the others valid, so the refusal
    // can be traced to that field.
    struct Case
    {
        const char* name;
        std::optional<std::string> nonce;
        std::optional<std::string> expiry;
        std::int64_t expirySeconds;
        std::string gameToken;
        const char* error; // nullptr: accepted
    };
    const std::string hex64(64, 'a');
    // A nonce must be exactly 64 hex digits in either case. The expiry must lie ahead, by 150 s at
    // the most: 0 and 151 are refused, 150 passes. A challenge that carries a game token is
    // refused with a text of its own.
    const std::vector<Case> cases = {
        {"63 digits", std::string(63, 'a'), std::nullopt, 120, "", "Invalid wallet challenge"},
        {"65 digits", std::string(65, 'a'), std::nullopt, 120, "", "Invalid wallet challenge"},
        {"not hex", std::string(63, 'a') + "g", std::nullopt, 120, "", "Invalid wallet challenge"},
        {"expires now", std::nullopt, std::nullopt, 0, "", "Invalid wallet challenge"},
        {"151 s ahead", std::nullopt, std::nullopt, 151, "", "Invalid wallet challenge"},
        {"expiry no number", std::nullopt, std::string("x"), 120, "", "Invalid wallet challenge"},
        {"game token", std::nullopt, std::nullopt, 120, "t0k3n", "Wallet challenge rejected"},
        {"150 s ahead", std::nullopt, std::nullopt, 150, "", nullptr},
        {"upper-case nonce", std::string(64, 'F'), std::nullopt, 120, "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that a failure logged by an earlier case cannot
        // satisfy the search.
        testing_support::LogCapture log;
        LoginHarness::Options options;
        options.LoginKnobs.Nonce = c.nonce;
        options.LoginKnobs.Expiry = c.expiry;
        options.LoginKnobs.ExpirySeconds = c.expirySeconds;
        options.LoginKnobs.ChallengeGameToken = c.gameToken;
        LoginHarness harness(options);
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.ClickFirstWallet());
        if (c.error == nullptr)
        {
            EXPECT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); })) << LogText(log);
            continue;
        }
        ExpectWalletFailure(harness, log, c.error);
        // The login server counts the challenge request as 1 and a proof as 2, so 1 means the
        // client stopped before it answered the challenge.
        EXPECT_EQ(harness.Login().Verified(), 1U) << "no proof sent";
    }
}

TEST(LoginFlowTest, RefusedProofIsAWalletFailure)
{
    // Both codes end in the same text and tip here, while the same codes in a game login reply
    // show different tips.
    for (std::int32_t code : {17, 3000})
    {
        SCOPED_TRACE(code);
        testing_support::LogCapture log;
        LoginHarness::Options options;
        options.LoginKnobs.RefuseProof = code;
        LoginHarness harness(options);
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.ClickFirstWallet());
        ExpectWalletFailure(harness, log, "Wallet verification failed");
        EXPECT_FALSE(harness.Game()->LoggedIn());
    }
}

// The challenge reply raced against 15,000 ms of the timer clock from the moment the request went out.
TEST(LoginFlowTest, ChallengeReplyRacesFifteenSeconds)
{
    // One millisecond on either side of the 15,000 ms limit: the first reply wins the race, the
    // second loses it.
    for (const std::uint64_t replyAt : {14999U, 15001U})
    {
        SCOPED_TRACE(replyAt);
        testing_support::LogCapture log;
        LoginHarness::Options options;
        // The gate is held by a shared pointer, so opening it through the test's options releases
        // the reply that the server is holding.
        options.LoginKnobs.HoldChallenge = std::make_shared<testing_support::ReplyGate>();
        LoginHarness harness(options);
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.ClickFirstWallet());
        // The race starts when the request is made; the reply is held once the server has it.
        ASSERT_TRUE(
            harness.FramesUntil([] { return client::StoredSettingsOfRun().GetInt(client::ConnectedKey) == 1; }));
        // Read as soon as "Connected" turns 1, the sign that the request is being made; the limit
        // counts from here.
        const std::uint64_t asked = harness.Clock().NowMs();
        ASSERT_TRUE(harness.FramesUntil([&] { return harness.Login().Verified() == 1; }));
        // The frames spent waiting for the server have already moved the clock, so only the
        // remainder is stepped. With asked at 5,000 and the clock at 5,032, a replyAt of 14,999
        // gives a step of 14,967 and lands on 19,999.
        harness.Frame(asked + replyAt - harness.Clock().NowMs());
        options.LoginKnobs.HoldChallenge->Open();
        if (replyAt < 15000)
        {
            // The step of 0 holds the timer clock at 14,999 ms while the reply travels in real
            // time. A normal step would carry it past the limit and turn the case into a timeout.
            ASSERT_TRUE(harness.FramesUntil([&] { return harness.Login().Verified() == 2; },
                                            std::chrono::milliseconds(10000), 0))
                << "the proof went out\n"
                << LogText(log);
            EXPECT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); })) << LogText(log);
            continue;
        }
        ExpectWalletFailure(harness, log, "Wallet challenge timed out");
        // The late reply arrives and changes nothing.
        for (int frame = 0; frame < 200; ++frame)
        {
            // Frames of 0 ms let the late reply be handled without moving any timer on.
            harness.Frame(0);
        }
        EXPECT_EQ(harness.Login().Verified(), 1U);
        EXPECT_EQ(harness.TopTipsText(), Text("WALLET_FAILED"));
    }
}

TEST(LoginFlowTest, TheSignedTextNamesChain42161WhateverTheGameChain)
{
    // The text is compared to the letter: six lines in a fixed order, with no newline at the end.
    // It takes no chain argument, as the chain id in it is fixed.
    EXPECT_EQ(client::LoginView::LoginText("127.0.0.1", "0xabc", "n", "7"),
              "Coilrun Arena wallet login\nServer: 127.0.0.1\nChain ID: 42161\nWallet: 0xabc\nNonce: n\nExpires: 7");
    testing_support::LogCapture log;
    LoginHarness::Options options;
    options.ChainId = 56;
    LoginHarness harness(options);
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    EXPECT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); })) << LogText(log);
    // The game chain is the active one in the kit although the login was signed with a text naming
    // 42161, so the two are independent.
    EXPECT_EQ(harness.Kit().Core().ActiveChainId(), "eip155:56");
}

TEST(LoginFlowTest, NoGameServerShowsTheConnectionErrorAndSendsNoLogin)
{
    testing_support::LogCapture log;
    LoginHarness::Options options;
    options.NoGameServer = true;
    LoginHarness harness(options);
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    // loginSuccess is set by the wallet login alone, so it turns true even with no game server.
    // The connection failure comes after it.
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.View().loginSuccess; }));
    ASSERT_TRUE(harness.FramesUntil(
        [&]
        {
            // The condition runs a frame of its own, moving the clock on by 50 ms at each look so
            // that the connection attempt comes to its end sooner.
            harness.Frame(50);
            return log.Contains("Connect game server failed");
        }))
        << LogText(log);
    EXPECT_EQ(harness.TopTipsText(), Text("NET_CONNECT_ERROR"));
    EXPECT_FALSE(log.Contains("[SEND]") && log.Contains("LoginREQ"));
}

TEST(LoginFlowTest, RefusedLoginAndEnterReplyNameTheirCode)
{
    struct Case
    {
        std::int32_t code;
        const char* shown;
        const char* logged;
    };
    for (const Case& c : {Case{17, "LOGIN_FAILE", "LoginACK: Verify_Failed"},
                          Case{3000, "VERSION_NOT_MATCH", "LoginACK: Common_VersionNotMatch"}})
    {
        testing_support::LogCapture log;
        LoginHarness harness;
        kest::proto::LoginACK ack;
        ack.Code = static_cast<kest::proto::ErrCode>(c.code);
        // The reply is handed straight to the handler, so no wallet or server takes part and only
        // the choice of texts is tested. Code 3000 shows "VERSION_NOT_MATCH" and code 17 shows
        // "LOGIN_FAILE", while the log names the code itself.
        harness.View().LoginCallback(&ack);
        EXPECT_EQ(harness.TopTipsText(), Text(c.shown)) << c.code;
        EXPECT_TRUE(log.Contains(c.logged)) << LogText(log);
    }
}

TEST(LoginFlowTest, SessionResumeAndItsFailures)
{
    // The four runs share this folder, and each starts from what the earlier ones left in it. The
    // blocks end one harness before the next opens the same files.
    testing_support::TempFolder wallet("login-resume");
    {
        // A first run logs in and leaves its session file and "Connected" 1.
        LoginHarness::Options options;
        options.WalletFolder = wallet.Path();
        LoginHarness first(options);
        ASSERT_TRUE(LogIn(first));
        // Saved by hand so that "Connected" 1 is on disk when the next harness loads its settings.
        first.Driver().GetSettings().Save();
    }
    {
        SCOPED_TRACE("resumed: no picker");
        testing_support::LogCapture log;
        LoginHarness::Options options;
        options.WalletFolder = wallet.Path();
        LoginHarness second(options);
        second.View().OnLoginButtonClicked();
        EXPECT_TRUE(second.FramesUntil([&] { return second.TopIsMainView(); })) << LogText(log);
        EXPECT_EQ(second.Registry().Requests(), 0U);
        // A resumed session skips the picker but not the proof: the server still accepts one
        // signature in this run.
        EXPECT_EQ(second.Ledger().Signers().size(), 1U);
    }
    {
        SCOPED_TRACE("resume throws: Connected 0 and the picker");
        testing_support::LogCapture log;
        LoginHarness::Options options;
        options.WalletFolder = wallet.Path();
        LoginHarness third(options);
        // Set after the harness is built and before the click, because the resume is only tried
        // once the button starts the login.
        third.Kit().GetKnobs().FailResume = "session store unreadable";
        third.View().OnLoginButtonClicked();
        ASSERT_TRUE(third.FramesUntil([&] { return third.Registry().Requests() == 1; })) << LogText(log);
        EXPECT_TRUE(log.Contains("session store unreadable"));
        EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey), 0);
    }
    {
        SCOPED_TRACE("nothing to resume: the picker");
        std::filesystem::remove(wallet / "wallet-session.json");
        LoginHarness::Options options;
        options.WalletFolder = wallet.Path();
        LoginHarness fourth(options);
        // The failed resume before this left "Connected" at 0. It is set back to 1 so that the
        // login tries to resume and finds no session file.
        client::StoredSettingsOfRun().SetInt(client::ConnectedKey, 1);
        fourth.View().OnLoginButtonClicked();
        ASSERT_TRUE(fourth.FramesUntil([&] { return fourth.Registry().Requests() == 1; }));
        EXPECT_EQ(fourth.Stack(), (std::vector<std::string>{"LoginView"}));
    }
}

TEST(LoginFlowTest, AConnectedAccountGoesStraightToTheChecks)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    // Paired before the button: the account is connected when the click's initialise step looks.
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); }));
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    // Pushed again over the lobby, the login view gets a click while the kit still has its
    // connected account.
    client::LoginView& again = views.Push<client::LoginView>();
    again.OnLoginButtonClicked();
    // A second accepted proof without any row being clicked shows that the flow went from the
    // click straight to the challenge and signature.
    EXPECT_TRUE(harness.FramesUntil([&] { return harness.Ledger().Signers().size() == 2; })) << LogText(log);
    EXPECT_EQ(harness.Registry().Requests(), 1U) << "no second wallet list";
}

TEST(LoginFlowTest, WalletEvents)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    ASSERT_TRUE(LogIn(harness));
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    client::TipsView* tips = views.Cached<client::TipsView>();
    EXPECT_EQ(tips, nullptr) << "no box so far";

    // The client's own disconnect shows nothing.
    client::Task<> reconnect = harness.View().ReconnectWalletAsync();
    // The tip is looked for only once the task is complete, so a notice raised anywhere along the
    // disconnect would be seen.
    ASSERT_TRUE(harness.FramesUntil([&] { return reconnect.IsCompleted(); }));
    EXPECT_EQ(views.Cached<client::TipsView>(), nullptr);

    // A drop from the wallet's side shows the notice outside the stack. The login view is off the screen
    // beneath the lobby: its row's handler is called directly.
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.View().wallets.size() == 2; }));
    harness.View().OnWalletItemClicked(0);
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.Kit().IsAccountConnected(); }));
    // Taken just before the drop, so the comparison below shows that the notice was not pushed.
    const std::vector<std::string> stack = harness.Stack();
    // The notice is expected right after this call with no frame in between, so the handler runs
    // inside the call.
    harness.Kit().DropSessionFromWallet();
    tips = views.Cached<client::TipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->ViewComponent()->visible());
    EXPECT_EQ(tips->TxtTile->text(), Text("WALLET_FAILED"));
    EXPECT_EQ(harness.Stack(), stack) << "outside the stack";

    // A connection error from another thread is handled on the main thread, at the next frame.
    harness.Kit().RaiseConnectionError(true);
    // Nothing is logged yet because the event waits for the main thread; the frame after this runs
    // the handler.
    EXPECT_FALSE(log.Contains("wallet connect faild"));
    harness.Frame();
    EXPECT_TRUE(log.Contains("wallet connect faild"));
    // This box is pushed onto the stack, unlike the notice for a dropped session.
    EXPECT_EQ(harness.Stack().back(), "TipsView");
}

TEST(LoginFlowTest, LoginTimerBoxAtTick41And82OnlyOnce)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    // Without an approval the login stays pending, so the timer goes on counting ticks instead of
    // deleting itself.
    harness.Kit().GetKnobs().NeverApprove = true;
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    // The timer ticks once a second, so each frame here is exactly one tick.
    const auto ticks = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            harness.Frame(1000);
        }
    };
    // Forty ticks show nothing. Tick 41 puts up the box, lifts the waiting cover and sets the
    // counter back to 0.
    ticks(40);
    EXPECT_FALSE(harness.TopTipsText());
    ticks(1);
    EXPECT_EQ(harness.TopTipsText(), Text("LOGIN_FAILE"));
    EXPECT_EQ(harness.View().timer, 0);
    EXPECT_FALSE(harness.View().ComWating->visible());
    // Another 41 ticks from 0 reach the limit again at tick 82. The box is still up, so no second
    // one may be pushed.
    ticks(41);
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"LoginView", "TipsView"})) << "one box on the stack";
    EXPECT_TRUE(kest::TimerUtil::Existed("login"));
}

TEST(LoginFlowTest, PickerListsAndClicks)
{
    {
        SCOPED_TRACE("an error status with a good body still lists");
        testing_support::LogCapture log;
        LoginHarness harness;
        // The status is only logged; the list is still taken from the body, so two rows are
        // expected.
        harness.Registry().SetStatus(500);
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.FramesUntil([&] { return harness.View().wallets.size() == 2; }));
        EXPECT_TRUE(log.Contains("HTTP status 500"));
        uikit::List& list = *harness.View().ListWallet;
        ASSERT_EQ(list.numItems(), 2U);
        auto& first = static_cast<uikit::Button&>(*list.GetChildAt(0));
        auto& second = static_cast<uikit::Button&>(*list.GetChildAt(1));
        EXPECT_EQ(first.title(), "TokenPocket");
        EXPECT_EQ(first.icon(), "ui://Main/tp");
        EXPECT_EQ(second.title(), "MetaMask");
        EXPECT_EQ(second.icon(), "ui://Main/metamask");
        // Draws the same rows again. If drawing added a handler instead of replacing it, one click
        // would run it twice.
        list.SetNumItems(2);
        EXPECT_EQ(first.onClick().Size(), 1U) << "a redrawn row keeps one handler";

        // A second click reuses the pending proposal; the deep link goes the frame after the address.
        ASSERT_TRUE(uikit::Click(first));
        // The proposal is a static member of LoginView, so it does not belong to one view. It is
        // kept here to compare after the second choice.
        const auto proposal = client::LoginView::connectionProposal;
        ASSERT_NE(proposal, nullptr);
        EXPECT_EQ(harness.View().selectedWallet->Name, "TokenPocket");
        EXPECT_FALSE(uikit::Click(second)) << "the waiting cover lies over the list while the wallet pairs";
        // The cover stops real clicks, so the handler is called directly. The chosen wallet
        // changes to MetaMask while the pending pairing stays the same object.
        harness.View().OnWalletItemClicked(1);
        EXPECT_EQ(harness.View().selectedWallet->Name, "MetaMask");
        EXPECT_EQ(client::LoginView::connectionProposal, proposal);
        EXPECT_TRUE(harness.FramesUntil([&] { return harness.Kit().IsAccountConnected(); }));
    }
    {
        SCOPED_TRACE("an empty page");
        testing_support::LogCapture log;
        LoginHarness::Options options;
        options.RegistryEntries.clear();
        LoginHarness harness(options);
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopTipsText() == Text("WALLET_SERVER_FAIL"); }));
        auto* tips = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::TipsView>();
        // With no wallet to choose, the button of the box offers to quit.
        EXPECT_EQ(tips->BtnOK->title(), Text("QUIT"));
    }
    {
        SCOPED_TRACE("a one-entry MetaMask page: the empty first slot draws nothing and takes no click");
        LoginHarness::Options options;
        options.RegistryEntries = {{"9", "MetaMask"}};
        LoginHarness harness(options);
        uikit::Click(*harness.View().BtnLogin);
        // Two rows for one entry: MetaMask has the second slot, so the first is kept for
        // TokenPocket and left empty.
        ASSERT_TRUE(harness.FramesUntil([&] { return harness.View().ListWallet->numItems() == 2; }));
        auto& empty = static_cast<uikit::Button&>(*harness.View().ListWallet->GetChildAt(0));
        EXPECT_EQ(empty.title(), "");
        EXPECT_EQ(empty.icon(), "");
        // With no handler attached, a click on the empty row cannot reach a slot that holds no
        // wallet.
        EXPECT_TRUE(empty.onClick().Empty());
        EXPECT_EQ(static_cast<uikit::Button&>(*harness.View().ListWallet->GetChildAt(1)).icon(), "ui://Main/metamask");
    }
}

TEST(LoginFlowTest, SortWalletsKeepsTwoSlots)
{
    using Entries = std::vector<wallet::WalletEntry>;
    // Prints an empty slot as "-", so that a gap can be compared like a name.
    const auto names = [](const std::vector<std::optional<wallet::WalletEntry>>& slots)
    {
        std::vector<std::string> out;
        for (const auto& slot : slots)
        {
            out.push_back(slot ? slot->Name : "-");
        }
        return out;
    };
    Entries page;
    for (int i = 0; i < 9; ++i)
    {
        // MetaMask stands at 2 and TokenPocket at 7, the reverse of the wanted order, so keeping
        // the page's order would fail.
        page.push_back({std::to_string(i), i == 7 ? "TokenPocket" : i == 2 ? "MetaMask" : "Other"});
    }
    const auto sorted = client::LoginView::SortWallets(page);
    // Only the first two slots are compared; the test sets no rule for what follows them.
    EXPECT_EQ(names({sorted.begin(), sorted.begin() + 2}), (std::vector<std::string>{"TokenPocket", "MetaMask"}));
    // Only the first slot is held open: TokenPocket alone gives one slot, with no empty one after
    // it for MetaMask.
    EXPECT_EQ(names(client::LoginView::SortWallets(Entries{{"1", "TokenPocket"}})),
              (std::vector<std::string>{"TokenPocket"}));
    EXPECT_EQ(names(client::LoginView::SortWallets(Entries{{"1", "MetaMask"}})),
              (std::vector<std::string>{"-", "MetaMask"}))
        << "one MetaMask entry: two slots, the first empty";
    // A page with neither wallet gives a single empty slot, and the other wallet is not listed.
    EXPECT_EQ(names(client::LoginView::SortWallets(Entries{{"1", "Other"}})), (std::vector<std::string>{"-"}));
}

} // namespace

namespace
{

TEST(LoginFlowTest, WalletSideFailuresOfTheLogin)
{
    struct Case
    {
        const char* name;
        std::function<void(wallet::LocalWalletKit::Knobs&)> knobs;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty signature", [](auto& k) { k.EmptySignature = true; }, "Wallet signature missing"},
        {"signing refused", [](auto& k) { k.FailSign = "User rejected the request"; }, "User rejected the request"},
        {"chain switch declined",
         [](auto& k)
         {
             // The wallet approves on chain 1 and then refuses to switch, so the login ends at its
             // chain check before anything is signed.
             k.ApproveOnChain = "eip155:1";
             k.RefuseChainSwitch = true;
         },
         client::BlockchainSettings::WrongChainText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        LoginHarness harness;
        // The knobs must be set before the click, since the wallet reads them while it pairs and
        // signs.
        c.knobs(harness.Kit().GetKnobs());
        harness.View().OnLoginButtonClicked();
        ASSERT_TRUE(harness.ClickFirstWallet());
        ExpectWalletFailure(harness, log, c.error);
    }

    SCOPED_TRACE("an account address that is no address");
    testing_support::LogCapture log;
    LoginHarness harness;
    harness.Kit().GetKnobs().NeverApprove = false;
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); }));
    // Stands in for the pairing step: the account arrives at once as a success, so only the check
    // of the address can stop it. "0x12345" has 5 hex digits where an address has 40.
    client::Task<> bad = harness.View().CompleteWalletLoginAsync(
        [](wallet::Completion<wallet::Account> done) {
            done(wallet::Result<wallet::Account>::Success({"0x12345", "eip155:42161"}));
        });
    ASSERT_TRUE(harness.FramesUntil([&] { return bad.IsCompleted(); }));
    EXPECT_TRUE(log.Contains("Wallet Connect Failed--Invalid wallet address"));
    // The 2 are the challenge request and the proof of the good login above. The bad address is
    // refused before a new challenge is asked for.
    EXPECT_EQ(harness.Login().Verified(), 2U) << "nothing more went to the login server";
}

} // namespace

namespace
{

TEST(LoginFlowTest, SigningSessionRebuildsTheEvmClientOnlyForTheGameChain)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    ASSERT_TRUE(LogIn(harness));
    // Taken after the login, which rebuilds the client itself, so that only later rebuilds would
    // show.
    const std::size_t rebuilt = harness.Kit().RebuiltEvmClients().size();
    // "1" is a chain other than the game's, and the empty text is a chain without a reference;
    // neither may cause a rebuild.
    for (const char* reference : {"1", ""})
    {
        wallet::ChainInfo other;
        other.Reference = reference;
        client::Task<> switched = client::SetActiveChainAsync(harness.Kit(), other);
        ASSERT_TRUE(harness.FramesUntil([&] { return switched.IsCompleted(); }));
        // Called directly, as the event would call it, with the other chain now active.
        harness.View().SignClientOnSessionConnected();
        EXPECT_EQ(harness.Kit().RebuiltEvmClients().size(), rebuilt) << reference;
        EXPECT_TRUE(log.Contains("the EVM client is not rebuilt"));
    }
}

} // namespace

namespace
{

// The first click: the kit initialised with the game chain, the five wallet events subscribed once, the game
// chain made active, then the picker; the view system's shutdown drops the subscriptions.
TEST(LoginFlowTest, InitialiseSubscribeChainPickerAndShutdown)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    wallet::LocalWalletKit& kit = harness.Kit();
    // Counts the handlers on the five events in a fixed order, so one comparison shows both a
    // missing and a doubled subscription.
    const auto counts = [&]
    {
        return std::vector<std::size_t>{kit.AccountConnected.Count(), kit.Core().SessionConnected.Count(),
                                        kit.Core().SessionDisconnected.Count(), kit.ConnectionErrored.Count(),
                                        kit.SignSessionConnected.Count()};
    };
    // Building the harness and its view leaves the kit untouched; the click initialises it.
    EXPECT_FALSE(kit.IsInitialized());
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.Registry().Requests() == 1; }));
    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_EQ(kit.Core().ActiveChainId(), "eip155:42161");
    EXPECT_EQ(kit.ChainSwitches(), 2U) << "the initialise step's, then the picker's";
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(harness.View().LoginCtrl->selectedIndex(), 1) << "the wallet list page";
    // The handler ignores clicks while one is running, so the second click has to wait for the
    // first to finish.
    ASSERT_TRUE(harness.FramesUntil([&] { return !harness.View().loginClicked; }));
    harness.View().OnLoginButtonClicked();
    // The second request proves that this click ran the whole step again, which gives the
    // unchanged counts their meaning.
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.Registry().Requests() == 2; }));
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1, 1, 1})) << "subscribed once";

    // Frees the view system and its views. The kit belongs to the harness and lives on, so its
    // counts can still be read.
    mox::core::MoxWorld::Destroy();
    EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(kest::TimerUtil::Existed("login"));

    // Off the stack after a login, the view still lets go of the kit when the view system frees it.
    LoginHarness second;
    ASSERT_TRUE(LogIn(second));
    // The login view has left the stack but is still alive and subscribed, so its handlers must be
    // dropped when it is freed, not when it is popped.
    EXPECT_EQ(second.Kit().AccountConnected.Count(), 1U);
    mox::core::MoxWorld::Destroy();
    EXPECT_EQ(second.Kit().AccountConnected.Count(), 0U);
}

} // namespace
