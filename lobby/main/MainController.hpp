#pragma once

#include "framework/core/TypeName.hpp"
#include "net/proto/LobbyMessages.hpp"

namespace client
{

// The main screen's state. So far only its handler of the server's match-ready notice.
class MainController
{
    MOX_TYPE_NAME(MainController, "MainController")
public:
    // Broadcasts event 10 (EVENT_GAME_PVPREADY).
    static void PvpReadyAck(kest::proto::PVPReadyACK* msg);
};

} // namespace client
