#pragma once

#include <cstdint>
#include <span>

namespace kest::tessel
{

// The shared part of the byte reader and writer: the caller's buffer (never copied or grown), its usable
// length and the position. A length beyond the buffer is misuse and throws std::out_of_range.
class BytesData
{
public:
    BytesData(std::span<std::uint8_t> buffer, std::int32_t len);

    static std::uint16_t ReverseUInt16(std::uint16_t value) { return __builtin_bswap16(value); }
    static std::uint32_t ReverseUInt32(std::uint32_t value) { return __builtin_bswap32(value); }
    static std::uint64_t ReverseUInt64(std::uint64_t value) { return __builtin_bswap64(value); }

    // The bytes read or written so far (the position, not the usable length).
    std::int32_t Length() const { return pos; }
    void Reset() { pos = 0; }

protected:
    std::int32_t Room() const { return length - pos; }

    std::span<std::uint8_t> data;
    std::int32_t length;
    std::int32_t pos = 0;
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::BytesData;
} // namespace tessel
