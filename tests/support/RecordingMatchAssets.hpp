#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/view/MatchAssets.hpp"

namespace testing_support
{

// Installs MatchAssets entries that record every sound and effect ("PlaySfx Sfx_Boost loop", "StopSfx Sfx_Boost",
// "PlayEffect Effect_ScoreFx 2") and give skins as sprites named "Head<id>" and "Body<id>" (64 px). Entries that
// were set before it (the real systems, as the application installs them) still get every call and give the
// skins. Puts back the entries it found when it goes.
class RecordingMatchAssets
{
public:
    RecordingMatchAssets();
    ~RecordingMatchAssets();
    RecordingMatchAssets(const RecordingMatchAssets&) = delete;
    RecordingMatchAssets& operator=(const RecordingMatchAssets&) = delete;

    // The calls whose text starts with prefix.
    std::vector<std::string> With(std::string_view prefix) const;

    std::vector<std::string> Calls;

private:
    client::MatchAssets m_saved;
};

} // namespace testing_support
