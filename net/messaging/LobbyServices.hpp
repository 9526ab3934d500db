#pragma once

#include <functional>

namespace kest::messenger
{

// What the long connections ask of the screens above them, which the network layer cannot name: show and hide
// the loading view, and re-check whether the player is in a match. The application installs them; unset ones do
// nothing. Main thread only.
struct LobbyServices
{
    std::function<void()> ShowLoadingView;
    std::function<void()> HideLoadingView;
    std::function<void()> CheckBattle;

    static LobbyServices& Current();
    static void ShowLoading();
    static void HideLoading();
    static void RunCheckBattle();
};

} // namespace kest::messenger
