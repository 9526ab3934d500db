#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/wire/FastBitConverter.hpp"

namespace kest
{

// Reads the wire encoding (see net/WIRE.md) from a caller's bytes, which it never copies or resizes. No read
// throws: each reports failure (or returns a default) and leaves the position where it was. The position is
// 64-bit; any read with it outside 0..Length fails.
class InputBitstream
{
public:
    InputBitstream() = default;
    InputBitstream(std::span<const std::uint8_t> bytes, std::int32_t len, std::int32_t inpos = 0)
    {
        Init(bytes, len, inpos);
    }

    // Attaches to data; len is clamped to 0..data.size().
    void Init(std::span<const std::uint8_t> bytes, std::int32_t len, std::int32_t inpos);
    void Init(std::span<const std::uint8_t> bytes) { Init(bytes, static_cast<std::int32_t>(bytes.size()), 0); }

    std::int64_t Pos() const { return m_pos; }
    std::int32_t Length() const { return m_length; }
    void Reset() { m_pos = 0; }
    void Skip(std::int32_t len) { m_pos += len; }

    bool ReadUInt8(std::uint8_t& value) { return ReadFixed(value); }
    bool ReadInt8(std::int8_t& value)
    {
        std::uint8_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = static_cast<std::int8_t>(raw);
        return true;
    }
    bool ReadByte(std::uint8_t& value) { return ReadUInt8(value); }
    bool ReadInt16(std::int16_t& value)
    {
        std::uint16_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = static_cast<std::int16_t>(raw);
        return true;
    }
    bool ReadUInt16(std::uint16_t& value) { return ReadFixed(value); }
    bool ReadInt32(std::int32_t& value)
    {
        std::uint32_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool ReadUInt32(std::uint32_t& value) { return ReadFixed(value); }
    bool ReadInt64(std::int64_t& value)
    {
        std::uint64_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = static_cast<std::int64_t>(raw);
        return true;
    }
    bool ReadUInt64(std::uint64_t& value) { return ReadFixed(value); }
    bool ReadFloat(float& value)
    {
        std::uint32_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = std::bit_cast<float>(raw);
        return true;
    }
    bool ReadDouble(double& value)
    {
        std::uint64_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = std::bit_cast<double>(raw);
        return true;
    }
    bool ReadBool(bool& value)
    {
        std::uint8_t raw = 0;
        if (!ReadFixed(raw))
        {
            return false;
        }
        value = raw != 0;
        return true;
    }
    bool ReadString(std::string& value);
    // A byte block; count 0 succeeds and leaves value as it was.
    bool ReadBytes(std::vector<std::uint8_t>& value);

    // Arrays: value gets the counted number of elements at once; a failing element stops the read and the
    // elements after it keep their defaults.
    bool ReadInt32(std::vector<std::int32_t>& value);
    bool ReadInt64(std::vector<std::int64_t>& value);
    bool ReadFloat(std::vector<float>& value);
    bool ReadBool(std::vector<bool>& value);
    bool ReadString(std::vector<std::string>& value);

    // Value forms: the value, or the default of net/WIRE.md when too few bytes remain.
    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    std::string ReadString();

protected:
    // A string with a 4-byte count (the global copy publishes it).
    bool ReadBigString(std::string& value);

private:
    // Whether n bytes can be read at the position.
    bool Has(std::int64_t n) const { return m_pos >= 0 && m_pos <= m_length && m_length - m_pos >= n; }
    template <class U>
    bool ReadFixed(U& value)
    {
        constexpr auto size = static_cast<std::int64_t>(sizeof(U));
        if (!Has(size))
        {
            return false;
        }
        value = FastBitConverter::Load<U>(m_data.data() + m_pos);
        m_pos += size;
        return true;
    }
    template <class Count>
    bool ReadText(std::string& value);
    template <class T, class ReadOne>
    bool ReadArray(std::vector<T>& value, ReadOne readOne);

    std::int64_t m_pos = 0;
    std::span<const std::uint8_t> m_data;
    std::int32_t m_length = 0;
};

} // namespace kest
