/*
 * Computes CRC-32 values over memory, text, streams and files, with every path ending in Update,
 * which feeds zlib and can carry a running value from one piece to the next. CRC32_File opens the
 * file and passes it to CRC32_Stream, which works on the stream buffer directly through GetArea. A
 * result of 0 is ambiguous: empty input and an unreadable source both give it.
 */
#include "framework/resources/CRC32.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <streambuf>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/Utf8.hpp"

namespace client
{

const std::array<std::uint32_t, 256>& CRC32::s_crcTable()
{
    // Built once, on the first call, under the language's thread-safe initialisation of local
    // statics. The copy goes entry by entry because z_crc_t need not be the same type as
    // std::uint32_t.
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
    // Empty input skips the loop and returns crc unchanged; zlib called with a null pointer would
    // return its start value and lose the running CRC.
    while (left > 0)
    {
        // zlib takes the length as uInt, which can be narrower than size_t. With a 32-bit uInt,
        // 5000000000 bytes go in as 2147483647, 2147483647 and 705032706.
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
    // "A" is hashed as the two bytes 41 00, so the result differs from CRC32_Bytes over the same
    // text. The converted text lives until the call returns.
    return CRC32_Bytes(std::span<const std::uint8_t>(engine::Utf16LeOf(utf8)));
}

namespace
{
// Reads a stream buffer's get area in place: the bytes it has read ahead and not handed out yet. (Members named
// through a derived class may be applied to any stream buffer.)
struct GetArea : std::streambuf
{
    static std::span<const std::uint8_t> Of(std::streambuf& buffer)
    {
        const char* begin = (buffer.*(&GetArea::gptr))();
        const char* end = (buffer.*(&GetArea::egptr))();
        if (begin == nullptr || end <= begin)
        {
            return {};
        }
        return {reinterpret_cast<const std::uint8_t*>(begin), static_cast<std::size_t>(end - begin)};
    }

    static void Consume(std::streambuf& buffer, std::size_t count)
    {
        while (count > 0)
        {
            // gbump takes an int, so a larger count is consumed in several steps.
            const std::size_t step = std::min<std::size_t>(count, INT_MAX);
            (buffer.*(&GetArea::gbump))(static_cast<int>(step));
            count -= step;
        }
    }
};
} // namespace

std::uint32_t CRC32::CRC32_Stream(std::istream& stream)
{
    // The CRC runs over the stream buffer's own read-ahead, in place: no copy for a memory stream, one (the read
    // into the buffer) for a file. A buffer without a read-ahead is read in chunks of StreamChunkBytes.
    std::streambuf* source = stream.rdbuf();
    if (source == nullptr || !stream.good())
    {
        return 0;
    }
    std::uint32_t crc = 0;
    std::array<char, StreamChunkBytes> chunk{};
    // sgetc refills an empty read-ahead without consuming anything, so the bytes it peeked at are
    // still there for GetArea::Of.
    while (source->sgetc() != std::char_traits<char>::eof())
    {
        const std::span<const std::uint8_t> ahead = GetArea::Of(*source);
        if (!ahead.empty())
        {
            crc = Update(crc, ahead);
            // Without this step the next pass would find the same bytes and hash them again
            // without end.
            GetArea::Consume(*source, ahead.size());
            continue;
        }
        const std::streamsize got = source->sgetn(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (got <= 0)
        {
            break;
        }
        crc =
            Update(crc, std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(got)));
    }
    // Reading through the buffer bypasses the stream's own state flags, so the end is recorded by
    // hand.
    stream.setstate(std::ios::eofbit);
    return crc;
}

std::uint32_t CRC32::CRC32_File(const std::filesystem::path& filePath)
{
    std::error_code error;
    std::ifstream in;
    // The error_code overload reports a failed lookup as false instead of throwing, and
    // directories are kept from being opened.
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
