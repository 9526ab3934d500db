// The simulation's one door to the world's event bus and to the match server (the rest of match/sim reaches
// neither).
#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "match/sim/IMatchEvents.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/ProtocolObject.hpp"

namespace client
{

namespace
{

// Looks the event system up on each call, so no reference to it is kept between events.
mox::events::EventSystem& Bus()
{
    return mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
}

// The match server's connection when it exists and is ready.
kest::messenger::PvpMessenger* ReadyMatchMessenger()
{
    // Checked at each send: the manager, its match connection and the readiness of that connection
    // may each be missing, and all three cases come back as null.
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return nullptr;
    }
    kest::messenger::PvpMessenger* messenger = manager->PVPMsger();
    return messenger != nullptr && messenger->IsReady() ? messenger : nullptr;
}

} // namespace

void WorldMatchEvents::ScoreUpdate(const ScoreUpdateParam& score)
{
    Bus().BroadCast<ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, score);
}

// Goes to the local event bus only; the match server is told through PlayerDead.
void WorldMatchEvents::MainPlayerDead(std::int32_t bodyLength)
{
    Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, bodyLength);
}

void WorldMatchEvents::TimeUpdate(std::int32_t remainTime)
{
    Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_TIME_UPDATE, remainTime);
}

void WorldMatchEvents::PrepareTimeUpdate(std::int32_t countDown)
{
    Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE, countDown);
}

void WorldMatchEvents::TimeUp()
{
    Bus().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
}

void WorldMatchEvents::OnlyOnePlayer()
{
    Bus().BroadCast(kest::Events::EVENT_GAME_ONLY_ONE_PLAYER);
}

// Sent to the match server, not to the bus. Without a ready connection the message is dropped:
// nothing is queued here and the caller is not told.
void WorldMatchEvents::PlayerDead(std::int64_t totalCoin)
{
    if (kest::messenger::PvpMessenger* messenger = ReadyMatchMessenger())
    {
        auto message = kest::proto::ProtocolObject::New<kest::proto::PlayerDeadREQ>();
        message->TotalCoin = totalCoin;
        // The message is handed over by move, so it must be filled in before this line and not
        // used after it.
        messenger->Send(std::move(message));
    }
}

// Same rule as PlayerDead: with no ready connection this update is skipped, and no later call here
// repeats it.
void WorldMatchEvents::CoinUpdate(std::int32_t coin)
{
    if (kest::messenger::PvpMessenger* messenger = ReadyMatchMessenger())
    {
        auto message = kest::proto::ProtocolObject::New<kest::proto::CoinUpdateREQ>();
        message->Coin = coin;
        messenger->Send(std::move(message));
    }
}

} // namespace client
