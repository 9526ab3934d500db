/*
 * Swaps the current MatchScreens entries for lambdas that write to Calls, and moves the saved set
 * back at the end; a later reconnect window replaces the answers kept from an earlier one.
 */
#include "tests/support/RecordingMatchScreens.hpp"

#include <algorithm>
#include <utility>

namespace testing_support
{

RecordingMatchScreens::RecordingMatchScreens() : m_saved(client::MatchScreens::Current())
{
    client::MatchScreens& screens = client::MatchScreens::Current();
    screens.PushGameView = [this] { Calls.emplace_back("PushGameView"); };
    screens.PushLobbyView = [this] { Calls.emplace_back("PushLobbyView"); };
    screens.PushReconnectWindow = [this](client::ReconnectParam param)
    {
        Calls.emplace_back("PushReconnectWindow");
        Window = std::move(param);
    };
}

RecordingMatchScreens::~RecordingMatchScreens()
{
    client::MatchScreens::Current() = std::move(m_saved);
}

std::size_t RecordingMatchScreens::Count(const std::string& call) const
{
    // Whole texts are compared, so a mere prefix of a name counts nothing.
    return static_cast<std::size_t>(std::count(Calls.begin(), Calls.end(), call));
}

} // namespace testing_support
