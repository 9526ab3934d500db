/*
 * Keeps one connection going for as long as its receive routine is stepped. RecvLoop alternates
 * between two states: ready, where it pumps once per frame, and lost, where it runs the base
 * class's ReconnectLoop and reads the outcome from ReconnectReadyNow. The screens are reached
 * through LobbyServices, where unset entries are skipped.
 */
#include "net/messaging/GameMessenger.hpp"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "net/messaging/LobbyServices.hpp"
#include "platform/engine/Log.hpp"

namespace kest::messenger
{

GameMessenger::GameMessenger(std::string_view address, EventReconnected eventReconnected, network::IOService& service)
    : LongConnMessenger(address, service), m_eventReconnected(std::move(eventReconnected))
{
    OpBlockNotify(0.5f);
    Address(address);
    Name("Game");
}

engine::Routine GameMessenger::RecvLoop()
{
    for (;;)
    {
        if (IsConnected() && Handshaked())
        {
            Update();
            co_yield nullptr;
            continue;
        }
        for (;;)
        {
            ContinueReconnect = true;
            // Waits for the whole nested routine; the lambda runs inside it, as soon as a connect
            // succeeds.
            co_yield ReconnectLoop(false,
                                   [this]
                                   {
                                       if (m_eventReconnected)
                                       {
                                           m_eventReconnected(*this);
                                       }
                                   });
            if (ReconnectReadyNow)
            {
                LobbyServices::RunCheckBattle();
                LobbyServices::HideLoading();
                // OnClose zeroed pingCount, and CheckPing does nothing while it is below one, so
                // without this call the ping check would stay idle.
                StartPing();
                break;
            }
            engine::Log::Info(fmt::format("Reconnect failed... {0}", Name()));
            ContinueReconnect = true;
        }
    }
}

client::Task<> GameMessenger::ResumeWalletPairing()
{
    std::optional<client::Task<bool>> answer = LobbyServices::ResumeWallet();
    if (answer)
    {
        static_cast<void>(co_await *answer);
    }
}

} // namespace kest::messenger
