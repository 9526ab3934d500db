/*
 * Keeps the coin balance of one account and trades coins for tokens in both directions. A purchase
 * goes through Quote and then Buy, which credits coins only when the chain's receipt shows the
 * quoted transfer. A withdrawal goes through Reserve, which takes the coins and signs a claim,
 * then Start to read the open order and Exchange to note its transaction. These five first ask
 * Knob for a forced code and stop there if one is set. They share the balance, the quotes and the
 * single open order under one mutex.
 */
#include "tests/support/chain/EconomyLedger.hpp"

#include <algorithm>
#include <array>

#include "platform/engine/WallClock.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/RandomBytes.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "tests/support/chain/ClaimDigest.hpp"

namespace testing_support::chain
{
namespace
{
using kest::proto::ErrCode;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

constexpr std::int32_t VerifyFailed = 17;
constexpr std::int32_t AlreadyCredited = 4;
constexpr std::int32_t CoinsShort = 2990;
} // namespace

EconomyLedger::EconomyLedger(ChainDouble& chain, evm::SecretKey claimKey, Settings settings)
    : m_chain(chain), m_key(std::move(claimKey)), m_settings(std::move(settings))
{
    m_signer = evm::Secp256k1::Shared().AddressOf(m_key).value_or(evm::Address());
    m_chain.SetSigner(m_signer);
}

evm::Address EconomyLedger::Signer() const
{
    return m_signer;
}

void EconomyLedger::SetAccount(const std::string& address)
{
    std::lock_guard lock(m_mutex);
    m_account = Lower(address);
}

std::int64_t EconomyLedger::Coins() const
{
    std::lock_guard lock(m_mutex);
    return m_settings.Coins;
}

void EconomyLedger::SetCoins(std::int64_t coins)
{
    std::lock_guard lock(m_mutex);
    m_settings.Coins = coins;
}

void EconomyLedger::SetCode(std::string_view replyName, std::int32_t code)
{
    std::lock_guard lock(m_mutex);
    m_codes[std::string(replyName)] = code;
}

// Only records the name. No reply method here looks at m_drops, so the code that sends replies has
// to ask Dropped.
void EconomyLedger::Drop(std::string_view replyName, bool drop)
{
    std::lock_guard lock(m_mutex);
    if (drop)
    {
        m_drops.insert(std::string(replyName));
    }
    else
    {
        m_drops.erase(std::string(replyName));
    }
}

bool EconomyLedger::Dropped(std::string_view replyName) const
{
    std::lock_guard lock(m_mutex);
    return m_drops.contains(replyName);
}

std::size_t EconomyLedger::Answered(std::string_view replyName) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_answered.find(replyName);
    return found == m_answered.end() ? 0 : found->second;
}

std::int64_t EconomyLedger::Now() const
{
    // Quote gets here with m_mutex held, so a NowSeconds function must not call back into a
    // locking method of the ledger.
    return m_settings.NowSeconds ? m_settings.NowSeconds() : engine::WallClock::NowUnixSeconds();
}

std::optional<std::int32_t> EconomyLedger::Knob(std::string_view replyName)
{
    // Counted before the lookup, so replies with a forced code count too. The caller holds
    // m_mutex.
    ++m_answered[std::string(replyName)];
    const auto found = m_codes.find(replyName);
    return found == m_codes.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

void EconomyLedger::Quote(const kest::proto::BuyCoinQuoteREQ& request, kest::proto::BuyCoinQuoteACK& reply)
{
    std::lock_guard lock(m_mutex);
    if (const auto code = Knob(kest::proto::BuyCoinQuoteACK::kName))
    {
        reply.Code = static_cast<ErrCode>(*code);
        return;
    }
    std::array<std::uint8_t, 16> id{};
    evm::FillRandom(id.data(), id.size());
    // At the default rate 100 coins cost 100 * 15'000'000'000'000'000 = 1'500'000'000'000'000'000
    // units; Buy later wants exactly this amount.
    const evm::BigInt amount = m_settings.WeiPerCoin * evm::BigInt(request.CoinCount);
    reply.QuoteId = evm::ToHex(id);
    reply.CoinCount = request.CoinCount;
    reply.AmountWei = amount.ToString();
    reply.Recipient = m_chain.GetConfig().Recipient.ToString();
    reply.TokenContract = m_chain.GetConfig().Token.ToString();
    reply.ExpiresAt = Now() + 300;
    reply.PriceUsdt = std::string(1, '1');
    m_quotes[reply.QuoteId] = {request.CoinCount, amount};
}

void EconomyLedger::Buy(const kest::proto::BuyCoinREQ& request, kest::proto::BuyCoinACK& reply)
{
    std::lock_guard lock(m_mutex);
    if (const auto code = Knob(kest::proto::BuyCoinACK::kName))
    {
        reply.Code = static_cast<ErrCode>(*code);
        return;
    }
    const std::string hash = Lower(request.OrderHash);
    // The hash was lower-cased first, so the same transaction sent again in other letter case is
    // still found and credited once.
    if (m_credited.contains(hash))
    {
        reply.Code = static_cast<ErrCode>(AlreadyCredited);
        return;
    }
    const auto quote = m_quotes.find(request.QuoteId);
    // Each call that gets this far is one poll: with SetReceiptPolls(2) the first two attempts for
    // a hash see no receipt and end in VerifyFailed, and the third sees it.
    const std::optional<ChainReceipt> receipt = m_chain.PollReceipt(hash);
    bool paid = false;
    if (quote != m_quotes.end() && quote->second.CoinCount == request.CoinCount && receipt && receipt->Success)
    {
        const ChainDouble::Config& config = m_chain.GetConfig();
        for (const ChainLog& log : receipt->Logs)
        {
            // The size is tested before the topics are indexed. An ERC-20 Transfer log has the
            // event hash, the sender and the recipient as topics and the amount as data; an amount
            // above or below the quoted one does not count.
            if (log.Contract != config.Token || log.Topics.size() != 3 || log.Topics[0] != TransferTopic() ||
                evm::BigInt::FromBytes(log.Data) != quote->second.Amount)
            {
                continue;
            }
            std::array<std::uint8_t, 20> from{};
            std::array<std::uint8_t, 20> to{};
            // An address topic is a 32-byte word with the address in its last 20 bytes, hence the
            // offset 12.
            std::copy(log.Topics[1].begin() + 12, log.Topics[1].end(), from.begin());
            std::copy(log.Topics[2].begin() + 12, log.Topics[2].end(), to.begin());
            // One matching log is enough; the amounts of several logs are not added up.
            paid = paid || (evm::Address(from).ToString() == m_account && evm::Address(to) == config.Recipient);
        }
    }
    if (!paid)
    {
        reply.Code = static_cast<ErrCode>(VerifyFailed);
        return;
    }
    m_credited.insert(hash);
    m_settings.Coins += quote->second.CoinCount;
    reply.TotalCoin = m_settings.Coins;
}

void EconomyLedger::Reserve(const kest::proto::CheckSignatureREQ& request, kest::proto::CheckSignatureACK& reply)
{
    std::lock_guard lock(m_mutex);
    if (const auto code = Knob(kest::proto::CheckSignatureACK::kName))
    {
        reply.Code = static_cast<ErrCode>(*code);
        return;
    }
    // A negative amount would raise the balance at the subtraction below, and an empty account has
    // no address to put in the claim.
    if (request.AmountCoin <= 0 || request.AmountCoin > m_settings.Coins || m_account.empty())
    {
        reply.Code = static_cast<ErrCode>(CoinsShort);
        return;
    }
    const ChainDouble::Config& config = m_chain.GetConfig();
    const evm::BigInt amount = m_settings.ClaimWeiPerCoin * evm::BigInt(request.AmountCoin);
    // Taken before signing, so a failed signature uses up a nonce but no coins.
    const std::int64_t nonce = m_nextNonce++;
    const ClaimDomain domain{config.DomainName, config.DomainVersion, config.ChainId, config.Bank};
    const auto digest =
        ClaimDigest(domain, {config.Token, *evm::Address::Parse(m_account), amount, evm::BigInt(nonce)});
    const auto signature = evm::Secp256k1::Shared().Sign(digest, m_key);
    if (!signature)
    {
        reply.Code = static_cast<ErrCode>(CoinsShort);
        return;
    }
    m_settings.Coins -= request.AmountCoin;
    // Replaces the order that was open, if there was one; from then on Exchange refuses the older
    // nonce.
    m_order = Order{nonce, amount.ToString(), request.AmountCoin, signature->ToHex(), 0, {}};
    reply.CheckSignature = m_order->Signature;
    reply.Nonce = nonce;
    reply.Contract = config.Token.ToString();
    reply.AmountWei = m_order->AmountWei;
    reply.AmountCoin = request.AmountCoin;
    reply.RemainCoin = m_settings.Coins;
}

void EconomyLedger::Start(kest::proto::StartExchangeACK& reply)
{
    std::lock_guard lock(m_mutex);
    if (const auto code = Knob(kest::proto::StartExchangeACK::kName))
    {
        reply.Code = static_cast<ErrCode>(*code);
        return;
    }
    if (!m_order)
    {
        // Without an open order the reply stays as the caller passed it, with no error code set.
        return;
    }
    reply.CheckSignature = m_order->Signature;
    reply.Nonce = m_order->Nonce;
    reply.Contract = m_chain.GetConfig().Token.ToString();
    reply.AmountWei = m_order->AmountWei;
    reply.Status = m_order->Status;
}

void EconomyLedger::Exchange(const kest::proto::ExchangeCoinREQ& request, kest::proto::ExchangeCoinACK& reply)
{
    std::lock_guard lock(m_mutex);
    if (const auto code = Knob(kest::proto::ExchangeCoinACK::kName))
    {
        reply.Code = static_cast<ErrCode>(*code);
        return;
    }
    if (!m_order || m_order->Nonce != request.Nonce || !request.TransactionValid)
    {
        reply.Code = static_cast<ErrCode>(VerifyFailed);
        return;
    }
    // The coins already left the balance in Reserve, so only the order changes. The hash is noted
    // without asking the chain, and the order stays open, so Start reports status 1 from now on.
    m_order->Status = 1;
    m_order->TransactionHash = Lower(request.TransactionHash);
    reply.RemainCoin = m_settings.Coins;
}

std::optional<EconomyLedger::Order> EconomyLedger::OpenOrder() const
{
    std::lock_guard lock(m_mutex);
    return m_order;
}

} // namespace testing_support::chain
