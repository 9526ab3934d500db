#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/SyncContext.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/http/Client.hpp"
#include "platform/wallet/Result.hpp"

namespace wallet
{

// JSON-RPC 2.0 calls to an EVM node over plain HTTP, one at a time in the order asked; completions on the
// context's thread. An answer must carry "jsonrpc" "2.0" and the call's id, and either a result or an error
// object (its message becomes the failure text).
class RpcClient
{
public:
    explicit RpcClient(engine::SyncContext& completions);

    void SetUrl(std::string url) { m_url = std::move(url); }
    const std::string& Url() const { return m_url; }

    // The result of the method with the parameter array.
    void Call(std::string method, nlohmann::json params, Completion<nlohmann::json> done);

    void ChainId(Completion<evm::BigInt> done);
    // The account's next nonce, pending transactions counted.
    void TransactionCount(const std::string& address, Completion<evm::BigInt> done);
    void GasPrice(Completion<evm::BigInt> done);
    // The hash the node gives the raw transaction ("0x" and 64 digits).
    void SendRawTransaction(std::span<const std::uint8_t> raw, Completion<std::string> done);
    // The receipt, or null while the transaction is not mined.
    void TransactionReceipt(const std::string& hash, Completion<nlohmann::json> done);
    // The return data of a read-only call, as "0x" and digits.
    void CallContract(const std::string& to, std::span<const std::uint8_t> data, Completion<std::string> done);

    // "0x" followed by 1 to 64 hexadecimal digits; none for anything else.
    static std::optional<evm::BigInt> ParseQuantity(const nlohmann::json& value);
    // "0x" and the lower-case digits without leading zeros ("0x0" for 0).
    static std::string Quantity(const evm::BigInt& value);

private:
    void Quantity(std::string method, nlohmann::json params, Completion<evm::BigInt> done);

    http::Client m_http;
    std::string m_url;
    std::int64_t m_nextId = 1;
};

} // namespace wallet
