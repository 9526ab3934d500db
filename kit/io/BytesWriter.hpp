#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "kit/io/BytesData.hpp"
#include "kit/math/DFloat.hpp"

namespace kest::tessel
{

// Writes little-endian values into the caller's buffer, never past the usable length. Every write reports
// success; nothing is written on failure, except where a partial write is stated.
class BytesWriter : public BytesData
{
public:
    BytesWriter(std::span<std::uint8_t> buffer, std::int32_t len) : BytesData(buffer, len) {}

    bool WriteUInt8(std::uint8_t value);
    bool WriteInt8(std::int8_t value);
    bool WriteBool(bool value);
    bool WriteUInt16(std::uint16_t value);
    bool WriteInt16(std::int16_t value);
    bool WriteUInt32(std::uint32_t value);
    bool WriteInt32(std::int32_t value);
    bool WriteInt64(std::int64_t value);
    bool WriteUInt64(std::uint64_t value);
    bool WriteFloat(float value) { return WriteUInt32(std::bit_cast<std::uint32_t>(value)); }
    bool WriteDouble(double value) { return WriteUInt64(std::bit_cast<std::uint64_t>(value)); }
    bool WriteDFloat(DFloat value);
    // High byte first, each half its own write: with one byte of room the high byte is written and false comes
    // back.
    bool WriteChar(char16_t value);

    // As a signed 32-bit number; a value outside that range throws std::overflow_error.
    template <class T>
    requires std::is_enum_v<T>
    bool WriteEnum(T value)
    {
        using U = std::underlying_type_t<T>;
        const auto n = static_cast<U>(value);
        if (!std::in_range<std::int32_t>(n))
        {
            throw std::overflow_error("WriteEnum: the value does not fit in a signed 32-bit number");
        }
        return WriteInt32(static_cast<std::int32_t>(n));
    }

    // x, y, z through WriteDFloat; components before a failing one stay written. Takes either twin's type.
    template <class V>
    bool WriteDVector3(const V& value)
    {
        return WriteDFloat(value.x) && WriteDFloat(value.y) && WriteDFloat(value.z);
    }
    template <class Q>
    bool WriteDQuaternion(const Q& value)
    {
        return WriteDFloat(value.x) && WriteDFloat(value.y) && WriteDFloat(value.z) && WriteDFloat(value.w);
    }

    // A 16-bit byte count and the UTF-8 bytes; no text (nullopt) is the count 0 alone. A text over 65,535 bytes,
    // or one without room for all of it, writes nothing and returns false.
    bool WriteString(std::optional<std::string_view> src);
    // A 32-bit count and the first count bytes (count 0: the whole array).
    bool WriteBytes(std::span<const std::uint8_t> bytes, std::int32_t count);
    // A 16-bit count and the first count values (count 0: the whole array). More than 65,535 values, a negative
    // count, or a count beyond the array writes nothing and returns false; a value without room stops the
    // write with the earlier ones written.
    bool WriteDFloatArray(std::span<const DFloat> array, std::int32_t count);
    // As WriteDFloatArray, except that a count of 0 or beyond the array writes the whole array.
    template <class V>
    bool WriteDVector3Array(std::span<const V> array, std::int32_t count)
    {
        std::size_t n = array.size();
        if (count < 0)
        {
            return false;
        }
        if (count > 0 && static_cast<std::size_t>(count) <= array.size())
        {
            n = static_cast<std::size_t>(count);
        }
        if (!WriteArrayCount(n))
        {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            if (!WriteDVector3(array[i]))
            {
                return false;
            }
        }
        return true;
    }

private:
    // False, with nothing written, when n is over 65,535 or the count does not fit.
    bool WriteArrayCount(std::size_t n);
    void Put(std::uint64_t value, int size);
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::BytesWriter;
} // namespace tessel
