/*
 * Decodes the design data's binary format from a byte span: little-endian numbers, length-prefixed
 * strings and records, and tags. Reads go through Take, which checks the bound before it moves the
 * position. That position lives in a cursor shared by a reader and its sub-readers, while each has
 * its own bound. A file is read by calling ReadHeader first, which leaves the position at the
 * body, and then looping on ReadTag.
 */
#include "framework/data/DataReader.hpp"

#include <array>
#include <cstring>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "framework/core/Errors.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Utf8.hpp"

namespace kest::table
{

namespace
{

constexpr std::string_view FileTag = "TT";

[[noreturn]] void OutOfBound()
{
    throw mox::OutOfStructBound();
}

// Builds the value byte by byte, so the result does not depend on the host's byte order. Bytes 01
// 00 06 00 give 0x00060001, the tag of string column 1. The caller must have checked that
// sizeof(T) bytes are there.
template <class T>
T LoadLittleEndian(const std::uint8_t* p)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        // The cast comes before the shift because a byte would otherwise be promoted to int, too
        // narrow for the shifts of 32 to 56 bits that 8-byte values need.
        value |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    }
    T result;
    // Copies the bit pattern, which keeps floats and negative numbers exact.
    std::memcpy(&result, &value, sizeof(T));
    return result;
}

} // namespace

std::string_view FileStateName(FileState state)
{
    switch (state)
    {
        case FileState::OK:
            return "OK";
        case FileState::InvalidTag:
            return "InvalidTag";
        case FileState::InvalidVersion:
            return "InvalidVersion";
        case FileState::InvalidType:
            return "InvalidType";
        case FileState::InvalidData:
            return "InvalidData";
    }
    return "Unknown";
}

DataReader::DataReader(std::span<const std::uint8_t> bytes) : DataReader(bytes, static_cast<std::int64_t>(bytes.size()))
{
}

DataReader::DataReader(std::span<const std::uint8_t> bytes, std::int64_t boundPos)
    : m_cursor(std::make_shared<Cursor>(Cursor{bytes, 0})), m_boundPos(boundPos)
{
}

// Reading through the sub-reader also advances the parent. The newline setting is copied here, so
// a later change on the parent does not reach it.
DataReader::DataReader(const DataReader& parent, std::int64_t boundPos)
    : m_cursor(parent.m_cursor), m_boundPos(boundPos), m_convertNewLine(parent.m_convertNewLine)
{
}

void DataReader::Seek(std::int64_t position)
{
    // Checked against the whole byte span, not this reader's bound. The end itself is a valid
    // position.
    if (position < 0 || position > Length())
    {
        OutOfBound();
    }
    m_cursor->position = position;
}

bool DataReader::IsDataEnough(std::int64_t size) const
{
    // The bound may lie past the end of the bytes only for a caller-given bound; the bytes limit every read.
    const std::int64_t limit = m_boundPos < Length() ? m_boundPos : Length();
    // Subtracting avoids the overflow that position + size could cause. With limit 10 and position
    // 8, size 2 passes and 3 fails.
    return size >= 0 && size <= limit - m_cursor->position;
}

void DataReader::ConsumeData(std::int64_t size) const
{
    if (!IsDataEnough(size))
    {
        OutOfBound();
    }
}

const std::uint8_t* DataReader::Take(std::int64_t size)
{
    // Throws before the position changes, so a failed Take consumes nothing.
    ConsumeData(size);
    const std::uint8_t* p = m_cursor->bytes.data() + m_cursor->position;
    m_cursor->position += size;
    return p;
}

std::int32_t DataReader::ReadInt32()
{
    return LoadLittleEndian<std::int32_t>(Take(4));
}

std::uint32_t DataReader::ReadUInt32()
{
    return LoadLittleEndian<std::uint32_t>(Take(4));
}

float DataReader::ReadFloat()
{
    return LoadLittleEndian<float>(Take(4));
}

std::int64_t DataReader::ReadInt64()
{
    return LoadLittleEndian<std::int64_t>(Take(8));
}

std::uint64_t DataReader::ReadUInt64()
{
    return LoadLittleEndian<std::uint64_t>(Take(8));
}

bool DataReader::ReadBool()
{
    return *Take(1) != 0;
}

std::vector<std::uint8_t> DataReader::ReadBytes()
{
    const std::int32_t count = ReadInt32();
    const std::uint8_t* p = Take(count);
    return std::vector<std::uint8_t>(p, p + count);
}

std::string DataReader::ReadRawString()
{
    // The count is already consumed if the text after it turns out to be too long.
    const std::int32_t count = ReadInt32();
    const std::uint8_t* p = Take(count);
    return engine::ValidUtf8(std::span<const std::uint8_t>(p, static_cast<std::size_t>(count)));
}

std::string DataReader::ReadString()
{
    std::string text = ReadRawString();
    if (m_convertNewLine)
    {
        return ConvertNewLines(std::move(text));
    }
    return text;
}

std::int32_t DataReader::ReadTag()
{
    // One to three leftover bytes count as the end and stay unread. A stored tag of -1 ends the
    // callers' loops as well.
    if (!IsDataEnough(4))
    {
        return -1;
    }
    return ReadInt32();
}

bool DataReader::SkipValue(std::int32_t tag)
{
    switch (static_cast<TypeCode>(TagTypeCode(tag)))
    {
        case TypeCode::Int32:
            Take(4);
            return true;
        case TypeCode::Int64:
            Take(8);
            return true;
        case TypeCode::String:
            Take(ReadInt32());
            return true;
        case TypeCode::Struct:
            // BeginStruct consumes the length, and its bound is the record's end. A length of 20
            // read at position 100 gives position 104 and a jump to 124.
            Seek(BeginStruct().BoundPos());
            return true;
    }
    return false;
}

DataReader DataReader::BeginStruct()
{
    const std::int32_t length = ReadInt32();
    // Keeps a nested record inside its parent's bound.
    ConsumeData(length);
    return DataReader(*this, m_cursor->position + length);
}

// The fields must be read in this order. Input that ends early throws instead of returning a
// state.
FileState DataReader::ReadHeader(std::string_view expectBuildID)
{
    if (ReadRawString() != FileTag)
    {
        return FileState::InvalidTag;
    }
    if (ReadInt32() != CombineFileVersion)
    {
        return FileState::InvalidVersion;
    }
    const std::string buildID = ReadRawString();
    if (buildID != expectBuildID)
    {
        engine::Log::Warning(
            fmt::format("Design data build id {} differs from the client's {}", buildID, expectBuildID));
    }
    const std::string digest = ReadRawString();
    // The digest covers the bytes from here to the end of the span, whatever this reader's bound.
    const auto rest = m_cursor->bytes.subspan(static_cast<std::size_t>(m_cursor->position));
    return Md5Hex(rest) == digest ? FileState::OK : FileState::InvalidData;
}

std::string ConvertNewLines(std::string text)
{
    std::size_t at = text.find("\\n");
    if (at == std::string::npos)
    {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (at != std::string::npos)
    {
        out.append(text, from, at - from);
        out.push_back('\n');
        // Skips both characters of the pair. Converted output is not scanned again, so two
        // backslashes and an n become one backslash and a line feed.
        from = at + 2;
        at = text.find("\\n", from);
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string Md5Hex(std::span<const std::uint8_t> bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
    {
        throw mox::Error("MD5 digest failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text(static_cast<std::size_t>(length) * 2, '0');
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first: byte 0xA3 becomes "a3", and MD5's 16 bytes become 32 characters.
        text[2 * i] = Hex[digest[i] >> 4];
        text[2 * i + 1] = Hex[digest[i] & 0xF];
    }
    return text;
}

} // namespace kest::table
