#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "framework/core/Errors.hpp"

namespace kest
{

// Stores numbers into byte buffers least significant byte first, whatever the host's byte order.
class FastBitConverter
{
public:
    static void WriteLittleEndian(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint16_t value)
    {
        Store(buffer, offset, value);
    }
    static void WriteLittleEndian(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint32_t value)
    {
        Store(buffer, offset, value);
    }
    static void WriteLittleEndian(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint64_t value)
    {
        Store(buffer, offset, value);
    }

    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::int16_t value)
    {
        Store(buffer, offset, static_cast<std::uint16_t>(value));
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint16_t value)
    {
        Store(buffer, offset, value);
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t value)
    {
        Store(buffer, offset, static_cast<std::uint32_t>(value));
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint32_t value)
    {
        Store(buffer, offset, value);
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::int64_t value)
    {
        Store(buffer, offset, static_cast<std::uint64_t>(value));
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, std::uint64_t value)
    {
        Store(buffer, offset, value);
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, float value)
    {
        Store(buffer, offset, std::bit_cast<std::uint32_t>(value));
    }
    static void GetBytes(std::span<std::uint8_t> buffer, std::int32_t offset, double value)
    {
        Store(buffer, offset, std::bit_cast<std::uint64_t>(value));
    }

    // The unsigned number in sizeof(U) bytes at data, least significant first; the caller checked the size.
    template <class U>
    static U Load(const std::uint8_t* data)
    {
        U value = 0;
        if constexpr (std::endian::native == std::endian::little)
        {
            std::memcpy(&value, data, sizeof(U));
            return value;
        }
        for (std::size_t i = 0; i < sizeof(U); ++i)
        {
            value = static_cast<U>(value | static_cast<U>(static_cast<U>(data[i]) << (8 * i)));
        }
        return value;
    }

    // Stores without a range check; the caller checked the size.
    template <class U>
    static void StoreUnchecked(std::uint8_t* data, U value)
    {
        if constexpr (std::endian::native == std::endian::little)
        {
            std::memcpy(data, &value, sizeof(U));
            return;
        }
        for (std::size_t i = 0; i < sizeof(U); ++i)
        {
            data[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

private:
    // A byte beyond the buffer's end is an index error.
    template <class U>
    static void Store(std::span<std::uint8_t> buffer, std::int32_t offset, U value)
    {
        if (offset < 0 || buffer.size() < sizeof(U) || static_cast<std::size_t>(offset) > buffer.size() - sizeof(U))
        {
            throw mox::ArgumentOutOfRange();
        }
        StoreUnchecked(buffer.data() + offset, value);
    }
};

// Byte-order reversal; no wire path needs it.
class ByteReverse
{
public:
    static constexpr std::uint16_t ReverseUInt16(std::uint16_t value) { return __builtin_bswap16(value); }
    static constexpr std::uint32_t ReverseUInt32(std::uint32_t value) { return __builtin_bswap32(value); }
    static constexpr std::uint64_t ReverseUInt64(std::uint64_t value) { return __builtin_bswap64(value); }
};

} // namespace kest
