#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/FastBitConverter.hpp"

namespace kest
{

// Writes the wire encoding (see net/WIRE.md), either into a caller's buffer, which it never grows, or into a
// buffer of its own, which it may grow. No write throws: each reports failure. Counts are 16-bit, so a string,
// byte block, raw write or array over 65,535 bytes or elements fails before anything is written. The position
// is 64-bit; nothing is written while it is outside 0..length.
class OutputBitstream
{
public:
    static constexpr std::int64_t MaxCount = 65535;

    OutputBitstream() = default;

    // A buffer of its own, len bytes, which grows when extends is set.
    void Init(std::int32_t len, bool extends);
    // The caller's buffer (len clamped to its size); never grows.
    void Init(std::span<std::uint8_t> buffer, std::int32_t len);
    void Init(std::span<std::uint8_t> buffer) { Init(buffer, static_cast<std::int32_t>(buffer.size())); }

    // Bytes written: the position.
    std::int64_t Length() const { return m_pos; }
    std::int64_t Pos() const { return m_pos; }
    // The whole buffer, not trimmed to Length().
    std::span<const std::uint8_t> GetBytes() const { return m_data; }
    void Reset() { m_pos = 0; }
    void Skip(std::int32_t len) { m_pos += len; }

    // Whether requireSize more bytes fit, growing first when the writer may.
    bool CheckBuffer(std::int64_t requireSize);
    // Replaces the buffer by one of requireSize + 2 x its size bytes, keeping the content; false when that
    // would exceed 2 GiB.
    bool ExtendBuffer(std::int64_t requireSize);

    bool WriteUInt8(std::uint8_t value) { return WriteFixed(value); }
    bool WriteInt8(std::int8_t value) { return WriteFixed(static_cast<std::uint8_t>(value)); }
    bool WriteByte(std::uint8_t value) { return WriteUInt8(value); }
    bool WriteBool(bool value) { return WriteFixed(static_cast<std::uint8_t>(value ? 1 : 0)); }
    bool WriteInt16(std::int16_t value) { return WriteFixed(static_cast<std::uint16_t>(value)); }
    bool WriteUInt16(std::uint16_t value) { return WriteFixed(value); }
    bool WriteInt32(std::int32_t value) { return WriteFixed(static_cast<std::uint32_t>(value)); }
    bool WriteUInt32(std::uint32_t value) { return WriteFixed(value); }
    bool WriteInt64(std::int64_t value) { return WriteFixed(static_cast<std::uint64_t>(value)); }
    bool WriteUInt64(std::uint64_t value) { return WriteFixed(value); }
    bool WriteFloat(float value) { return WriteFixed(std::bit_cast<std::uint32_t>(value)); }
    bool WriteDouble(double value) { return WriteFixed(std::bit_cast<std::uint64_t>(value)); }
    // An absent (default) string and the empty string both write count 0.
    bool WriteString(std::string_view value);
    // A byte block: u16 count, then the first len bytes of src.
    bool WriteBytes(std::span<const std::uint8_t> src, std::int32_t len);
    bool WriteBytes(std::span<const std::uint8_t> src);
    // The first len bytes of src, no count.
    bool WriteRaw(std::span<const std::uint8_t> src, std::int32_t len);

    bool WriteInt32(std::span<const std::int32_t> values);
    bool WriteInt64(std::span<const std::int64_t> values);
    bool WriteFloat(std::span<const float> values);
    bool WriteBool(const std::vector<bool>& values);
    bool WriteString(std::span<const std::string> values);

protected:
    // A string with a 4-byte count (the global copy publishes it).
    bool WriteBigString(std::string_view value);

private:
    // Whether size more bytes fit at the position without growing.
    bool Fits(std::int64_t size) const { return m_pos >= 0 && m_pos <= m_length && m_length - m_pos >= size; }

    template <class U>
    bool WriteFixed(U value)
    {
        constexpr auto size = static_cast<std::int64_t>(sizeof(U));
        if (!Fits(size) && !CheckBuffer(size))
        {
            return false;
        }
        FastBitConverter::StoreUnchecked(m_data.data() + m_pos, value);
        m_pos += size;
        return true;
    }
    bool WriteSpan(std::span<const std::uint8_t> bytes);
    template <class T, class WriteOne>
    bool WriteArray(std::span<const T> values, WriteOne writeOne);
    // An array of fixed-size elements, stored as U: with one size check when the whole array fits.
    template <class U, class T>
    bool WriteFixedArray(std::span<const T> values);

    std::int64_t m_pos = 0;
    std::span<std::uint8_t> m_data;
    std::int32_t m_length = 0;
    bool m_extend = false;
    std::vector<std::uint8_t> m_own; // the buffer of its own, when it has one
};

} // namespace kest
