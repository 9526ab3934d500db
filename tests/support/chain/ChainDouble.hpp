#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Keccak256.hpp"
#include "platform/http/Server.hpp"

namespace testing_support::chain
{

struct ChainLog
{
    evm::Address Contract;
    std::vector<evm::Hash256> Topics;
    std::vector<std::uint8_t> Data;
};

struct ChainReceipt
{
    evm::Hash256 Hash{};
    evm::Address From;
    evm::Address To;
    bool Success = false;
    // The revert's error name ("ECDSAInvalidSignature"); empty on success.
    std::string Revert;
    std::vector<ChainLog> Logs;
    evm::BigInt GasUsed;
    std::int64_t Block = 0;
};

// A small EVM chain for the tests and the local servers, answering JSON-RPC 2.0 over HTTP POST "/". It knows
// native balances and nonces, one ERC-20 token (transfer, balanceOf, the Transfer log) and one bank contract
// whose claim(address,address,uint256,uint256,bytes) pays out against the signer's typed-data authorization. It
// takes raw legacy transactions signed for its chain id (EIP-155) and reads them with its own RLP and fixed
// call-data layouts, not the client's encoder. Every call is made under one lock (server threads and tests).
class ChainDouble
{
public:
    struct Config
    {
        evm::BigInt ChainId{42161};
        evm::Address Token;
        evm::Address Bank;
        // The payment address of coin purchases (kept for the game server).
        evm::Address Recipient;
        std::string DomainName;
        std::string DomainVersion;
        evm::Address Signer;
        evm::BigInt GasPrice{1'000'000'000};
    };
    struct Funding
    {
        evm::Address Account;
        evm::BigInt Native;
        evm::BigInt Tokens;
    };
    // The chain file (data/chain/local-chain.json): {"chainId", "token", "bank", "recipient", "domainName",
    // "domainVersion", "accounts": [{"address", "native", "tokens"}]}; none with the reason in `error`.
    static std::optional<Config> ReadConfig(std::string_view text, std::vector<Funding>& funding, std::string& error);

    explicit ChainDouble(Config config);
    ~ChainDouble();
    ChainDouble(const ChainDouble&) = delete;
    ChainDouble& operator=(const ChainDouble&) = delete;

    const Config& GetConfig() const { return m_config; }
    void Fund(const Funding& funding);
    void SetSigner(const evm::Address& signer);
    // A receipt is given only after this many polls of its hash answered null (0: mined at once).
    void SetReceiptPolls(int polls);

    // One JSON-RPC request body to its answer body.
    std::string Handle(std::string_view body);

    // Serves Handle at POST "/" on host:port (0: any free port); the bound port, 0 when it could not bind.
    int Start(const std::string& host, int port);
    void Stop();
    std::string Url() const;
    int Port() const { return m_server ? m_server->Port() : 0; }

    // The receipt of a transaction, however often it was polled; none for an unknown hash ("0x" and 64 digits).
    std::optional<ChainReceipt> Receipt(std::string_view hash) const;
    // The receipt as a poll of eth_getTransactionReceipt sees it: none while it is unknown or not yet mined
    // (each such poll counts towards SetReceiptPolls).
    std::optional<ChainReceipt> PollReceipt(std::string_view hash);
    evm::BigInt TokenBalance(const evm::Address& account) const;
    evm::BigInt NativeBalance(const evm::Address& account) const;
    std::uint64_t Nonce(const evm::Address& account) const;
    // Raw transactions taken (mined, reverted or not).
    std::size_t Transactions() const;

private:
    struct Account
    {
        evm::BigInt Native;
        evm::BigInt Tokens;
        std::uint64_t Nonce = 0;
    };
    struct Stored
    {
        ChainReceipt Receipt;
        int PollsLeft = 0;
    };

    nlohmann::json Dispatch(const std::string& method, const nlohmann::json& params);
    // The hash of the accepted transaction, or the refusal's text.
    nlohmann::json SendRaw(const std::string& rawHex, std::string& error);
    void Execute(ChainReceipt& receipt, const std::vector<std::uint8_t>& data, const evm::BigInt& value);
    void Transfer(ChainReceipt& receipt, const std::vector<std::uint8_t>& data);
    void Claim(ChainReceipt& receipt, const std::vector<std::uint8_t>& data);
    nlohmann::json Call(const nlohmann::json& call) const;
    // The receipt of a lower-case hash as a poll sees it (the lock held).
    std::optional<ChainReceipt> PollLocked(const std::string& key);

    Config m_config;
    mutable std::mutex m_mutex;
    // By lower-case address text.
    std::map<std::string, Account, std::less<>> m_accounts;
    std::map<std::string, Stored, std::less<>> m_receipts;
    std::set<std::string> m_usedNonces;
    int m_receiptPolls = 0;
    std::int64_t m_block = 1;
    std::unique_ptr<http::Server> m_server;
};

// Event topics.
evm::Hash256 TransferTopic();
evm::Hash256 ClaimTopic();

} // namespace testing_support::chain
