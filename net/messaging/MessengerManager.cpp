/*
 * Connects the message registry, the handler tables and the connections, and carries outgoing
 * messages between them. A send looks up the endpoint by message id, picks the game or match
 * connection from it, writes a log line and passes the message to the channel. A request also
 * derives the name of its reply class and finds that in the registry before it is sent. Awake has
 * to run first, since it fills the registry and makes the connections.
 */
#include "net/messaging/MessengerManager.hpp"

#include <array>

#include <fmt/format.h>

#include "framework/core/Errors.hpp"
#include "net/messaging/BaseMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "platform/engine/WallClock.hpp"

namespace kest::messenger
{
namespace
{
// One hook for the whole process, kept in a function-local static: it can be set before a manager
// exists and is run again by each later wake.
std::function<void(MessengerManager&)>& WakeHook()
{
    static std::function<void(MessengerManager&)> hook;
    return hook;
}

// Simple class names, matched exactly by SafeLogText. A message whose content must stay out of the
// send and receive lines needs its name here.
constexpr std::array<std::string_view, 6> RedactedMessages = {"VerifyREQ", "VerifyACK",         "LoginREQ",
                                                              "LoginACK",  "CheckSignatureACK", "StartExchangeACK"};

} // namespace

void MessengerManager::SetWakeHook(std::function<void(MessengerManager&)> hook)
{
    WakeHook() = std::move(hook);
}

void MessengerManager::Awake()
{
    _ins = this;
    proto::MessageMeta::StaticInit();
    // Has to follow StaticInit: handler entries of the class form read their id from the registry
    // as the tables are walked, and would get 0 from an empty one.
    _dispatcher.RegisterHandler();
    _gameMsger = std::make_unique<GameMessenger>("", [](GameMessenger&) {});
    _pvpMsger = std::make_unique<PvpMessenger>("");
    _fsyncMsger = std::make_unique<network::UDPSocket>("");
    _fsyncMsger->Name("FSync");
    // Runs last so that the hook finds Instance(), the dispatcher and all three channels ready.
    if (WakeHook())
    {
        WakeHook()(*this);
    }
}

void MessengerManager::OnDestroy()
{
    StopAll();
    // If another manager has woken since, Instance() already points to that one and must be left
    // alone.
    if (_ins == this)
    {
        _ins = nullptr;
    }
}

LongConnMessenger* MessengerManager::Route(const proto::IProtoMessage& msg, bool& noEndpoint)
{
    std::int32_t index = 0;
    // The flag tells an unregistered id, which callers log, from an endpoint that has no long
    // connection here, which throws below.
    noEndpoint = !proto::MessageMeta::GetMessageEndpointIndex(msg, index);
    if (noEndpoint)
    {
        return nullptr;
    }
    switch (static_cast<proto::PeerIndex>(index))
    {
        case proto::PeerIndex::Game:
            return _gameMsger.get();
        case proto::PeerIndex::Pvp:
        case proto::PeerIndex::Tvb:
            return _pvpMsger.get();
        default:
            throw NoSocketError();
    }
}

void MessengerManager::SendMsg(client::PoolPtr<proto::IProtoMessage> msg)
{
    if (msg == nullptr)
    {
        return;
    }
    bool noEndpoint = false;
    LongConnMessenger* target = Route(*msg, noEndpoint);
    if (noEndpoint)
    {
        engine::Log::Error(fmt::format(fmt::runtime(NoEndpointText), _printer.Print(msg.get())));
        return;
    }
    SendWithLogger(*target, std::move(msg));
}

LongConnMessenger* MessengerManager::RequestTarget(const proto::IProtoMessage& req, const proto::MetaInfo*& ack)
{
    std::int32_t index = 0;
    if (!proto::MessageMeta::GetMessageEndpointIndex(req, index))
    {
        engine::Log::Error(fmt::format(fmt::runtime(NoEndpointText), _printer.Print(&req)));
        return nullptr;
    }
    // Not null here: the endpoint lookup above has already found an entry for the same id.
    const proto::TypeKey* type = proto::MessageMeta::MsgToSelfType(&req);
    // Cuts the last three characters, whatever they are, and appends "ACK": "GameJoinREQ" becomes
    // "GameJoin", then "GameJoinACK". A name under three characters is cut to nothing, which keeps
    // the subtraction from wrapping round.
    std::string ackName(type->Name.substr(0, type->Name.size() >= 3 ? type->Name.size() - 3 : 0));
    ackName += "ACK";
    ack = proto::MessageMeta::GetMetaByName(ackName);
    if (ack == nullptr)
    {
        engine::Log::Error(fmt::format("ack msg not found: {0}", ackName));
        return nullptr;
    }
    bool noEndpoint = false;
    // The id is known to be registered, so the flag needs no second check; an endpoint without a
    // connection still raises NoSocketError, after the reply class was found.
    return Route(req, noEndpoint);
}

std::string_view MessengerManager::ChannelTypeName(const network::IChannel& channel)
{
    if (const auto* messenger = dynamic_cast<const BaseMessenger*>(&channel))
    {
        return messenger->FullTypeName();
    }
    if (dynamic_cast<const network::UDPSocket*>(&channel) != nullptr)
    {
        return "Kest.Network.UDPSocket";
    }
    if (dynamic_cast<const network::TCPSocket*>(&channel) != nullptr)
    {
        return "Kest.Network.TCPSocket";
    }
    return "Kest.Network.IChannel";
}

void MessengerManager::WriteLine(std::string_view format, const network::IChannel& channel,
                                 const proto::IProtoMessage& msg)
{
    const proto::TypeKey* type = proto::MessageMeta::MsgToSelfType(&msg);
    // A message with an unregistered id is logged with an empty class name.
    const std::string_view name = type != nullptr ? type->Name : std::string_view();
    m_stamp.clear();
    engine::WallClock::AppendLocalStamp(m_stamp);
    m_line.clear();
    // Placeholders 0 to 3 are the time stamp, the channel's class, the message's class and its
    // text. The text may be a view of the printer's buffer, so it is copied into m_line before the
    // printer is used again.
    fmt::format_to(std::back_inserter(m_line), fmt::runtime(format), std::string_view(m_stamp),
                   ChannelTypeName(channel), name, SafeLogText(name, &msg));
    engine::Log::Info(std::string_view(m_line.data(), m_line.size()));
}

void MessengerManager::SendWithLogger(network::IChannel& channel, client::PoolPtr<proto::IProtoMessage> msg)
{
    if (msg != nullptr)
    {
        // Logged before the send, because the move below gives the message away. A null message
        // gets no line but is still passed to the channel.
        WriteLine("<color=#AD89A7FF>{0} :[{1}] [SEND] {2} </color> | {3}", channel, *msg);
    }
    channel.Send(std::move(msg));
}

void MessengerManager::RecvWithLogger(network::IChannel& channel, const proto::IProtoMessage& msg)
{
    WriteLine("<color=#5293CEFF>{0} :[{1}] [RECV] {2} </color>| {3}", channel, msg);
}

std::string_view MessengerManager::SafeLogText(std::string_view name, const proto::IProtoMessage* message)
{
    for (std::string_view redacted : RedactedMessages)
    {
        if (name == redacted)
        {
            return "[redacted]";
        }
    }
    return _printer.Render(message);
}

void MessengerManager::StopAll()
{
    StopAllCoroutines();
    // The null checks let this run on a manager whose connections were not made, as when it is
    // destroyed without having woken.
    if (_gameMsger != nullptr)
    {
        _gameMsger->Stop();
    }
    if (_pvpMsger != nullptr)
    {
        _pvpMsger->Stop();
    }
    if (_fsyncMsger != nullptr)
    {
        _fsyncMsger->Stop();
    }
}

void MessengerManager::UpdateMessengerProcessCount()
{
    _gameMsger->messengerProcessCount = 5;
    _pvpMsger->messengerProcessCount = 5;
    engine::Log::Info(
        fmt::format("MessengerManager >>  GameMsger.MessengerProcessCount={0},PVPMsger.MessengerProcessCount={1}",
                    _gameMsger->messengerProcessCount, _pvpMsger->messengerProcessCount));
}

void MessengerManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
    {
        return;
    }
    for (LongConnMessenger* messenger :
         {static_cast<LongConnMessenger*>(_gameMsger.get()), static_cast<LongConnMessenger*>(_pvpMsger.get())})
    {
        if (messenger != nullptr && messenger->IsConnected() && messenger->Handshaked())
        {
            // Uses real time, the clock that also advances within a frame, so the time spent
            // without focus does not count towards the ping time-out.
            messenger->lastPingTime = MessengerClocks::RealTime();
        }
    }
}

} // namespace kest::messenger
