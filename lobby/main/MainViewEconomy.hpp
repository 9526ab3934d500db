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
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/evm/BigInt.hpp"

namespace uikit
{
class Element;
class TextField;
} // namespace uikit

namespace client
{

// The lobby's controls the economy reads and writes; any may be null.
struct EconomyHost
{
    // The waiting overlay.
    uikit::Element* ComWating = nullptr;
    // The signed-in wallet address.
    uikit::TextField* txtWallet = nullptr;
    uikit::TextField* TxtCoin = nullptr;
};

// The lobby's coin purchase (an ERC-20 transfer to the configured payment address, confirmed to the game server
// until it credits the coins, kept in stored settings while pending) and its withdrawal (the server reserves the
// coins and authorizes a claim on the bank contract, which the wallet sends). MainView holds one and calls it;
// every step runs on the main thread and the wallet's calls resume there.
class MainViewEconomy
{
public:
    static constexpr const char* BuyTimer = "buy_coin";
    static constexpr const char* GuardTimer = "economy_guard";
    static constexpr std::int32_t PollDelayMs = 100;
    static constexpr std::int32_t PollIntervalMs = 15000;

    static constexpr const char* PaymentPendingText = "A previous payment is awaiting confirmation.";
    static constexpr const char* OtherNetworkText =
        "An earlier purchase is awaiting confirmation on its original network. Please contact support.";
    static constexpr const char* ExchangeUnconfiguredText = "Withdrawals are awaiting the configured bank contract.";
    static constexpr const char* WithdrawalSubmittedText = "Withdrawal submitted. Waiting for finalized confirmation.";
    static constexpr const char* WithdrawalReservedText =
        "Withdrawal remains reserved. Reopen Exchange to resume the same order.";
    static constexpr const char* RecoverFromChainText =
        "Order status will be recovered from the chain. Reopen Exchange to check.";
    static constexpr const char* HexOddText = "Hex string must have an even length";

    // The bank contract's ABI, entries in the contract's order, every internalType equal to its type.
    static const std::string& BankAbi();

    MainViewEconomy();
    ~MainViewEconomy();
    MainViewEconomy(const MainViewEconomy&) = delete;
    MainViewEconomy& operator=(const MainViewEconomy&) = delete;

    // On each lobby entry: the controls and the server configuration of the session.
    void Enter(EconomyHost host);

    // --- purchase
    void BuyCoin(std::int32_t count);
    void SendBuyCoinQuoteReq(std::int32_t count, std::function<void()> callback);
    void BuyCoinReq(std::int32_t count);
    void ShowBuyCoinConfirm(std::int64_t coinCount, const evm::BigInt& amountWei, std::function<void()> proceed);
    Task<> EnsurePaymentWalletAsync();
    void SendBuyCoinReq(std::string hash, std::int64_t count, std::string quoteId);
    void CheckPendingOrder();
    static std::string PendingOrderKey(std::string_view name);
    static std::string FormatTokenAmount(const evm::BigInt& amount, int decimals, int maxDecimals);
    void ShowWalletLoading();
    void HideWalletLoading();

    // --- withdrawal
    bool EnsureExchangeConfigured();
    void StartExchange();
    void OnStartExchangeACK(const kest::proto::StartExchangeACK& ack);
    void CheckSignature(std::int64_t count);
    void OnSignatureAck(const kest::proto::CheckSignatureACK& ack);
    void ShowLockedClaim(const std::string& token, const std::string& amountWei, std::int64_t nonce,
                         const std::string& signature, std::int64_t coins);
    static std::vector<std::uint8_t> HexStringToByteArray(std::string_view hex);
    void ShowExchangeConfirm(std::int64_t coinCount, const evm::BigInt& amountWei, std::function<void()> proceed);
    void SendExchangeCoinReq(const std::string& resultHash, std::int64_t nonce);

    // The purchase's state.
    struct Quote
    {
        std::int32_t Code = 0;
        std::string QuoteId;
        std::int64_t CoinCount = 0;
        std::string AmountWei;
        std::string Recipient;
        std::string TokenContract;
        std::int64_t ExpiresAt = 0;
        std::string PriceUsdt;
    };
    std::optional<Quote> lastBuyCoinQuote;
    std::int64_t lastBuyCoinCount = 0;
    std::optional<std::string> lastBuyCoinTokenAmountText;
    bool pendingOrder = false;
    std::string pendingOrderHash;
    bool paymentInProgress = false;
    std::optional<kest::proto::AllConfig> allConfig;

    // Opens the withdrawal dialog with its callback (MainView pushes ExchangeView); unset: nothing opens.
    std::function<void(std::function<void(std::int64_t)>)> OpenExchangeDialog;

private:
    struct Payment
    {
        std::string TokenContract;
        std::string Recipient;
        evm::BigInt Amount;
        std::int64_t ExpiresAt = 0;
        std::string QuoteId;
        std::int32_t Count = 0;
    };
    struct ClaimOrder
    {
        std::string Token;
        evm::BigInt Amount;
        std::int64_t Nonce = 0;
        std::vector<std::uint8_t> Signature;
        std::string Account;
    };

    Task<> Pay(Payment payment);
    Task<> Claim(ClaimOrder order);
    void StartPolling();
    // A refusal of the confirmation: the box once per order hash per run, a log line each time.
    void BuyRefused(const std::string& hash, const std::string& what);
    // Arms the guard of one economy request: when no reply comes within the messenger's time-out and a second,
    // the overlay is hidden and `onLost` runs.
    void ArmGuard(std::function<void()> onLost);
    static void DisarmGuard();
    void SetWaiting(bool shown);
    void SetCoin(std::int64_t coins);
    std::string WalletText() const;
    static std::string Text(const char* key);

    EconomyHost m_host;
    std::vector<std::string> m_refusalBoxShown;
    TaskScope m_flows;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace client
