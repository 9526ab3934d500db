/*
 * Sends contract writes from a paired LocalWalletKit over loopback HTTP to a ChainDouble, an
 * in-process node, and checks what the chain recorded. SetUp starts the node, points the kit at
 * it, pairs, and funds the account; tests then go through Write or Pay and compare the returned
 * hash with receipts, balances and nonces. A write that reverts on chain still returns a hash, so
 * success is read from the receipt and not from the Result. The last test skips the kit and hands
 * JSON requests straight to the node.
 */
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/MainThreadQueue.hpp"
#include "platform/evm/Abi.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/Transaction.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "platform/wallet/RpcClient.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/chain/ChainDouble.hpp"
#include "tests/support/chain/ClaimDigest.hpp"

namespace
{
using testing_support::chain::ChainDouble;
using wallet::LocalWalletKit;
using wallet::Result;

// Repeats one digit 40 times, so '7' gives 0x7777 and so on. It must be a hex digit, because the
// parsed value is dereferenced unchecked.
evm::Address AddressOf(char digit)
{
    return *evm::Address::Parse("0x" + std::string(40, digit));
}

// A key of 32 equal bytes: repeatable between runs, and different for each fill used here.
evm::SecretKey KeyOf(std::uint8_t fill)
{
    std::array<std::uint8_t, 32> bytes;
    bytes.fill(fill);
    return evm::SecretKey(bytes);
}

const char* const TransferAbi = R"([{"type":"function","name":"transfer","inputs":[{"name":"to","type":"address"},
    {"name":"value","type":"uint256"}],"outputs":[{"type":"bool"}]}])";
// The arguments in the claim helper follow this order: token, account, amount, nonce, signature.
const char* const ClaimAbi = R"([{"type":"function","name":"claim","inputs":[{"name":"_token","type":"address"},
    {"name":"_account","type":"address"},{"name":"_amount","type":"uint256"},{"name":"_nonce","type":"uint256"},
    {"name":"_signature","type":"bytes"}]}])";

ChainDouble::Config ChainConfig(std::int64_t chainId)
{
    ChainDouble::Config config;
    config.ChainId = evm::BigInt(chainId);
    config.Token = AddressOf('7');
    config.Bank = AddressOf('b');
    config.Recipient = AddressOf('c');
    config.DomainName = "Bank";
    config.DomainVersion = "1";
    // The bank accepts authorizations from the key filled with 0x51, so a test signs validly by
    // building that same key.
    config.Signer = *evm::Secp256k1::Shared().AddressOf(KeyOf(0x51));
    return config;
}

class WriteContractTest : public ::testing::Test
{
protected:
    // Order matters: the node must be listening before its URL goes into the chain info, and the
    // account must be connected before its address can be funded.
    void SetUp() override
    {
        ASSERT_NE(chain.Start("127.0.0.1", 0), 0);
        LocalWalletKit::Settings settings;
        settings.KeyFile = folder / "wallet.key";
        settings.SessionFile = folder / "session.json";
        // With both delays at zero a single OnFrame yields the pairing address and a single one
        // after the deep link yields the approval.
        settings.PairFrames = 0;
        settings.ApproveFrames = 0;
        kit = std::make_unique<LocalWalletKit>(settings, queue);
        wallet::KitConfig config;
        auto info = *wallet::ChainInfo::BuiltIn(42161);
        // The built-in chain entry is kept except for its RPC address, so its id still matches the
        // 42161 the node reports.
        info.RpcUrl = chain.Url();
        config.SupportedChains.push_back(info);
        ASSERT_TRUE(Run<void>([&](auto done) { kit->Initialize(config, std::move(done)); }).Ok());
        const auto proposal = kit->GetConnector(wallet::ConnectorKind::WalletConnect)->Connect();
        kit->OnFrame();
        kit->OpenSessionProposalDeepLink({"1", "Local"}, proposal->PairingAddress);
        kit->OnFrame();
        ASSERT_TRUE(kit->IsAccountConnected());
        me = *evm::Address::Parse(kit->OwnAddress());
        // One ether in wei to pay for gas, and 1000 tokens to transfer.
        chain.Fund({me, *evm::BigInt::Parse("1000000000000000000"), evm::BigInt(1000)});
    }

    // Runs the call and drains the main queue until its completion ran (loopback, at most five seconds).
    template <class T>
    Result<T> Run(const std::function<void(wallet::Completion<T>)>& call)
    {
        std::optional<Result<T>> got;
        call([&](Result<T> result) { got = std::move(result); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < deadline)
        {
            queue.Drain();
            if (!got)
            {
                ::poll(nullptr, 0, 1);
            }
        }
        return got.value_or(Result<T>::Failure("no completion"));
    }

    // A refusal or a bad argument comes back as a failed Result. A transaction that was mined and
    // reverted comes back Ok with its hash, so callers also have to look at the receipt.
    Result<std::string> Write(const std::string& contract, const char* abi, const std::string& method,
                              std::vector<std::string> arguments)
    {
        wallet::ContractWrite call{contract, abi, method, std::move(arguments), "0", 100000};
        return Run<std::string>([&](auto done) { kit->WriteContract(call, std::move(done)); });
    }

    Result<std::string> Pay(std::int64_t amount)
    {
        return Write(chain.GetConfig().Token.ToString(), TransferAbi, "transfer",
                     {chain.GetConfig().Recipient.ToString(), std::to_string(amount)});
    }

    testing_support::TempFolder folder{"write-contract"};
    testing_support::LogCapture log;
    engine::MainThreadQueue queue;
    ChainDouble chain{ChainConfig(42161)};
    std::unique_ptr<LocalWalletKit> kit;
    evm::Address me;
};

TEST_F(WriteContractTest, TransferIsSignedForTheChainAndItsHashIsTheNodes)
{
    const Result<std::string> first = Pay(150);
    ASSERT_TRUE(first.Ok()) << first.Error();
    const auto receipt = chain.Receipt(first.Value());
    ASSERT_TRUE(receipt) << "the kit's hash is the node's";
    EXPECT_TRUE(receipt->Success);
    EXPECT_EQ(receipt->From, me);
    EXPECT_EQ(chain.TokenBalance(chain.GetConfig().Recipient), evm::BigInt(150));
    // 1000 funded minus 150 paid.
    EXPECT_EQ(chain.TokenBalance(me), evm::BigInt(850));
    ASSERT_EQ(receipt->Logs.size(), 1U);
    EXPECT_EQ(receipt->Logs[0].Topics[0], testing_support::chain::TransferTopic());
    // The next nonce comes from the node; a payment beyond the balance is mined and reverts.
    ASSERT_TRUE(Pay(850).Ok());
    const Result<std::string> broke = Pay(1);
    ASSERT_TRUE(broke.Ok());
    EXPECT_FALSE(chain.Receipt(broke.Value())->Success);
    EXPECT_EQ(chain.Receipt(broke.Value())->Revert, "ERC20InsufficientBalance");
    // The reverted payment used up a nonce as well: 150, 850 and 1 make three transactions.
    EXPECT_EQ(chain.Nonce(me), 3U);
    EXPECT_LT(chain.NativeBalance(me), *evm::BigInt::Parse("1000000000000000000")) << "gas is paid";
}

TEST_F(WriteContractTest, NodeOnAnotherChainIsRefusedBeforeSigning)
{
    // This node says it is chain 1 while the kit is told the URL serves 42161. The kit has to
    // notice before it signs, so both the kit and the node count no transactions.
    ChainDouble other(ChainConfig(1));
    ASSERT_NE(other.Start("127.0.0.1", 0), 0);
    auto info = *wallet::ChainInfo::BuiltIn(42161);
    info.RpcUrl = other.Url();
    ASSERT_TRUE(Run<void>([&](auto done) { kit->SetActiveChain(info, std::move(done)); }).Ok());
    const Result<std::string> refused = Pay(1);
    EXPECT_EQ(refused.Error(), "RPC chain id mismatch");
    EXPECT_EQ(kit->SentTransactions(), 0U);
    EXPECT_EQ(other.Transactions(), 0U);
}

TEST_F(WriteContractTest, KnobsRefuseEmptyTheHashOrFailAfterSending)
{
    // Refused before sending, so the node sees nothing.
    kit->GetKnobs().RefuseWrite = "User rejected the request";
    EXPECT_EQ(Pay(1).Error(), "User rejected the request");
    EXPECT_EQ(chain.Transactions(), 0U);
    kit->GetKnobs().RefuseWrite.reset();
    // The payment does go through here and only its hash is withheld: the Result is Ok with an
    // empty string and the node counts one transaction.
    kit->GetKnobs().EmptyTransactionHash = true;
    const Result<std::string> empty = Pay(1);
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(empty.Value(), "");
    EXPECT_EQ(chain.Transactions(), 1U);
    kit->GetKnobs().EmptyTransactionHash = false;
    // The Result fails although the payment was mined. Both knobbed payments moved a token, hence
    // the recipient's balance of 2: a failed write does not prove that nothing was paid.
    kit->GetKnobs().FailAfterSend = "Wallet connection lost";
    EXPECT_EQ(Pay(1).Error(), "Wallet connection lost");
    EXPECT_EQ(chain.Transactions(), 2U);
    EXPECT_EQ(chain.TokenBalance(chain.GetConfig().Recipient), evm::BigInt(2));
    // A bad argument never reaches the node.
    EXPECT_FALSE(Write(chain.GetConfig().Token.ToString(), TransferAbi, "transfer", {"0x12", "1"}).Ok());
    EXPECT_EQ(chain.Transactions(), 2U);
}

TEST(ClaimDigestTest, TypeHash)
{
    // Pinned to a literal because the signatures below are built with the same helpers; a changed
    // type description would otherwise go unnoticed on the signing side.
    EXPECT_EQ(evm::ToHex(testing_support::chain::ClaimTypeHash()),
              "d2f2c133a53d9f7b9c1daf4e2385bbd071b88b8f6ec17081322be214eb62c422");
}

// The bank pays once against the signer's authorization; every other authorization reverts without payout.
TEST_F(WriteContractTest, BankPaysOnlyTheSignersAuthorizationOnce)
{
    const ChainDouble::Config& config = chain.GetConfig();
    // The bank holds 500 tokens, enough for a claim of 50 but not for the 600 tried below.
    chain.Fund({config.Bank, evm::BigInt(), evm::BigInt(500)});
    // The digest covers the bank's name, version, chain and address as well as token, account,
    // amount and nonce, so a signature fits one exact claim on one chain.
    const auto sign = [&](const evm::SecretKey& key, std::int64_t amount, std::int64_t nonce, std::int64_t chainId)
    {
        const testing_support::chain::ClaimDomain domain{config.DomainName, config.DomainVersion, evm::BigInt(chainId),
                                                         config.Bank};
        const auto digest =
            testing_support::chain::ClaimDigest(domain, {config.Token, me, evm::BigInt(amount), evm::BigInt(nonce)});
        return evm::Secp256k1::Shared().Sign(digest, key)->ToHex();
    };
    // Sends from the kit's own account and returns the receipt. A missing receipt becomes a
    // default one, so the checks that follow still have something to read.
    const auto claim = [&](std::int64_t amount, std::int64_t nonce, const std::string& signature)
    {
        const Result<std::string> sent =
            Write(config.Bank.ToString(), ClaimAbi, "claim",
                  {config.Token.ToString(), me.ToString(), std::to_string(amount), std::to_string(nonce), signature});
        EXPECT_TRUE(sent.Ok()) << sent.Error();
        return chain.Receipt(sent.Value()).value_or(testing_support::chain::ChainReceipt{});
    };
    const evm::SecretKey signer = KeyOf(0x51);
    const std::string good = sign(signer, 50, 7, 42161);
    struct Case
    {
        const char* what;
        std::int64_t amount;
        std::int64_t nonce;
        std::string signature;
        const char* revert;
    };
    // The high-s twin of the good signature: s' = n - s, v flipped.
    auto bytes = *evm::FromHex(good.substr(2));
    // The order n of the secp256k1 group. For a signature with r and s, the pair r and n - s with
    // the other v recovers the same signer, so only an explicit check on s can turn the twin away.
    const evm::BigInt order =
        evm::BigInt::FromBytes(*evm::FromHex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141"));
    // The 65 bytes are r in 0 to 31, s in 32 to 63 and v in the last one.
    const auto highS = (order - evm::BigInt::FromBytes(std::span(bytes).subspan(32, 32))).ToWord().value();
    std::copy(highS.begin(), highS.end(), bytes.begin() + 32);
    bytes[64] = bytes[64] == 27 ? 28 : 27;
    // Each row breaks one thing. 130 characters are 0x plus 128 hex digits, which is 64 bytes with
    // v cut off. The last row is signed correctly, for 600, and fails only because the bank has
    // 500.
    const Case cases[] = {
        {"another signer", 50, 7, sign(KeyOf(0x52), 50, 7, 42161), "ECDSAInvalidSignature"},
        {"changed amount", 51, 7, good, "ECDSAInvalidSignature"},
        {"another chain", 50, 7, sign(signer, 50, 7, 1), "ECDSAInvalidSignature"},
        {"64 bytes", 50, 7, good.substr(0, 130), "ECDSAInvalidSignatureLength"},
        {"high s", 50, 7, "0x" + evm::ToHex(bytes), "ECDSAInvalidSignatureS"},
        {"bank short", 600, 8, sign(signer, 600, 8, 42161), "SafeERC20FailedOperation"},
    };
    for (const Case& c : cases)
    {
        const auto receipt = claim(c.amount, c.nonce, c.signature);
        EXPECT_FALSE(receipt.Success) << c.what;
        EXPECT_EQ(receipt.Revert, c.revert) << c.what;
    }
    // None of the six attempts paid out. Five of them used nonce 7, and the good claim with that
    // nonce still succeeds next, so a reverted claim does not consume its nonce.
    EXPECT_EQ(chain.TokenBalance(me), evm::BigInt(1000));
    const auto paid = claim(50, 7, good);
    EXPECT_TRUE(paid.Success) << paid.Revert;
    EXPECT_EQ(chain.TokenBalance(me), evm::BigInt(1050));
    ASSERT_EQ(paid.Logs.size(), 2U);
    EXPECT_EQ(paid.Logs[1].Topics[0], testing_support::chain::ClaimTopic());
    // The signature is still valid and the bank still has 450 tokens, so it is the used nonce
    // alone that stops the second payout.
    const auto again = claim(50, 7, good);
    EXPECT_FALSE(again.Success);
    EXPECT_EQ(again.Revert, "NonceAlreadyUsed");
    EXPECT_EQ(chain.TokenBalance(me), evm::BigInt(1050));
}

TEST_F(WriteContractTest, ChainTakesOnlyItsOwnChainIdAndCountsReceiptPolls)
{
    evm::LegacyTransaction tx;
    // Gas costs at most 1 times 21000 wei, well within the million the sender is funded with.
    tx.GasPrice = evm::BigInt(1);
    tx.GasLimit = evm::BigInt(21000);
    tx.To = AddressOf('c');
    const evm::SecretKey key = KeyOf(0x46);
    chain.Fund({*evm::Secp256k1::Shared().AddressOf(key), evm::BigInt(1'000'000), evm::BigInt()});
    // Signs the same transaction for the given chain id and calls the node's handler directly,
    // without HTTP.
    const auto send = [&](std::int64_t chainId)
    {
        const auto signedTx = evm::SignLegacy(tx, evm::BigInt(chainId), key);
        const nlohmann::json request = {{"jsonrpc", "2.0"},
                                        {"id", 1},
                                        {"method", "eth_sendRawTransaction"},
                                        {"params", {"0x" + evm::ToHex(signedTx->Raw)}}};
        return nlohmann::json::parse(chain.Handle(request.dump()));
    };
    EXPECT_EQ(send(1)["error"]["message"], "invalid chain id for signer");
    // Two polls answer null before the third one shows the receipt, the way a client sees a
    // transaction that is not yet mined.
    chain.SetReceiptPolls(2);
    const nlohmann::json ok = send(42161);
    ASSERT_TRUE(ok.contains("result")) << ok.dump();
    const nlohmann::json poll = {
        {"jsonrpc", "2.0"}, {"id", 2}, {"method", "eth_getTransactionReceipt"}, {"params", {ok["result"]}}};
    EXPECT_TRUE(nlohmann::json::parse(chain.Handle(poll.dump()))["result"].is_null());
    EXPECT_TRUE(nlohmann::json::parse(chain.Handle(poll.dump()))["result"].is_null());
    EXPECT_EQ(nlohmann::json::parse(chain.Handle(poll.dump()))["result"]["status"], "0x1");
    // Same fields, key and chain as the accepted one, so the node recognizes a repeat.
    EXPECT_EQ(send(42161)["error"]["message"], "already known");
    // No bytes at all, an empty RLP list, characters that are not hex, and a list header that
    // announces 65535 bytes with none behind it.
    for (const char* junk : {"0x", "0xc0", "0xzz", "0xf9ffff"})
    {
        const nlohmann::json request = {
            {"jsonrpc", "2.0"}, {"id", 3}, {"method", "eth_sendRawTransaction"}, {"params", {junk}}};
        EXPECT_TRUE(nlohmann::json::parse(chain.Handle(request.dump())).contains("error")) << junk;
    }
}

} // namespace
