/*
 * Drives a LocalWalletKit inside the test process, with no real wallet behind it. Pairing and
 * approval advance when a test calls OnFrame, and answers arrive when it drains the queue, so the
 * tests can pin the exact frame and order of events. A kit is initialized first, then paired, and
 * after that asked for accounts, signatures or chain switches. The key and session files in the
 * temporary folder are what one kit hands to the next. The registry test differs: its reply
 * crosses a real HTTP connection, so it waits on the clock.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/http/Server.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{
using wallet::Account;
using wallet::IWalletKit;
using wallet::LocalWalletKit;
using wallet::Result;

class LocalWalletKitTest : public ::testing::Test
{
protected:
    // The stored settings are empty, so the kit runs with default frame counts and keeps its files
    // in the test's folder. A second call in the same test therefore finds the first kit's key and
    // session, which is how a restart is imitated.
    std::unique_ptr<LocalWalletKit> MakeKit()
    {
        engine::StoredSettings stored;
        return std::make_unique<LocalWalletKit>(LocalWalletKit::ReadSettings(stored, folder.Path()), queue);
    }

    // Starts the call, checks that nothing has answered yet, then drains once and expects the
    // answer. A completion run inline would trip the first check. The completion writes to a local
    // by reference, so it must have run before this returns; a missing answer becomes a failed
    // Result instead of an empty optional.
    template <class T>
    Result<T> Run(const std::function<void(wallet::Completion<T>)>& call)
    {
        std::optional<Result<T>> got;
        call([&](Result<T> result) { got = std::move(result); });
        EXPECT_FALSE(got) << "completions are posted";
        queue.Drain();
        EXPECT_TRUE(got);
        return got.value_or(Result<T>::Failure("no completion"));
    }

    // Only chain 42161 is offered, which is why a plain pairing later reports eip155:42161.
    Result<void> Initialize(LocalWalletKit& kit)
    {
        wallet::KitConfig config;
        config.SupportedChains.push_back(*wallet::ChainInfo::BuiltIn(42161));
        return Run<void>([&](auto done) { kit.Initialize(config, std::move(done)); });
    }

    // Pairs and approves: the frames until the pairing address, the deep link, the frames until approval.
    std::optional<wallet::AccountGetter> Pair(LocalWalletKit& kit)
    {
        std::optional<wallet::AccountGetter> getter;
        const auto token = kit.AccountConnected.Subscribe([&](wallet::AccountGetter g) { getter = std::move(g); });
        const auto proposal = kit.GetConnector(wallet::ConnectorKind::WalletConnect)->Connect();
        // With the default of 3 pairing frames the address is still empty before each of the first
        // three OnFrame calls and is there after the fourth.
        for (int frame = 0; frame < 3; ++frame)
        {
            EXPECT_EQ(proposal->PairingAddress, "") << frame;
            kit.OnFrame();
        }
        kit.OnFrame();
        // 6 is the length of the local: prefix, followed by 32 more characters.
        EXPECT_EQ(proposal->PairingAddress.size(), 6U + 32U);
        EXPECT_TRUE(proposal->PairingAddress.starts_with("local:"));
        kit.OpenSessionProposalDeepLink({"1", "TokenPocket"}, proposal->PairingAddress);
        // The default approval delay is 30 frames, counted from the deep link: after each of these
        // 30 calls there is still no account, and the 31st brings the connection.
        for (int frame = 0; frame < 30; ++frame)
        {
            kit.OnFrame();
            EXPECT_FALSE(getter) << frame;
        }
        kit.OnFrame();
        EXPECT_TRUE(proposal->Connected);
        // The handler writes to the local getter by reference, so it has to be removed before this
        // function returns and the kit lives on.
        kit.AccountConnected.Unsubscribe(token);
        return getter;
    }

    // Kits are locals of the test bodies, so they are destroyed before the folder and queue they
    // were given.
    testing_support::TempFolder folder{"wallet-kit"};
    testing_support::LogCapture log;
    engine::MainThreadQueue queue;
};

TEST_F(LocalWalletKitTest, MakesItsKeyFileOnceAndSignsWhatTheKeyRecovers)
{
    auto kit = MakeKit();
    ASSERT_TRUE(Initialize(*kit).Ok());
    const std::filesystem::path keyFile = folder / "wallet.key";
    struct stat info
    {
    };
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(info.st_size, 32);

    const auto getter = Pair(*kit);
    ASSERT_TRUE(getter);
    const Result<Account> account = Run<Account>([&](auto done) { (*getter)(std::move(done)); });
    ASSERT_TRUE(account.Ok());
    EXPECT_EQ(account.Value().ChainId, "eip155:42161");
    // The session file records the account's address, which a later resume compares with the
    // wallet made from the key file.
    EXPECT_TRUE(folder.ReadFile("wallet-session.json").find(account.Value().Address) != std::string::npos);

    const Result<std::string> signature =
        Run<std::string>([&](auto done) { kit->PersonalSign("line one\nline two", std::move(done)); });
    ASSERT_TRUE(signature.Ok());
    const auto parsed = evm::Signature::Parse(signature.Value());
    ASSERT_TRUE(parsed) << "0x + 130 hex, v 27/28";
    // Recovery runs over the personal-message digest, not the raw text, so it yields the account's
    // address only if the kit hashed the message, line break included, in the same way.
    const auto signer = evm::Secp256k1::Shared().Recover(evm::PersonalMessageDigest("line one\nline two"), *parsed);
    ASSERT_TRUE(signer);
    EXPECT_EQ(signer->ToString(), account.Value().Address);

    // The same key file gives the same wallet, which resumes the saved session before it answers.
    kit.reset();
    // Has to come after the first kit is gone, so that the key and session can only come from the
    // files.
    auto again = MakeKit();
    ASSERT_TRUE(Initialize(*again).Ok());
    std::vector<std::string> order;
    again->AccountConnected.Subscribe([&](const wallet::AccountGetter&) { order.push_back("account connected"); });
    const Result<bool> resumed = Run<bool>(
        [&](auto done)
        {
            again->Core().TryResumeSession(
                [&, done = std::move(done)](Result<bool> r)
                {
                    order.push_back("resume answered");
                    done(std::move(r));
                });
        });
    ASSERT_TRUE(resumed.Ok());
    EXPECT_TRUE(resumed.Value());
    EXPECT_EQ(order, (std::vector<std::string>{"account connected", "resume answered"}));
    EXPECT_TRUE(again->IsAccountConnected());
    EXPECT_EQ(log.Contains(std::string(32, '0')), false);
}

TEST_F(LocalWalletKitTest, BadKeyFilesFailAndAreKeptAsTheyAre)
{
    // The first two have the wrong length, one byte short and one byte long. The third has the
    // right length, but zero is not a valid secp256k1 private key.
    for (const std::string& bytes : {std::string(31, '\x01'), std::string(33, '\x01'), std::string(32, '\0')})
    {
        folder.WriteFile("wallet.key", bytes);
        auto kit = MakeKit();
        const Result<void> result = Initialize(*kit);
        EXPECT_FALSE(result.Ok()) << bytes.size();
        // Replacing the file with a fresh key would silently turn it into a different wallet.
        EXPECT_EQ(folder.ReadFile("wallet.key"), bytes) << "never overwritten";
        EXPECT_FALSE(kit->IsInitialized());
    }
}

TEST_F(LocalWalletKitTest, ResumeWithoutASessionAndTheScriptedFailures)
{
    auto kit = MakeKit();
    ASSERT_TRUE(Initialize(*kit).Ok());
    // Having no session to resume is a normal answer, Ok with false, and not an error.
    const Result<bool> none = Run<bool>([&](auto done) { kit->Core().TryResumeSession(std::move(done)); });
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.Value());
    // This address does not belong to the key just created, so the session is ignored and the
    // answer is again Ok with false.
    folder.WriteFile("wallet-session.json", R"({"address":"0x0000000000000000000000000000000000000001"})");
    EXPECT_FALSE(Run<bool>([&](auto done) { kit->Core().TryResumeSession(std::move(done)); }).Value())
        << "a session of another wallet";

    // A resume that breaks is told apart from one that finds nothing: here the Result itself fails
    // and carries the knob's text.
    kit->GetKnobs().FailResume = "session store unreadable";
    const Result<bool> failed = Run<bool>([&](auto done) { kit->Core().TryResumeSession(std::move(done)); });
    EXPECT_EQ(failed.Error(), "session store unreadable");
    EXPECT_EQ(Run<std::string>([&](auto done) { kit->PersonalSign("x", std::move(done)); }).Error(),
              "No wallet account is connected");
    kit->GetKnobs().NoConnector = true;
    EXPECT_EQ(kit->GetConnector(wallet::ConnectorKind::WalletConnect), nullptr);
}

TEST_F(LocalWalletKitTest, ChainSwitchRefusalAndTheWalletSideDrop)
{
    auto kit = MakeKit();
    ASSERT_TRUE(Initialize(*kit).Ok());
    // Must be set before pairing. The account then sits on chain 1 although the kit was configured
    // with 42161 alone.
    kit->GetKnobs().ApproveOnChain = "eip155:1";
    ASSERT_TRUE(Pair(*kit));
    const auto chainOf = [&]
    { return Run<Account>([&](auto done) { kit->GetAccount(std::move(done)); }).Value().ChainId; };
    EXPECT_EQ(chainOf(), "eip155:1");
    // A refused switch still completes with Ok and only the account's chain stays as it was, so a
    // caller has to read the chain back to learn the outcome.
    kit->GetKnobs().RefuseChainSwitch = true;
    EXPECT_TRUE(
        Run<void>([&](auto done) { kit->SetActiveChain(*wallet::ChainInfo::BuiltIn(56), std::move(done)); }).Ok());
    EXPECT_EQ(chainOf(), "eip155:1");
    kit->GetKnobs().RefuseChainSwitch = false;
    EXPECT_TRUE(
        Run<void>([&](auto done) { kit->SetActiveChain(*wallet::ChainInfo::BuiltIn(56), std::move(done)); }).Ok());
    EXPECT_EQ(chainOf(), "eip155:56");
    EXPECT_EQ(kit->Core().ActiveChainId(), "eip155:56");

    int dropped = 0;
    kit->Core().SessionDisconnected.Subscribe([&] { ++dropped; });
    // No drain follows, so the handler has to run inside this call. The session file goes too,
    // leaving nothing for a later resume.
    kit->DropSessionFromWallet();
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(kit->IsAccountConnected());
    EXPECT_FALSE(std::filesystem::exists(folder / "wallet-session.json"));
}

TEST_F(LocalWalletKitTest, ConnectionErrorComesOnTheRaisingThread)
{
    auto kit = MakeKit();
    std::atomic<bool> otherThread{false};
    const std::thread::id main = std::this_thread::get_id();
    // The flag is atomic because the handler runs on another thread. It is read right after the
    // raise returns, so the handler must be finished by then.
    kit->ConnectionErrored.Subscribe([&](const std::string&) { otherThread = std::this_thread::get_id() != main; });
    kit->RaiseConnectionError(true);
    EXPECT_TRUE(otherThread.load());
}

TEST_F(LocalWalletKitTest, RegistryPagesOverHttpAndTheirParse)
{
    http::Server registry;
    std::string asked;
    registry.Get("/wallets",
                 [&](const http::Server::Request& request)
                 {
                     asked = request.query.at("page") + "/" + request.query.at("entries");
                     return http::Server::Reply{200, R"({"count":2,"data":[{"id":"a","name":"MetaMask"}]})"};
                 });
    // Port 0 lets the system pick a free port, which Port() then supplies for the URL below.
    ASSERT_NE(registry.Start("127.0.0.1", 0), 0);
    engine::StoredSettings stored;
    stored.SetString(LocalWalletKit::RegistryUrlSetting,
                     "http://127.0.0.1:" + std::to_string(registry.Port()) + "/wallets");
    LocalWalletKit kit(LocalWalletKit::ReadSettings(stored, folder.Path()), queue);
    std::optional<wallet::RegistryResponse> got;
    kit.GetWallets(3, 20, [&](wallet::RegistryResponse response) { got = std::move(response); });
    // The reply travels over a socket, so a single drain may come too early. The loop drains about
    // once per millisecond and gives up after five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!got && std::chrono::steady_clock::now() < deadline)
    {
        ::poll(nullptr, 0, 1);
        queue.Drain();
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Ok);
    EXPECT_EQ(asked, "3/20");
    const auto page = IWalletKit::ParseWalletPage(got->Body);
    ASSERT_TRUE(page.Ok());
    ASSERT_TRUE(page.Value() && page.Value()->Data);
    EXPECT_EQ(page.Value()->Data->at(0).Name, "MetaMask");

    // The flags tell three outcomes apart: whether the body parses, whether it holds a page, and
    // whether that page has a list. An empty body or null parses to no page, a count alone gives a
    // page without a list, and an empty array gives a list with nothing in it. One entry with a
    // numeric name fails the whole page.
    struct Case
    {
        const char* body;
        bool parses;
        bool answer;
        bool list;
    };
    for (const Case& c :
         {Case{"", true, false, false}, Case{" null ", true, false, false}, Case{"{\"count\":0}", true, true, false},
          Case{"{\"data\":[]}", true, true, true}, Case{"{\"data\":[{\"name\":5}]}", false, false, false},
          Case{"{\"data\":7}", false, false, false}, Case{"[1]", false, false, false},
          Case{"{oops", false, false, false}})
    {
        const auto parsed = IWalletKit::ParseWalletPage(c.body);
        EXPECT_EQ(parsed.Ok(), c.parses) << c.body;
        if (parsed.Ok())
        {
            EXPECT_EQ(parsed.Value().has_value(), c.answer) << c.body;
            EXPECT_EQ(parsed.Value() && parsed.Value()->Data, c.list) << c.body;
        }
    }
}

TEST_F(LocalWalletKitTest, BadSettingsNameTheirKeyAndKeepTheDefaults)
{
    engine::StoredSettings stored;
    // Each value is wrong in its own way: text for a number, a negative count, an https address,
    // and a number for a path. Each is dropped on its own and its default stays.
    stored.SetString(LocalWalletKit::PairFramesSetting, "three");
    stored.SetInt(LocalWalletKit::ApproveFramesSetting, -1);
    stored.SetString(LocalWalletKit::RegistryUrlSetting, "https://127.0.0.1/");
    stored.SetInt(LocalWalletKit::KeyFileSetting, 4);
    const LocalWalletKit::Settings settings = LocalWalletKit::ReadSettings(stored, folder.Path());
    EXPECT_EQ(settings.PairFrames, 3);
    EXPECT_EQ(settings.ApproveFrames, 30);
    EXPECT_EQ(settings.RegistryUrl, LocalWalletKit::DefaultRegistryUrl);
    EXPECT_EQ(settings.KeyFile, folder / "wallet.key");
    const std::vector<std::string> errors = log.Errors();
    // Exactly one error per bad setting; the loop then checks that each key is named.
    ASSERT_EQ(errors.size(), 4U);
    for (std::string_view key : {LocalWalletKit::PairFramesSetting, LocalWalletKit::ApproveFramesSetting,
                                 LocalWalletKit::RegistryUrlSetting, LocalWalletKit::KeyFileSetting})
    {
        EXPECT_TRUE(log.Contains(std::string(key))) << key;
    }
}

} // namespace
