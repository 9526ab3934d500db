#include "platform/evm/Transaction.hpp"

namespace evm
{
namespace rlp
{
namespace
{
void AppendHeader(std::vector<std::uint8_t>& out, std::uint8_t shortBase, std::size_t length)
{
    if (length <= 55)
    {
        out.push_back(static_cast<std::uint8_t>(shortBase + length));
        return;
    }
    std::uint8_t lengthBytes[8];
    int count = 0;
    for (std::size_t rest = length; rest > 0; rest >>= 8)
    {
        lengthBytes[count++] = static_cast<std::uint8_t>(rest & 0xFF);
    }
    out.push_back(static_cast<std::uint8_t>(shortBase + 55 + count));
    while (count > 0)
    {
        out.push_back(lengthBytes[--count]);
    }
}
} // namespace

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> out;
    if (bytes.size() == 1 && bytes[0] < 0x80)
    {
        out.push_back(bytes[0]);
        return out;
    }
    out.reserve(bytes.size() + 9);
    AppendHeader(out, 0x80, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::vector<std::uint8_t> Number(const BigInt& value)
{
    const std::string bytes = value.ToMinimalBytes();
    return Bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> List(std::span<const std::vector<std::uint8_t>> items)
{
    std::size_t length = 0;
    for (const auto& item : items)
    {
        length += item.size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(length + 9);
    AppendHeader(out, 0xC0, length);
    for (const auto& item : items)
    {
        out.insert(out.end(), item.begin(), item.end());
    }
    return out;
}
} // namespace rlp

namespace
{
std::vector<std::vector<std::uint8_t>> Fields(const LegacyTransaction& transaction)
{
    std::vector<std::vector<std::uint8_t>> items;
    items.reserve(9);
    items.push_back(rlp::Number(transaction.Nonce));
    items.push_back(rlp::Number(transaction.GasPrice));
    items.push_back(rlp::Number(transaction.GasLimit));
    items.push_back(transaction.To ? rlp::Bytes(transaction.To->Bytes()) : rlp::Bytes({}));
    items.push_back(rlp::Number(transaction.Value));
    items.push_back(rlp::Bytes(transaction.Data));
    return items;
}

std::vector<std::uint8_t> WordNumber(const Word& word)
{
    return rlp::Number(BigInt::FromBytes(word));
}
} // namespace

Hash256 SigningHash(const LegacyTransaction& transaction, const BigInt& chainId)
{
    auto items = Fields(transaction);
    items.push_back(rlp::Number(chainId));
    items.push_back(rlp::Number(BigInt()));
    items.push_back(rlp::Number(BigInt()));
    return Keccak256::Digest(rlp::List(items));
}

std::optional<SignedTransaction> SignLegacy(const LegacyTransaction& transaction, const BigInt& chainId,
                                            const SecretKey& key, const Secp256k1& curve)
{
    if (chainId.Sign() <= 0 || transaction.Nonce.Sign() < 0 || transaction.GasPrice.Sign() < 0 ||
        transaction.GasLimit.Sign() < 0 || transaction.Value.Sign() < 0)
    {
        return std::nullopt;
    }
    SignedTransaction signedTx;
    signedTx.SigningHash = SigningHash(transaction, chainId);
    const std::optional<Signature> signature = curve.Sign(signedTx.SigningHash, key);
    if (!signature)
    {
        return std::nullopt;
    }
    const auto& bytes = signature->Bytes();
    std::copy(bytes.begin(), bytes.begin() + 32, signedTx.R.begin());
    std::copy(bytes.begin() + 32, bytes.begin() + 64, signedTx.S.begin());
    const int recovery = bytes[64] - 27;
    signedTx.V = chainId * BigInt(2) + BigInt(35 + recovery);
    auto items = Fields(transaction);
    items.push_back(rlp::Number(signedTx.V));
    items.push_back(WordNumber(signedTx.R));
    items.push_back(WordNumber(signedTx.S));
    signedTx.Raw = rlp::List(items);
    signedTx.Hash = Keccak256::Digest(signedTx.Raw);
    return signedTx;
}

} // namespace evm
