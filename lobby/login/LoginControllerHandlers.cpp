/*
 * Applies a coin balance to the session's controller, whether set by code or sent by the server.
 * The notice is dropped when no LoginController is registered.
 */
#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "net/proto/EconomyMessages.hpp"

namespace client
{

void LoginController::SetCoin(std::int64_t value)
{
    if (!TeamInfo || TeamInfo->Coin == value)
    {
        return;
    }
    // Stored before the two notifications, so that a view redrawing from Coin() reads the new
    // balance.
    TeamInfo->Coin = value;
    NotifyStateChanged();
    mox::core::MoxWorld::GetSystem<mox::events::EventSystem>().BroadCast<std::int64_t>(
        kest::Events::EVENT_UI_COIN_UPDATE, value);
}

void LoginController::CoinNotify(kest::proto::CoinNotifyACK* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    if (auto* controller = mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>())
    {
        controller->SetCoin(msg->Coin);
    }
}

} // namespace client
