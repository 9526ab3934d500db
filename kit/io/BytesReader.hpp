#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "kit/io/BytesData.hpp"
#include "kit/math/DFloat.hpp"

namespace kest::tessel
{

// Reads little-endian values out of the caller's buffer. Every read reports success; a destination is written
// only on success, except where a partial read is stated.
class BytesReader : public BytesData
{
public:
    BytesReader(std::span<std::uint8_t> buffer, std::int32_t len) : BytesData(buffer, len) {}

    bool ReadUInt8(std::uint8_t& value);
    bool ReadInt8(std::int8_t& value);
    // Any non-zero byte is true.
    bool ReadBool(bool& value);
    bool ReadInt16(std::int16_t& value);
    bool ReadUInt16(std::uint16_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadUInt32(std::uint32_t& value);
    bool ReadInt64(std::int64_t& value);
    bool ReadUInt64(std::uint64_t& value);
    bool ReadFloat(float& value)
    {
        std::uint32_t bits = 0;
        if (!ReadUInt32(bits))
        {
            return false;
        }
        value = std::bit_cast<float>(bits);
        return true;
    }
    bool ReadDouble(double& value)
    {
        std::uint64_t bits = 0;
        if (!ReadUInt64(bits))
        {
            return false;
        }
        value = std::bit_cast<double>(bits);
        return true;
    }
    bool ReadDFloat(DFloat& value);
    // One UTF-16 code unit, high byte first; each half needs its own room.
    bool ReadChar(char16_t& value);

    // Any number is accepted, also one that names no member.
    template <class T>
    requires std::is_enum_v<T>
    bool ReadEnum(T& value)
    {
        std::int32_t n = 0;
        if (!ReadInt32(n))
        {
            return false;
        }
        value = static_cast<T>(n);
        return true;
    }

    // x, y, z through ReadDFloat; components before a failing one stay stored. Takes either twin's type.
    template <class V>
    bool ReadDVector3(V& value)
    {
        return ReadDFloat(value.x) && ReadDFloat(value.y) && ReadDFloat(value.z);
    }
    // x, y, z, w as for ReadDVector3.
    template <class Q>
    bool ReadDQuaternion(Q& value)
    {
        return ReadDFloat(value.x) && ReadDFloat(value.y) && ReadDFloat(value.z) && ReadDFloat(value.w);
    }

    // A 16-bit byte count and that many bytes of UTF-8; a short text puts the position back before the count.
    // Malformed UTF-8 reads as U+FFFD.
    bool ReadString(std::string& value);
    // A 32-bit count and that many bytes, copied from index 0: the count, or -1 (position unchanged) when the
    // count is negative, exceeds the destination or the room.
    std::int32_t ReadBytes(std::span<std::uint8_t> bytes);
    // A 16-bit count and that many values into the caller's array; see the byte format notes.
    bool ReadDFloatArray(std::span<DFloat> array);
    template <class V>
    bool ReadDVector3Array(std::span<V> array)
    {
        std::uint16_t n = 0;
        if (!ReadArrayCount(array.size(), n))
        {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            if (!ReadDVector3(array[i]))
            {
                return false;
            }
        }
        return true;
    }

private:
    // Steps 1 to 3 of the array reads: false without room for the count, or when it exceeds the array.
    bool ReadArrayCount(std::size_t capacity, std::uint16_t& n);
    std::uint64_t Take(int size);
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::BytesReader;
} // namespace tessel
