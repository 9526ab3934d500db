/*
 * Keeps one process-wide set of screen callbacks, created on first use, and forwards each open
 * request to its callback, so the match flow needs no knowledge of the screens behind them.
 */
#include "match/flow/MatchScreens.hpp"

#include <utility>

namespace client
{

MatchScreens& MatchScreens::Current()
{
    static MatchScreens screens;
    return screens;
}

void MatchScreens::OpenGameView()
{
    if (Current().PushGameView)
    {
        Current().PushGameView();
    }
}

void MatchScreens::OpenLobbyView()
{
    if (Current().PushLobbyView)
    {
        Current().PushLobbyView();
    }
}

void MatchScreens::OpenReconnectWindow(ReconnectParam param)
{
    if (Current().PushReconnectWindow)
    {
        Current().PushReconnectWindow(std::move(param));
    }
}

} // namespace client
