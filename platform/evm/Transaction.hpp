#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Keccak256.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/SecretKey.hpp"

namespace evm
{

// Recursive-length-prefix encoding of byte strings and lists of them.
namespace rlp
{
// A byte string item.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes);
// A non-negative number as its minimal big-endian bytes (0 is the empty string).
std::vector<std::uint8_t> Number(const BigInt& value);
// A list of already encoded items.
std::vector<std::uint8_t> List(std::span<const std::vector<std::uint8_t>> items);
} // namespace rlp

// A legacy (pre-typed) transaction; no `To` creates a contract.
struct LegacyTransaction
{
    BigInt Nonce;
    BigInt GasPrice;
    BigInt GasLimit;
    std::optional<Address> To;
    BigInt Value;
    std::vector<std::uint8_t> Data;
};

struct SignedTransaction
{
    // The raw bytes sent to the node.
    std::vector<std::uint8_t> Raw;
    // Keccak-256 of Raw: the transaction hash.
    Hash256 Hash{};
    Hash256 SigningHash{};
    BigInt V;
    Word R{};
    Word S{};
};

// Keccak-256 of rlp([nonce, gasPrice, gas, to, value, data, chainId, 0, 0]) (EIP-155).
Hash256 SigningHash(const LegacyTransaction& transaction, const BigInt& chainId);

// Signs for the chain: v = chainId x 2 + 35 + recovery id; none for a negative field, a chain id below 1 or an
// invalid key.
std::optional<SignedTransaction> SignLegacy(const LegacyTransaction& transaction, const BigInt& chainId,
                                            const SecretKey& key, const Secp256k1& curve = Secp256k1::Shared());

} // namespace evm
