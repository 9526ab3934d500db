/*
 * Computes 256-bit sponge hashes over input that may arrive in pieces. Update absorbs full blocks
 * at once and keeps the remainder in m_block; Final pads that remainder, absorbs it and reads the
 * digest from the state. Between calls m_used stays below Rate, which Final relies on to have room
 * for the padding.
 */
#include "platform/evm/Keccak256.hpp"

#include <cstring>

namespace evm
{
namespace
{
std::uint64_t LoadLe64(const std::uint8_t* p)
{
    // Builds the value from the last byte down, so p[0] ends up lowest on any host.
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
    {
        value = (value << 8) | p[i];
    }
    return value;
}
} // namespace

Sponge256::Sponge256(std::uint8_t domain) : m_domain(domain) {}

void Sponge256::AbsorbBlock(const std::uint8_t* block)
{
    for (std::size_t lane = 0; lane < Rate / 8; ++lane)
    {
        // Only the first 17 of the 25 lanes take input; the other 8 change through the permutation
        // alone.
        m_state.a[lane] ^= LoadLe64(block + lane * 8);
    }
    sha3_permute(&m_state);
}

void Sponge256::Update(std::span<const std::uint8_t> data)
{
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    if (m_used > 0)
    {
        // Tops up the pending block first: with 130 bytes held and 10 arriving, 6 complete it and
        // 4 go on below.
        const std::size_t take = std::min(left, Rate - m_used);
        std::memcpy(m_block.data() + m_used, p, take);
        m_used += take;
        p += take;
        left -= take;
        if (m_used < Rate)
        {
            return;
        }
        AbsorbBlock(m_block.data());
        m_used = 0;
    }
    for (; left >= Rate; p += Rate, left -= Rate)
    {
        AbsorbBlock(p);
    }
    if (left > 0)
    {
        std::memcpy(m_block.data(), p, left);
        m_used = left;
    }
}

void Sponge256::Update(std::string_view text)
{
    Update(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Hash256 Sponge256::Final()
{
    // Clears bytes left over from earlier blocks, which would otherwise enter the hash.
    std::memset(m_block.data() + m_used, 0, Rate - m_used);
    m_block[m_used] ^= m_domain;
    // With 135 bytes held, both padding marks fall on the same byte, so XOR must combine them:
    // 0x01 and 0x80 give 0x81.
    m_block[Rate - 1] ^= 0x80;
    AbsorbBlock(m_block.data());
    Hash256 digest{};
    for (std::size_t i = 0; i < digest.size(); ++i)
    {
        // Lanes are read lowest byte first: digest byte 9 is bits 8 to 15 of lane 1.
        digest[i] = static_cast<std::uint8_t>(m_state.a[i / 8] >> (8 * (i % 8)));
    }
    m_state = sha3_state{};
    m_used = 0;
    return digest;
}

Hash256 Keccak256::Digest(std::span<const std::uint8_t> data)
{
    Keccak256 sponge;
    sponge.Update(data);
    return sponge.Final();
}

Hash256 Keccak256::Digest(std::string_view text)
{
    Keccak256 sponge;
    sponge.Update(text);
    return sponge.Final();
}

} // namespace evm
