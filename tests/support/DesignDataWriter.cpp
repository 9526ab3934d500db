#include "tests/support/DesignDataWriter.hpp"

#include <charconv>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace design_data_writer
{

using kest::table::AllConfigDefine;
using kest::table::Column;
using kest::table::DesignCombine;
using kest::table::LanguageDefine;
using kest::table::SkinShopDefine;
using kest::table::TypeCode;

void ByteSink::Int32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void ByteSink::Int64(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void ByteSink::String(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        throw std::invalid_argument("string too long for the design-data format");
    }
    Int32(static_cast<std::int32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void ByteSink::Raw(std::span<const std::uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

RowWriter& RowWriter::Int32(std::int32_t ordinal, std::int32_t value)
{
    m_sink.Int32(kest::table::MakeTag(TypeCode::Int32, ordinal));
    m_sink.Int32(value);
    return *this;
}

RowWriter& RowWriter::Int64(std::int32_t ordinal, std::int64_t value)
{
    m_sink.Int32(kest::table::MakeTag(TypeCode::Int64, ordinal));
    m_sink.Int64(value);
    return *this;
}

RowWriter& RowWriter::String(std::int32_t ordinal, std::string_view value)
{
    m_sink.Int32(kest::table::MakeTag(TypeCode::String, ordinal));
    m_sink.String(value);
    return *this;
}

RowWriter& RowWriter::Raw(std::int32_t tag, std::span<const std::uint8_t> payload)
{
    m_sink.Int32(tag);
    m_sink.Raw(payload);
    return *this;
}

BodyWriter& BodyWriter::Row(std::int32_t tableTag, const RowWriter& row)
{
    return RowWithLength(tableTag, static_cast<std::int32_t>(row.Columns().size()), row);
}

BodyWriter& BodyWriter::RowWithLength(std::int32_t tableTag, std::int32_t length, const RowWriter& row)
{
    m_sink.Int32(tableTag);
    m_sink.Int32(length);
    m_sink.Raw(row.Columns());
    return *this;
}

BodyWriter& BodyWriter::Raw(std::span<const std::uint8_t> bytes)
{
    m_sink.Raw(bytes);
    return *this;
}

namespace
{

template <class Row>
RowWriter RowOf(const Row& row)
{
    RowWriter writer;
    for (const Column<Row>& column : Row::Columns())
    {
        if (column.i32 != nullptr)
        {
            writer.Int32(column.ordinal, row.*(column.i32));
        }
        else if (column.i64 != nullptr)
        {
            writer.Int64(column.ordinal, row.*(column.i64));
        }
        else if (column.str != nullptr)
        {
            writer.String(column.ordinal, row.*(column.str));
        }
    }
    return writer;
}

std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Sets the named column of row from a number or a text; a dropped column accepts only an empty value.
template <class Row>
void SetColumn(Row& row, std::string_view table, std::string_view name, const nlohmann::json& value)
{
    for (const Column<Row>& column : Row::Columns())
    {
        if (column.name != name)
        {
            continue;
        }
        const bool dropped = column.i32 == nullptr && column.i64 == nullptr && column.str == nullptr;
        if (dropped)
        {
            if (!(value.is_null() || (value.is_string() && value.get<std::string>().empty()) ||
                  (value.is_number_integer() && value.get<std::int64_t>() == 0)))
            {
                throw std::invalid_argument(std::string(table) + "." + std::string(name) +
                                            " must be empty: keys are not shipped in design data");
            }
            return;
        }
        if (column.str != nullptr)
        {
            if (!value.is_string())
            {
                throw std::invalid_argument(std::string(table) + "." + std::string(name) + " needs a string");
            }
            row.*(column.str) = value.get<std::string>();
            return;
        }
        if (!value.is_number_integer())
        {
            throw std::invalid_argument(std::string(table) + "." + std::string(name) + " needs an integer");
        }
        if (column.i64 != nullptr)
        {
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{INT64_MAX})
            {
                throw std::invalid_argument(std::string(table) + "." + std::string(name) + " is out of int64 range");
            }
            row.*(column.i64) = value.get<std::int64_t>();
            return;
        }
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                              : (value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX);
        if (!fits)
        {
            throw std::invalid_argument(std::string(table) + "." + std::string(name) + " is out of int32 range");
        }
        row.*(column.i32) = static_cast<std::int32_t>(value.get<std::int64_t>());
        return;
    }
    throw std::invalid_argument("unknown column " + Quote(name) + " of table " + Quote(table));
}

template <class Row>
void RowsFromJson(std::string_view table, const nlohmann::json& rows, std::vector<Row>& out)
{
    if (!rows.is_array())
    {
        throw std::invalid_argument("table " + Quote(table) + " needs an array of rows");
    }
    for (const nlohmann::json& object : rows)
    {
        if (!object.is_object())
        {
            throw std::invalid_argument("a row of " + Quote(table) + " needs to be an object");
        }
        Row row{};
        for (const auto& [name, value] : object.items())
        {
            SetColumn(row, table, name, value);
        }
        out.push_back(std::move(row));
    }
}

// The fields of one CSV line starting at pos; pos moves past the line's end.
std::vector<std::string> CsvLine(std::string_view csv, std::size_t& pos)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (pos < csv.size())
    {
        const char c = csv[pos++];
        if (quoted)
        {
            if (c == '"')
            {
                if (pos < csv.size() && csv[pos] == '"')
                {
                    fields.back().push_back('"');
                    ++pos;
                }
                else
                {
                    quoted = false;
                }
            }
            else
            {
                fields.back().push_back(c);
            }
        }
        else if (c == '"')
        {
            quoted = true;
        }
        else if (c == ',')
        {
            fields.emplace_back();
        }
        else if (c == '\n')
        {
            break;
        }
        else if (c != '\r')
        {
            fields.back().push_back(c);
        }
    }
    if (quoted)
    {
        throw std::invalid_argument("unterminated quote in CSV");
    }
    return fields;
}

template <class Row>
nlohmann::json CsvValue(std::string_view name, const std::string& text)
{
    for (const Column<Row>& column : Row::Columns())
    {
        if (column.name == name && column.type != TypeCode::String)
        {
            if (text.empty())
            {
                return 0;
            }
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size())
            {
                throw std::invalid_argument("column " + Quote(name) + " needs an integer, not " + Quote(text));
            }
            return value;
        }
    }
    return text;
}

template <class Row>
void RowsFromCsv(std::string_view table, std::string_view csv, std::vector<Row>& out)
{
    std::size_t pos = 0;
    const std::vector<std::string> names = CsvLine(csv, pos);
    while (pos < csv.size())
    {
        const std::vector<std::string> fields = CsvLine(csv, pos);
        if (fields.size() == 1 && fields[0].empty())
        {
            continue;
        }
        if (fields.size() != names.size())
        {
            throw std::invalid_argument("a CSV row of " + Quote(table) + " has " + std::to_string(fields.size()) +
                                        " fields, the header " + std::to_string(names.size()));
        }
        Row row{};
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            SetColumn(row, table, names[i], CsvValue<Row>(names[i], fields[i]));
        }
        out.push_back(std::move(row));
    }
}

} // namespace

BodyWriter& BodyWriter::Tables(const DesignCombine& tables)
{
    for (const AllConfigDefine& row : tables.AllConfig)
    {
        Row(DesignCombine::AllConfigTag, RowOf(row));
    }
    for (const SkinShopDefine& row : tables.SkinShop)
    {
        Row(DesignCombine::SkinShopTag, RowOf(row));
    }
    for (const LanguageDefine& row : tables.Language)
    {
        Row(DesignCombine::LanguageTag, RowOf(row));
    }
    return *this;
}

std::vector<std::uint8_t> WriteFile(std::span<const std::uint8_t> body, const HeaderFields& header)
{
    ByteSink sink;
    sink.String(header.tag);
    sink.Int32(header.version);
    sink.String(header.buildID);
    sink.String(header.digest.empty() ? kest::table::Md5Hex(body) : header.digest);
    sink.Raw(body);
    return std::move(sink.Bytes());
}

std::vector<std::uint8_t> WriteFile(const DesignCombine& tables, const HeaderFields& header)
{
    BodyWriter body;
    body.Tables(tables);
    return WriteFile(body.Bytes(), header);
}

std::vector<std::uint8_t> WriteBroken(Broken kind)
{
    RowWriter skin;
    skin.Int32(0, 7).Int32(1, 100).String(2, "body").String(3, "head");
    BodyWriter body;
    HeaderFields header;
    switch (kind)
    {
        case Broken::BadTag:
            header.tag = "TX";
            body.Row(DesignCombine::SkinShopTag, skin);
            break;
        case Broken::BadVersion:
            header.version = 5;
            body.Row(DesignCombine::SkinShopTag, skin);
            break;
        case Broken::BadDigest:
        {
            body.Row(DesignCombine::SkinShopTag, skin);
            std::vector<std::uint8_t> bytes = WriteFile(body.Bytes(), header);
            bytes.back() ^= 0x01;
            return bytes;
        }
        case Broken::ShortRow:
            body.RowWithLength(DesignCombine::SkinShopTag, static_cast<std::int32_t>(skin.Columns().size()) + 16, skin);
            break;
        case Broken::NegativeLength:
            body.RowWithLength(DesignCombine::SkinShopTag, -1, skin);
            break;
        case Broken::UnknownTag:
        {
            body.Row(DesignCombine::SkinShopTag, skin);
            ByteSink unknown;
            unknown.Int32(kest::table::MakeTag(static_cast<TypeCode>(3), 0));
            unknown.Int32(0);
            body.Raw(unknown.Bytes());
            break;
        }
    }
    return WriteFile(body.Bytes(), header);
}

DesignCombine TablesFromJson(std::string_view json)
{
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        throw std::invalid_argument("the JSON source needs to be one object of tables");
    }
    DesignCombine tables;
    for (const auto& [table, rows] : root.items())
    {
        if (table == "AllConfig")
        {
            RowsFromJson(table, rows, tables.AllConfig);
        }
        else if (table == "SkinShop")
        {
            RowsFromJson(table, rows, tables.SkinShop);
        }
        else if (table == "Language")
        {
            RowsFromJson(table, rows, tables.Language);
        }
        else
        {
            throw std::invalid_argument("unknown table " + Quote(table));
        }
    }
    return tables;
}

void TablesFromCsv(std::string_view table, std::string_view csv, DesignCombine& tables)
{
    if (table == "AllConfig")
    {
        RowsFromCsv(table, csv, tables.AllConfig);
    }
    else if (table == "SkinShop")
    {
        RowsFromCsv(table, csv, tables.SkinShop);
    }
    else if (table == "Language")
    {
        RowsFromCsv(table, csv, tables.Language);
    }
    else
    {
        throw std::invalid_argument("unknown table " + Quote(table));
    }
}

} // namespace design_data_writer
