#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>

#include <fmt/format.h>

namespace evm
{

// A 32-byte private key. Its bytes are wiped when it goes or is moved from; it cannot be copied, and printing
// it (fmt, streams, test output) shows "[redacted]".
class SecretKey
{
public:
    static constexpr std::size_t Size = 32;

    SecretKey() = default;
    explicit SecretKey(std::span<const std::uint8_t, Size> bytes);
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    SecretKey(SecretKey&& other) noexcept;
    SecretKey& operator=(SecretKey&& other) noexcept;
    ~SecretKey();

    // The key's bytes, for the signer only.
    std::span<const std::uint8_t, Size> Reveal() const { return m_bytes; }
    // All bytes zero (no key).
    bool Empty() const;

private:
    void Wipe();

    std::array<std::uint8_t, Size> m_bytes{};
};

// Zeroes memory in a way the compiler keeps.
void WipeBytes(void* data, std::size_t size);

inline void PrintTo(const SecretKey&, std::ostream* out)
{
    *out << "[redacted]";
}
inline std::ostream& operator<<(std::ostream& out, const SecretKey&)
{
    return out << "[redacted]";
}

} // namespace evm

template <>
struct fmt::formatter<evm::SecretKey> : fmt::formatter<std::string_view>
{
    template <class Context>
    auto format(const evm::SecretKey&, Context& ctx) const
    {
        return fmt::formatter<std::string_view>::format("[redacted]", ctx);
    }
};
