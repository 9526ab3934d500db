#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/evm/Address.hpp"
#include "platform/evm/Keccak256.hpp"
#include "platform/evm/SecretKey.hpp"

struct secp256k1_context_struct;

namespace evm
{

// A recoverable ECDSA signature: r (32 bytes), s (32 bytes, low half of the order) and v (27 or 28).
class Signature
{
public:
    static constexpr std::size_t Size = 65;

    Signature() = default;
    explicit Signature(const std::array<std::uint8_t, Size>& bytes) : m_bytes(bytes) {}

    // "0x" followed by exactly 130 hexadecimal digits (any case) whose last byte is 27 or 28; none otherwise.
    static std::optional<Signature> Parse(std::string_view text);
    // "0x" and 130 lower-case digits.
    std::string ToHex() const;
    const std::array<std::uint8_t, Size>& Bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, Size> m_bytes{};
};

// The secp256k1 curve through one library context, made and randomised once. The operations only read the
// context, so one instance serves every thread.
class Secp256k1
{
public:
    Secp256k1();
    ~Secp256k1();
    Secp256k1(const Secp256k1&) = delete;
    Secp256k1& operator=(const Secp256k1&) = delete;

    // One process-wide instance.
    static const Secp256k1& Shared();

    // The key is a valid private key (not zero, below the curve order).
    bool IsValidKey(const SecretKey& key) const;
    // The address of the key's public key; none for an invalid key.
    std::optional<Address> AddressOf(const SecretKey& key) const;
    // Signs the 32-byte digest (deterministic nonce, low s); none for an invalid key.
    std::optional<Signature> Sign(const Hash256& digest, const SecretKey& key) const;
    // The address that signed the digest; none for a signature that does not parse, has a high s or a v other
    // than 27/28, or recovers no key.
    std::optional<Address> Recover(const Hash256& digest, const Signature& signature) const;

private:
    secp256k1_context_struct* m_context;
};

} // namespace evm
