/*
 * Holds one table row as four plain fields plus a compile-time list that ties each field to its
 * column number and header name.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/data/ColumnTable.hpp"

namespace kest::table
{

// One purchasable skin of the design table "SkinShop".
struct SkinShopDefine
{
    std::int32_t ID = 0;
    std::int32_t Cost = 0;
    std::string BodyName;
    std::string HeadName;

    static constexpr auto Columns()
    {
        using namespace column;
        using R = SkinShopDefine;
        // Numbers count from 0 and follow the order of the list.
        return std::array{Int32(0, "ID", &R::ID), Int32(1, "Cost", &R::Cost), String(2, "BodyName", &R::BodyName),
                          String(3, "HeadName", &R::HeadName)};
    }
};

static_assert(ColumnsInOrder<SkinShopDefine>());

} // namespace kest::table
