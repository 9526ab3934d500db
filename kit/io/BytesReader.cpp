#include "kit/io/BytesReader.hpp"

#include <cstring>
#include <span>

#include "platform/engine/Utf8.hpp"

namespace kest::tessel
{

std::uint64_t BytesReader::Take(int size)
{
    std::uint64_t value = 0;
    const auto at = static_cast<std::size_t>(pos);
    for (int k = size - 1; k >= 0; --k)
    {
        value = (value << 8) | data[at + static_cast<std::size_t>(k)];
    }
    pos += size;
    return value;
}

bool BytesReader::ReadUInt8(std::uint8_t& value)
{
    if (Room() < 1)
    {
        return false;
    }
    value = static_cast<std::uint8_t>(Take(1));
    return true;
}

bool BytesReader::ReadInt8(std::int8_t& value)
{
    if (Room() < 1)
    {
        return false;
    }
    value = static_cast<std::int8_t>(static_cast<std::uint8_t>(Take(1)));
    return true;
}

bool BytesReader::ReadBool(bool& value)
{
    if (Room() < 1)
    {
        return false;
    }
    value = Take(1) != 0;
    return true;
}

bool BytesReader::ReadInt16(std::int16_t& value)
{
    if (Room() < 2)
    {
        return false;
    }
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(Take(2)));
    return true;
}

bool BytesReader::ReadUInt16(std::uint16_t& value)
{
    if (Room() < 2)
    {
        return false;
    }
    value = static_cast<std::uint16_t>(Take(2));
    return true;
}

bool BytesReader::ReadInt32(std::int32_t& value)
{
    if (Room() < 4)
    {
        return false;
    }
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(4)));
    return true;
}

bool BytesReader::ReadUInt32(std::uint32_t& value)
{
    if (Room() < 4)
    {
        return false;
    }
    value = static_cast<std::uint32_t>(Take(4));
    return true;
}

bool BytesReader::ReadInt64(std::int64_t& value)
{
    if (Room() < 8)
    {
        return false;
    }
    value = static_cast<std::int64_t>(Take(8));
    return true;
}

bool BytesReader::ReadUInt64(std::uint64_t& value)
{
    if (Room() < 8)
    {
        return false;
    }
    value = Take(8);
    return true;
}

bool BytesReader::ReadDFloat(DFloat& value)
{
    std::uint32_t bits = 0;
    if (!ReadUInt32(bits))
    {
        return false;
    }
    value = DFloat::FromMem(bits);
    return true;
}

bool BytesReader::ReadChar(char16_t& value)
{
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    if (!ReadUInt8(high) || !ReadUInt8(low))
    {
        return false;
    }
    value = static_cast<char16_t>((high << 8) | low);
    return true;
}

bool BytesReader::ReadString(std::string& value)
{
    const std::int32_t start = pos;
    std::uint16_t n = 0;
    if (!ReadUInt16(n))
    {
        return false;
    }
    if (Room() < n)
    {
        pos = start;
        return false;
    }
    if (n == 0)
    {
        value.clear();
        return true;
    }
    value = engine::ValidUtf8(std::span<const std::uint8_t>(data.data() + pos, n));
    pos += n;
    return true;
}

std::int32_t BytesReader::ReadBytes(std::span<std::uint8_t> bytes)
{
    const std::int32_t start = pos;
    std::int32_t n = 0;
    if (!ReadInt32(n))
    {
        return -1;
    }
    if (n == 0)
    {
        return 0;
    }
    if (n < 0 || static_cast<std::size_t>(n) > bytes.size() || Room() < n)
    {
        pos = start;
        return -1;
    }
    std::memcpy(bytes.data(), data.data() + pos, static_cast<std::size_t>(n));
    pos += n;
    return n;
}

bool BytesReader::ReadArrayCount(std::size_t capacity, std::uint16_t& n)
{
    if (!ReadUInt16(n))
    {
        return false;
    }
    return n <= capacity;
}

bool BytesReader::ReadDFloatArray(std::span<DFloat> array)
{
    std::uint16_t n = 0;
    if (!ReadArrayCount(array.size(), n))
    {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!ReadDFloat(array[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace kest::tessel
