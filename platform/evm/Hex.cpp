/*
 * Turns bytes into hexadecimal text and back, two digits per byte with the high half first.
 * FromPrefixedHex checks length and prefix, then leaves the digits to FromHex, which converts only
 * once IsHexDigits has accepted them all.
 */
#include "platform/evm/Hex.hpp"

#include "platform/engine/Text.hpp"

namespace evm
{

std::string ToHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        text[2 * i] = Digits[bytes[i] >> 4];
        text[2 * i + 1] = Digits[bytes[i] & 0x0F];
    }
    return text;
}

bool IsHexDigits(std::string_view text)
{
    for (char c : text)
    {
        if (engine::HexDigitValue(c) < 0)
        {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view digits)
{
    if (digits.size() % 2 != 0 || !IsHexDigits(digits))
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Neither lookup can be negative after the check above; "7f" gives 7 * 16 + 15 = 127.
        bytes[i] = static_cast<std::uint8_t>(engine::HexDigitValue(digits[2 * i]) * 16 +
                                             engine::HexDigitValue(digits[2 * i + 1]));
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FromPrefixedHex(std::string_view text, std::size_t bytes)
{
    // The length test comes first and is exact: 20 bytes need 42 characters. The prefix is
    // case-sensitive, so "0X" is refused.
    if (text.size() != 2 + 2 * bytes || !text.starts_with("0x"))
    {
        return std::nullopt;
    }
    return FromHex(text.substr(2));
}

} // namespace evm
