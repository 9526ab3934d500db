#pragma once

#include <functional>

namespace client
{

// The two answers of the reconnection window: its confirm button calls OnReconnect, its cancel button
// OnDisconnect.
struct ReconnectParam
{
    std::function<void()> OnReconnect;
    std::function<void()> OnDisconnect;
};

// What the match flow asks of the screens, which the match cannot name: push the in-match display, push the
// lobby view, push the reconnection window. The application installs them; unset ones do nothing. Main thread
// only.
struct MatchScreens
{
    std::function<void()> PushGameView;
    std::function<void()> PushLobbyView;
    std::function<void(ReconnectParam)> PushReconnectWindow;

    static MatchScreens& Current();
    // Each calls its entry when it is set.
    static void OpenGameView();
    static void OpenLobbyView();
    static void OpenReconnectWindow(ReconnectParam param);
};

} // namespace client
