/*
 * Converts 20-byte addresses from and to text and derives them from public keys. Parse takes
 * digits of either case while ToString writes lower case, so a text may come back changed.
 */
#include "platform/evm/Address.hpp"

#include <algorithm>

#include "platform/evm/Hex.hpp"
#include "platform/evm/Keccak256.hpp"

namespace evm
{

std::optional<Address> Address::Parse(std::string_view text)
{
    const auto bytes = FromPrefixedHex(text, Size);
    if (!bytes)
    {
        return std::nullopt;
    }
    Address address;
    std::copy(bytes->begin(), bytes->end(), address.m_bytes.begin());
    return address;
}

Address Address::FromPublicKey(std::span<const std::uint8_t, 64> coordinates)
{
    const Hash256 hash = Keccak256::Digest(std::span<const std::uint8_t>(coordinates));
    Address address;
    // The hash has 32 bytes, so this copies indexes 12 to 31.
    std::copy(hash.end() - Size, hash.end(), address.m_bytes.begin());
    return address;
}

std::string Address::ToString() const
{
    return "0x" + ToHex(m_bytes);
}

} // namespace evm
