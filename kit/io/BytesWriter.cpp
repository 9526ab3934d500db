#include "kit/io/BytesWriter.hpp"

#include <cstring>

namespace kest::tessel
{

void BytesWriter::Put(std::uint64_t value, int size)
{
    const auto at = static_cast<std::size_t>(pos);
    for (int k = 0; k < size; ++k)
    {
        data[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    pos += size;
}

bool BytesWriter::WriteUInt8(std::uint8_t value)
{
    if (Room() < 1)
    {
        return false;
    }
    Put(value, 1);
    return true;
}

bool BytesWriter::WriteInt8(std::int8_t value)
{
    return WriteUInt8(static_cast<std::uint8_t>(value));
}

bool BytesWriter::WriteBool(bool value)
{
    return WriteUInt8(value ? 1 : 0);
}

bool BytesWriter::WriteUInt16(std::uint16_t value)
{
    if (Room() < 2)
    {
        return false;
    }
    Put(value, 2);
    return true;
}

bool BytesWriter::WriteInt16(std::int16_t value)
{
    return WriteUInt16(static_cast<std::uint16_t>(value));
}

bool BytesWriter::WriteUInt32(std::uint32_t value)
{
    if (Room() < 4)
    {
        return false;
    }
    Put(value, 4);
    return true;
}

bool BytesWriter::WriteInt32(std::int32_t value)
{
    return WriteUInt32(static_cast<std::uint32_t>(value));
}

bool BytesWriter::WriteInt64(std::int64_t value)
{
    return WriteUInt64(static_cast<std::uint64_t>(value));
}

bool BytesWriter::WriteUInt64(std::uint64_t value)
{
    if (Room() < 8)
    {
        return false;
    }
    Put(value, 8);
    return true;
}

bool BytesWriter::WriteDFloat(DFloat value)
{
    return WriteUInt32(value.u);
}

bool BytesWriter::WriteChar(char16_t value)
{
    return WriteUInt8(static_cast<std::uint8_t>(value >> 8)) && WriteUInt8(static_cast<std::uint8_t>(value & 0xFF));
}

bool BytesWriter::WriteString(std::optional<std::string_view> src)
{
    if (!src)
    {
        return WriteUInt16(0);
    }
    const std::size_t n = src->size();
    if (n > 0xFFFF || static_cast<std::size_t>(Room()) < 2 + n)
    {
        return false;
    }
    Put(n, 2);
    std::memcpy(data.data() + pos, src->data(), n);
    pos += static_cast<std::int32_t>(n);
    return true;
}

bool BytesWriter::WriteBytes(std::span<const std::uint8_t> bytes, std::int32_t count)
{
    if (count < 0 || static_cast<std::size_t>(count) > bytes.size())
    {
        return false;
    }
    const std::size_t n = count == 0 ? bytes.size() : static_cast<std::size_t>(count);
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 4 ||
        static_cast<std::size_t>(Room()) < 4 + n)
    {
        return false;
    }
    Put(n, 4);
    if (n > 0)
    {
        std::memcpy(data.data() + pos, bytes.data(), n);
    }
    pos += static_cast<std::int32_t>(n);
    return true;
}

bool BytesWriter::WriteArrayCount(std::size_t n)
{
    if (n > 0xFFFF)
    {
        return false;
    }
    return WriteUInt16(static_cast<std::uint16_t>(n));
}

bool BytesWriter::WriteDFloatArray(std::span<const DFloat> array, std::int32_t count)
{
    if (count < 0 || static_cast<std::size_t>(count) > array.size())
    {
        return false;
    }
    const std::size_t n = count == 0 ? array.size() : static_cast<std::size_t>(count);
    if (!WriteArrayCount(n))
    {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!WriteDFloat(array[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace kest::tessel
