#pragma once

#include <string>

namespace kest::table
{

// One row of the design table "Language": a text key and its text in each language, in LanguageType order.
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
};

} // namespace kest::table
