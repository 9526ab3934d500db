#include "framework/resources/CRC32.hpp"

#include <climits>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/engine/Log.hpp"

namespace client
{
namespace
{

// Appends the UTF-16LE units of the code point.
void AppendUtf16(std::vector<std::uint8_t>& out, std::uint32_t cp)
{
    auto unit = [&](std::uint32_t u)
    {
        out.push_back(static_cast<std::uint8_t>(u & 0xFFu));
        out.push_back(static_cast<std::uint8_t>((u >> 8) & 0xFFu));
    };
    if (cp >= 0x10000u)
    {
        cp -= 0x10000u;
        unit(0xD800u + (cp >> 10));
        unit(0xDC00u + (cp & 0x3FFu));
    }
    else
    {
        unit(cp);
    }
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text)
{
    constexpr std::uint32_t Replacement = 0xFFFDu;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        std::uint32_t min = 0;
        if (lead < 0x80u)
        {
            AppendUtf16(out, lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0u) == 0xC0u)
        {
            length = 2;
            cp = lead & 0x1Fu;
            min = 0x80u;
        }
        else if ((lead & 0xF0u) == 0xE0u)
        {
            length = 3;
            cp = lead & 0x0Fu;
            min = 0x800u;
        }
        else if ((lead & 0xF8u) == 0xF0u)
        {
            length = 4;
            cp = lead & 0x07u;
            min = 0x10000u;
        }
        else
        {
            AppendUtf16(out, Replacement);
            ++i;
            continue;
        }
        std::size_t used = 1;
        while (used < length && i + used < text.size() && (static_cast<std::uint8_t>(text[i + used]) & 0xC0u) == 0x80u)
        {
            cp = (cp << 6) | (static_cast<std::uint8_t>(text[i + used]) & 0x3Fu);
            ++used;
        }
        if (used < length || cp < min || cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu))
        {
            AppendUtf16(out, Replacement);
            i += used;
            continue;
        }
        AppendUtf16(out, cp);
        i += length;
    }
    return out;
}

} // namespace

const std::array<std::uint32_t, 256>& CRC32::s_crcTable()
{
    static const std::array<std::uint32_t, 256> s_table = []
    {
        std::array<std::uint32_t, 256> table{};
        const z_crc_t* zlibTable = get_crc_table();
        for (std::size_t i = 0; i < table.size(); ++i)
        {
            table[i] = static_cast<std::uint32_t>(zlibTable[i]);
        }
        return table;
    }();
    return s_table;
}

std::uint32_t CRC32::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes)
{
    uLong value = crc;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        const std::size_t part = left > static_cast<std::size_t>(UINT_MAX / 2) ? UINT_MAX / 2 : left;
        value = crc32(value, data, static_cast<uInt>(part));
        data += part;
        left -= part;
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t CRC32::CRC32_Bytes(std::span<const std::uint8_t> bytes)
{
    return Update(0, bytes);
}

std::uint32_t CRC32::CRC32_Bytes(std::string_view bytes)
{
    return Update(0, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::uint32_t CRC32::CRC32_String(std::string_view utf8)
{
    return CRC32_Bytes(std::span<const std::uint8_t>(Utf8ToUtf16Le(utf8)));
}

std::uint32_t CRC32::CRC32_Stream(std::istream& stream)
{
    // Reads go in StreamChunkBytes straight from the stream's buffer; the CRC runs over a few chunks at once, which
    // zlib does much faster.
    constexpr std::size_t ChunksPerRun = 64;
    std::streambuf* source = stream.rdbuf();
    if (source == nullptr || !stream.good())
    {
        return 0;
    }
    std::vector<char> buffer(StreamChunkBytes * ChunksPerRun);
    std::uint32_t crc = 0;
    bool more = true;
    while (more)
    {
        std::size_t filled = 0;
        while (filled < buffer.size())
        {
            const std::streamsize got =
                source->sgetn(buffer.data() + filled, static_cast<std::streamsize>(StreamChunkBytes));
            if (got <= 0)
            {
                more = false;
                stream.setstate(std::ios::eofbit);
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        crc = Update(crc, std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), filled));
    }
    return crc;
}

std::uint32_t CRC32::CRC32_File(const std::filesystem::path& filePath)
{
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(filePath, error))
    {
        in.open(filePath, std::ios::binary);
    }
    if (!in.is_open())
    {
        engine::Log::Warning(fmt::format("CRC32--can not read file \"{}\"", filePath.generic_string()));
        return 0;
    }
    const std::uint32_t crc = CRC32_Stream(in);
    if (in.bad())
    {
        engine::Log::Warning(fmt::format("CRC32--read of file \"{}\" failed", filePath.generic_string()));
        return 0;
    }
    return crc;
}

} // namespace client
