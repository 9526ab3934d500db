#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Appends the bytes as UTF-8, each invalid or cut-off sequence replaced by U+FFFD (EF BF BD), so that what a
// peer sends is always valid text for logs, JSON and the UI.
void AppendValidUtf8(std::string& out, std::span<const std::uint8_t> bytes);

// The bytes as valid UTF-8, as AppendValidUtf8 makes them.
std::string ValidUtf8(std::span<const std::uint8_t> bytes);

// The UTF-16 little-endian bytes (two a unit, surrogate pairs above U+FFFF) of the text read as UTF-8, each bad
// sequence one U+FFFD as in ValidUtf8.
std::vector<std::uint8_t> Utf16LeOf(std::string_view utf8);

} // namespace engine
