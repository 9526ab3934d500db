#pragma once

#include "net/messaging/MsgFuncAttribute.hpp"

namespace client
{

// The match's message handlers, in declaration order: MatchManager.GameNotifyACK, then
// StandardGame.OnReportFSyncHashACK.
const kest::network::MsgFuncTable& MatchHandlerTable();

} // namespace client
