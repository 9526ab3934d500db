#pragma once

#include <functional>
#include <optional>

#include "framework/core/Task.hpp"

namespace kest::messenger
{

// What the long connections ask of the screens above them, which the network layer cannot name: show and hide
// the loading view, re-check whether the player is in a match, and ask the login view's wallet connector to
// resume its saved pairing. The application installs them; unset ones do nothing. Main thread only.
struct LobbyServices
{
    std::function<void()> ShowLoadingView;
    std::function<void()> HideLoadingView;
    std::function<void()> CheckBattle;
    // The connector's answer to come (resumed or not), or none when there is no connector.
    std::function<std::optional<client::Task<bool>>()> ResumeWalletPairing;

    static LobbyServices& Current();
    static void ShowLoading();
    static void HideLoading();
    static void RunCheckBattle();
    // None when the entry is unset or there is no connector.
    static std::optional<client::Task<bool>> ResumeWallet();
};

} // namespace kest::messenger
