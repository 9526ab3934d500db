#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <nettle/sha3.h>

namespace evm
{

using Hash256 = std::array<std::uint8_t, 32>;

// The 256-bit sponge over the Keccak-f[1600] permutation (nettle's sha3_permute): rate 136 bytes, the message
// followed by the domain byte, zeros and a final 0x80. Domain 0x01 is Keccak-256, 0x06 is SHA3-256.
class Sponge256
{
public:
    static constexpr std::size_t Rate = 136;
    static constexpr std::uint8_t KeccakDomain = 0x01;
    static constexpr std::uint8_t Sha3Domain = 0x06;

    explicit Sponge256(std::uint8_t domain);

    void Update(std::span<const std::uint8_t> data);
    void Update(std::string_view text);
    // The digest; the sponge starts over afterwards.
    Hash256 Final();

private:
    void AbsorbBlock(const std::uint8_t* block);

    sha3_state m_state{};
    std::array<std::uint8_t, Rate> m_block{};
    std::size_t m_used = 0;
    std::uint8_t m_domain;
};

// Keccak-256, the hash of EVM addresses and signed messages.
class Keccak256 : public Sponge256
{
public:
    Keccak256() : Sponge256(KeccakDomain) {}

    static Hash256 Digest(std::span<const std::uint8_t> data);
    static Hash256 Digest(std::string_view text);
};

} // namespace evm
