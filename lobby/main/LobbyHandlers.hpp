#pragma once

#include "net/messaging/MsgFuncAttribute.hpp"

namespace client
{

// The lobby's message handlers in declaration order: GameView.LeaderCoinNotify, LoginController.CoinNotify,
// MainController.PvpReadyAck, RoomView.OnSquadJoinNotifyAck, RoomView.OnSquadLeaveNotifyAck,
// RoomView.OnLeaderOfflineNortifyACK, RoomView.OnSquadQueryInfoACK.
const kest::network::MsgFuncTable& LobbyHandlerTable();

} // namespace client
