#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/tips/TipsView.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/evm/Hex.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
using testing_support::LoginHarness;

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
[[maybe_unused]] bool LogIn(LoginHarness& harness)
{
    harness.View().OnLoginButtonClicked();
    return harness.ClickFirstWallet() && harness.FramesUntil([&] { return harness.TopIsMainView(); });
}

TEST(LoginFlowTest, PairsSignsProvesAndEntersTheLobby)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    client::LoginView& view = harness.View();
    EXPECT_EQ(view.txtVersion->text(), "Version: 0.1.0");
    EXPECT_FALSE(view.ComWating->visible());

    view.OnLoginButtonClicked();
    view.OnLoginButtonClicked(); // a second click while the first runs is ignored
    ASSERT_TRUE(harness.ClickFirstWallet()) << LogText(log);
    ASSERT_EQ(view.wallets.size(), 2U);
    EXPECT_EQ(view.wallets[0]->Name, "TokenPocket");
    EXPECT_EQ(view.wallets[1]->Name, "MetaMask");
    EXPECT_EQ(harness.Registry().Requests(), 1U);
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); })) << LogText(log);

    ASSERT_EQ(harness.Ledger().Signers().size(), 1U) << "one accepted proof";
    const std::string address = harness.Ledger().Signers().front();
    EXPECT_EQ(view.UseId(), address);
    auto* controller =
        mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<client::LoginController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->UserName, address);
    EXPECT_TRUE(controller->TeamInfo.has_value());
    EXPECT_TRUE(harness.Game()->LoggedIn());
    EXPECT_TRUE(view.loginSuccess);
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"MainView"})) << "the login view left the stack";
    EXPECT_TRUE(kest::TimerUtil::Existed("login"));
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
    const std::string keyHex = evm::ToHex(std::vector<std::uint8_t>(keyBytes.begin(), keyBytes.end()));
    EXPECT_EQ(all.find(keyHex), std::string::npos);
    EXPECT_EQ(all.find("local:"), std::string::npos) << "pairing address";
    EXPECT_EQ(all.find("proof:"), std::string::npos);
    EXPECT_EQ(all.find("challenge:"), std::string::npos);
    EXPECT_EQ(all.find(std::to_string(testing_support::GameServerRole::Script{}.GameToken)), std::string::npos);
    EXPECT_EQ(all.find(fmt::format("{:x}", testing_support::GameServerRole::Script{}.GameToken)), std::string::npos);
}

} // namespace
