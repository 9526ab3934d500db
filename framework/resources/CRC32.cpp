#include "framework/resources/CRC32.hpp"

#include <climits>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/Utf8.hpp"

namespace client
{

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
    return CRC32_Bytes(std::span<const std::uint8_t>(engine::Utf16LeOf(utf8)));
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
