#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "framework/data/DataReader.hpp"

namespace kest::table
{

// One column of a row record: its ordinal, its type code, its name and the member it fills. A row class lists
// its columns in ordinal order with `static constexpr auto Columns()`.
template <class Row>
struct Column
{
    std::int32_t ordinal = 0;
    TypeCode type = TypeCode::Int32;
    std::string_view name;
    std::int32_t Row::*i32 = nullptr;
    std::int64_t Row::*i64 = nullptr;
    std::string Row::*str = nullptr;

    constexpr std::int32_t Tag() const { return MakeTag(type, ordinal); }
};

namespace column
{
template <class Row>
constexpr Column<Row> Int32(std::int32_t ordinal, std::string_view name, std::int32_t Row::*member)
{
    return Column<Row>{ordinal, TypeCode::Int32, name, member, nullptr, nullptr};
}
template <class Row>
constexpr Column<Row> Int64(std::int32_t ordinal, std::string_view name, std::int64_t Row::*member)
{
    return Column<Row>{ordinal, TypeCode::Int64, name, nullptr, member, nullptr};
}
template <class Row>
constexpr Column<Row> String(std::int32_t ordinal, std::string_view name, std::string Row::*member)
{
    return Column<Row>{ordinal, TypeCode::String, name, nullptr, nullptr, member};
}
// A column that is read and not kept (its member pointers stay null).
template <class Row>
constexpr Column<Row> Dropped(std::int32_t ordinal, std::string_view name, TypeCode type)
{
    return Column<Row>{ordinal, type, name, nullptr, nullptr, nullptr};
}
} // namespace column

template <class Row>
concept HasColumns = requires
{
    Row::Columns();
};

// Whether a row's column list is in ordinal order starting at 0 (checked at compile time by each row).
template <HasColumns Row>
constexpr bool ColumnsInOrder()
{
    constexpr auto columns = Row::Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        if (columns[i].ordinal != static_cast<std::int32_t>(i))
        {
            return false;
        }
    }
    return true;
}

// The column a tag names, or null.
template <HasColumns Row>
const Column<Row>* FindColumn(std::int32_t tag)
{
    static constexpr auto Columns = Row::Columns();
    const auto ordinal = static_cast<std::size_t>(TagOrdinal(tag));
    if (ordinal < Columns.size() && Columns[ordinal].Tag() == tag)
    {
        return &Columns[ordinal];
    }
    return nullptr;
}

// Reads the columns of one row up to the reader's bound: a known column tag reads its value (a column given
// twice keeps the last), an unknown tag of a known type code is skipped with its payload, an unknown type code
// ends the row.
template <HasColumns Row>
void DeserializeRow(Row& ins, DataReader& reader)
{
    for (std::int32_t tag = reader.ReadTag(); tag != -1; tag = reader.ReadTag())
    {
        const Column<Row>* column = FindColumn<Row>(tag);
        if (column == nullptr)
        {
            if (!reader.SkipValue(tag))
            {
                return;
            }
            continue;
        }
        switch (column->type)
        {
            case TypeCode::Int32:
            {
                const std::int32_t value = reader.ReadInt32();
                if (column->i32 != nullptr)
                {
                    ins.*(column->i32) = value;
                }
                break;
            }
            case TypeCode::Int64:
            {
                const std::int64_t value = reader.ReadInt64();
                if (column->i64 != nullptr)
                {
                    ins.*(column->i64) = value;
                }
                break;
            }
            case TypeCode::String:
            {
                std::string value = reader.ReadString();
                if (column->str != nullptr)
                {
                    ins.*(column->str) = std::move(value);
                }
                break;
            }
            case TypeCode::Struct:
                return;
        }
    }
}

} // namespace kest::table
