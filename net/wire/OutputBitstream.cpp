/*
 * Encodes values into m_data, a view of either the caller's buffer or m_own. Each write asks Fits
 * or CheckBuffer for room, stores at m_pos and advances it; strings, blocks and arrays put their
 * count first. When growth is allowed, ExtendBuffer moves the content to a larger m_own and points
 * m_data at it again. One of the Init overloads must run before the first write, because a default
 * writer has no room and may not grow.
 */
#include "net/wire/OutputBitstream.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "net/wire/FastBitConverter.hpp"

namespace kest
{

// A negative len gives an empty buffer. With extends set that still works, as the first write then
// grows it from zero.
void OutputBitstream::Init(std::int32_t len, bool extends)
{
    m_own.assign(static_cast<std::size_t>(std::max<std::int32_t>(len, 0)), 0);
    // m_data is a view, so it must be set again after each change to the storage of m_own.
    m_data = m_own;
    m_length = static_cast<std::int32_t>(m_own.size());
    m_pos = 0;
    m_extend = extends;
}

void OutputBitstream::Init(std::span<std::uint8_t> buffer, std::int32_t len)
{
    // Gives back the memory of an earlier buffer of its own, which is no longer needed once the
    // caller's is used.
    m_own.clear();
    m_own.shrink_to_fit();
    m_data = buffer;
    const std::int64_t size = static_cast<std::int64_t>(buffer.size());
    m_length = static_cast<std::int32_t>(std::clamp<std::int64_t>(len, 0, size));
    m_pos = 0;
    m_extend = false;
}

bool OutputBitstream::CheckBuffer(std::int64_t requireSize)
{
    // A negative size has to be refused here, since Fits would accept it.
    if (m_pos < 0 || m_pos > m_length || requireSize < 0)
    {
        return false;
    }
    return Fits(requireSize) || (m_extend && ExtendBuffer(requireSize));
}

bool OutputBitstream::ExtendBuffer(std::int64_t requireSize)
{
    // A 16-byte buffer asked for 4 more becomes 4 + 2 x 16 = 36 bytes. With the position inside
    // the old buffer, the request then fits for certain. The 64-bit sum can exceed the int32 limit
    // without wrapping, which lets the next check catch it.
    const std::int64_t newSize = requireSize + 2 * static_cast<std::int64_t>(m_data.size());
    if (requireSize < 0 || newSize > std::numeric_limits<std::int32_t>::max())
    {
        return false;
    }
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newSize), 0);
    std::copy(m_data.begin(), m_data.end(), grown.begin());
    // The content is copied before the swap, while m_data still views the old storage. That
    // storage is freed on return, so spans taken earlier from GetBytes() no longer hold after
    // growth.
    m_own.swap(grown);
    m_data = m_own;
    m_length = static_cast<std::int32_t>(newSize);
    return true;
}

bool OutputBitstream::WriteSpan(std::span<const std::uint8_t> bytes)
{
    const auto count = static_cast<std::int64_t>(bytes.size());
    if (!CheckBuffer(count))
    {
        return false;
    }
    // The destination is taken from m_data after CheckBuffer, because growing replaces the buffer.
    std::copy(bytes.begin(), bytes.end(), m_data.begin() + static_cast<std::ptrdiff_t>(m_pos));
    m_pos += count;
    return true;
}

namespace
{
std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
} // namespace

bool OutputBitstream::WriteString(std::string_view value)
{
    // Checked before the cast to 16 bits, which would turn a size of 65,536 into a count of 0.
    if (static_cast<std::int64_t>(value.size()) > MaxCount)
    {
        return false;
    }
    return WriteUInt16(static_cast<std::uint16_t>(value.size())) && WriteSpan(BytesOf(value));
}

bool OutputBitstream::WriteBigString(std::string_view value)
{
    if (value.size() > std::numeric_limits<std::uint32_t>::max())
    {
        return false;
    }
    return WriteUInt32(static_cast<std::uint32_t>(value.size())) && WriteSpan(BytesOf(value));
}

bool OutputBitstream::WriteBytes(std::span<const std::uint8_t> src, std::int32_t len)
{
    // The negative test comes first, because casting a negative len to size_t would give a huge
    // number.
    if (len < 0 || len > MaxCount || static_cast<std::size_t>(len) > src.size())
    {
        return false;
    }
    return WriteUInt16(static_cast<std::uint16_t>(len)) && WriteSpan(src.first(static_cast<std::size_t>(len)));
}

bool OutputBitstream::WriteBytes(std::span<const std::uint8_t> src)
{
    // Compared at full width, because a size over the int32 range would change value in the cast
    // below.
    if (static_cast<std::int64_t>(src.size()) > MaxCount)
    {
        return false;
    }
    return WriteBytes(src, static_cast<std::int32_t>(src.size()));
}

bool OutputBitstream::WriteRaw(std::span<const std::uint8_t> src, std::int32_t len)
{
    if (len < 0 || len > MaxCount || static_cast<std::size_t>(len) > src.size())
    {
        return false;
    }
    return WriteSpan(src.first(static_cast<std::size_t>(len)));
}

template <class T, class WriteOne>
bool OutputBitstream::WriteArray(std::span<const T> values, WriteOne writeOne)
{
    if (static_cast<std::int64_t>(values.size()) > MaxCount || !WriteUInt16(static_cast<std::uint16_t>(values.size())))
    {
        return false;
    }
    // Stops at the first element that fails.
    return std::all_of(values.begin(), values.end(), writeOne);
}

template <class U, class T>
bool OutputBitstream::WriteFixedArray(std::span<const T> values)
{
    if (static_cast<std::int64_t>(values.size()) > MaxCount || !WriteUInt16(static_cast<std::uint16_t>(values.size())))
    {
        return false;
    }
    const auto bytes = static_cast<std::int64_t>(values.size() * sizeof(U));
    // At most 65,535 elements of 8 bytes, 524,280 bytes, are tested once, which is what allows the
    // unchecked stores below. The test comes after the count is written, so m_pos already points
    // at the first element.
    if (Fits(bytes))
    {
        std::uint8_t* out = m_data.data() + m_pos;
        for (const T value : values)
        {
            // bit_cast stores the exact bit pattern, so a float's NaN or negative zero is kept.
            FastBitConverter::StoreUnchecked(out, std::bit_cast<U>(value));
            out += sizeof(U);
        }
        m_pos += bytes;
        return true;
    }
    // Element by element: a writer that grows does so as for single values, and one that cannot keeps the elements
    // that fit.
    return std::all_of(values.begin(), values.end(), [this](T value) { return WriteFixed(std::bit_cast<U>(value)); });
}

bool OutputBitstream::WriteInt32(std::span<const std::int32_t> values)
{
    return WriteFixedArray<std::uint32_t>(values);
}

bool OutputBitstream::WriteInt64(std::span<const std::int64_t> values)
{
    return WriteFixedArray<std::uint64_t>(values);
}

bool OutputBitstream::WriteFloat(std::span<const float> values)
{
    return WriteFixedArray<std::uint32_t>(values);
}

// vector<bool> packs its elements and cannot be viewed as a span of bool, hence the separate
// overload.
bool OutputBitstream::WriteBool(const std::vector<bool>& values)
{
    if (static_cast<std::int64_t>(values.size()) > MaxCount || !WriteUInt16(static_cast<std::uint16_t>(values.size())))
    {
        return false;
    }
    return std::all_of(values.begin(), values.end(), [this](bool v) { return WriteBool(v); });
}

bool OutputBitstream::WriteString(std::span<const std::string> values)
{
    return WriteArray(values, [this](const std::string& v) { return WriteString(std::string_view(v)); });
}

} // namespace kest
