/*
 * Keeps secret key bytes in one owner at a time, clearing them on move and destruction.
 */
#include "platform/evm/SecretKey.hpp"

#include <algorithm>
#include <cstring>

namespace evm
{

void WipeBytes(void* data, std::size_t size)
{
    // Unlike a plain memset, this is not optimised away when the memory is never read again.
    explicit_bzero(data, size);
}

SecretKey::SecretKey(std::span<const std::uint8_t, Size> bytes)
{
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

SecretKey::SecretKey(SecretKey&& other) noexcept : m_bytes(other.m_bytes)
{
    // Leaves the source all zero, so its Empty() returns true.
    other.Wipe();
}

SecretKey& SecretKey::operator=(SecretKey&& other) noexcept
{
    // Without this test, moving a key onto itself would wipe it.
    if (this != &other)
    {
        m_bytes = other.m_bytes;
        other.Wipe();
    }
    return *this;
}

SecretKey::~SecretKey()
{
    Wipe();
}

bool SecretKey::Empty() const
{
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](std::uint8_t b) { return b == 0; });
}

void SecretKey::Wipe()
{
    WipeBytes(m_bytes.data(), m_bytes.size());
}

} // namespace evm
