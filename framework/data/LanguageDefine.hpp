#pragma once

#include <array>
#include <string>

#include "framework/data/ColumnTable.hpp"

namespace kest::table
{

// One row of the design table "Language": a text key and its text in each language, in LanguageType order
// (the column of a language has ordinal LanguageType + 1).
struct LanguageDefine
{
    std::string ID;
    std::string ENGLISH;
    std::string KOREAN;
    std::string JAPANESE;
    std::string THAI;
    std::string VIETNAMESE;
    std::string MALAY;
    std::string ZH_HANT;

    static constexpr auto Columns()
    {
        using namespace column;
        using R = LanguageDefine;
        return std::array{String(0, "ID", &R::ID),         String(1, "ENGLISH", &R::ENGLISH),
                          String(2, "KOREAN", &R::KOREAN), String(3, "JAPANESE", &R::JAPANESE),
                          String(4, "THAI", &R::THAI),     String(5, "VIETNAMESE", &R::VIETNAMESE),
                          String(6, "MALAY", &R::MALAY),   String(7, "ZH_HANT", &R::ZH_HANT)};
    }
};

static_assert(ColumnsInOrder<LanguageDefine>());

} // namespace kest::table
