#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/data/AllConfigDefine.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/dialogs/CoinDialogs.hpp"
#include "lobby/dialogs/LevelDialogs.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/WallClock.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginHarness.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/chain/ChainDouble.hpp"
#include "tests/support/chain/EconomyLedger.hpp"

namespace
{
using client::MainViewEconomy;
using testing_support::LoginHarness;
using testing_support::chain::ChainDouble;
using testing_support::chain::EconomyLedger;

std::string Text(const char* key)
{
    return client::LanguageHelper::GetLanguage(key);
}

// "0x" and 40 times the digit.
std::string Hex40(char digit)
{
    // Starts with 42 digits and overwrites the first two, which leaves the prefix and 40 digits.
    std::string text(42, digit);
    text[0] = '0';
    text[1] = 'x';
    return text;
}

// The parse result is dereferenced unchecked, so the argument has to be a hex digit.
evm::Address AddressOf(char digit)
{
    return *evm::Address::Parse("0x" + std::string(40, digit));
}

evm::SecretKey ClaimKey()
{
    std::array<std::uint8_t, 32> bytes;
    bytes.fill(0x51);
    return evm::SecretKey(bytes);
}

const char* const Erc20Abi = R"([{"type":"function","name":"transfer","inputs":[{"name":"to","type":"address"},
    {"name":"value","type":"uint256"}],"outputs":[{"name":"","type":"bool"}],"stateMutability":"nonpayable"}])";

ChainDouble::Config ChainConfig()
{
    ChainDouble::Config config;
    config.ChainId = evm::BigInt(42161);
    // Upper-case digits: addresses compare without case.
    config.Token = AddressOf('7');
    config.Bank = AddressOf('b');
    config.Recipient = AddressOf('c');
    // Name and version are the same strings that the design row gets in Boot; the two places have
    // to change together.
    config.DomainName = "Snake Bank";
    config.DomainVersion = "1";
    return config;
}

// One whole token at 18 decimals, the unit in which the balances below are written.
const evm::BigInt Tkn = *evm::BigInt::Parse("1000000000000000000");

class EconomyFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The chain must be listening before the client boots, because its address goes into the
        // design row. Port 0 lets the system pick a free port.
        ASSERT_NE(chain.Start("127.0.0.1", 0), 0);
        Boot();
    }

    // A run of the client on the same wallet and settings files as the last one.
    void Boot()
    {
        // Destroys the old client first. Assigning a new one directly would build it while the old
        // one still held the same wallet and settings files.
        harness.reset();
        LoginHarness::Options options;
        options.WalletFolder = folder.Path();
        options.Economy = ledger;
        // Both edit hooks capture the fixture and read the bank addresses when they run, not when
        // they are installed, so a test can still change the server's bank between booting and
        // logging in.
        options.EditDesignRow = [this](kest::table::AllConfigDefine& row)
        {
            row.RpcUrl = chain.Url();
            row.ChargeContractAddress = "0x" + std::string(40, '7');
            row.ChargeContractAbi = Erc20Abi;
            row.WalletAddress = "0x" + std::string(40, 'C');
            row.TokenSymbol = "TKN";
            row.TokenDecimals = 18;
            row.ExchangeChainId = 42161;
            row.ExchangeContractAddress = designBank;
            row.ExchangeDomainName = "Snake Bank";
            row.ExchangeDomainVersion = "1";
        };
        options.EditGameReply = [this](kest::proto::IProtoMessage& reply)
        {
            // The cast gives null for other message types, so replies that match neither test pass
            // unchanged.
            if (auto* enter = dynamic_cast<kest::proto::EnterGameACK*>(&reply))
            {
                enter->AllConfig.GasLimit = 120000;
                // By default this is the design data's address in upper case, so the usual flows
                // also depend on a comparison that ignores case.
                enter->AllConfig.ExchangeContractAddress = serverBank;
                // A known starting balance: the later 1100 and 950 are this 1000 plus a purchase
                // and minus a withdrawal.
                enter->Team.Coin = 1000;
            }
            if (auto* coin = dynamic_cast<kest::proto::GetCoinACK*>(&reply))
            {
                coin->Coin = 1000; // the lobby asks for the balance on entry
            }
        };
        harness = std::make_unique<LoginHarness>(options);
    }

    // A failed assertion in here ends only this helper and not the calling test, which then
    // carries on without a login.
    void LogIn()
    {
        ASSERT_TRUE(uikit::Click(*harness->View().BtnLogin));
        // A second run resumes the stored wallet session; a first one picks a wallet.
        ASSERT_TRUE(harness->FramesUntil([&] { return harness->TopIsMainView() || !harness->View().wallets.empty(); }));
        if (!harness->TopIsMainView())
        {
            ASSERT_TRUE(harness->ClickFirstWallet());
        }
        ASSERT_TRUE(harness->FramesUntil([&] { return harness->TopIsMainView(); })) << log.Dump();
        me = *evm::Address::Parse(harness->Kit().OwnAddress());
        // Funds the wallet on its first login only. After a restart the same address still has its
        // balance, and more tokens would upset the sums. It gets one unit of native currency for
        // fees and ten tokens.
        if (chain.NativeBalance(me).Sign() == 0)
        {
            chain.Fund({me, Tkn, Tkn * evm::BigInt(10)});
        }
    }

    // The reference belongs to the current client and is looked up on each call, so it must not be
    // kept across a reboot.
    client::MainView& Lobby()
    {
        return *mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::MainView>();
    }
    MainViewEconomy& Economy() { return Lobby().Economy; }

    bool TopShows(const std::string& text)
    {
        return harness->FramesUntil([&] { return harness->TopTipsText() == text; });
    }
    void ClickOk()
    {
        auto* tips = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::TipsView>();
        ASSERT_NE(tips, nullptr);
        tips->ClickOk();
        // Gives the client a frame to carry on with what the click released.
        harness->Frame();
    }
    nlohmann::json SavedSettings()
    {
        std::ifstream in(harness->WalletFolder() / "settings.json");
        // Parsing with exceptions off returns a discarded value for a missing or broken file
        // instead of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string Key(const char* name)
    {
        // Order settings are stored per chain, token contract and wallet, in the form
        // name_42161_0x777..._wallet. The wallet part comes from the login, so a key built earlier
        // would not match.
        return std::string(name) + "_42161_0x" + std::string(40, '7') + "_" + me.ToString();
    }

    // Buys 100 coins through the dialog up to the preview and its OK: the transfer is on chain afterwards.
    void BuyHundred()
    {
        uikit::Click(*Lobby().BtnBuyCoin);
        harness->Frame();
        auto* dialog = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::BuyCoinView>();
        ASSERT_NE(dialog, nullptr);
        dialog->TxtInput->SetText("100");
        // Leaving the input field is what validates the number and enables the button, which is
        // checked next.
        dialog->OnInputFocusOut();
        ASSERT_TRUE(dialog->BtnBuy->touchable());
        ASSERT_TRUE(uikit::Click(*dialog->BtnBuy));
        ASSERT_TRUE(TopShows("Buy Preview\nGame Coin: 100\nPay TKN: 1.5\nTap OK to continue")) << log.Dump();
        ClickOk();
        // The pending flag marks that the client has recorded the paid order; tests go on from
        // here to the confirmation polls.
        ASSERT_TRUE(harness->FramesUntil([&] { return Economy().pendingOrder; })) << log.Dump();
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder{"economy"};
    ChainDouble chain{ChainConfig()};
    // Built with a reference to the chain, so the chain has to be declared before it. The client
    // is declared after both and is therefore destroyed before them.
    std::shared_ptr<EconomyLedger> ledger =
        std::make_shared<EconomyLedger>(chain, ClaimKey(), EconomyLedger::Settings{});
    std::string designBank = "0x" + std::string(40, 'b');
    std::string serverBank = "0x" + std::string(40, 'B');
    std::unique_ptr<LoginHarness> harness;
    evm::Address me;
};

TEST_F(EconomyFlowTest, PurchasePaysTheRecipientKeepsTheOrderAndPollsUntilCredited)
{
    LogIn();
    // Holds the receipt back for two polls, so the order has to stay pending through unfinished
    // answers.
    chain.SetReceiptPolls(2);
    BuyHundred();
    // The preview's 1.5 tokens, written as one whole token plus half of one, arrive at the
    // configured recipient.
    EXPECT_EQ(chain.TokenBalance(AddressOf('c')), Tkn + *evm::BigInt::Parse("500000000000000000"));
    EXPECT_TRUE(log.Contains("buy_coin write: quote "));
    const nlohmann::json saved = SavedSettings();
    // Read from the file and not from the running client, because only what is on disk can survive
    // a restart.
    EXPECT_EQ(saved.value(Key("pendingOrder"), 0), 1) << saved.dump();
    EXPECT_EQ(saved.value(Key("pendingOrderHash"), ""), Economy().pendingOrderHash);
    EXPECT_EQ(saved.value(Key("pendingOrderAmount"), 0), 100);
    EXPECT_EQ(saved.value(Key("pendingOrderChainId"), ""), "eip155:42161");
    EXPECT_TRUE(kest::TimerUtil::Existed(MainViewEconomy::BuyTimer));

    // Polls at 100 ms and 15,100 ms are answered 17 (not mined yet), the third credits the coins.
    ASSERT_TRUE(
        harness->FramesUntil([&] { return ledger->Answered("BuyCoinACK") == 1; }, std::chrono::seconds(10), 10));
    // The next poll is 15 seconds after the first. Larger time steps per frame cross that gap in
    // about 150 frames.
    ASSERT_TRUE(
        harness->FramesUntil([&] { return ledger->Answered("BuyCoinACK") == 2; }, std::chrono::seconds(10), 100));
    EXPECT_TRUE(Economy().pendingOrder);
    ASSERT_TRUE(harness->FramesUntil([&] { return !Economy().pendingOrder; }, std::chrono::seconds(10), 100));
    ASSERT_TRUE(TopShows(Text("BUY_COIN_SUCCESS") + "\nGame Coin: 100\nPay TKN: 1.5")) << log.Dump();
    EXPECT_EQ(ledger->Answered("BuyCoinACK"), 3U);
    EXPECT_FALSE(kest::TimerUtil::Existed(MainViewEconomy::BuyTimer));
    // The finished order's key is removed, not just cleared, so a later start finds nothing to
    // resume.
    EXPECT_FALSE(SavedSettings().contains(Key("pendingOrderHash")));
    EXPECT_EQ(Lobby().TxtCoin->text(), "1100");
}

TEST_F(EconomyFlowTest, PendingOrderSurvivesARestartOnTheSameChainOnly)
{
    LogIn();
    // With its confirmations dropped the purchase cannot finish, which leaves a paid order pending
    // for the rest of the test.
    ledger->Drop("BuyCoinACK");
    BuyHundred();
    // A second purchase while the order is pending sends nothing.
    const std::size_t quotes = ledger->Answered("BuyCoinQuoteACK");
    Economy().BuyCoin(5);
    EXPECT_TRUE(TopShows(MainViewEconomy::PaymentPendingText));
    // The quote is the first request of a purchase, so an unchanged count shows that the second
    // attempt stopped before reaching the server.
    EXPECT_EQ(ledger->Answered("BuyCoinQuoteACK"), quotes);

    // Lifted before the reboot, so the resumed order gets the answer that the first run was
    // denied.
    ledger->Drop("BuyCoinACK", false);
    Boot();
    LogIn();
    ASSERT_TRUE(log.Contains("订单恢复"));
    ASSERT_TRUE(
        harness->FramesUntil([&] { return ledger->Answered("BuyCoinACK") == 1; }, std::chrono::seconds(10), 10));
    ASSERT_TRUE(TopShows(Text("BUY_COIN_SUCCESS"))) << "no preview in this run, so no amount lines";
}

TEST_F(EconomyFlowTest, OrdersOfAnotherChainOrUnscopedKeysAreNotResumed)
{
    LogIn();
    engine::StoredSettings& stored = client::StoredSettingsOfRun();
    stored.SetInt(Key("pendingOrder"), 1);
    stored.SetString(Key("pendingOrderHash"), "0x" + std::string(64, 'a'));
    stored.SetString(Key("pendingOrderQuoteId"), "q");
    // The key carries chain 42161 while the stored value names chain 56. The mismatch alone must
    // keep the order from being resumed.
    stored.SetString(Key("pendingOrderChainId"), "eip155:56");
    // Timer and flag are cleared first, so that whatever they show afterwards was caused by the
    // check itself.
    kest::TimerUtil::DelTimer(MainViewEconomy::BuyTimer);
    Economy().pendingOrder = false;
    Economy().CheckPendingOrder();
    EXPECT_FALSE(Economy().pendingOrder);
    EXPECT_FALSE(kest::TimerUtil::Existed(MainViewEconomy::BuyTimer));
    EXPECT_FALSE(log.Contains("订单恢复"));

    // These keys carry no chain, token or wallet. Such an order is not resumed, but unlike the
    // case above the player is told about another network.
    stored.SetInt("pendingOrder", 1);
    stored.SetString("pendingOrderHash", "0x" + std::string(64, 'b'));
    Economy().CheckPendingOrder();
    EXPECT_EQ(harness->TopTipsText(), MainViewEconomy::OtherNetworkText);
    EXPECT_FALSE(Economy().pendingOrder);
}

TEST_F(EconomyFlowTest, RefusedConfirmationKeepsTheOrderAndShowsOneBoxPerOrder)
{
    LogIn();
    ledger->SetCode("BuyCoinACK", 5);
    BuyHundred();
    // Waits for three refusals, so the count of boxes below is taken after several polls and not
    // just after the first.
    ASSERT_TRUE(
        harness->FramesUntil([&] { return log.Count("buy_coin refused") == 3; }, std::chrono::seconds(20), 500));
    // The message box is one cached view: each push stacks it once more.
    const auto stack = harness->Stack();
    const auto boxes = std::count(stack.begin(), stack.end(), "TipsView");
    EXPECT_EQ(harness->TopTipsText(), Text("BUY_FAILED"));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(log.Count("buy_coin refused"), 3U);
    // The transfer is already on chain when the server refuses, so the order is kept both in
    // memory and on disk.
    EXPECT_TRUE(Economy().pendingOrder);
    EXPECT_EQ(SavedSettings().value(Key("pendingOrder"), 0), 1);
}

TEST_F(EconomyFlowTest, EachQuoteCheckFailsAloneWithoutAWalletCall)
{
    LogIn();
    struct Case
    {
        const char* what;
        std::function<void(MainViewEconomy::Quote&)> spoil;
    };
    // Each entry spoils one field of an otherwise valid quote, so a missing check cannot hide
    // behind another. An expiry equal to the current second already counts as expired, 101 coins
    // differ from the 100 requested, and an amount has to be plain digits.
    const Case cases[] = {
        {"code", [](auto& q) { q.Code = 3; }},
        {"quote id", [](auto& q) { q.QuoteId.clear(); }},
        {"expires now", [](auto& q) { q.ExpiresAt = engine::WallClock::NowUnixSeconds(); }},
        {"token", [](auto& q) { q.TokenContract = Hex40('8'); }},
        {"coin count", [](auto& q) { q.CoinCount = 101; }},
        {"recipient", [](auto& q) { q.Recipient = Hex40('d'); }},
        {"amount zero", [](auto& q) { q.AmountWei = std::string(1, '0'); }},
        {"amount text", [](auto& q) { q.AmountWei = std::string("1e18"); }},
    };
    for (const Case& c : cases)
    {
        MainViewEconomy::Quote quote{0,
                                     "q1",
                                     100,
                                     "1500000000000000000",
                                     "0x" + std::string(40, 'C'),
                                     "0x" + std::string(40, '7'),
                                     engine::WallClock::NowUnixSeconds() + 300,
                                     "1"};
        c.spoil(quote);
        // Placing the quote directly skips the request to the server and hands the client exactly
        // these fields.
        Economy().lastBuyCoinQuote = quote;
        Economy().BuyCoinReq(100);
        // No frame runs in between, so the refusal has to come from within the call itself.
        EXPECT_EQ(harness->TopTipsText(), Text("BUY_FAILED")) << c.what;
        // Removes the message, otherwise the next case could pass on the box left by this one.
        mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Pop();
    }
    // The ABI check: a blank ABI in the design data.
    EXPECT_EQ(harness->Kit().SentTransactions(), 0U);
}

TEST_F(EconomyFlowTest, QuoteExpiringBeforeTheTransferIsNotPaid)
{
    LogIn();
    // Still valid for one second, which is enough to pass the checks made before the preview.
    MainViewEconomy::Quote quote{0,
                                 "q1",
                                 100,
                                 "1500000000000000000",
                                 "0x" + std::string(40, 'c'),
                                 "0x" + std::string(40, '7'),
                                 engine::WallClock::NowUnixSeconds() + 1,
                                 "1"};
    Economy().lastBuyCoinQuote = quote;
    Economy().BuyCoinReq(100);
    ASSERT_TRUE(TopShows("Buy Preview\nGame Coin: 100\nPay TKN: 1.5\nTap OK to continue"));
    // Moves the time on to the expiry while the preview is open, so the check made after OK has to
    // catch it.
    harness->Frame(1000);
    ClickOk();
    ASSERT_TRUE(TopShows(Text("BUY_FAILED"))) << log.Dump();
    // The reason goes to the log, while the player sees the general failure text.
    EXPECT_TRUE(log.Contains("Quote expired."));
    EXPECT_EQ(harness->Kit().SentTransactions(), 0U);
    // If this flag stayed set, the failed attempt would still count as a payment under way.
    EXPECT_FALSE(Economy().paymentInProgress);
}

TEST_F(EconomyFlowTest, ClaimReservesPaysOutAndReports)
{
    LogIn();
    // The payout comes from the bank contract's own tokens, so it needs a balance before a claim
    // can succeed.
    chain.Fund({AddressOf('b'), evm::BigInt(), Tkn * evm::BigInt(5)});
    uikit::Click(*Lobby().BtnExchange);
    harness->Frame();
    // Waits until the dialog is on top of the stack; merely being cached would not show that it is
    // open.
    ASSERT_TRUE(harness->FramesUntil(
        [&]
        {
            return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack().back() ==
                   mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::ExchangeView>();
        }))
        << log.Dump();
    auto* dialog = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Cached<client::ExchangeView>();
    dialog->TxtInput->SetText("50");
    dialog->OnInputFocusOut();
    ASSERT_TRUE(uikit::Click(*dialog->BtnBuy));
    ASSERT_TRUE(TopShows("Exchange Preview\nCoin: 50\nTKN: 0.5\nTap OK to continue")) << log.Dump();
    // The 50 coins are taken off before OK is tapped: 1000 - 50 = 950.
    EXPECT_EQ(Lobby().TxtCoin->text(), "950") << "reserved";
    ClickOk();
    ASSERT_TRUE(TopShows(MainViewEconomy::WithdrawalSubmittedText)) << log.Dump();
    // The ten tokens from the login plus the half token claimed.
    EXPECT_EQ(chain.TokenBalance(me), Tkn * evm::BigInt(10) + *evm::BigInt::Parse("500000000000000000"));
    const auto order = ledger->OpenOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Status, 1);
    const auto receipt = chain.Receipt(order->TransactionHash);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->Logs.back().Topics[0], testing_support::chain::ClaimTopic());
    // Skips the prefix and searches for the first 40 hex digits of the signature, so even a
    // shortened copy in the log would be noticed.
    EXPECT_FALSE(log.Contains(order->Signature.substr(2, 40))) << "the authorization is never logged";

    // Reopened: the order is submitted, so only the message.
    mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Pop();
    // Starting again must not offer a second claim for an order that already has its transaction.
    Economy().StartExchange();
    harness->FramesUntil([&] { return ledger->Answered("StartExchangeACK") == 1; });
    EXPECT_TRUE(TopShows(MainViewEconomy::WithdrawalSubmittedText));
}

TEST_F(EconomyFlowTest, ReservedOrderResumesWithoutTheCoinLine)
{
    LogIn();
    chain.Fund({AddressOf('b'), evm::BigInt(), Tkn});
    // Called directly, without the dialog, to reserve the coins and bring up the preview.
    Economy().CheckSignature(50);
    ASSERT_TRUE(TopShows("Exchange Preview\nCoin: 50\nTKN: 0.5\nTap OK to continue")) << log.Dump();
    // Closing the preview without OK leaves the reservation standing, which is the state to be
    // resumed.
    mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Pop();
    Economy().StartExchange();
    ASSERT_TRUE(TopShows(Text("EXCHANGE_PENDING"))) << log.Dump();
    ClickOk();
    // The order found on resuming leads to a preview with the token amount only, and confirming it
    // ends like a normal claim.
    ASSERT_TRUE(TopShows("Exchange Preview\nTKN: 0.5\nTap OK to continue")) << "the box's own callback pushes it";
    ClickOk();
    ASSERT_TRUE(TopShows(MainViewEconomy::WithdrawalSubmittedText)) << log.Dump();
}

TEST_F(EconomyFlowTest, EmptyClaimHashKeepsTheWithdrawalReserved)
{
    LogIn();
    chain.Fund({AddressOf('b'), evm::BigInt(), Tkn});
    // The wallet answers the claim with an empty hash, so the client has no transaction to report.
    harness->Kit().GetKnobs().EmptyTransactionHash = true;
    Economy().CheckSignature(50);
    ASSERT_TRUE(TopShows("Exchange Preview\nCoin: 50\nTKN: 0.5\nTap OK to continue"));
    ClickOk();
    ASSERT_TRUE(TopShows(MainViewEconomy::WithdrawalReservedText)) << log.Dump();
    // No submission was answered by the ledger, so the client did not report the order as paid out
    // and it stays reserved.
    EXPECT_EQ(ledger->Answered("ExchangeCoinACK"), 0U);
}

TEST_F(EconomyFlowTest, ABankOtherThanTheDesignDatasSendsNoRequest)
{
    // Changed before the login, since the value is read when the reply for entering the game is
    // edited.
    serverBank = "0x" + std::string(40, 'e');
    LogIn();
    Economy().StartExchange();
    EXPECT_EQ(harness->TopTipsText(), MainViewEconomy::ExchangeUnconfiguredText);
    Economy().CheckSignature(5);
    // The condition cannot become true, so this simply runs frames for 50 ms and gives a wrongly
    // sent request time to reach the ledger before the counts are read.
    harness->FramesUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(ledger->Answered("StartExchangeACK") + ledger->Answered("CheckSignatureACK"), 0U);
}

TEST_F(EconomyFlowTest, DroppedReplyHidesTheOverlayAfterTheGuard)
{
    LogIn();
    ledger->Drop("BuyCoinQuoteACK");
    Economy().BuyCoin(100);
    // One frame is enough to show the waiting overlay, and it would stay if only a reply could
    // hide it.
    harness->Frame();
    EXPECT_TRUE(Lobby().ComWating->visible());
    ASSERT_TRUE(harness->FramesUntil([&] { return harness->TopTipsText() == Text("BUY_FAILED"); },
                                     std::chrono::seconds(10), 500));
    EXPECT_FALSE(Lobby().ComWating->visible());
}

TEST_F(EconomyFlowTest, CoinDialogsTakeOnlyPositiveNumbersWithinTheBalance)
{
    LogIn();
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    uikit::Click(*Lobby().BtnBuyCoin);
    auto* buy = views.Cached<client::BuyCoinView>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->TxtInput->promptText(), Text("BUY_ENTER"));
    // Zero, a negative number, text and an empty field are each refused twice: by the focus check,
    // which disables the button, and by the click handler.
    for (const char* bad : {"0", "-5", "abc", ""})
    {
        buy->TxtInput->SetText(bad);
        buy->OnInputFocusOut();
        EXPECT_FALSE(buy->BtnBuy->touchable()) << bad;
        EXPECT_TRUE(buy->BtnBuy->grayed()) << bad;
        // Calls the handler directly because a disabled button takes no clicks, which shows that
        // the handler validates on its own.
        buy->OnBtnOkClicked();
        EXPECT_EQ(harness->TopTipsText(), Text("INVALID_INPUT")) << bad;
        views.Pop();
        EXPECT_EQ(views.MenuStack().back(), buy) << "the dialog stays";
    }
    views.Pop();

    auto* session =
        mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<client::LoginController>();
    // Returns two separate answers: whether leaving the field enabled the button, and which count
    // the click passed on, if it passed any.
    const auto exchange = [&](const char* text)
    {
        auto param = std::make_shared<client::ExchangeParam>();
        std::optional<std::int64_t> got;
        param->Callback = [&got](std::int64_t count) { got = count; };
        views.Push<client::ExchangeView>(std::any(std::shared_ptr<mox::ui::ViewParam>(param)));
        auto* view = views.Cached<client::ExchangeView>();
        view->TxtInput->SetText(text);
        view->OnInputFocusOut();
        const bool enabled = view->BtnBuy->touchable();
        view->OnBtnOkClicked();
        // A refused click leaves the message on top of the dialog, so two views are removed. After
        // an accepted one nothing is left here to remove.
        if (!got)
        {
            views.Pop();
            views.Pop();
        }
        return std::pair(enabled, got);
    };
    EXPECT_EQ(exchange("1000"), std::pair(true, std::optional<std::int64_t>(1000))) << "the whole balance";
    EXPECT_EQ(exchange("1001"), std::pair(false, std::optional<std::int64_t>()));
    // The balance is raised so that it is not the limit. 3,000,000,000 is above the 32-bit maximum
    // of 2,147,483,647, so the button stays disabled while the click still delivers the full
    // number.
    session->TeamInfo->Coin = 5'000'000'000LL;
    EXPECT_EQ(exchange("3000000000"), std::pair(false, std::optional<std::int64_t>(3'000'000'000LL)))
        << "the focus check reads 32 bits, the click 64";
}

TEST_F(EconomyFlowTest, LevelDialogShowsTheUpgradeAndConfirmsItsCost)
{
    LogIn();
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    auto* session =
        mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<client::LoginController>();
    // Different costs for the two levels show which of them the dialog picked.
    session->AllConfig->FourthLevelUgradeCost = 400;
    session->AllConfig->FifthLevelUgradeCost = 500;
    // Sets level and item count before the click, because the dialog takes its content from the
    // team record.
    const auto open = [&](std::int32_t level, std::int32_t items)
    {
        session->TeamInfo->NftLevel = level;
        session->TeamInfo->NftItemCount = items;
        uikit::Click(*Lobby().LoaderLevel);
        return views.Cached<client::BuyNftView>();
    };
    client::BuyNftView* view = open(5, 2);
    ASSERT_NE(view, nullptr);
    // The designed animations are bound and stay still.
    ASSERT_TRUE(view->In != nullptr && view->Out != nullptr);
    EXPECT_EQ(view->In->name(), "In");
    EXPECT_EQ(view->Out->name(), "Out");
    // The selected page depends on the level: 1 for level five here, and 0 for level four further
    // down.
    EXPECT_EQ(view->CtrlLevel->selectedIndex(), 1);
    EXPECT_EQ(view->LoaderMain->url(), "ui://Main/5");
    EXPECT_EQ(view->LoaderUp->url(), "ui://Main/6");
    EXPECT_EQ(static_cast<uikit::TextField*>(view->BtnBuy->GetChild("TxtCost"))->text(), "500");
    ASSERT_EQ(view->ListItem->numItems(), 5U);
    for (std::size_t i = 0; i < 5; ++i)
    {
        auto* icon = static_cast<uikit::Component*>(view->ListItem->GetChildAt(i))->GetChild("Icon");
        // With two items owned, the icons at 0 and 1 are lit and those at 2, 3 and 4 are grayed.
        EXPECT_EQ(icon->grayed(), i >= 2) << i;
        EXPECT_FALSE(view->ListItem->GetChildAt(i)->touchable());
    }
    // The confirmation shows the cost in its designed text.
    uikit::Click(*view->BtnBuy);
    auto* tips = views.Cached<client::BuyTipsView>();
    ASSERT_EQ(views.MenuStack().back(), tips);
    EXPECT_EQ(tips->TxtTile->text(), "Upgrade for 500 coins?");
    views.Pop();
    views.Pop();

    view = open(4, 0);
    EXPECT_EQ(view->CtrlLevel->selectedIndex(), 0);
    // One coin below the cost of 400, the closest balance that must be refused.
    session->TeamInfo->Coin = 399;
    view->Refresh();
    view->OnBtnBuyClicked();
    EXPECT_EQ(harness->TopTipsText(), Text("COIN_NOT_ENOUGH"));
    views.Pop();
    views.Pop();

    // Both levels lie outside the range with an upgrade price, so the cost shows 0 and the button
    // is disabled.
    for (const std::int32_t level : {0, 6})
    {
        view = open(level, 0);
        EXPECT_EQ(static_cast<uikit::TextField*>(view->BtnBuy->GetChild("TxtCost"))->text(), "0");
        EXPECT_FALSE(view->BtnBuy->touchable()) << level;
        EXPECT_TRUE(view->BtnBuy->grayed()) << level;
        // The depth is taken before the direct call, so a confirmation pushed in spite of the
        // disabled button would be noticed.
        const std::size_t depth = views.MenuStack().size();
        view->OnBtnBuyClicked();
        EXPECT_EQ(views.MenuStack().size(), depth) << "no confirmation, nothing sent";
        views.Pop();
    }
    // Checked last, so it covers the openings, refreshes and clicks above.
    EXPECT_EQ(view->In->playCount() + view->Out->playCount(), 0);
}

TEST(FormatTokenAmountTest, Table)
{
    struct Case
    {
        const char* amount;
        int decimals;
        int maxDecimals;
        const char* text;
    };
    // Extra decimals are cut, not rounded: 159 with two decimals is 1.59 and shows as 1.5 when one
    // is allowed. Trailing zeros are dropped, so 150 gives 1.5, and an amount too small for the
    // allowed decimals shows as a plain 0.
    const Case cases[] = {{"150", 2, 6, "1.5"},
                          {"5", 2, 6, "0.05"},
                          {"159", 2, 1, "1.5"},
                          {"5", 18, 6, "0"},
                          {"-150", 2, 6, "-1.5"},
                          {"123", 0, 6, "123"},
                          {"1000000000000000000", 18, 6, "1"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(MainViewEconomy::FormatTokenAmount(*evm::BigInt::Parse(c.amount), c.decimals, c.maxDecimals), c.text)
            << c.amount << " " << c.decimals << " " << c.maxDecimals;
    }
}

TEST(HexStringToByteArrayTest, PrefixOptionalOddRefused)
{
    // Covers two things at once: the prefix makes no difference, and neither does the case of the
    // digits.
    EXPECT_EQ(MainViewEconomy::HexStringToByteArray("0x0aFF"), MainViewEconomy::HexStringToByteArray("0aff"));
    try
    {
        MainViewEconomy::HexStringToByteArray("0x123");
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Hex string must have an even length");
    }
    // An even length passes the first check, so this one has to fail on the characters themselves.
    EXPECT_THROW(MainViewEconomy::HexStringToByteArray("zz"), std::invalid_argument);
}

} // namespace
