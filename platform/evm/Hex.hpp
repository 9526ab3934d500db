#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace evm
{

// Lower-case hexadecimal digits of the bytes, no prefix.
std::string ToHex(std::span<const std::uint8_t> bytes);

// Every character is 0-9, a-f or A-F (an empty text is).
bool IsHexDigits(std::string_view text);

// The bytes of an even number of hexadecimal digits (any case, nothing else); none otherwise.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view digits);

// The bytes of "0x" followed by exactly 2 * bytes hexadecimal digits (any case); none for anything else.
std::optional<std::vector<std::uint8_t>> FromPrefixedHex(std::string_view text, std::size_t bytes);

} // namespace evm
