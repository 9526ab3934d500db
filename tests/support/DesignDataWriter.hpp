#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/DesignCombine.hpp"

// Writes design-data files ("Config") in the layout DataReader reads: for tools/design_data_writer and the
// tests, which also need broken files. Failures of the sources raise std::invalid_argument with the reason.
namespace design_data_writer
{

// Little-endian values appended to a byte array.
class ByteSink
{
public:
    void Int32(std::int32_t value);
    void Int64(std::int64_t value);
    // An int32 byte count, then the bytes.
    void String(std::string_view text);
    void Raw(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t>& Bytes() { return m_bytes; }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The columns of one row, each a tag and its value; Take() gives their bytes.
class RowWriter
{
public:
    RowWriter& Int32(std::int32_t ordinal, std::int32_t value);
    RowWriter& Int64(std::int32_t ordinal, std::int64_t value);
    RowWriter& String(std::int32_t ordinal, std::string_view value);
    // Any tag followed by any bytes (unknown columns, broken rows).
    RowWriter& Raw(std::int32_t tag, std::span<const std::uint8_t> payload);

    const std::vector<std::uint8_t>& Columns() const { return m_sink.Bytes(); }

private:
    ByteSink m_sink;
};

// The body of a file: rows appended in order.
class BodyWriter
{
public:
    // A row: its table tag, the int32 length of its columns, the columns.
    BodyWriter& Row(std::int32_t tableTag, const RowWriter& row);
    // A row whose stated length differs from its columns' length.
    BodyWriter& RowWithLength(std::int32_t tableTag, std::int32_t length, const RowWriter& row);
    BodyWriter& Raw(std::span<const std::uint8_t> bytes);

    // Every row of the three tables, every column in ordinal order.
    BodyWriter& Tables(const kest::table::DesignCombine& tables);

    const std::vector<std::uint8_t>& Bytes() const { return m_sink.Bytes(); }

private:
    ByteSink m_sink;
};

struct HeaderFields
{
    std::string tag = "TT";
    std::int32_t version = kest::table::DataReader::CombineFileVersion;
    std::string buildID = std::string(kest::table::DesignCombine::GetBuildID());
    // Empty: the MD5 of the body.
    std::string digest;
};

// Header, then the body.
std::vector<std::uint8_t> WriteFile(std::span<const std::uint8_t> body, const HeaderFields& header = {});
std::vector<std::uint8_t> WriteFile(const kest::table::DesignCombine& tables, const HeaderFields& header = {});

// The broken files the reader must refuse, each over a valid body of one SkinShop row.
enum class Broken
{
    BadTag,         // tag "TX"
    BadVersion,     // version 5
    BadDigest,      // one body byte changed after the digest was taken
    ShortRow,       // a row whose length runs past the end of the file
    NegativeLength, // a row length of -1
    UnknownTag,     // a body tag of type code 3
};
std::vector<std::uint8_t> WriteBroken(Broken kind);

// The rows of a JSON source: {"AllConfig": [{column: value, ...}], "SkinShop": [...], "Language": [...]}.
// Unknown tables or columns, wrong value kinds, int32 values out of range and a non-empty PrivateKey are
// refused.
kest::table::DesignCombine TablesFromJson(std::string_view json);
// Rows of one table from CSV: a header line of column names, then one line per row; fields may be quoted with
// double quotes ("" inside quotes is one quote). Appends to tables.
void TablesFromCsv(std::string_view table, std::string_view csv, kest::table::DesignCombine& tables);

} // namespace design_data_writer
