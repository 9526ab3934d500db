/*
 * Decodes counts, texts, byte blocks and arrays from a span owned by the caller. Each read goes
 * through ReadFixed, which checks the remaining bytes and advances m_pos; variable-length reads
 * take a count first and then that many bytes or elements. The value forms at the end wrap the
 * bool forms and turn a failure into a default. The caller's bytes must outlive the stream, since
 * just a view of them is kept.
 */
#include "net/wire/InputBitstream.hpp"

#include <bit>

#include "net/wire/FastBitConverter.hpp"
#include "platform/engine/Utf8.hpp"

namespace kest
{

void InputBitstream::Init(std::span<const std::uint8_t> bytes, std::int32_t len, std::int32_t inpos)
{
    m_data = bytes;
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    // A len of 10 over 4 bytes becomes 4, and -1 becomes 0. The comparison is made in 64 bits,
    // before narrowing. The start position is stored unchecked, because Has tests it on each read.
    m_length = static_cast<std::int32_t>(len < 0 ? 0 : (len > size ? size : len));
    m_pos = inpos;
}

template <class Count>
bool InputBitstream::ReadText(std::string& value)
{
    const std::int64_t start = m_pos;
    Count count = 0;
    if (!ReadFixed(count))
    {
        return false;
    }
    // Widening to 64 bits keeps a 4-byte count above 2,147,483,647 positive, so it fails here
    // instead of passing as a negative size.
    if (!Has(static_cast<std::int64_t>(count)))
    {
        // ReadFixed has already moved past the count, so the position goes back to before it and
        // the same read can be tried again.
        m_pos = start;
        return false;
    }
    value.clear();
    engine::AppendValidUtf8(value, m_data.subspan(static_cast<std::size_t>(m_pos), count));
    // Advances by the count on the wire, whatever length the appended text has.
    m_pos += static_cast<std::int64_t>(count);
    return true;
}

bool InputBitstream::ReadString(std::string& value)
{
    return ReadText<std::uint16_t>(value);
}

bool InputBitstream::ReadBigString(std::string& value)
{
    return ReadText<std::uint32_t>(value);
}

bool InputBitstream::ReadBytes(std::vector<std::uint8_t>& value)
{
    const std::int64_t start = m_pos;
    std::uint16_t count = 0;
    if (!ReadFixed(count))
    {
        return false;
    }
    if (!Has(count))
    {
        // With a count of 10 at position 4 and 6 bytes behind it, the position returns from 6 to
        // 4.
        m_pos = start;
        return false;
    }
    if (count != 0)
    {
        const auto first = m_data.begin() + static_cast<std::ptrdiff_t>(m_pos);
        value.assign(first, first + count);
        m_pos += count;
    }
    return true;
}

template <class T, class ReadOne>
bool InputBitstream::ReadArray(std::vector<T>& value, ReadOne readOne)
{
    std::uint16_t count = 0;
    if (!ReadFixed(count))
    {
        return false;
    }
    value.assign(count, T{});
    for (std::size_t i = 0; i < count; ++i)
    {
        // Reading into a local means a failed element leaves its slot in value at the default.
        T element{};
        if (!readOne(element))
        {
            return false;
        }
        value[i] = std::move(element);
    }
    return true;
}

bool InputBitstream::ReadInt32(std::vector<std::int32_t>& value)
{
    return ReadArray(value, [this](std::int32_t& v) { return ReadInt32(v); });
}

bool InputBitstream::ReadInt64(std::vector<std::int64_t>& value)
{
    return ReadArray(value, [this](std::int64_t& v) { return ReadInt64(v); });
}

bool InputBitstream::ReadFloat(std::vector<float>& value)
{
    return ReadArray(value, [this](float& v) { return ReadFloat(v); });
}

// Follows the same steps as ReadArray, with one byte per element; a nonzero byte reads as true.
bool InputBitstream::ReadBool(std::vector<bool>& value)
{
    std::uint16_t count = 0;
    if (!ReadFixed(count))
    {
        return false;
    }
    value.assign(count, false);
    for (std::size_t i = 0; i < count; ++i)
    {
        bool element = false;
        if (!ReadBool(element))
        {
            return false;
        }
        value[i] = element;
    }
    return true;
}

bool InputBitstream::ReadString(std::vector<std::string>& value)
{
    return ReadArray(value, [this](std::string& v) { return ReadString(v); });
}

std::uint8_t InputBitstream::ReadUInt8()
{
    std::uint8_t value{};
    return ReadUInt8(value) ? value : std::uint8_t{0};
}

std::int8_t InputBitstream::ReadInt8()
{
    std::int8_t value{};
    return ReadInt8(value) ? value : std::int8_t{0};
}

std::int16_t InputBitstream::ReadInt16()
{
    std::int16_t value{};
    // Failure gives -1 here and in ReadInt32, but 0 in the other integer forms. A stored -1 looks
    // the same as a failure, so callers that must tell them apart need the bool form.
    return ReadInt16(value) ? value : std::int16_t{-1};
}

std::uint16_t InputBitstream::ReadUInt16()
{
    std::uint16_t value{};
    return ReadUInt16(value) ? value : std::uint16_t{0};
}

std::int32_t InputBitstream::ReadInt32()
{
    std::int32_t value{};
    return ReadInt32(value) ? value : std::int32_t{-1};
}

std::uint32_t InputBitstream::ReadUInt32()
{
    std::uint32_t value{};
    return ReadUInt32(value) ? value : std::uint32_t{0};
}

std::int64_t InputBitstream::ReadInt64()
{
    std::int64_t value{};
    return ReadInt64(value) ? value : std::int64_t{0};
}

std::uint64_t InputBitstream::ReadUInt64()
{
    std::uint64_t value{};
    return ReadUInt64(value) ? value : std::uint64_t{0};
}

float InputBitstream::ReadFloat()
{
    float value{};
    return ReadFloat(value) ? value : 0.0F;
}

double InputBitstream::ReadDouble()
{
    double value{};
    return ReadDouble(value) ? value : 0.0;
}

bool InputBitstream::ReadBool()
{
    bool value{};
    return ReadBool(value) ? value : false;
}

std::string InputBitstream::ReadString()
{
    std::string value;
    if (!ReadString(value))
    {
        return {};
    }
    return value;
}

} // namespace kest
