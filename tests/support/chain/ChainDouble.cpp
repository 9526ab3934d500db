/*
 * Plays a small Ethereum-like chain in memory, answered over JSON-RPC on HTTP, with one token
 * contract and one bank contract that pays out signed claims. A request body goes through Handle,
 * which takes the mutex and passes raw transactions to SendRaw and other methods to Dispatch.
 * SendRaw decodes and checks a signed legacy transaction, charges gas, lets Execute run the
 * transfer or claim, and stores a receipt under the transaction hash. Balances, nonces, receipts
 * and used claim nonces are shared by the RPC side and the direct getters, under that one mutex.
 * Receipts can be held back for a number of polls, while balances change at once.
 */
#include "tests/support/chain/ChainDouble.hpp"

#include <fmt/format.h>

#include "platform/evm/Hex.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "tests/support/chain/ClaimDigest.hpp"

namespace testing_support::chain
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// The chain's own RLP reader: one item at `at` within `end`, its payload span and whether it is a list.
struct Item
{
    bool List = false;
    std::size_t Start = 0; // payload
    std::size_t Length = 0;
    std::size_t Next = 0; // after the item
};

// Decodes only the header at `at`; for a list the caller walks the payload by calling again from
// Start up to Next. The bytes 0x83 and three more give Start at+1, Length 3 and Next at+4. Returns
// nothing when the header or the payload would run past `end`.
std::optional<Item> ReadItem(const Bytes& in, std::size_t at, std::size_t end)
{
    if (at >= end)
    {
        return std::nullopt;
    }
    const std::uint8_t head = in[at];
    Item item;
    std::size_t lengthOfLength = 0;
    // A byte below 0x80 is its own payload, with no header, so Start is `at` itself.
    if (head < 0x80)
    {
        item.Start = at;
        item.Length = 1;
    }
    else if (head <= 0xB7)
    {
        item.Start = at + 1;
        item.Length = head - 0x80u;
    }
    else if (head <= 0xBF)
    {
        // Long form: 0xB8 means one length byte follows, 0xBF eight. Start and Length are filled
        // in below, as for long lists.
        lengthOfLength = head - 0xB7u;
    }
    else if (head <= 0xF7)
    {
        item.List = true;
        item.Start = at + 1;
        item.Length = head - 0xC0u;
    }
    else
    {
        item.List = true;
        lengthOfLength = head - 0xF7u;
    }
    if (lengthOfLength > 0)
    {
        // Four length bytes are the limit, so the value built below fits in 32 bits. The second
        // test keeps the loop from reading past `end`.
        if (lengthOfLength > 4 || at + 1 + lengthOfLength > end)
        {
            return std::nullopt;
        }
        std::size_t length = 0;
        for (std::size_t i = 0; i < lengthOfLength; ++i)
        {
            // Big-endian: length bytes 01 00 give 256.
            length = (length << 8) | in[at + 1 + i];
        }
        item.Start = at + 1 + lengthOfLength;
        item.Length = length;
    }
    // Start is compared first, so that `end - item.Start` cannot wrap around; adding Start and
    // Length instead could overflow.
    if (item.Start > end || item.Length > end - item.Start)
    {
        return std::nullopt;
    }
    item.Next = item.Start + item.Length;
    return item;
}

// Writes an RLP header for a payload of `length` bytes; base is 0x80 for a byte string and 0xC0
// for a list. Up to 55 the length sits in the first byte. A list of 300 bytes needs the two digits
// 01 2C, so its header is F9 01 2C.
void PutHeader(Bytes& out, std::uint8_t base, std::size_t length)
{
    if (length <= 55)
    {
        out.push_back(static_cast<std::uint8_t>(base + length));
        return;
    }
    Bytes digits;
    for (std::size_t rest = length; rest > 0; rest >>= 8)
    {
        digits.insert(digits.begin(), static_cast<std::uint8_t>(rest & 0xFF));
    }
    out.push_back(static_cast<std::uint8_t>(base + 55 + digits.size()));
    out.insert(out.end(), digits.begin(), digits.end());
}

// Writes a number as an RLP byte string without leading zeros. The value 1 becomes the single byte
// 01, while 137 becomes 81 89, because a lone byte from 0x80 up would be read as a header.
void PutNumber(Bytes& out, const evm::BigInt& value)
{
    const std::string bytes = value.ToMinimalBytes();
    if (bytes.size() == 1 && static_cast<std::uint8_t>(bytes[0]) < 0x80)
    {
        out.push_back(static_cast<std::uint8_t>(bytes[0]));
        return;
    }
    PutHeader(out, 0x80, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

evm::BigInt Number(const Bytes& in, const Item& item)
{
    return evm::BigInt::FromBytes(std::span(in.data() + item.Start, item.Length));
}

// Brings a transaction hash from a caller to the lower-case form used for lookups in m_receipts.
std::string LowerText(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        // The cast matters: std::tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    return "0x" + evm::ToHex(bytes);
}

// JSON-RPC quantity: hex without leading zeros, so 10 is 0xa and not 0x0a. Zero has no non-zero
// digit to find and becomes 0x0.
std::string Quantity(const evm::BigInt& value)
{
    const std::string bytes = value.ToMinimalBytes();
    std::string digits = evm::ToHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const std::size_t first = digits.find_first_not_of('0');
    return "0x" + (first == std::string::npos ? std::string("0") : digits.substr(first));
}

// Takes the 32-byte argument word at `index`, counted after the 4-byte selector: index 1 covers
// bytes 36 to 67. It does not check bounds, so the caller must first make sure that data holds at
// least 4 + 32 * (index + 1) bytes.
evm::Hash256 Word(std::span<const std::uint8_t> data, std::size_t index)
{
    evm::Hash256 word{};
    std::copy(data.begin() + static_cast<std::ptrdiff_t>(4 + 32 * index),
              data.begin() + static_cast<std::ptrdiff_t>(4 + 32 * index + 32), word.begin());
    return word;
}

// The address in a word whose first 12 bytes are zero.
std::optional<evm::Address> WordAddress(const evm::Hash256& word)
{
    for (std::size_t i = 0; i < 12; ++i)
    {
        // A non-zero byte here means the word is no address; callers turn the empty result into a
        // revert.
        if (word[i] != 0)
        {
            return std::nullopt;
        }
    }
    std::array<std::uint8_t, 20> bytes{};
    std::copy(word.begin() + 12, word.end(), bytes.begin());
    return evm::Address(bytes);
}

// The reverse of WordAddress: 12 zero bytes, then the 20 address bytes, which is how an indexed
// address appears in a log.
evm::Hash256 AddressTopic(const evm::Address& address)
{
    evm::Hash256 word{};
    std::copy(address.Bytes().begin(), address.Bytes().end(), word.begin() + 12);
    return word;
}

bool Selector(const Bytes& data, std::uint32_t selector)
{
    // The size test comes first, so call data shorter than four bytes matches no selector instead
    // of being read out of bounds.
    return data.size() >= 4 && ((std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
                                (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]}) == selector;
}

constexpr std::uint32_t TransferSelector = 0xa9059cbb;
constexpr std::uint32_t BalanceOfSelector = 0x70a08231;
constexpr std::uint32_t ClaimSelector = 0x08c7750e;
// The base cost of an Ethereum transaction. SendRaw uses it both as the lowest gas limit it
// accepts and as the fixed part of the gas used.
const evm::BigInt IntrinsicGas(21000);

// Accepts integers in the signed 64-bit range or a string for larger values. Fractions, larger
// bare integers and other JSON types give nothing.
std::optional<evm::BigInt> JsonNumber(const nlohmann::json& value)
{
    // is_number_integer also holds for unsigned values, so those are left to the range check
    // below.
    if (value.is_number_integer() && !value.is_number_unsigned())
    {
        return evm::BigInt(value.get<std::int64_t>());
    }
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{INT64_MAX})
    {
        return evm::BigInt(static_cast<std::int64_t>(value.get<std::uint64_t>()));
    }
    if (value.is_string())
    {
        return evm::BigInt::Parse(value.get<std::string>());
    }
    return std::nullopt;
}

} // namespace

// The first topic of a Transfer log: the Keccak hash of the event's signature text, which must
// match to the letter for clients to find the log.
evm::Hash256 TransferTopic()
{
    return evm::Keccak256::Digest("Transfer(address,address,uint256)");
}

evm::Hash256 ClaimTopic()
{
    return evm::Keccak256::Digest("Claim(address,address,uint256,uint256)");
}

// Reads the chain settings and the starting balances from JSON text. On failure it returns nothing
// and sets `error`. The signer is not read here; SetSigner supplies it.
std::optional<ChainDouble::Config> ChainDouble::ReadConfig(std::string_view text, std::vector<Funding>& funding,
                                                           std::string& error)
{
    // With exceptions off, malformed text yields a discarded value, which the is_object check
    // below turns into an error.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto address = [&](const char* key) -> std::optional<evm::Address>
    {
        if (!json.contains(key) || !json[key].is_string())
        {
            return std::nullopt;
        }
        return evm::Address::Parse(json[key].get<std::string>());
    };
    if (!json.is_object())
    {
        error = "chain file is no JSON object";
        return std::nullopt;
    }
    Config config;
    const auto token = address("token");
    const auto bank = address("bank");
    const auto recipient = address("recipient");
    const auto chainId = json.contains("chainId") ? JsonNumber(json["chainId"]) : std::nullopt;
    if (!token || !bank || !recipient || !chainId || chainId->Sign() <= 0 || !json.contains("domainName") ||
        !json["domainName"].is_string() || !json.contains("domainVersion") || !json["domainVersion"].is_string())
    {
        error = "chain file needs chainId, token, bank, recipient, domainName and domainVersion";
        return std::nullopt;
    }
    config.ChainId = *chainId;
    config.Token = *token;
    config.Bank = *bank;
    config.Recipient = *recipient;
    config.DomainName = json["domainName"].get<std::string>();
    config.DomainVersion = json["domainVersion"].get<std::string>();
    // Cleared only once the settings are accepted, so an earlier error leaves the caller's list as
    // it was. A bad account further on leaves the entries read before it.
    funding.clear();
    for (const nlohmann::json& entry : json.value("accounts", nlohmann::json::array()))
    {
        const auto account = entry.is_object() && entry.contains("address") && entry["address"].is_string()
                                 ? evm::Address::Parse(entry["address"].get<std::string>())
                                 : std::nullopt;
        // A missing amount counts as zero, but one that is present and unreadable fails the whole
        // file.
        const auto native = entry.is_object() ? JsonNumber(entry.value("native", nlohmann::json("0"))) : std::nullopt;
        const auto tokens = entry.is_object() ? JsonNumber(entry.value("tokens", nlohmann::json("0"))) : std::nullopt;
        if (!account || !native || !tokens || native->Sign() < 0 || tokens->Sign() < 0)
        {
            error = "chain file account needs an address and non-negative native and tokens";
            return std::nullopt;
        }
        funding.push_back({*account, *native, *tokens});
    }
    return config;
}

ChainDouble::ChainDouble(Config config) : m_config(std::move(config)) {}

ChainDouble::~ChainDouble()
{
    // The server's handler captures `this`, so the server is stopped before the members it uses
    // are destroyed.
    Stop();
}

// Adds to the balances rather than setting them: funding an account twice with 5 leaves 10. The
// address text is the key of m_accounts, and an unknown account starts empty.
void ChainDouble::Fund(const Funding& funding)
{
    std::lock_guard lock(m_mutex);
    Account& account = m_accounts[funding.Account.ToString()];
    account.Native = account.Native + funding.Native;
    account.Tokens = account.Tokens + funding.Tokens;
}

// Sets the address whose signature Claim accepts. It applies to claims executed from then on.
void ChainDouble::SetSigner(const evm::Address& signer)
{
    std::lock_guard lock(m_mutex);
    m_config.Signer = signer;
}

// Sets how many polls of a receipt come back empty before it shows. The number is copied into each
// receipt when its transaction is sent, so earlier transactions keep theirs.
void ChainDouble::SetReceiptPolls(int polls)
{
    std::lock_guard lock(m_mutex);
    m_receiptPolls = polls;
}

int ChainDouble::Start(const std::string& host, int port)
{
    m_server = std::make_unique<http::Server>();
    // The route is registered before the server starts, so that the first request already finds
    // it.
    m_server->Post("/",
                   [this](const http::Server::Request& request) {
                       // The HTTP status is 200 for failed calls too; the JSON-RPC error is in the
                       // body.
                       return http::Server::Reply{200, Handle(request.body)};
                   });
    return m_server->Start(host, port);
}

void ChainDouble::Stop()
{
    if (m_server)
    {
        m_server->Stop();
    }
}

// Gives port 0 until Start has created the server.
std::string ChainDouble::Url() const
{
    return fmt::format("http://127.0.0.1:{}/", m_server ? m_server->Port() : 0);
}

// Turns one JSON-RPC request into its reply text. Batches are not handled: an array is no object
// and gets the invalid request error with a null id.
std::string ChainDouble::Handle(std::string_view body)
{
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    nlohmann::json answer = {{"jsonrpc", "2.0"}, {"id", nullptr}};
    if (!request.is_object() || !request.contains("method") || !request["method"].is_string())
    {
        answer["error"] = {{"code", -32600}, {"message", "invalid request"}};
        return answer.dump();
    }
    answer["id"] = request.value("id", nlohmann::json());
    const nlohmann::json params = request.value("params", nlohmann::json::array());
    std::string error;
    nlohmann::json result;
    {
        // Held for the whole method, so each request sees and changes the state in one step. The
        // private methods called below rely on it and read m_accounts directly, since the public
        // getters take the same mutex.
        std::lock_guard lock(m_mutex);
        const std::string method = request["method"].get<std::string>();
        if (method == "eth_sendRawTransaction")
        {
            result = params.is_array() && !params.empty() && params[0].is_string()
                         ? SendRaw(params[0].get<std::string>(), error)
                         : nlohmann::json();
            // SendRaw sets `error` whenever it returns null, so a null with no error means the
            // parameter was absent or no string.
            if (result.is_null() && error.empty())
            {
                error = "missing raw transaction";
            }
        }
        else
        {
            // Dispatch and Call report failure by throwing, SendRaw through `error`; both end in
            // the same error reply. JSON type errors from odd parameters are caught here as well.
            try
            {
                result = Dispatch(method, params);
            }
            catch (const std::exception& failure)
            {
                error = failure.what();
            }
        }
    }
    if (!error.empty())
    {
        answer["error"] = {{"code", -32000}, {"message", error}};
    }
    else
    {
        answer["result"] = result;
    }
    return answer.dump();
}

// Runs with m_mutex held. It reads state, except that asking for a receipt uses up one of its
// held-back polls.
nlohmann::json ChainDouble::Dispatch(const std::string& method, const nlohmann::json& params)
{
    const auto address = [&](std::size_t index)
    {
        if (!params.is_array() || params.size() <= index || !params[index].is_string())
        {
            throw std::runtime_error("missing address");
        }
        const auto parsed = evm::Address::Parse(params[index].get<std::string>());
        if (!parsed)
        {
            throw std::runtime_error("bad address");
        }
        // Parsed and written out again, so that the text has the form used as key in m_accounts.
        return parsed->ToString();
    };
    if (method == "eth_chainId")
    {
        return Quantity(m_config.ChainId);
    }
    if (method == "eth_gasPrice")
    {
        return Quantity(m_config.GasPrice);
    }
    if (method == "eth_blockNumber")
    {
        return Quantity(evm::BigInt(m_block));
    }
    if (method == "eth_getTransactionCount")
    {
        // Uses find, so that asking about an unknown account does not create it; its nonce is 0.
        // The block parameter is ignored, and the answer is the current state.
        const auto found = m_accounts.find(address(0));
        return Quantity(evm::BigInt(static_cast<std::int64_t>(found == m_accounts.end() ? 0 : found->second.Nonce)));
    }
    if (method == "eth_getBalance")
    {
        const auto found = m_accounts.find(address(0));
        return Quantity(found == m_accounts.end() ? evm::BigInt() : found->second.Native);
    }
    if (method == "eth_getTransactionReceipt")
    {
        if (!params.is_array() || params.empty() || !params[0].is_string())
        {
            throw std::runtime_error("missing hash");
        }
        const std::optional<ChainReceipt> polled = PollLocked(LowerText(params[0].get<std::string>()));
        if (!polled)
        {
            // Null is a normal result, not an error: the hash is unknown or its receipt is still
            // held back.
            return nullptr;
        }
        const ChainReceipt& receipt = *polled;
        nlohmann::json logs = nlohmann::json::array();
        for (const ChainLog& log : receipt.Logs)
        {
            nlohmann::json topics = nlohmann::json::array();
            for (const auto& topic : log.Topics)
            {
                topics.push_back(Hex(topic));
            }
            logs.push_back({{"address", log.Contract.ToString()}, {"topics", topics}, {"data", Hex(log.Data)}});
        }
        // A reverted transaction has a receipt too, with status 0x0 and no logs. The revert name
        // is left out of this reply; Receipt returns it.
        return {{"transactionHash", Hex(receipt.Hash)},
                {"from", receipt.From.ToString()},
                {"to", receipt.To.ToString()},
                {"status", receipt.Success ? "0x1" : "0x0"},
                {"gasUsed", Quantity(receipt.GasUsed)},
                {"blockNumber", Quantity(evm::BigInt(receipt.Block))},
                {"logs", logs}};
    }
    if (method == "eth_call")
    {
        if (!params.is_array() || params.empty() || !params[0].is_object())
        {
            throw std::runtime_error("missing call");
        }
        return Call(params[0]);
    }
    throw std::runtime_error(fmt::format("method {} not supported", method));
}

// Answers a read-only call. Only the token's balance query is known; any other target or function
// throws as a revert.
nlohmann::json ChainDouble::Call(const nlohmann::json& call) const
{
    const auto to = call.contains("to") && call["to"].is_string() ? evm::Address::Parse(call["to"].get<std::string>())
                                                                  : std::nullopt;
    const std::string dataText = call.value("data", std::string("0x"));
    const auto data = dataText.starts_with("0x") ? evm::FromHex(std::string_view(dataText).substr(2)) : std::nullopt;
    if (!to || !data)
    {
        throw std::runtime_error("bad call");
    }
    // 36 bytes are the selector and one address word, which makes reading word 0 valid.
    if (*to == m_config.Token && Selector(*data, BalanceOfSelector) && data->size() == 36)
    {
        const auto owner = WordAddress(Word(*data, 0));
        if (!owner)
        {
            throw std::runtime_error("execution reverted");
        }
        const auto found = m_accounts.find(owner->ToString());
        const evm::Word word = (found == m_accounts.end() ? evm::BigInt() : found->second.Tokens).ToWord().value();
        // A contract returns a full 32-byte word, so zeros on the left are kept, unlike in
        // Quantity.
        return Hex(word);
    }
    throw std::runtime_error("execution reverted");
}

// Checks a raw transaction, executes it at once in a block of its own and returns its hash. A
// rejected one sets `error`, returns null and changes no balance, nonce, block or receipt. One
// that reverts is still accepted: it gets a receipt, pays gas and uses up its nonce. Needs m_mutex
// held.
nlohmann::json ChainDouble::SendRaw(const std::string& rawHex, std::string& error)
{
    const auto raw = rawHex.starts_with("0x") ? evm::FromHex(std::string_view(rawHex).substr(2)) : std::nullopt;
    const auto list = raw ? ReadItem(*raw, 0, raw->size()) : std::nullopt;
    // The list must fill the input exactly, with no bytes after it. Typed transactions fail here,
    // as their leading type byte reads as a single-byte string.
    if (!list || !list->List || list->Next != raw->size())
    {
        error = "transaction is no RLP list";
        return nullptr;
    }
    std::vector<Item> fields;
    for (std::size_t at = list->Start; at < list->Next;)
    {
        const auto item = ReadItem(*raw, at, list->Next);
        // The count is tested before adding, so a tenth item is refused.
        if (!item || item->List || fields.size() == 9)
        {
            error = "legacy transactions only (nine byte strings)";
            return nullptr;
        }
        fields.push_back(*item);
        at = item->Next;
    }
    // The order is nonce, gas price, gas limit, to, value, data, v, r, s. An empty `to`, which
    // would create a contract, is refused. Limiting r and s to 32 bytes keeps the copy offsets
    // below from going negative.
    if (fields.size() != 9 || fields[3].Length != 20 || fields[7].Length > 32 || fields[8].Length > 32)
    {
        error = "legacy transactions to a contract or account only";
        return nullptr;
    }
    const evm::BigInt v = Number(*raw, fields[6]);
    // EIP-155 puts the chain id into v as twice the id plus 35 or 36, so chain 1 allows 37 and 38.
    // A transaction signed for another chain stops here.
    const evm::BigInt base = m_config.ChainId * evm::BigInt(2) + evm::BigInt(35);
    if (v != base && v != base + evm::BigInt(1))
    {
        error = "invalid chain id for signer";
        return nullptr;
    }
    // The signed payload: the first six items as they were sent, then chain id, 0, 0.
    const std::size_t firstStart = list->Start;
    const std::size_t sixthEnd = fields[5].Next;
    Bytes body(raw->begin() + static_cast<std::ptrdiff_t>(firstStart),
               raw->begin() + static_cast<std::ptrdiff_t>(sixthEnd));
    PutNumber(body, m_config.ChainId);
    // 0x80 is the RLP form of zero. These three items take the places of v, r and s in what was
    // signed.
    body.push_back(0x80);
    body.push_back(0x80);
    Bytes payload;
    PutHeader(payload, 0xC0, body.size());
    payload.insert(payload.end(), body.begin(), body.end());
    const evm::Hash256 signingHash = evm::Keccak256::Digest(payload);
    std::array<std::uint8_t, evm::Signature::Size> signature{};
    // RLP drops leading zeros, so r and s are aligned to the right in their 32-byte halves: an r
    // of 31 bytes starts at index 1.
    std::copy(raw->begin() + static_cast<std::ptrdiff_t>(fields[7].Start),
              raw->begin() + static_cast<std::ptrdiff_t>(fields[7].Next),
              signature.begin() + static_cast<std::ptrdiff_t>(32 - fields[7].Length));
    std::copy(raw->begin() + static_cast<std::ptrdiff_t>(fields[8].Start),
              raw->begin() + static_cast<std::ptrdiff_t>(fields[8].Next),
              signature.begin() + static_cast<std::ptrdiff_t>(64 - fields[8].Length));
    // Reduces v to the recovery form 27 or 28; on chain 1, 37 becomes 27 and 38 becomes 28.
    signature[64] = v == base ? 27 : 28;
    const auto sender = evm::Secp256k1::Shared().Recover(signingHash, evm::Signature(signature));
    if (!sender)
    {
        error = "invalid sender";
        return nullptr;
    }
    // The transaction's hash covers all its bytes, signature included, and so differs from the
    // signing hash.
    const evm::Hash256 hash = evm::Keccak256::Digest(*raw);
    const std::string hashText = Hex(hash);
    // Tested before the nonce, so that sending the same bytes again reports this and not a nonce
    // that is too low.
    if (m_receipts.contains(hashText))
    {
        error = "already known";
        return nullptr;
    }
    Account& from = m_accounts[sender->ToString()];
    const evm::BigInt nonce = Number(*raw, fields[0]);
    // Only the next nonce is taken; later ones are refused, not queued.
    if (nonce != evm::BigInt(static_cast<std::int64_t>(from.Nonce)))
    {
        error = nonce < evm::BigInt(static_cast<std::int64_t>(from.Nonce)) ? "nonce too low" : "nonce too high";
        return nullptr;
    }
    const evm::BigInt gasPrice = Number(*raw, fields[1]);
    const evm::BigInt gasLimit = Number(*raw, fields[2]);
    const evm::BigInt value = Number(*raw, fields[4]);
    const Bytes data(raw->begin() + static_cast<std::ptrdiff_t>(fields[5].Start),
                     raw->begin() + static_cast<std::ptrdiff_t>(fields[5].Next));
    if (gasLimit < IntrinsicGas)
    {
        error = "intrinsic gas too low";
        return nullptr;
    }
    // The balance must cover the whole gas limit, though only the gas used is charged: limit
    // 100000 at price 2 with value 5 needs 200005.
    if (from.Native < gasLimit * gasPrice + value)
    {
        error = "insufficient funds for gas * price + value";
        return nullptr;
    }
    std::array<std::uint8_t, 20> toBytes{};
    std::copy(raw->begin() + static_cast<std::ptrdiff_t>(fields[3].Start),
              raw->begin() + static_cast<std::ptrdiff_t>(fields[3].Next), toBytes.begin());
    ChainReceipt receipt;
    receipt.Hash = hash;
    receipt.From = *sender;
    receipt.To = evm::Address(toBytes);
    receipt.Block = ++m_block;
    // Each data byte costs 16, zero or not: a 68-byte token transfer uses 21000 + 1088 = 22088.
    // The cap below keeps the charge within the amount just checked; reaching it does not fail the
    // transaction.
    evm::BigInt gasUsed = IntrinsicGas + evm::BigInt(static_cast<std::int64_t>(16 * data.size()));
    if (gasUsed > gasLimit)
    {
        gasUsed = gasLimit;
    }
    receipt.GasUsed = gasUsed;
    // Nonce and gas are settled before Execute, so a revert does not give them back.
    from.Nonce += 1;
    from.Native = from.Native - gasUsed * gasPrice;
    Execute(receipt, data, value);
    m_receipts[hashText] = Stored{std::move(receipt), m_receiptPolls};
    return hashText;
}

// Runs the call and fills in success, revert name and logs. Data sent to an address other than the
// two contracts is ignored, and an empty call to a contract succeeds, so both just move the value.
void ChainDouble::Execute(ChainReceipt& receipt, const Bytes& data, const evm::BigInt& value)
{
    receipt.Success = true;
    if (receipt.To == m_config.Token && Selector(data, TransferSelector))
    {
        Transfer(receipt, data);
    }
    else if (receipt.To == m_config.Bank && Selector(data, ClaimSelector))
    {
        Claim(receipt, data);
    }
    else if (!data.empty() && (receipt.To == m_config.Token || receipt.To == m_config.Bank))
    {
        receipt.Success = false;
        receipt.Revert = "unknown function";
    }
    // The value moves only on success. Each account is changed in turn, so sending to oneself
    // takes the value off and puts it back.
    if (receipt.Success && value.Sign() > 0)
    {
        Account& from = m_accounts[receipt.From.ToString()];
        from.Native = from.Native - value;
        Account& to = m_accounts[receipt.To.ToString()];
        to.Native = to.Native + value;
    }
}

void ChainDouble::Transfer(ChainReceipt& receipt, const Bytes& data)
{
    // 68 bytes are the selector and two words, recipient and amount.
    const auto to = data.size() == 68 ? WordAddress(Word(data, 0)) : std::nullopt;
    if (!to)
    {
        receipt.Success = false;
        receipt.Revert = "bad transfer call data";
        return;
    }
    const evm::BigInt amount = evm::BigInt::FromBytes(Word(data, 1));
    Account& from = m_accounts[receipt.From.ToString()];
    if (from.Tokens < amount)
    {
        receipt.Success = false;
        receipt.Revert = "ERC20InsufficientBalance";
        return;
    }
    // The sender is reduced before the target is read. With 100 tokens, sending 30 to oneself goes
    // to 70 and back to 100.
    from.Tokens = from.Tokens - amount;
    Account& target = m_accounts[to->ToString()];
    target.Tokens = target.Tokens + amount;
    const evm::Hash256 word = amount.ToWord().value();
    receipt.Logs.push_back({m_config.Token,
                            {TransferTopic(), AddressTopic(receipt.From), AddressTopic(*to)},
                            Bytes(word.begin(), word.end())});
}

// Pays tokens from the bank to the account named in a signed claim. All checks come before the
// first change, so a revert leaves balances and used nonces alone. The transaction's sender plays
// no part in the checks, so any account can submit the claim.
void ChainDouble::Claim(ChainReceipt& receipt, const Bytes& data)
{
    const auto revert = [&](std::string name)
    {
        receipt.Success = false;
        receipt.Revert = std::move(name);
    };
    // Five head words, the signature's offset 0xa0 and its length word, then its padded bytes.
    if (data.size() < 4 + 6 * 32 || evm::BigInt::FromBytes(Word(data, 4)) != evm::BigInt(0xa0))
    {
        return revert("bad claim call data");
    }
    const auto token = WordAddress(Word(data, 0));
    const auto account = WordAddress(Word(data, 1));
    const evm::BigInt amount = evm::BigInt::FromBytes(Word(data, 2));
    const evm::BigInt nonce = evm::BigInt::FromBytes(Word(data, 3));
    const evm::BigInt length = evm::BigInt::FromBytes(Word(data, 5));
    const auto length64 = length.ToInt64();
    // The length is bounded before the size sum uses it. Padding rounds up to whole words: 65
    // signature bytes take 96, so the call data needs at least 4 + 192 + 96 = 292 bytes.
    if (!token || !account || !length64 || *length64 > 4096 ||
        data.size() < 4 + 6 * 32 + static_cast<std::size_t>((*length64 + 31) / 32 * 32))
    {
        return revert("bad claim call data");
    }
    if (*length64 != 65)
    {
        return revert("ECDSAInvalidSignatureLength");
    }
    std::array<std::uint8_t, evm::Signature::Size> signature{};
    std::copy(data.begin() + 4 + 6 * 32, data.begin() + 4 + 6 * 32 + 65, signature.begin());
    // Half the order of the secp256k1 curve. For each valid s, the order minus s is valid too;
    // taking only the lower half leaves one accepted form.
    static const evm::BigInt halfOrder =
        evm::BigInt::FromBytes(*evm::FromHex("7fffffffffffffffffffffffffffffff5d576e7357a4501ddfe92f46681b20a0"));
    if (evm::BigInt::FromBytes(std::span(signature).subspan(32, 32)) > halfOrder)
    {
        return revert("ECDSAInvalidSignatureS");
    }
    const ClaimDomain domain{m_config.DomainName, m_config.DomainVersion, m_config.ChainId, m_config.Bank};
    // The digest binds the claim's four values to this chain and bank. Changing one of them makes
    // Recover yield another address, which shows up as an invalid signature.
    const evm::Hash256 digest = ClaimDigest(domain, {*token, *account, amount, nonce});
    const auto signer = evm::Secp256k1::Shared().Recover(digest, evm::Signature(signature));
    if (!signer || *signer != m_config.Signer)
    {
        return revert("ECDSAInvalidSignature");
    }
    // Claim nonces are one set for the whole bank, not one per account, and have nothing to do
    // with transaction nonces.
    if (m_usedNonces.contains(nonce.ToString()))
    {
        return revert("NonceAlreadyUsed");
    }
    Account& bank = m_accounts[m_config.Bank.ToString()];
    if (*token != m_config.Token || bank.Tokens < amount)
    {
        return revert("SafeERC20FailedOperation");
    }
    // Recorded only now, so a claim that failed, for example because the bank was short of tokens,
    // can be sent again with the same nonce.
    m_usedNonces.insert(nonce.ToString());
    bank.Tokens = bank.Tokens - amount;
    Account& payee = m_accounts[account->ToString()];
    payee.Tokens = payee.Tokens + amount;
    const evm::Hash256 amountWord = amount.ToWord().value();
    // Two logs result, in this order: the token's Transfer from the bank, then the bank's own
    // Claim.
    receipt.Logs.push_back({m_config.Token,
                            {TransferTopic(), AddressTopic(m_config.Bank), AddressTopic(*account)},
                            Bytes(amountWord.begin(), amountWord.end())});
    // The Claim log's data is 64 bytes, the amount word and then the nonce word; token and account
    // are in its topics.
    Bytes claimData(amountWord.begin(), amountWord.end());
    const evm::Hash256 nonceWord = nonce.ToWord().value();
    claimData.insert(claimData.end(), nonceWord.begin(), nonceWord.end());
    receipt.Logs.push_back({m_config.Bank, {ClaimTopic(), AddressTopic(*token), AddressTopic(*account)}, claimData});
}

// Looks at a receipt without using up a poll, so it finds one that is still held back.
std::optional<ChainReceipt> ChainDouble::Receipt(std::string_view hash) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_receipts.find(LowerText(hash));
    if (found == m_receipts.end())
    {
        return std::nullopt;
    }
    return found->second.Receipt;
}

// Counts as a poll just like eth_getTransactionReceipt; the two share one countdown.
std::optional<ChainReceipt> ChainDouble::PollReceipt(std::string_view hash)
{
    std::lock_guard lock(m_mutex);
    return PollLocked(LowerText(hash));
}

// Needs m_mutex held and a lower-case key. With two polls left it returns nothing twice and the
// receipt from the third call on. An unknown hash and a held-back receipt look the same to the
// caller.
std::optional<ChainReceipt> ChainDouble::PollLocked(const std::string& key)
{
    const auto found = m_receipts.find(key);
    if (found == m_receipts.end())
    {
        return std::nullopt;
    }
    if (found->second.PollsLeft > 0)
    {
        --found->second.PollsLeft;
        return std::nullopt;
    }
    return found->second.Receipt;
}

// Shows a transfer as soon as it has executed, even while its receipt is held back. An unknown
// account has zero.
evm::BigInt ChainDouble::TokenBalance(const evm::Address& account) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_accounts.find(account.ToString());
    return found == m_accounts.end() ? evm::BigInt() : found->second.Tokens;
}

evm::BigInt ChainDouble::NativeBalance(const evm::Address& account) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_accounts.find(account.ToString());
    return found == m_accounts.end() ? evm::BigInt() : found->second.Native;
}

std::uint64_t ChainDouble::Nonce(const evm::Address& account) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_accounts.find(account.ToString());
    return found == m_accounts.end() ? 0 : found->second.Nonce;
}

// Counts accepted transactions, reverted ones included, as each leaves one receipt.
std::size_t ChainDouble::Transactions() const
{
    std::lock_guard lock(m_mutex);
    return m_receipts.size();
}

} // namespace testing_support::chain
