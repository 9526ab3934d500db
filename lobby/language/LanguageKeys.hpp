#pragma once

namespace client::LanguageKeys
{

// The text keys the screens look up in code (LanguageHelper::GetLanguage); each has a row of the design table
// Language in data/config/Client.json.

// The match history, the skin shop and the settings.
inline constexpr const char* HISTORY_FAILED = "HISTORY_FAILED";
inline constexpr const char* SKIN_USE_FAILED = "SKIN_USE_FAILED";
inline constexpr const char* COIN_NOT_ENOUGH = "COIN_NOT_ENOUGH";
inline constexpr const char* BUY_FAILED = "BUY_FAILED";

} // namespace client::LanguageKeys
