/*
 * Builds the table that ties the lobby's network replies to the methods that handle them. An entry
 * names the handler twice: as a template argument with its message type, and as text made of the
 * owning type's full name and the method's name. The compiler checks the first form only, so a
 * renamed method needs its string changed by hand.
 */
#include "lobby/main/LobbyHandlers.hpp"

#include "lobby/game/GameView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/MainController.hpp"
#include "lobby/room/RoomView.hpp"
#include "net/proto/LobbyMessages.hpp"

namespace client
{

const kest::network::MsgFuncTable& LobbyHandlerTable()
{
    using namespace kest::network;
    using namespace kest::proto;
    // Built on the first call and shared by later ones; the returned reference stays valid until
    // the program ends. Keep the order the header gives.
    static const MsgFuncTable table = {
        MsgFunc<&GameView::LeaderCoinNotify, LeaderCoinNotifyACK>(mox::TypeName<GameView>::Full, "LeaderCoinNotify"),
        MsgFunc<&LoginController::CoinNotify, CoinNotifyACK>(mox::TypeName<LoginController>::Full, "CoinNotify"),
        MsgFunc<&MainController::PvpReadyAck, PVPReadyACK>(mox::TypeName<MainController>::Full, "PvpReadyAck"),
        MsgFunc<&RoomView::OnSquadJoinNotifyAck, SquadJoinNotifyACK>(mox::TypeName<RoomView>::Full,
                                                                     "OnSquadJoinNotifyAck"),
        MsgFunc<&RoomView::OnSquadLeaveNotifyAck, SquadLeaveNotifyACK>(mox::TypeName<RoomView>::Full,
                                                                       "OnSquadLeaveNotifyAck"),
        MsgFunc<&RoomView::OnLeaderOfflineNortifyACK, LeaderOfflineNortifyACK>(mox::TypeName<RoomView>::Full,
                                                                               "OnLeaderOfflineNortifyACK"),
        MsgFunc<&RoomView::OnSquadQueryInfoACK, SquadQueryInfoACK>(mox::TypeName<RoomView>::Full,
                                                                   "OnSquadQueryInfoACK"),
    };
    return table;
}

} // namespace client
