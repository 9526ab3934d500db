#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hotload
{

// The SHA-256 digests that code modules must match before they are mapped, by asset name. The text form is one
// entry a line, "<64 hex digits><blanks><asset name>" (the output of sha256sum); empty lines and lines starting
// with '#' are skipped.
class DigestList
{
public:
    // A list text longer than this is refused.
    static constexpr std::size_t MaxTextBytes = 64u * 1024u;
    static constexpr std::size_t MaxEntries = 256;

    DigestList() = default;

    // The list, or none with `error` saying which line is wrong.
    static std::optional<DigestList> Parse(std::string_view text, std::string& error);

    // Adds or replaces the entry of that asset; `hexDigest` must be 64 hex digits (lower case is kept).
    bool Set(std::string assetName, std::string_view hexDigest);
    // The lower-case hex digest of that asset, or none.
    std::optional<std::string> Find(std::string_view assetName) const;
    std::size_t Count() const { return m_entries.size(); }

    // The lower-case hex SHA-256 of the bytes.
    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

} // namespace hotload
