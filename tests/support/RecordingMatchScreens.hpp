#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/flow/MatchScreens.hpp"

namespace testing_support
{

// Installs recording entries in client::MatchScreens for its lifetime and puts the previous ones back at its
// end. Calls holds one text per call in order: "PushGameView", "PushLobbyView", "PushReconnectWindow"; the
// last window's answers are kept in Window, so a test answers with Window->OnReconnect() or OnDisconnect().
class RecordingMatchScreens
{
public:
    RecordingMatchScreens();
    ~RecordingMatchScreens();
    RecordingMatchScreens(const RecordingMatchScreens&) = delete;
    RecordingMatchScreens& operator=(const RecordingMatchScreens&) = delete;

    std::size_t Count(const std::string& call) const;

    std::vector<std::string> Calls;
    std::optional<client::ReconnectParam> Window;

private:
    client::MatchScreens m_saved;
};

} // namespace testing_support
