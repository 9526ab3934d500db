#pragma once

#include <cstdint>

namespace kest::network
{

// The byte transform of the packet cipher, for one packet whose key has already been stepped. XOR with the
// key's four bytes (least significant first) used cyclically, chained by a running 8-bit sum. In place is fine
// for both directions.
inline void MoxEncipherBytes(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len, std::uint32_t key)
{
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                               static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
    std::uint8_t s = 0;
    for (std::int32_t i = 0; i < len; ++i)
    {
        s = static_cast<std::uint8_t>(s + (src[i] ^ k[i & 3]));
        dest[i] = s;
    }
}

inline void MoxDecipherBytes(std::uint8_t* dest, const std::uint8_t* src, std::int32_t len, std::uint32_t key)
{
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                               static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
    std::uint8_t p = 0;
    for (std::int32_t i = 0; i < len; ++i)
    {
        const std::uint8_t c = src[i];
        dest[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c - p) ^ k[i & 3]);
        p = c;
    }
}

} // namespace kest::network
