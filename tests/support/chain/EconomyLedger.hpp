#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "net/proto/EconomyMessages.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/SecretKey.hpp"
#include "tests/support/chain/ChainDouble.hpp"

namespace testing_support::chain
{

// The game server's economy over a chain double: quotes, the confirmation of a purchase from the chain's receipt,
// the reservation of a withdrawal with a signed claim authorization, the open order and its submission. Knobs
// set a reply's code or drop it. Any thread (one lock).
class EconomyLedger
{
public:
    struct Settings
    {
        // Token units per coin, for purchases and for withdrawals.
        evm::BigInt WeiPerCoin{15'000'000'000'000'000LL};
        evm::BigInt ClaimWeiPerCoin{10'000'000'000'000'000LL};
        std::int64_t Coins = 1000;
        // UTC seconds; the wall clock by default.
        std::function<std::int64_t()> NowSeconds;
    };

    // The chain must outlive the ledger. The claim key signs every authorization; the chain's bank is told its
    // address.
    EconomyLedger(ChainDouble& chain, evm::SecretKey claimKey, Settings settings);

    evm::Address Signer() const;
    // The signed-in account (lower case) whose payments count.
    void SetAccount(const std::string& address);
    std::int64_t Coins() const;
    void SetCoins(std::int64_t coins);

    // A reply of that class gets this code (and nothing else), or is not sent at all.
    void SetCode(std::string_view replyName, std::int32_t code);
    void Drop(std::string_view replyName, bool drop = true);
    bool Dropped(std::string_view replyName) const;
    // Requests answered so far of that reply class.
    std::size_t Answered(std::string_view replyName) const;

    void Quote(const kest::proto::BuyCoinQuoteREQ& request, kest::proto::BuyCoinQuoteACK& reply);
    void Buy(const kest::proto::BuyCoinREQ& request, kest::proto::BuyCoinACK& reply);
    void Reserve(const kest::proto::CheckSignatureREQ& request, kest::proto::CheckSignatureACK& reply);
    void Start(kest::proto::StartExchangeACK& reply);
    void Exchange(const kest::proto::ExchangeCoinREQ& request, kest::proto::ExchangeCoinACK& reply);

    struct Order
    {
        std::int64_t Nonce = 0;
        std::string AmountWei;
        std::int64_t CoinCount = 0;
        std::string Signature;
        std::int32_t Status = 0;
        std::string TransactionHash;
    };
    std::optional<Order> OpenOrder() const;

private:
    struct QuoteRecord
    {
        std::int64_t CoinCount = 0;
        evm::BigInt Amount;
    };

    std::int64_t Now() const;
    // The knob's code for the reply, if one is set (counts the answer).
    std::optional<std::int32_t> Knob(std::string_view replyName);

    ChainDouble& m_chain;
    evm::SecretKey m_key;
    evm::Address m_signer;
    Settings m_settings;
    mutable std::mutex m_mutex;
    std::string m_account;
    std::map<std::string, QuoteRecord> m_quotes;
    std::set<std::string> m_credited;
    std::optional<Order> m_order;
    std::int64_t m_nextNonce = 1;
    std::map<std::string, std::int32_t, std::less<>> m_codes;
    std::set<std::string, std::less<>> m_drops;
    std::map<std::string, std::size_t, std::less<>> m_answered;
};

} // namespace testing_support::chain
