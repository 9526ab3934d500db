#pragma once

#include <cstdint>

namespace kest::table
{

// The languages of the client's texts, in the column order of the language table.
enum class LanguageType : std::int32_t
{
    ENGLISH = 0,
    KOREAN = 1,
    JAPANESE = 2,
    THAI = 3,
    VIETNAMESE = 4,
    MALAY = 5,
    ZH_HANT = 6,
    // End marker, no language.
    MAX = 7,
};

} // namespace kest::table
