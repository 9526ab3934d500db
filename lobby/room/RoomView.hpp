#pragma once

#include "framework/core/TypeName.hpp"
#include "net/proto/LobbyMessages.hpp"

namespace client
{

// The room screen. So far only its handlers of the server's squad notices.
class RoomView
{
    MOX_TYPE_NAME(RoomView, "RoomView")
public:
    static void OnSquadJoinNotifyAck(kest::proto::SquadJoinNotifyACK* msg) { static_cast<void>(msg); }
    // Broadcasts event 1 (EVENT_ROOM_PLAYER_LEAVE) with the message; listeners must not keep it.
    static void OnSquadLeaveNotifyAck(kest::proto::SquadLeaveNotifyACK* msg);
    static void OnLeaderOfflineNortifyACK(kest::proto::LeaderOfflineNortifyACK* msg) { static_cast<void>(msg); }
    static void OnSquadQueryInfoACK(kest::proto::SquadQueryInfoACK* msg) { static_cast<void>(msg); }
};

} // namespace client
