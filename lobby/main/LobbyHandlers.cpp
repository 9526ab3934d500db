#include "lobby/main/LobbyHandlers.hpp"

#include <fmt/format.h>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "lobby/game/GameView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/MainController.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/room/RoomView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{
mox::events::EventSystem& Events()
{
    return mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
}
} // namespace

void RoomView::OnSquadLeaveNotifyAck(kest::proto::SquadLeaveNotifyACK* msg)
{
    Events().BroadCast<kest::proto::SquadLeaveNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_LEAVE, msg);
}

void MainController::PvpReadyAck(kest::proto::PVPReadyACK* msg)
{
    static_cast<void>(msg);
    Events().BroadCast(kest::Events::EVENT_GAME_PVPREADY);
}

void MainView::CheckBattle()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    manager->Request<kest::proto::TeamStatusACK>(
        kest::proto::ProtocolObject::New<kest::proto::TeamStatusREQ>(),
        [](kest::proto::TeamStatusACK* ack)
        {
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                engine::Log::Error(fmt::format("CheckBattle: {0}", kest::proto::MessageMeta::GetErrorCodeString(code)));
                return;
            }
            if (!ack->PVPReady.PVPAddress.empty())
            {
                Events().BroadCast(kest::Events::EVENT_GAME_PVPREADY);
            }
        });
}

const kest::network::MsgFuncTable& LobbyHandlerTable()
{
    using namespace kest::network;
    using namespace kest::proto;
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
