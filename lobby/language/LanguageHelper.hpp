#pragma once

#include <string>

#include "framework/data/LanguageType.hpp"

namespace client
{

// The texts of the client in the player's language, from the design table "Language" (GlobalData::Table).
// Main thread only.
class LanguageHelper
{
public:
    // The current language; ENGLISH until set.
    static inline kest::table::LanguageType LANGUAGE_TYPE = kest::table::LanguageType::ENGLISH;

    // The text of the first row keyed `id`, in the current language; `id` itself when no row has that key or
    // the current language is not one of the seven.
    static std::string GetLanguage(const std::string& id);
    // The text of the first row keyed `id` in the given language; the empty text for MAX, any other value
    // outside the seven, or a key without a row.
    static std::string GetLanguage(kest::table::LanguageType language, const std::string& id);
    static void InitLanguage(kest::table::LanguageType language);

    // Makes GetLanguage the text lookup of the framework's language refresh.
    static void InstallTextLookup();

    // GetLanguage by walking the rows (the lookups above use an index of the first row of each key, which gives
    // the same answers). The index follows a table that is replaced or resized; after changing rows in place,
    // call ResetIndex.
    static std::string GetLanguageByScan(const std::string& id);
    static void ResetIndex();
};

} // namespace client
