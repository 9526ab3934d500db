#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/MessageDispatcher.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/ObjectPrinter.hpp"
#include "net/messaging/PvpMessenger.hpp"
#include "net/messaging/RoutingErrors.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "net/wire/IChannel.hpp"
#include "net/wire/UDPSocket.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Log.hpp"

namespace kest::messenger
{

// The scene component through which the client talks to its servers: it builds the message registry and the
// handler tables when it wakes, owns the game and match connections and the match's UDP channel "FSync",
// routes sends by each message's endpoint, matches requests to replies, writes the send and receive log lines
// and hosts the messengers' routines. The login short connections are made per attempt and not held here.
// Main thread only.
class MessengerManager : public engine::Component
{
    MOX_TYPE_NAME(MessengerManager, "Kest.Messenger.MessengerManager")
public:
    // The awake manager; null before it woke and after it was destroyed.
    static MessengerManager* Instance() { return _ins; }

    GameMessenger* GameMsger() const { return _gameMsger.get(); }
    PvpMessenger* PVPMsger() const { return _pvpMsger.get(); }
    network::UDPSocket* FSyncMsger() const { return _fsyncMsger.get(); }
    network::MessageDispatcher& Dispatcher() { return _dispatcher; }

    // Sends on the connection of the message's endpoint: Game, or Pvp/Tvb (the match connection). No endpoint:
    // an error line (NoEndpointText), nothing sent. Any other endpoint raises NoSocketError.
    void SendMsg(client::PoolPtr<proto::IProtoMessage> msg);

    // Sends req and calls callback with its reply "<name without REQ>ACK" (released when the callback returns).
    // No endpoint or no such reply class: an error line, nothing sent; checks in that order, then the endpoint's
    // connection as SendMsg picks it.
    template <class T>
    void Request(client::PoolPtr<proto::IProtoMessage> req, std::function<void(T*)> callback)
    {
        const proto::MetaInfo* ack = nullptr;
        LongConnMessenger* target = RequestTarget(*req, ack);
        if (target == nullptr)
        {
            return;
        }
        target->Request<T>(std::move(req), ack->Type, std::move(callback));
    }

    void SendWithLogger(network::IChannel& channel, client::PoolPtr<proto::IProtoMessage> msg);
    void RecvWithLogger(network::IChannel& channel, const proto::IProtoMessage& msg);
    // "[redacted]" for the six login and signature messages, else the printer's text (secret fields redacted).
    std::string SafeLogMessage(std::string_view name, const proto::IProtoMessage* message)
    {
        return std::string(SafeLogText(name, message));
    }

    // Stops the routines hosted here, then the game and match connections and the UDP channel.
    void StopAll();
    void UpdateMessengerProcessCount();
    // Regaining focus restarts the ping time-out of each ready long connection; losing it does nothing.
    void OnApplicationFocus(bool hasFocus) override;

    // The full class name of a channel for the log lines.
    static std::string_view ChannelTypeName(const network::IChannel& channel);

    // Called at the end of every wake (the application installs its seams here); empty by default.
    static void SetWakeHook(std::function<void(MessengerManager&)> hook);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LongConnMessenger* Route(const proto::IProtoMessage& msg, bool& noEndpoint);
    LongConnMessenger* RequestTarget(const proto::IProtoMessage& req, const proto::MetaInfo*& ack);
    void WriteLine(std::string_view format, const network::IChannel& channel, const proto::IProtoMessage& msg);
    // SafeLogMessage's text in the printer's buffer, valid until the printer's next use.
    std::string_view SafeLogText(std::string_view name, const proto::IProtoMessage* message);

    network::MessageDispatcher _dispatcher;
    std::unique_ptr<GameMessenger> _gameMsger;
    std::unique_ptr<PvpMessenger> _pvpMsger;
    std::unique_ptr<network::UDPSocket> _fsyncMsger;
    ObjectPrinter _printer;
    // The line being written, reused: a steady stream of log lines allocates nothing here.
    fmt::memory_buffer m_line;
    std::string m_stamp;
    static inline MessengerManager* _ins = nullptr;
};

} // namespace kest::messenger
