#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace evm
{

// A 20-byte EVM account address.
class Address
{
public:
    static constexpr std::size_t Size = 20;

    Address() = default;
    explicit Address(const std::array<std::uint8_t, Size>& bytes) : m_bytes(bytes) {}

    // "0x" followed by exactly 40 hexadecimal digits in any case; none for anything else.
    static std::optional<Address> Parse(std::string_view text);
    // The address of an uncompressed public key's 64 coordinate bytes (x then y): the last 20 bytes of their
    // Keccak-256.
    static Address FromPublicKey(std::span<const std::uint8_t, 64> coordinates);

    // "0x" and 40 lower-case digits.
    std::string ToString() const;
    const std::array<std::uint8_t, Size>& Bytes() const { return m_bytes; }

    bool operator==(const Address&) const = default;

private:
    std::array<std::uint8_t, Size> m_bytes{};
};

} // namespace evm
