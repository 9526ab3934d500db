/*
 * Passes requests from the connections to callbacks held in one shared LobbyServices object, made
 * on first use. Each wrapper tests its entry first, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "net/messaging/LobbyServices.hpp"

namespace kest::messenger
{

LobbyServices& LobbyServices::Current()
{
    static LobbyServices services;
    return services;
}

void LobbyServices::ShowLoading()
{
    if (Current().ShowLoadingView)
    {
        Current().ShowLoadingView();
    }
}

void LobbyServices::HideLoading()
{
    if (Current().HideLoadingView)
    {
        Current().HideLoadingView();
    }
}

void LobbyServices::RunCheckBattle()
{
    if (Current().CheckBattle)
    {
        Current().CheckBattle();
    }
}

std::optional<client::Task<bool>> LobbyServices::ResumeWallet()
{
    if (Current().ResumeWalletPairing)
    {
        return Current().ResumeWalletPairing();
    }
    return std::nullopt;
}

} // namespace kest::messenger
