#include "platform/hotload/DigestList.hpp"

#include <array>
#include <cctype>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "platform/engine/Text.hpp"

namespace hotload
{
namespace
{

std::optional<std::string> NormaliseHex(std::string_view hex)
{
    if (hex.size() != 64)
    {
        return std::nullopt;
    }
    std::string out(hex);
    for (char& c : out)
    {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0)
        {
            return std::nullopt;
        }
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::optional<DigestList> DigestList::Parse(std::string_view text, std::string& error)
{
    if (text.size() > MaxTextBytes)
    {
        error = fmt::format("digest list of {} bytes is over the limit of {}", text.size(), MaxTextBytes);
        return std::nullopt;
    }
    DigestList list;
    std::size_t lineNumber = 0;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        line = engine::Trim(line);
        if (line.empty() || line.front() == '#')
        {
            continue;
        }
        std::size_t split = 0;
        while (split < line.size() && !engine::IsBlank(line[split]))
        {
            ++split;
        }
        std::string_view name = line.substr(split);
        while (!name.empty() && (engine::IsBlank(name.front()) || name.front() == '*'))
        {
            name.remove_prefix(1);
        }
        if (name.empty() || !list.Set(std::string(name), line.substr(0, split)))
        {
            error = fmt::format("digest list line {}: expected 64 hex digits and an asset name", lineNumber);
            return std::nullopt;
        }
        if (list.Count() > MaxEntries)
        {
            error = fmt::format("digest list has more than {} entries", MaxEntries);
            return std::nullopt;
        }
    }
    return list;
}

bool DigestList::Set(std::string assetName, std::string_view hexDigest)
{
    std::optional<std::string> hex = NormaliseHex(hexDigest);
    if (!hex || assetName.empty())
    {
        return false;
    }
    for (auto& [name, digest] : m_entries)
    {
        if (name == assetName)
        {
            digest = std::move(*hex);
            return true;
        }
    }
    m_entries.emplace_back(std::move(assetName), std::move(*hex));
    return true;
}

std::optional<std::string> DigestList::Find(std::string_view assetName) const
{
    for (const auto& [name, digest] : m_entries)
    {
        if (name == assetName)
        {
            return digest;
        }
    }
    return std::nullopt;
}

std::string DigestList::Sha256Hex(std::span<const std::uint8_t> bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    {
        return {};
    }
    std::string hex;
    hex.reserve(std::size_t{length} * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

} // namespace hotload
