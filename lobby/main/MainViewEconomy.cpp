/*
 * Runs a player's coin purchases and withdrawals, talking to the game server through the messenger
 * and to the chain through a wallet. A purchase gets a quote, checks it, shows a preview, sends a
 * token transfer, then polls the server with the hash until it answers with code 0; the order is
 * kept in stored settings so that polling can resume in a later run. A withdrawal gets a signed
 * authorization from the server, shows a preview, calls the bank contract's claim and reports the
 * hash. Both wallet flows share the paymentInProgress flag, so they exclude each other. Enter must
 * run first, because it supplies the view elements and the server's configuration.
 */
#include "lobby/main/MainViewEconomy.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "framework/ui/ViewParam.hpp"
#include "lobby/chain/BlockchainSettings.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/WallClock.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/uikit/Element.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{
namespace
{
using namespace kest::proto;

mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

// The result can be null, so callers test it before reading the user name, team or configuration.
LoginController* Session()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
}

// Folds ASCII letters only, independent of locale; digits and bytes outside A to Z pass through
// unchanged.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Hex addresses may be written in mixed case, so a plain string comparison would reject equal
// ones: "0xAb" and "0xaB" both become "0xab" here. Two empty strings also compare equal.
bool SameAddress(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

// Rethrowing is how the text is read back from a stored exception. The pointer must not be null,
// which is why Pay and Claim call this only after testing failure.
std::string Describe(const std::exception_ptr& error)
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

kest::messenger::MessengerManager* Messengers()
{
    return kest::messenger::MessengerManager::Instance();
}

std::int32_t CodeOf(ErrCode code)
{
    return static_cast<std::int32_t>(code);
}

// Turns the kit's callback-style write into a task that Pay and Claim can await for the
// transaction hash. The lambda owns the call and is mutable because it moves that call on to the
// kit; the kit itself is held by reference and has to outlive the lambda.
Task<std::string> WriteContractAsync(wallet::IWalletKit& kit, wallet::ContractWrite call)
{
    return WalletCall<std::string>([&kit, call = std::move(call)](auto done) mutable
                                   { kit.WriteContract(std::move(call), std::move(done)); });
}

void PushText(std::string text)
{
    Views().Push<TipsView>(std::move(text));
}

// The base names of the settings that make up one stored order. Pay writes them and a confirmed
// purchase deletes them through this list, so a name added in Pay has to be added here too, or it
// would stay behind after the order is done.
constexpr const char* PendingNames[] = {"pendingOrder", "pendingOrderHash", "pendingOrderAmount", "pendingOrderQuoteId",
                                        "pendingOrderChainId"};

} // namespace

// Built once, on the first call, and returned by reference from then on. Claim hands the text to
// the wallet kit, which needs the "claim" entry to encode the five arguments; their order there
// must match the inputs listed in this JSON.
const std::string& MainViewEconomy::BankAbi()
{
    static const std::string abi = R"([
{"inputs":[{"internalType":"string","name":"_name","type":"string"},{"internalType":"string","name":"_version","type":"string"},{"internalType":"address","name":"_signer","type":"address"},{"internalType":"address","name":"_initialOwner","type":"address"}],"stateMutability":"nonpayable","type":"constructor"},
{"stateMutability":"payable","type":"receive"},
{"inputs":[],"name":"DOMAIN_SEPARATOR","outputs":[{"internalType":"bytes32","name":"","type":"bytes32"}],"stateMutability":"view","type":"function"},
{"inputs":[{"internalType":"address","name":"_token","type":"address"},{"internalType":"address","name":"_account","type":"address"},{"internalType":"uint256","name":"_amount","type":"uint256"},{"internalType":"uint256","name":"_nonce","type":"uint256"},{"internalType":"bytes","name":"_signature","type":"bytes"}],"name":"claim","outputs":[],"stateMutability":"nonpayable","type":"function"},
{"inputs":[],"name":"name","outputs":[{"internalType":"string","name":"","type":"string"}],"stateMutability":"view","type":"function"},
{"inputs":[{"internalType":"uint256","name":"","type":"uint256"}],"name":"nonces","outputs":[{"internalType":"bool","name":"","type":"bool"}],"stateMutability":"view","type":"function"},
{"inputs":[],"name":"owner","outputs":[{"internalType":"address","name":"","type":"address"}],"stateMutability":"view","type":"function"},
{"inputs":[],"name":"renounceOwnership","outputs":[],"stateMutability":"nonpayable","type":"function"},
{"inputs":[{"internalType":"address","name":"_signer","type":"address"}],"name":"setSigner","outputs":[],"stateMutability":"nonpayable","type":"function"},
{"inputs":[],"name":"signer","outputs":[{"internalType":"address","name":"","type":"address"}],"stateMutability":"view","type":"function"},
{"inputs":[{"internalType":"address","name":"newOwner","type":"address"}],"name":"transferOwnership","outputs":[],"stateMutability":"nonpayable","type":"function"},
{"inputs":[],"name":"version","outputs":[{"internalType":"string","name":"","type":"string"}],"stateMutability":"view","type":"function"},
{"inputs":[{"internalType":"address","name":"_token","type":"address"}],"name":"withdraw","outputs":[],"stateMutability":"nonpayable","type":"function"},
{"anonymous":false,"inputs":[{"indexed":true,"internalType":"address","name":"token","type":"address"},{"indexed":true,"internalType":"address","name":"account","type":"address"},{"indexed":false,"internalType":"uint256","name":"amount","type":"uint256"},{"indexed":false,"internalType":"uint256","name":"nonce","type":"uint256"}],"name":"Claim","type":"event"},
{"anonymous":false,"inputs":[{"indexed":true,"internalType":"address","name":"previousOwner","type":"address"},{"indexed":true,"internalType":"address","name":"newOwner","type":"address"}],"name":"OwnershipTransferred","type":"event"},
{"inputs":[],"name":"ECDSAInvalidSignature","type":"error"},
{"inputs":[{"internalType":"uint256","name":"length","type":"uint256"}],"name":"ECDSAInvalidSignatureLength","type":"error"},
{"inputs":[{"internalType":"bytes32","name":"s","type":"bytes32"}],"name":"ECDSAInvalidSignatureS","type":"error"},
{"inputs":[{"internalType":"address","name":"owner","type":"address"}],"name":"OwnableInvalidOwner","type":"error"},
{"inputs":[{"internalType":"address","name":"account","type":"address"}],"name":"OwnableUnauthorizedAccount","type":"error"},
{"inputs":[{"internalType":"address","name":"token","type":"address"}],"name":"SafeERC20FailedOperation","type":"error"}
])";
    return abi;
}

MainViewEconomy::MainViewEconomy() = default;

// Callbacks and coroutines hold their own copy of the m_alive pointer, so they can still read the
// flag after this object is gone. Setting it to false tells them not to touch any member.
MainViewEconomy::~MainViewEconomy()
{
    *m_alive = false;
}

// Without a session allConfig keeps its earlier value. If it has none, the server's bank address
// counts as empty and EnsureExchangeConfigured turns withdrawals down.
void MainViewEconomy::Enter(EconomyHost host)
{
    m_host = host;
    if (LoginController* session = Session())
    {
        allConfig = session->AllConfig;
    }
}

std::string MainViewEconomy::Text(const char* key)
{
    return LanguageHelper::GetLanguage(key);
}

void MainViewEconomy::SetWaiting(bool shown)
{
    if (m_host.ComWating != nullptr)
    {
        m_host.ComWating->SetVisible(shown);
    }
}

// Updates the session's copy and the label together so that they don't drift apart. Either may be
// absent and is then skipped.
void MainViewEconomy::SetCoin(std::int64_t coins)
{
    if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
    {
        session->TeamInfo->Coin = coins;
    }
    if (m_host.TxtCoin != nullptr)
    {
        m_host.TxtCoin->SetText(std::to_string(coins));
    }
}

// The wallet address is read from the text field on screen. EnsurePaymentWalletAsync compares the
// connected account with it, and a claim names it as the receiving account. Without a field the
// result is empty.
std::string MainViewEconomy::WalletText() const
{
    return m_host.txtWallet != nullptr ? m_host.txtWallet->text() : std::string();
}

void MainViewEconomy::ShowWalletLoading()
{
    SetWaiting(true);
    Views().Show<LoadingView>();
}

void MainViewEconomy::HideWalletLoading()
{
    SetWaiting(false);
    Views().Hide<LoadingView>();
}

// Starts a one-request watchdog that runs onLost if no reply arrives in time. There is one timer
// id for all requests, so arming it drops the guard of the request before. Reply handlers call
// DisarmGuard before they act on the answer.
void MainViewEconomy::ArmGuard(std::function<void()> onLost)
{
    DisarmGuard();
    float timeoutSeconds = 10.0f;
    if (auto* manager = Messengers(); manager != nullptr && manager->GameMsger() != nullptr)
    {
        timeoutSeconds = manager->GameMsger()->Timeout();
    }
    // Waits one second longer than the messenger's own time-out, so 10 seconds gives 10 * 1000 +
    // 1000 = 11000 ms. The clamp to an hour keeps the largest result at 3601000, well inside 32
    // bits, and turns a negative time-out into zero.
    const auto delay = static_cast<std::int32_t>(std::clamp(timeoutSeconds, 0.0f, 3600.0f) * 1000.0f) + 1000;
    kest::TimerUtil::AddTimer(GuardTimer, delay, 0,
                              [this, alive = m_alive, onLost = std::move(onLost)]
                              {
                                  // This test also covers onLost, so the handlers passed to
                                  // ArmGuard may capture this without a check of their own.
                                  if (!*alive)
                                  {
                                      return;
                                  }
                                  kest::TimerUtil::DelTimer(GuardTimer);
                                  engine::Log::Error("Economy: no reply within the request time-out");
                                  SetWaiting(false);
                                  onLost();
                              });
}

void MainViewEconomy::DisarmGuard()
{
    kest::TimerUtil::DelTimer(GuardTimer);
}

// --- purchase

std::string MainViewEconomy::PendingOrderKey(std::string_view name)
{
    // Scopes a setting to the chain, the token contract and the user, so an order saved under one
    // of them isn't picked up under another. With reference "R", contract "0xAB" and user "0xCD",
    // "pendingOrder" becomes "pendingOrder_R_0xab_0xcd". Lower-casing keeps the key the same when
    // an address arrives in a different case. Changing this format would orphan orders already
    // stored.
    const std::string reference = BlockchainSettings::Chain().Reference;
    const LoginController* session = Session();
    return fmt::format("{}_{}_{}_{}", name, reference, Lower(BlockchainSettings::Config().ChargeContractAddress),
                       Lower(session != nullptr ? session->UserName : std::string()));
}

// Places the decimal point by working on the digit string, so no precision is lost to floating
// point. Digits beyond maxDecimals are cut, not rounded: 1234567 with 6 decimals and a maximum of
// 2 gives "1.23". A negative maxDecimals means no cut.
std::string MainViewEconomy::FormatTokenAmount(const evm::BigInt& amount, int decimals, int maxDecimals)
{
    if (decimals <= 0)
    {
        return amount.ToString();
    }
    const bool negative = amount.Sign() < 0;
    std::string digits = amount.Abs().ToString();
    const auto places = static_cast<std::size_t>(decimals);
    // Pads short numbers so that at least one digit is left in front of the point. For 5 with 3
    // decimals, 3 + 1 - 1 = 3 zeros are added, "0005" splits into "0" and "005", and the result is
    // "0.005".
    if (places >= digits.size())
    {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    std::string integer = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    if (maxDecimals >= 0 && fraction.size() > static_cast<std::size_t>(maxDecimals))
    {
        fraction.resize(static_cast<std::size_t>(maxDecimals));
    }
    // Trailing zeros go after the cut, so "500000" shows as "5"; a fraction made up of zeros
    // vanishes together with its point.
    while (!fraction.empty() && fraction.back() == '0')
    {
        fraction.pop_back();
    }
    std::string result = negative ? "-" : "";
    result += integer;
    if (!fraction.empty())
    {
        result += "." + fraction;
    }
    return result;
}

// Entry point of a purchase. It goes on to ask for a quote, and BuyCoinReq runs only once that
// quote has arrived with code 0.
void MainViewEconomy::BuyCoin(std::int32_t count)
{
    // The members cover an order of this run, and the stored flag covers one left by an earlier
    // run. A second purchase is held back because there is one set of stored keys per chain,
    // contract and user, and a new order would overwrite the hash still waiting for confirmation.
    if (paymentInProgress || pendingOrder || StoredSettingsOfRun().GetInt(PendingOrderKey("pendingOrder"), 0) == 1)
    {
        PushText(PaymentPendingText);
        return;
    }
    wallet::IWalletKit* kit = wallet::WalletKit::Current();
    if (kit == nullptr || !kit->IsAccountConnected())
    {
        Views().Push<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
        return;
    }
    SendBuyCoinQuoteReq(count, [this, count] { BuyCoinReq(count); });
}

// Asks the server for a price and keeps the answer in lastBuyCoinQuote, which BuyCoinReq reads;
// the callback gets no quote passed to it. The callback isn't run on a refusal or a time-out.
void MainViewEconomy::SendBuyCoinQuoteReq(std::int32_t count, std::function<void()> callback)
{
    auto* manager = Messengers();
    if (manager == nullptr)
    {
        return;
    }
    SetWaiting(true);
    auto request = ProtocolObject::New<BuyCoinQuoteREQ>();
    request->CoinCount = count;
    ArmGuard([] { PushText(Text(language_keys::BUY_FAILED)); });
    manager->Request<BuyCoinQuoteACK>(std::move(request),
                                      [this, alive = m_alive, callback = std::move(callback)](BuyCoinQuoteACK* ack)
                                      {
                                          if (!*alive)
                                          {
                                              return;
                                          }
                                          DisarmGuard();
                                          SetWaiting(false);
                                          if (CodeOf(ack->Code) != 0)
                                          {
                                              PushText(Text(language_keys::BUY_FAILED));
                                              return;
                                          }
                                          // Copies the fields out of the reply into a member,
                                          // since the quote is needed after this handler has
                                          // returned.
                                          lastBuyCoinQuote = Quote{
                                              CodeOf(ack->Code), ack->QuoteId,       ack->CoinCount, ack->AmountWei,
                                              ack->Recipient,    ack->TokenContract, ack->ExpiresAt, ack->PriceUsdt};
                                          if (callback)
                                          {
                                              callback();
                                          }
                                      });
}

// Checks the stored quote against the request and the design data before the player sees a
// preview, then freezes the checked values in a Payment. Later steps use that copy, so a newer
// quote in lastBuyCoinQuote can't change what was confirmed.
void MainViewEconomy::BuyCoinReq(std::int32_t count)
{
    const kest::table::AllConfigDefine& config = BlockchainSettings::Config();
    const std::optional<Quote>& quote = lastBuyCoinQuote;
    const std::optional<evm::BigInt> amount = quote ? evm::BigInt::Parse(quote->AmountWei) : std::nullopt;
    // The order of the tests matters: quote and amount must be known to exist before they are
    // dereferenced. The token and the recipient have to equal the configured ones because they
    // become the transfer's target and destination, and the coin count has to be the one asked
    // for. A quote is already invalid in the second in which it expires.
    const bool ok = quote && quote->Code == 0 && !quote->QuoteId.empty() &&
                    engine::WallClock::NowUnixSeconds() < quote->ExpiresAt &&
                    SameAddress(quote->TokenContract, config.ChargeContractAddress) &&
                    !engine::Trim(config.ChargeContractAbi).empty() && quote->CoinCount == count &&
                    SameAddress(quote->Recipient, config.WalletAddress) && amount && amount->Sign() > 0;
    if (!ok)
    {
        PushText(Text(language_keys::BUY_FAILED));
        return;
    }
    // Kept for the success message, which appears only when the server confirms the order, long
    // after the preview has closed.
    lastBuyCoinCount = quote->CoinCount;
    lastBuyCoinTokenAmountText = FormatTokenAmount(*amount, config.TokenDecimals, 6);
    Payment payment{quote->TokenContract, quote->Recipient, *amount, quote->ExpiresAt, quote->QuoteId, count};
    // The payment is captured by value and Pay takes it by value too, so the running coroutine
    // doesn't depend on the dialog that started it. The object may be gone by the time the player
    // taps OK, hence the flag.
    ShowBuyCoinConfirm(lastBuyCoinCount, *amount,
                       [this, alive = m_alive, payment]
                       {
                           if (*alive)
                           {
                               m_flows.Spawn(Pay(payment));
                           }
                       });
}

void MainViewEconomy::ShowBuyCoinConfirm(std::int64_t coinCount, const evm::BigInt& amountWei,
                                         std::function<void()> proceed)
{
    const kest::table::AllConfigDefine& config = BlockchainSettings::Config();
    auto param = std::make_shared<ExchangeParameter>();
    param->Title = fmt::format("Buy Preview\nGame Coin: {}\nPay {}: {}\nTap OK to continue", coinCount,
                               config.TokenSymbol, FormatTokenAmount(amountWei, config.TokenDecimals, 6));
    param->Callback = std::move(proceed);
    // std::any remembers the exact type put into it. The pointer is therefore converted to the
    // ViewParam base first; storing the derived pointer would make a cast to the base pointer type
    // fail.
    Views().Push<TipsView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
}

// Brings the wallet to the configured chain first and reads the account afterwards, so the address
// compared is the one in use after any switch. It reports a problem by throwing, and Pay and Claim
// handle that in their catch blocks before any contract write is made.
Task<> MainViewEconomy::EnsurePaymentWalletAsync()
{
    wallet::IWalletKit& kit = RequireWalletKit();
    co_await BlockchainSettings::EnsureWalletChainAsync(kit);
    const wallet::Account account = co_await GetAccountAsync(kit);
    if (!SameAddress(account.Address, WalletText()))
    {
        throw std::runtime_error("Wallet does not match the authenticated account.");
    }
}

// Sends the token transfer and, once a hash is known, records the order and starts polling. An
// exception inside the try block ends in one failure message, and the lock and the loading view
// are released at the bottom.
Task<> MainViewEconomy::Pay(Payment payment)
{
    // Tested again because the preview may stay open while another flow starts. The flag is set
    // before the first co_await, so a second call that arrives during a wait sees it.
    if (paymentInProgress || pendingOrder)
    {
        co_return;
    }
    paymentInProgress = true;
    ShowWalletLoading();
    const auto alive = m_alive;
    std::exception_ptr failure;
    try
    {
        co_await EnsurePaymentWalletAsync();
        // BuyCoinReq checked this too, but the preview and the wallet steps take time and the
        // quote may have run out meanwhile.
        if (engine::WallClock::NowUnixSeconds() >= payment.ExpiresAt)
        {
            throw std::runtime_error("Quote expired.");
        }
        const kest::table::AllConfigDefine& config = BlockchainSettings::Config();
        wallet::ContractWrite call;
        call.ContractAddress = payment.TokenContract;
        call.Abi = config.ChargeContractAbi;
        // The payment is a token transfer, so the call goes to the token contract and the amount
        // travels as an argument, in the token's smallest unit. The native value stays zero.
        call.Method = "transfer";
        call.Arguments = {payment.Recipient, payment.Amount.ToString()};
        call.ValueWei = "0";
        call.GasLimit = allConfig ? allConfig->GasLimit : 0;
        const std::string account = Session() != nullptr ? Session()->UserName : std::string();
        // Written before the wallet is asked, so a hash lost to a crash can be traced to its quote.
        engine::Log::Info(
            fmt::format("buy_coin write: quote {0} coins {1} account {2}", payment.QuoteId, payment.Count, account));
        const std::string hash = co_await WriteContractAsync(RequireWalletKit(), std::move(call));
        // The wallet may answer long after the screen has closed. From here on members are used,
        // so the flag has to be read first.
        if (!*alive)
        {
            co_return;
        }
        if (hash.empty())
        {
            throw std::runtime_error("Transaction hash unavailable.");
        }
        // Set as soon as the hash exists and before anything is saved, so BuyCoin refuses another
        // purchase even if the save below fails.
        pendingOrder = true;
        pendingOrderHash = hash;
        engine::StoredSettings& stored = StoredSettingsOfRun();
        stored.SetInt(PendingOrderKey("pendingOrder"), 1);
        stored.SetString(PendingOrderKey("pendingOrderHash"), hash);
        stored.SetInt(PendingOrderKey("pendingOrderAmount"), payment.Count);
        stored.SetString(PendingOrderKey("pendingOrderQuoteId"), payment.QuoteId);
        stored.SetString(PendingOrderKey("pendingOrderChainId"), BlockchainSettings::Chain().ChainId());
        // A failed save isn't treated as a failed purchase: the transfer has been handed over, and
        // polling continues in this run with the captured values. What is at risk is picking the
        // order up again after a restart.
        if (!stored.Save())
        {
            engine::Log::Error("buy_coin: the pending order could not be saved to the stored settings");
        }
        const std::int64_t count = payment.Count;
        // Polls with the hash, count and quote id captured here, not with the stored ones. The
        // timer keeps running after refusals and time-outs; the handler in SendBuyCoinReq removes
        // it when the server answers with code 0.
        kest::TimerUtil::AddTimer(BuyTimer, PollDelayMs, PollIntervalMs,
                                  [this, alive, hash, count, quoteId = payment.QuoteId]
                                  {
                                      if (*alive && pendingOrder)
                                      {
                                          SendBuyCoinReq(hash, count, quoteId);
                                      }
                                  });
    }
    catch (...)
    {
        // The exception is carried out of the handler so that the alive flag can be tested before
        // the message and the clean-up touch the object.
        failure = std::current_exception();
    }
    if (!*alive)
    {
        co_return;
    }
    if (failure)
    {
        PushText(Text(language_keys::BUY_FAILED));
        engine::Log::Error("buy_coin: " + Describe(failure));
    }
    paymentInProgress = false;
    HideWalletLoading();
}

// Polling can bring the same refusal again and again. Each one is logged, but the player sees one
// message per hash, remembered in m_refusalBoxShown.
void MainViewEconomy::BuyRefused(const std::string& hash, const std::string& what)
{
    engine::Log::Error(fmt::format("buy_coin refused: {}", what));
    if (std::find(m_refusalBoxShown.begin(), m_refusalBoxShown.end(), hash) != m_refusalBoxShown.end())
    {
        return;
    }
    m_refusalBoxShown.push_back(hash);
    PushText(Text(language_keys::BUY_FAILED));
}

// Reports a transaction hash to the server and finishes the order when the reply has code 0. It
// runs on each tick of the polling timer, so the same hash may be sent many times.
void MainViewEconomy::SendBuyCoinReq(std::string hash, std::int64_t count, std::string quoteId)
{
    auto* manager = Messengers();
    if (manager == nullptr)
    {
        return;
    }
    auto request = ProtocolObject::New<BuyCoinREQ>();
    request->OrderHash = hash;
    request->CoinCount = count;
    request->QuoteId = quoteId;
    ArmGuard([this, hash] { BuyRefused(hash, "no reply"); });
    manager->Request<BuyCoinACK>(
        std::move(request),
        [this, alive = m_alive, hash](BuyCoinACK* ack)
        {
            if (!*alive)
            {
                return;
            }
            DisarmGuard();
            SetWaiting(false);
            const std::int32_t code = CodeOf(ack->Code);
            // This code is logged without a message to the player; the order stays stored and the
            // next tick asks again.
            if (code == 17)
            {
                engine::Log::Error(fmt::format("buy_coin: {0}", MessageMeta::GetErrorCodeString(code)));
                return;
            }
            if (code != 0)
            {
                // Tokens may already be on chain: the order stays stored and polled until it is confirmed.
                BuyRefused(hash, std::string(MessageMeta::GetErrorCodeString(code)));
                return;
            }
            // Reached only with code 0. The stored keys go first, then the flag and the timer,
            // which together allow the next purchase.
            engine::StoredSettings& stored = StoredSettingsOfRun();
            for (const char* name : PendingNames)
            {
                stored.DeleteKey(PendingOrderKey(name));
            }
            if (!stored.Save())
            {
                engine::Log::Error("buy_coin: the stored settings could not be saved");
            }
            pendingOrder = false;
            kest::TimerUtil::DelTimer(BuyTimer);
            SetCoin(ack->TotalCoin);
            std::string message = Text(language_keys::BUY_COIN_SUCCESS);
            // These values were set by the preview in this run. For an order restored from the
            // settings they may be unset, and the message then leaves out the amounts.
            if (lastBuyCoinCount > 0 && lastBuyCoinTokenAmountText && !lastBuyCoinTokenAmountText->empty())
            {
                message += fmt::format("\nGame Coin: {}\nPay {}: {}", lastBuyCoinCount,
                                       BlockchainSettings::Config().TokenSymbol, *lastBuyCoinTokenAmountText);
            }
            PushText(std::move(message));
            lastBuyCoinCount = 0;
            lastBuyCoinTokenAmountText.reset();
        });
}

// Resumes an order left by an earlier run, if the settings hold one for the present chain,
// contract and user. MainView::CheckBattle is called at the end whether or not an order was found.
void MainViewEconomy::CheckPendingOrder()
{
    engine::StoredSettings& stored = StoredSettingsOfRun();
    const auto key = [](const char* name) { return PendingOrderKey(name); };
    // The keys must exist, the saved chain id must equal the present one, and a hash of "-" counts
    // as no hash. If one test fails, no polling starts.
    if (stored.HasKey(key("pendingOrder")) && stored.HasKey(key("pendingOrderHash")) &&
        stored.HasKey(key("pendingOrderQuoteId")) &&
        stored.GetString(key("pendingOrderChainId")) == BlockchainSettings::Chain().ChainId() &&
        stored.GetInt(key("pendingOrder")) == 1 && stored.GetString(key("pendingOrderHash")) != "-")
    {
        engine::Log::Error("订单恢复");
        pendingOrder = true;
        pendingOrderHash = stored.GetString(key("pendingOrderHash"));
        // Unlike the timer in Pay, this one reads the settings again on each tick, because hash,
        // amount and quote id aren't held in captured values here.
        kest::TimerUtil::AddTimer(BuyTimer, PollDelayMs, PollIntervalMs,
                                  [this, alive = m_alive]
                                  {
                                      if (!*alive || !pendingOrder)
                                      {
                                          return;
                                      }
                                      engine::StoredSettings& settings = StoredSettingsOfRun();
                                      SendBuyCoinReq(settings.GetString(PendingOrderKey("pendingOrderHash")),
                                                     settings.GetInt(PendingOrderKey("pendingOrderAmount")),
                                                     settings.GetString(PendingOrderKey("pendingOrderQuoteId")));
                                  });
    }
    // These two names are used without the suffix that PendingOrderKey adds, so they are separate
    // entries from those Pay writes. Finding an order here leads to a message only, not to
    // polling.
    if (stored.GetInt("pendingOrder", 0) == 1 && !stored.GetString("pendingOrderHash").empty())
    {
        PushText(OtherNetworkText);
    }
    MainView::CheckBattle();
}

// --- withdrawal

bool MainViewEconomy::EnsureExchangeConfigured()
{
    // Withdrawals need the exchange chain to be the game's chain and the server's bank address to
    // be present, well formed and equal to the configured one. The blank test comes before the
    // comparison because SameAddress treats two empty strings as equal. On failure the player is
    // told here, so callers just return.
    const kest::table::AllConfigDefine& config = BlockchainSettings::Config();
    const std::string server = allConfig ? allConfig->ExchangeContractAddress : std::string();
    // The bank the server names must be the one the design data names: the claim is sent to it.
    if (config.ExchangeChainId == config.ChainId && !engine::Trim(server).empty() && evm::Address::Parse(server) &&
        SameAddress(server, config.ExchangeContractAddress))
    {
        return true;
    }
    SetWaiting(false);
    PushText(ExchangeUnconfiguredText);
    return false;
}

// Asks the server whether a withdrawal is already open before a new one can be made.
// OnStartExchangeACK decides what comes next.
void MainViewEconomy::StartExchange()
{
    auto* manager = Messengers();
    if (!EnsureExchangeConfigured() || manager == nullptr)
    {
        return;
    }
    SetWaiting(true);
    ArmGuard([] { PushText(Text(language_keys::EXCHANGE_FAILE)); });
    manager->Request<StartExchangeACK>(ProtocolObject::New<StartExchangeREQ>(),
                                       [this, alive = m_alive](StartExchangeACK* ack)
                                       {
                                           if (*alive)
                                           {
                                               DisarmGuard();
                                               OnStartExchangeACK(*ack);
                                           }
                                       });
}

void MainViewEconomy::OnStartExchangeACK(const StartExchangeACK& ack)
{
    SetWaiting(false);
    // Checked again because the reply arrives later than the request, and this handler depends on
    // the configuration itself.
    if (!EnsureExchangeConfigured())
    {
        return;
    }
    if (CodeOf(ack.Code) != 0)
    {
        PushText(Text(language_keys::EXCHANGE_FAILE));
        return;
    }
    wallet::IWalletKit* kit = wallet::WalletKit::Current();
    if (kit == nullptr || !kit->IsAccountConnected())
    {
        Views().Push<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
        return;
    }
    // A nonzero nonce means the server already holds an order for this player. With status 1 the
    // player is told that it was submitted; otherwise the same authorization is offered again, so
    // no second amount is requested.
    if (ack.Nonce != 0)
    {
        if (ack.Status == 1)
        {
            PushText(WithdrawalSubmittedText);
            return;
        }
        auto param = std::make_shared<ExchangeParameter>();
        param->Title = Text(language_keys::EXCHANGE_PENDING);
        param->Callback = [this, alive = m_alive, contract = ack.Contract, amount = ack.AmountWei, nonce = ack.Nonce,
                           signature = ack.CheckSignature]
        {
            if (*alive)
            {
                // The reply's fields used here carry no coin count, so -1 is passed and
                // ShowExchangeConfirm leaves out the coin line.
                ShowLockedClaim(contract, amount, nonce, signature, -1);
            }
        };
        Views().Push<TipsView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
        return;
    }
    // The hook is optional; when it is empty, nothing opens. The count chosen in the dialog goes
    // to CheckSignature.
    if (OpenExchangeDialog)
    {
        OpenExchangeDialog(
            [this, alive = m_alive](std::int64_t count)
            {
                if (*alive)
                {
                    CheckSignature(count);
                }
            });
    }
}

// Requests the signed authorization for a new withdrawal. The player gives coins, and the token
// amount that will be claimed comes back in the reply. Configuration and wallet are tested again
// because the dialog may have been open for a while.
void MainViewEconomy::CheckSignature(std::int64_t count)
{
    auto* manager = Messengers();
    if (!EnsureExchangeConfigured() || manager == nullptr)
    {
        return;
    }
    wallet::IWalletKit* kit = wallet::WalletKit::Current();
    if (kit == nullptr || !kit->IsAccountConnected())
    {
        Views().Push<TipsView>(mox::ui::MakeParam<WallectConnectFail>());
        return;
    }
    SetWaiting(true);
    auto request = ProtocolObject::New<CheckSignatureREQ>();
    request->AmountCoin = count;
    request->AmountWei = "0";
    ArmGuard([] { PushText(Text(language_keys::EXCHANGE_FAILE)); });
    manager->Request<CheckSignatureACK>(std::move(request),
                                        [this, alive = m_alive](CheckSignatureACK* ack)
                                        {
                                            if (*alive)
                                            {
                                                DisarmGuard();
                                                OnSignatureAck(*ack);
                                            }
                                        });
}

void MainViewEconomy::OnSignatureAck(const CheckSignatureACK& ack)
{
    SetWaiting(false);
    if (CodeOf(ack.Code) != 0)
    {
        PushText(Text(language_keys::EXCHANGE_FAILE));
        return;
    }
    // The balance is updated from the reply before the claim is confirmed or sent, so it already
    // shows the server's remaining coins while the preview is open.
    SetCoin(ack.RemainCoin);
    ShowLockedClaim(ack.Contract, ack.AmountWei, ack.Nonce, ack.CheckSignature, ack.AmountCoin);
}

// Decodes a signature with or without a leading "0x": "0x1b" loses its prefix and gives the single
// byte 27. Bad input throws instead of returning a partial result, and ShowLockedClaim catches
// that.
std::vector<std::uint8_t> MainViewEconomy::HexStringToByteArray(std::string_view hex)
{
    if (hex.starts_with("0x"))
    {
        hex.remove_prefix(2);
    }
    // Two digits make one byte, so an odd count can't be decoded. Testing it separately gives this
    // case its own error text.
    if (hex.size() % 2 != 0)
    {
        throw std::invalid_argument(HexOddText);
    }
    auto bytes = evm::FromHex(hex);
    if (!bytes)
    {
        throw std::invalid_argument("Hex string holds a character that is not hexadecimal");
    }
    return std::move(*bytes);
}

// Common path for a fresh authorization and one that was left open. It validates the fields,
// freezes them in a ClaimOrder and starts Claim after the player confirms. Failures are thrown and
// handled in one place below, so the wallet isn't reached with a malformed order.
void MainViewEconomy::ShowLockedClaim(const std::string& token, const std::string& amountWei, std::int64_t nonce,
                                      const std::string& signature, std::int64_t coins)
{
    try
    {
        if (!EnsureExchangeConfigured())
        {
            throw std::runtime_error("Invalid withdrawal order.");
        }
        if (!SameAddress(token, BlockchainSettings::Config().ChargeContractAddress) || nonce <= 0)
        {
            throw std::runtime_error("Invalid withdrawal order.");
        }
        const std::optional<evm::BigInt> amount = evm::BigInt::Parse(amountWei);
        if (!amount)
        {
            throw std::runtime_error("Invalid withdrawal amount.");
        }
        std::vector<std::uint8_t> bytes = HexStringToByteArray(signature);
        // The decoded signature must be exactly 65 bytes, that is 130 hex digits after the prefix,
        // and a zero or negative amount is refused.
        if (amount->Sign() <= 0 || bytes.size() != 65)
        {
            throw std::runtime_error("Invalid claim authorization.");
        }
        // The receiving account is fixed now, from the address on screen. Claim later checks the
        // connected wallet against the address shown at that time.
        ClaimOrder order{token, *amount, nonce, std::move(bytes), WalletText()};
        ShowExchangeConfirm(coins, *amount,
                            [this, alive = m_alive, order]
                            {
                                if (*alive)
                                {
                                    m_flows.Spawn(Claim(order));
                                }
                            });
    }
    catch (const std::exception& error)
    {
        // The authorization's contents are never logged.
        engine::Log::Error(fmt::format("ShowLockedClaim: {}", error.what()));
        SetWaiting(false);
        PushText(Text(language_keys::EXCHANGE_FAILE));
    }
}

void MainViewEconomy::ShowExchangeConfirm(std::int64_t coinCount, const evm::BigInt& amountWei,
                                          std::function<void()> proceed)
{
    const kest::table::AllConfigDefine& config = BlockchainSettings::Config();
    const std::string tokens = FormatTokenAmount(amountWei, config.TokenDecimals, 6);
    auto param = std::make_shared<ExchangeParameter>();
    // A count of zero or less means that the number of coins isn't known, as with the -1 for a
    // reopened order, so the preview names the tokens alone.
    param->Title = coinCount <= 0
                       ? fmt::format("Exchange Preview\n{}: {}\nTap OK to continue", config.TokenSymbol, tokens)
                       : fmt::format("Exchange Preview\nCoin: {}\n{}: {}\nTap OK to continue", coinCount,
                                     config.TokenSymbol, tokens);
    param->Callback = std::move(proceed);
    Views().Push<TipsView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
}

// Sends the signed claim to the bank contract and passes the hash on to the server. It follows the
// same pattern as Pay: take the lock, wait for the wallet, test the alive flag, then clean up.
Task<> MainViewEconomy::Claim(ClaimOrder order)
{
    if (paymentInProgress)
    {
        co_return;
    }
    paymentInProgress = true;
    ShowWalletLoading();
    const auto alive = m_alive;
    std::exception_ptr failure;
    std::string hash;
    try
    {
        co_await EnsurePaymentWalletAsync();
        wallet::ContractWrite call;
        call.ContractAddress = allConfig ? allConfig->ExchangeContractAddress : std::string();
        call.Abi = BankAbi();
        call.Method = "claim";
        // The order is token, account, amount, nonce, signature, as in the claim entry of BankAbi.
        // Numbers go as decimal text, and the signature is turned back into hex with its prefix.
        call.Arguments = {order.Token, order.Account, order.Amount.ToString(), std::to_string(order.Nonce),
                          "0x" + evm::ToHex(order.Signature)};
        call.ValueWei = "0";
        call.GasLimit = allConfig ? allConfig->GasLimit : 0;
        hash = co_await WriteContractAsync(RequireWalletKit(), std::move(call));
        if (!*alive)
        {
            co_return;
        }
        if (hash.empty())
        {
            throw std::runtime_error("Transaction hash unavailable.");
        }
        SendExchangeCoinReq(hash, order.Nonce);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (!*alive)
    {
        co_return;
    }
    // The message covers each failure in the try block, whether it came before or after the wallet
    // was asked. No report goes to the server when no hash was obtained.
    if (failure)
    {
        engine::Log::Error("claim: " + Describe(failure));
        PushText(WithdrawalReservedText);
    }
    paymentInProgress = false;
    HideWalletLoading();
}

// Tells the server which transaction belongs to the nonce. Nothing is resent from here: on a
// time-out or a refusal the player gets the message in RecoverFromChainText, since the transaction
// may have gone through regardless of this reply.
void MainViewEconomy::SendExchangeCoinReq(const std::string& resultHash, std::int64_t nonce)
{
    auto* manager = Messengers();
    if (resultHash.empty() || manager == nullptr)
    {
        return;
    }
    auto request = ProtocolObject::New<ExchangeCoinREQ>();
    request->TransactionHash = resultHash;
    request->Nonce = nonce;
    request->TransactionValid = true;
    ArmGuard([] { PushText(RecoverFromChainText); });
    manager->Request<ExchangeCoinACK>(std::move(request),
                                      [this, alive = m_alive](ExchangeCoinACK* ack)
                                      {
                                          if (!*alive)
                                          {
                                              return;
                                          }
                                          DisarmGuard();
                                          SetWaiting(false);
                                          if (CodeOf(ack->Code) != 0)
                                          {
                                              PushText(RecoverFromChainText);
                                              return;
                                          }
                                          // The server's figure replaces the one shown since
                                          // OnSignatureAck, so the label ends on the balance
                                          // reported with the accepted hash.
                                          SetCoin(ack->RemainCoin);
                                          PushText(WithdrawalSubmittedText);
                                      });
}

} // namespace client
