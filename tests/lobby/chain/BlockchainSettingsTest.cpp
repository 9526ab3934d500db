/*
 * Checks how the lobby reads its chain from the design table, how it brings a paired wallet onto
 * that chain, how a coin notice reaches the team record, and how stored server addresses replace
 * the defaults. The chain settings live in process-wide state that is built once from the table,
 * so the fixture resets them around each test. Wallet work is posted to a queue that the tests
 * drain by hand, which keeps its progress under their control. Failures are compared by their
 * message text.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Errors.hpp"
#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/login/AddressSettings.hpp"
#include "lobby/login/LoginController.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginSession.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{
using client::BlockchainSettings;

// Replaces the whole table with a single row, so this row is row zero, the one the chain is built
// from.
void SetRow(std::int64_t chainId, const std::string& rpcUrl)
{
    kest::table::AllConfigDefine row;
    row.ChainId = chainId;
    row.RpcUrl = rpcUrl;
    kest::table::GlobalData::Table.AllConfig = {row};
}

// An empty result means that the call did not throw, which lets one string comparison cover both
// success and failure. Exceptions not derived from std::exception pass through.
std::string Failure(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "";
}

class BlockchainSettingsTest : public ::testing::Test
{
protected:
    // A chain built by an earlier test would otherwise be kept and the new row ignored.
    void SetUp() override { BlockchainSettings::ResetForTests(); }
    void TearDown() override
    {
        BlockchainSettings::ResetForTests();
        kest::table::GlobalData::Table.Clear();
    }

    // A local kit whose wallet approved a pairing on `chain`.
    std::unique_ptr<wallet::LocalWalletKit> PairedKit(const std::string& chain)
    {
        engine::StoredSettings stored;
        auto kit = std::make_unique<wallet::LocalWalletKit>(wallet::LocalWalletKit::ReadSettings(stored, folder.Path()),
                                                            queue);
        kit->Initialize({}, nullptr);
        // Set before the pairing begins, because the approval picks up the chain from this knob.
        kit->GetKnobs().ApproveOnChain = chain;
        const auto proposal = kit->GetConnector(wallet::ConnectorKind::WalletConnect)->Connect();
        // Connecting advances with the kit's frames. The pairing address is read after these
        // frames, and the approval is then given its own frames before the queue is drained.
        for (int i = 0; i < 4; ++i)
        {
            kit->OnFrame();
        }
        kit->OpenSessionProposalDeepLink({"1", "TokenPocket"}, proposal->PairingAddress);
        for (int i = 0; i < 31; ++i)
        {
            kit->OnFrame();
        }
        queue.Drain();
        return kit;
    }

    std::string Ensure(wallet::IWalletKit& kit)
    {
        client::Task<> check = BlockchainSettings::EnsureWalletChainAsync(kit);
        // The limit on drains turns a check that does not finish into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 10 && !check.IsCompleted(); ++i)
        {
            queue.Drain();
        }
        EXPECT_TRUE(check.IsCompleted());
        // Fetching the result rethrows what the task failed with, so the caller gets its text, or
        // an empty string on success.
        return Failure([&] { check.GetResult(); });
    }

    testing_support::TempFolder folder{"chain-settings"};
    engine::MainThreadQueue queue;
};

TEST_F(BlockchainSettingsTest, ChainFromRowZero)
{
    struct Case
    {
        std::int64_t id;
        const char* rpc;
        const char* chainId; // or the failure
    };
    // The last case has both an unlisted id and a blank address and expects the text for missing
    // settings, so that check comes before the one for supported chains. A blank address means
    // whitespace too, and an id of 0 counts as missing.
    for (const Case& c :
         {Case{56, "http://rpc", "eip155:56"}, Case{42161, "http://rpc", "eip155:42161"},
          Case{1, "http://rpc", BlockchainSettings::UnsupportedText},
          Case{137, "http://rpc", BlockchainSettings::UnsupportedText},
          Case{0, "http://rpc", BlockchainSettings::RequiredText}, Case{999, " \t", BlockchainSettings::RequiredText}})
    {
        // Needed per case: after the first success the kept chain would answer for the rows that
        // follow.
        BlockchainSettings::ResetForTests();
        SetRow(c.id, c.rpc);
        std::string got;
        const std::string failure = Failure([&] { got = BlockchainSettings::Chain().ChainId(); });
        EXPECT_EQ(failure.empty() ? got : failure, c.chainId) << c.id;
        if (failure.empty())
        {
            EXPECT_EQ(BlockchainSettings::Chain().RpcUrl, c.rpc);
            EXPECT_FALSE(BlockchainSettings::Chain().IsTestnet);
        }
    }
    // A failed build keeps nothing; a built chain is kept for the run.
    SetRow(42161, "http://one");
    // No reset happens after the last failing case, so building here also shows that a failure is
    // not remembered.
    const wallet::ChainInfo& built = BlockchainSettings::Chain();
    SetRow(56, "http://two");
    // Comparing addresses shows that the same object comes back and the second row is not read.
    EXPECT_EQ(&BlockchainSettings::Chain(), &built);
    EXPECT_EQ(BlockchainSettings::Chain().ChainId(), "eip155:42161");
}

TEST_F(BlockchainSettingsTest, EnsureWalletChain)
{
    testing_support::LogCapture log;
    SetRow(42161, "http://rpc");
    {
        engine::StoredSettings stored;
        wallet::LocalWalletKit unpaired(wallet::LocalWalletKit::ReadSettings(stored, folder.Path()), queue);
        EXPECT_EQ(Ensure(unpaired), BlockchainSettings::NoAccountText);
    }
    auto onChain = PairedKit("eip155:42161");
    EXPECT_EQ(Ensure(*onChain), "");
    EXPECT_EQ(onChain->ChainSwitches(), 0U) << "no switch";
    EXPECT_EQ(onChain->AccountReads(), 2U) << "the account read twice";
    EXPECT_EQ(onChain->RebuiltEvmClients(), (std::vector<std::string>{"42161"}));

    // Paired on another chain, the wallet is asked to switch once and the check then succeeds.
    auto elsewhere = PairedKit("eip155:1");
    EXPECT_EQ(Ensure(*elsewhere), "");
    EXPECT_EQ(elsewhere->ChainSwitches(), 1U);

    auto refusing = PairedKit("eip155:1");
    refusing->GetKnobs().RefuseChainSwitch = true;
    EXPECT_EQ(Ensure(*refusing), BlockchainSettings::WrongChainText);
}

TEST(LoginControllerTest, CoinWritesOnlyAChangeOfAnExistingTeamRecord)
{
    mox::core::MoxWorld::ResetForTests();
    mox::core::MoxWorld::Awake();
    std::vector<std::int64_t> broadcast;
    mox::core::MoxWorld::GetSystem<mox::events::EventSystem>().AddEventListener<std::int64_t>(
        kest::Events::EVENT_UI_COIN_UPDATE,
        mox::events::EventHandler<std::int64_t>([&](std::int64_t coin) { broadcast.push_back(coin); }));
    // This controller has not signed in, so the write is dropped and the balance reads as zero.
    client::LoginController loose;
    loose.SetCoin(5);
    EXPECT_EQ(loose.Coin(), 0) << "no team record";

    client::LoginController& controller = testing_support::SignedInController();
    int redraws = 0;
    controller.StateChanged.Add(mox::Delegate<void()>([&] { ++redraws; }));
    kest::proto::CoinNotifyACK notice;
    notice.Coin = 77;
    // The notice handler is static and finds the signed-in controller by itself. The second, equal
    // notice must cause neither a redraw nor a broadcast.
    client::LoginController::CoinNotify(&notice);
    client::LoginController::CoinNotify(&notice);
    EXPECT_EQ(controller.Coin(), 77);
    EXPECT_EQ(redraws, 1) << "the same value again changes nothing";
    EXPECT_EQ(broadcast, (std::vector<std::int64_t>{77}));
    // The listener captures a local list by reference, so the world holding it is reset before the
    // test ends.
    mox::core::MoxWorld::ResetForTests();
}

TEST(AddressSettingsTest, DefaultsStoredValuesAndBadOnes)
{
    testing_support::LogCapture log;
    engine::StoredSettings stored;
    const client::AddressSettings defaults = client::AddressSettings::Read(stored);
    EXPECT_EQ(defaults.LoginAddress(), "127.0.0.1:10105");
    EXPECT_EQ(defaults.GameAddress(), "127.0.0.1:10300");
    stored.SetString(client::AddressSettings::HostKey, "login.local");
    stored.SetInt(client::AddressSettings::LoginPortKey, 2000);
    stored.SetInt(client::AddressSettings::GamePortKey, 3000);
    EXPECT_EQ(client::AddressSettings::Read(stored).GameAddress(), "login.local:3000");
    EXPECT_TRUE(log.Errors().empty());

    // Each key is spoiled in its own way: a number for the host, text for a port, and 70000, above
    // the highest port 65535. Each falls back to its own default and logs one error naming the
    // key.
    stored.SetInt(client::AddressSettings::HostKey, 5);
    stored.SetString(client::AddressSettings::LoginPortKey, "x");
    stored.SetInt(client::AddressSettings::GamePortKey, 70000);
    const client::AddressSettings bad = client::AddressSettings::Read(stored);
    EXPECT_EQ(bad.LoginAddress(), "127.0.0.1:10105");
    EXPECT_EQ(bad.GamePort, 10300);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(log.Errors().size(), 3U);
    EXPECT_NE(log.Errors()[0].find("LoginServerHost"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("LoginPort"), std::string::npos);
    EXPECT_NE(log.Errors()[2].find("GamePort"), std::string::npos);
}

} // namespace
