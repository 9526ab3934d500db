#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/core/Task.hpp"
#include "framework/core/TypeName.hpp"
#include "net/messaging/LongConnMessenger.hpp"

namespace kest::messenger
{

// The long connection to the game server, from login to the end of the application. Its receive loop pumps it
// every frame and reconnects without end when it is lost. Main thread only.
class GameMessenger : public LongConnMessenger
{
    MOX_TYPE_NAME(GameMessenger, "Kest.Messenger.GameMessenger")
public:
    using EventReconnected = std::function<void(GameMessenger&)>;

    GameMessenger(std::string_view address, EventReconnected eventReconnected,
                  network::IOService& service = network::IOService::Shared());

    // Owns the connection from its start: Update every frame while ready; otherwise the reconnect loop (the
    // reconnected event on success), then the battle check, the loading view hidden and a ping; after five
    // failed attempts "Reconnect failed... Game" and five more. It has no end.
    engine::Routine RecvLoop();
    static bool CanShowGameReconectStatus() { return false; }
    static void test() {}
    // Asks the login view's wallet connector to resume its saved pairing and waits for the answer, which it does
    // not use; ends at once when there is no connector. Nothing starts it.
    static client::Task<> ResumeWalletPairing();

    void OnRequestNotifyBegin(const proto::IProtoMessage* req) override { static_cast<void>(req); }
    void OnRequestNotifyEnd(const proto::IProtoMessage* req) override { static_cast<void>(req); }
    std::string_view FullTypeName() const override { return mox::TypeName<GameMessenger>::Full; }

    std::int32_t manmulConnectCount = 0;

private:
    EventReconnected m_eventReconnected;
};

} // namespace kest::messenger
