/*
 * Each request passes through Call, which posts one JSON-RPC envelope and checks the reply before
 * the completion sees a value. The methods built on it supply parameters and narrow the JSON
 * result: the numeric ones share the private Quantity and its parser, while the others make their
 * own check or pass the JSON through. Failures reach the completion as a Result whose text begins
 * with the JSON-RPC method's name, so a wrapper can forward an error from Call unchanged.
 */
#include "platform/wallet/RpcClient.hpp"

#include <fmt/format.h>

#include "platform/evm/Hex.hpp"

namespace wallet
{

RpcClient::RpcClient(engine::SyncContext& completions) : m_http(completions) {}

void RpcClient::Call(std::string method, nlohmann::json params, Completion<nlohmann::json> done)
{
    // Captured by value below, so a reply is compared with the id of its own call even when later
    // calls have moved m_nextId on.
    const std::int64_t id = m_nextId++;
    nlohmann::json request = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
    m_http.Post(m_url, request.dump(), "application/json",
                [id, method, done = std::move(done)](http::Response response)
                {
                    if (!response.ok)
                    {
                        done(Result<nlohmann::json>::Failure(fmt::format("{} failed: {}", method, response.error)));
                        return;
                    }
                    // With exceptions turned off, a malformed body gives a discarded value, which
                    // is not an object and so fails the next test.
                    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
                    // is_object() has to come first, because value() throws on any other type. A
                    // missing member reads as null and matches neither comparison; an id sent back
                    // as the string "1" does not match the number 1 either.
                    if (!answer.is_object() || answer.value("jsonrpc", nlohmann::json()) != "2.0" ||
                        answer.value("id", nlohmann::json()) != id)
                    {
                        done(Result<nlohmann::json>::Failure(fmt::format("{} failed: not a JSON-RPC answer", method)));
                        return;
                    }
                    // The presence of the member decides, before any result is looked at.
                    if (const auto error = answer.find("error"); error != answer.end())
                    {
                        // An error that is not an object gives its own end iterator, so the test
                        // below finds no message and the text becomes "unknown error".
                        const auto message = error->is_object() ? error->find("message") : error->end();
                        const std::string text = message != error->end() && message->is_string()
                                                     ? message->get<std::string>()
                                                     : std::string("unknown error");
                        done(Result<nlohmann::json>::Failure(fmt::format("{} failed: {}", method, text)));
                        return;
                    }
                    const auto result = answer.find("result");
                    // Only a missing member fails. A result of null is a success, which is how
                    // TransactionReceipt can report a transaction that is not mined.
                    if (result == answer.end())
                    {
                        done(Result<nlohmann::json>::Failure(fmt::format("{} failed: no result", method)));
                        return;
                    }
                    done(Result<nlohmann::json>::Success(*result));
                });
}

void RpcClient::Quantity(std::string method, nlohmann::json params, Completion<evm::BigInt> done)
{
    // The name is copied into Call rather than moved, since the wrapper needs it again for its own
    // failure text.
    Call(method, std::move(params),
         [method, done = std::move(done)](Result<nlohmann::json> result)
         {
             if (!result.Ok())
             {
                 done(Result<evm::BigInt>::Failure(result.Error()));
                 return;
             }
             const auto value = ParseQuantity(result.Value());
             if (!value)
             {
                 done(Result<evm::BigInt>::Failure(fmt::format("{} failed: not a quantity", method)));
                 return;
             }
             done(Result<evm::BigInt>::Success(*value));
         });
}

void RpcClient::ChainId(Completion<evm::BigInt> done)
{
    Quantity("eth_chainId", nlohmann::json::array(), std::move(done));
}

void RpcClient::TransactionCount(const std::string& address, Completion<evm::BigInt> done)
{
    Quantity("eth_getTransactionCount", nlohmann::json::array({address, "pending"}), std::move(done));
}

void RpcClient::GasPrice(Completion<evm::BigInt> done)
{
    Quantity("eth_gasPrice", nlohmann::json::array(), std::move(done));
}

void RpcClient::SendRawTransaction(std::span<const std::uint8_t> raw, Completion<std::string> done)
{
    Call("eth_sendRawTransaction", nlohmann::json::array({"0x" + evm::ToHex(raw)}),
         [done = std::move(done)](Result<nlohmann::json> result)
         {
             if (!result.Ok())
             {
                 done(Result<std::string>::Failure(result.Error()));
                 return;
             }
             // The type is tested first because get<std::string>() throws on a value that is not a
             // string.
             if (!result.Value().is_string() || !evm::FromPrefixedHex(result.Value().get<std::string>(), 32))
             {
                 done(Result<std::string>::Failure("eth_sendRawTransaction failed: not a transaction hash"));
                 return;
             }
             done(Result<std::string>::Success(result.Value().get<std::string>()));
         });
}

void RpcClient::TransactionReceipt(const std::string& hash, Completion<nlohmann::json> done)
{
    // The completion is handed over unwrapped, so the caller has to test a successful value for
    // null before reading fields from it.
    Call("eth_getTransactionReceipt", nlohmann::json::array({hash}), std::move(done));
}

void RpcClient::CallContract(const std::string& to, std::span<const std::uint8_t> data, Completion<std::string> done)
{
    // The inner pairs each start with a string, so they become one object with "to" and "data";
    // array() keeps the outer list as the positional parameters.
    Call("eth_call", nlohmann::json::array({{{"to", to}, {"data", "0x" + evm::ToHex(data)}}, "latest"}),
         [done = std::move(done)](Result<nlohmann::json> result)
         {
             if (!result.Ok() || !result.Value().is_string())
             {
                 done(Result<std::string>::Failure(result.Ok() ? "eth_call failed: no data" : result.Error()));
                 return;
             }
             done(Result<std::string>::Success(result.Value().get<std::string>()));
         });
}

std::optional<evm::BigInt> RpcClient::ParseQuantity(const nlohmann::json& value)
{
    if (!value.is_string())
    {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // 66 characters are the prefix and 64 digits, which is 256 bits. The lower bound refuses a
    // bare "0x".
    if (!text.starts_with("0x") || text.size() < 3 || text.size() > 66 || !evm::IsHexDigits(text.substr(2)))
    {
        return std::nullopt;
    }
    std::string digits = text.substr(2);
    // Two digits make a byte, so an odd count gets a leading zero: "0xabc" becomes "0abc", the
    // bytes 0a bc, which is 2748.
    if (digits.size() % 2 != 0)
    {
        digits.insert(digits.begin(), '0');
    }
    return evm::BigInt::FromBytes(*evm::FromHex(digits));
}

std::string RpcClient::Quantity(const evm::BigInt& value)
{
    const std::string bytes = value.ToMinimalBytes();
    std::string digits = evm::ToHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Hex made from bytes can start with a zero digit: 2748 gives "0abc" and leaves as "0xabc".
    // When no digit other than zero is found, the value is 0 and needs its one digit written out.
    const std::size_t first = digits.find_first_not_of('0');
    return "0x" + (first == std::string::npos ? std::string("0") : digits.substr(first));
}

} // namespace wallet
