#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>
#include <string_view>

namespace client
{

// The standard reflected CRC-32 (polynomial 0xEDB88320, register from 0xFFFFFFFF, result inverted; empty input
// gives 0), computed with zlib. Any thread.
class CRC32
{
public:
    static constexpr std::size_t StreamChunkBytes = 2048;

    // The 256-entry table of the algorithm.
    static const std::array<std::uint32_t, 256>& s_crcTable();

    static std::uint32_t CRC32_Bytes(std::span<const std::uint8_t> bytes);
    static std::uint32_t CRC32_Bytes(std::string_view bytes);
    // Over the UTF-16 little-endian form of the UTF-8 text (two bytes a unit; a bad sequence counts as U+FFFD).
    static std::uint32_t CRC32_String(std::string_view utf8);
    // Over the rest of the stream, until a read gives nothing: in place over the stream buffer's read-ahead, or in
    // chunks of StreamChunkBytes from a buffer that keeps none.
    static std::uint32_t CRC32_Stream(std::istream& stream);
    // Over the whole file, read in chunks; 0 with one warning line naming the file when it can not be read.
    static std::uint32_t CRC32_File(const std::filesystem::path& filePath);

    // Continues a CRC over more bytes (crc of the bytes so far, 0 to start).
    static std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);
};

} // namespace client
