#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kest::table
{

// The result of a header check.
enum class FileState : std::int32_t
{
    OK = 0,
    InvalidTag = 1,
    InvalidVersion = 2,
    InvalidType = 3, // never produced
    InvalidData = 4,
};

std::string_view FileStateName(FileState state);

// The type codes of a tag's high 16 bits.
enum class TypeCode : std::int32_t
{
    Int32 = 1,
    Int64 = 2,
    String = 6,
    Struct = 10,
};

constexpr std::int32_t MakeTag(TypeCode type, std::int32_t ordinal)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(type) << 16) |
                                     (static_cast<std::uint32_t>(ordinal) & 0xFFFFu));
}
constexpr std::int32_t TagTypeCode(std::int32_t tag)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tag) >> 16);
}
constexpr std::int32_t TagOrdinal(std::int32_t tag)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tag) & 0xFFFFu);
}

class DataReader;

// Fills a freshly made record from the reader bounded to its bytes.
template <class T>
using DeserializeHandler = std::function<void(T& ins, DataReader& reader)>;

// A bounded little-endian reader over bytes the caller keeps alive. Sub-readers share the position with the
// reader they were made from and have their own bound. A read past the bound raises mox::OutOfStructBound
// ("Out of struct bound"); nothing is allocated before its length is checked against the bound.
class DataReader
{
public:
    static constexpr std::int32_t CombineFileVersion = 4;

    // Bound = the end of the bytes.
    explicit DataReader(std::span<const std::uint8_t> bytes);
    DataReader(std::span<const std::uint8_t> bytes, std::int64_t boundPos);
    // A sub-reader sharing parent's position and ConvertNewLine, with its own bound.
    DataReader(const DataReader& parent, std::int64_t boundPos);

    bool ConvertNewLine() const { return m_convertNewLine; }
    void ConvertNewLine(bool value) { m_convertNewLine = value; }

    std::int64_t Position() const { return m_cursor->position; }
    void Seek(std::int64_t position);
    std::int64_t BoundPos() const { return m_boundPos; }
    std::int64_t Length() const { return static_cast<std::int64_t>(m_cursor->bytes.size()); }

    // Whether position + size <= bound (false for a negative size).
    bool IsDataEnough(std::int64_t size) const;
    // Raises "Out of struct bound" unless IsDataEnough(size).
    void ConsumeData(std::int64_t size) const;

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadFloat();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    bool ReadBool();
    // An int32 count, then that many bytes; a negative count fails with "Out of struct bound".
    std::vector<std::uint8_t> ReadBytes();
    // ReadBytes decoded as UTF-8 (U+FFFD for each bad sequence), then ConvertNewLine applied.
    std::string ReadString();
    // -1 when fewer than 4 bytes remain before the bound, else ReadInt32.
    std::int32_t ReadTag();
    // Skips the payload of an unknown tag by its type code (1: 4 bytes, 2: 8, 6: a string, 10: a
    // length-prefixed record); false for any other type code (nothing consumed).
    bool SkipValue(std::int32_t tag);

    // An int32 length L (a negative one, or one past this reader's bound, fails with "Out of struct bound"),
    // a new T, handler(T, sub-reader bounded to L bytes); the position then moves to the sub-reader's bound.
    template <class T>
    T ReadStruct(const DeserializeHandler<T>& handler)
    {
        DataReader sub = BeginStruct();
        T ins{};
        handler(ins, sub);
        Seek(sub.BoundPos());
        return ins;
    }

    // Checks the file header (tag "TT", version 4, build id, MD5 of the rest of the bytes). A build id other than
    // expectBuildID writes one warning line with both ids; the check goes on.
    FileState ReadHeader(std::string_view expectBuildID);

private:
    struct Cursor
    {
        std::span<const std::uint8_t> bytes;
        std::int64_t position = 0;
    };

    DataReader BeginStruct();
    const std::uint8_t* Take(std::int64_t size);
    std::string ReadRawString();

    std::shared_ptr<Cursor> m_cursor;
    std::int64_t m_boundPos = 0;
    bool m_convertNewLine = false;
};

// Every backslash followed by the letter n becomes a line feed.
std::string ConvertNewLines(std::string text);
// Lower-case hexadecimal MD5 of the bytes (OpenSSL EVP).
std::string Md5Hex(std::span<const std::uint8_t> bytes);

} // namespace kest::table
