/*
 * Runs a lasting connection: Update checks the ping, receives messages and expires old requests. A
 * received message goes first to the request waiting for its class, and to the manager's
 * dispatcher only if none is waiting. Ping state is a pair of counters and a send time; requests
 * sit in _rpcHandlers, at most one per reply class. OnClose resets both, so after a reconnect
 * pings must be started again with StartPing. ReconnectLoop reports its result through
 * ReconnectReadyNow.
 */
#include "net/messaging/LongConnMessenger.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "framework/core/Util.hpp"
#include "net/messaging/LobbyServices.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/Log.hpp"

namespace kest::messenger
{

LongConnMessenger::LongConnMessenger(std::string_view address, network::IOService& service)
    : BaseMessenger(address, service)
{
}

LongConnMessenger::~LongConnMessenger()
{
    // The overrides of OnClose still exist here.
    if (IsConnected() || Connecting())
    {
        Stop();
    }
}

void LongConnMessenger::MessengerProcessCount(std::int32_t value)
{
    // A value of 0 becomes 1, so the pump still reads, and 25 becomes 10, which bounds the work of
    // one frame.
    messengerProcessCount = std::clamp(value, 1, 10);
}

void LongConnMessenger::PingTimeout(std::int32_t value)
{
    engine::Log::Info(fmt::format("LongConnMessenger >> SET: pingTimeout={0}, value={1}", pingTimeout, value));
    pingTimeout = value;
}

void LongConnMessenger::Update()
{
    if (IsConnected() && Handshaked())
    {
        CheckPing();
        for (std::int32_t i = 0; i < messengerProcessCount; ++i)
        {
            ReceiveAndProcessMessage();
        }
    }
    else if (IsConnected())
    {
        // An end that came before the handshake is handled here as well.
        ReportStopReason();
    }
    // Runs whether or not the connection is up, so a request's time limit does not depend on
    // messages arriving.
    CheckRPCTimeout();
}

void LongConnMessenger::ReceiveAndProcessMessage()
{
    client::PoolPtr<proto::IProtoMessage> msg = Receive();
    if (msg == nullptr)
    {
        return;
    }
    MessengerManager* manager = MessengerManager::Instance();
    // Pings are kept away from the manager's logging receive; OnPing and the handlers below still
    // see them.
    const bool isPing = dynamic_cast<const proto::PingACK*>(msg.get()) != nullptr;
    if (!isPing && manager != nullptr)
    {
        manager->RecvWithLogger(*this, *msg);
    }
    OnPing(msg.get());
    // A message that answers a request stops here and never reaches the dispatcher. msg still owns
    // it, so the callback gets a borrowed pointer that it must not keep.
    if (InvokeRPCHandler(msg.get()))
    {
        return;
    }
    if (manager != nullptr)
    {
        manager->Dispatcher().InvokeHandler(std::move(msg));
    }
}

void LongConnMessenger::StartPing()
{
    if (PingDuration == 0)
    {
        return;
    }
    client::PoolPtr<proto::PingACK> ping = proto::StableProto::New<proto::PingACK>();
    ping->Time = ElapsedMs();
    Send(std::move(ping));
    ++pingCount;
    lastPingTime = MessengerClocks::RealTime();
    OnPingSend();
}

void LongConnMessenger::CheckPing()
{
    // No ping is checked or sent until StartPing has run once since the last close.
    if (pingCount < 1 || PingDuration < 1)
    {
        return;
    }
    const float since = MessengerClocks::RealTime() - lastPingTime;
    currDuration = since;
    // Time counts from the last ping sent. With pingTimeout at 10, a ping sent at 100 s and no
    // later send, the connection is stopped at the first check after 110 s; a positive
    // forceTimeout can only shorten that wait.
    if (since > static_cast<float>(pingTimeout) || (forceTimeout > 0 && since > static_cast<float>(forceTimeout)))
    {
        forceDuration = -1.0f;
        forceTimeout = 0;
        engine::Log::Error(fmt::format("duration===={0}timeout=={1}", since, pingTimeout));
        Stop();
        return;
    }
    // The next regular ping needs the previous one answered: with PingDuration at 3 and equal
    // counts it goes out after 3 s, while a missing answer holds it back until the time-out above.
    // A positive forceDuration skips the wait for the answer, but for one ping only, as it is
    // reset to -1 here.
    if ((pingCount == pongCount && since > static_cast<float>(PingDuration)) ||
        (forceDuration > 0.0f && since > forceDuration))
    {
        forceDuration = -1.0f;
        StartPing();
    }
}

void LongConnMessenger::ForcePingDuration(float dura, std::int32_t timeout)
{
    forceDuration = dura;
    forceTimeout = timeout;
    engine::Log::Info(fmt::format("ForcePingDuration {0} timeout {1}", dura, timeout));
}

void LongConnMessenger::ResetLastPingTime()
{
    lastPingTime = MessengerClocks::RealTime();
}

void LongConnMessenger::OnPing(proto::IProtoMessage* raw)
{
    const auto* ping = dynamic_cast<const proto::PingACK*>(raw);
    if (ping == nullptr)
    {
        return;
    }
    m_serverTime = ping->ServerTime;
    // The casts keep the low 32 bits of the 64-bit server time.
    kest::Util::SetTime(static_cast<std::int32_t>(static_cast<std::uint32_t>(ping->ServerTime)));
    ++pongCount;
}

void LongConnMessenger::LogLostConnect()
{
    engine::Log::Error("lost connect");
}

std::shared_ptr<RPCContext> LongConnMessenger::RawRequest(client::PoolPtr<proto::IProtoMessage> req,
                                                          const proto::TypeKey& responseType, float timeOutSec,
                                                          std::function<void(proto::IProtoMessage*)> callback)
{
    // Looked up while req still holds the message, since req is moved away when it is sent.
    const proto::TypeKey* requestType = proto::MessageMeta::MsgToSelfType(req.get());
    // Replies are matched by class alone, so two waiting requests for the same class could not be
    // told apart; the newer one replaces the older.
    const auto it =
        std::find_if(_rpcHandlers.begin(), _rpcHandlers.end(),
                     [&](const std::shared_ptr<RPCContext>& ctx) { return ctx->ResponseType == responseType; });
    if (it != _rpcHandlers.end())
    {
        _rpcHandlers.erase(it);
        engine::Log::Info(fmt::format("Auto Remove Duplicate request: {0} at {1}",
                                      requestType != nullptr ? requestType->Name : std::string_view(), Name()));
    }
    auto ctx = std::make_shared<RPCContext>(RPCContext{requestType != nullptr ? *requestType : responseType,
                                                       responseType, MessengerClocks::RealTime(), std::move(callback),
                                                       false, timeOutSec, m_opBlockNotify});
    _rpcHandlers.push_back(ctx);
    // Begins the waiting notice that EndRequest, CheckRPCTimeout or ClearRPCHandlers ends with
    // DoNotify(false).
    DoNotify(true);
    if (MessengerManager* manager = MessengerManager::Instance())
    {
        manager->SendWithLogger(*this, std::move(req));
    }
    else
    {
        Send(std::move(req));
    }
    return ctx;
}

bool LongConnMessenger::InvokeRPCHandler(proto::IProtoMessage* msg)
{
    const proto::TypeKey* type = proto::MessageMeta::MsgToSelfType(msg);
    if (type == nullptr)
    {
        return false;
    }
    const auto it = std::find_if(_rpcHandlers.begin(), _rpcHandlers.end(),
                                 [&](const std::shared_ptr<RPCContext>& ctx) { return ctx->ResponseType == *type; });
    if (it == _rpcHandlers.end())
    {
        return false;
    }
    // The copied pointer keeps the context alive after the erase. Erasing before the callback lets
    // the callback make a new request for the same reply class without removing it again here.
    const std::shared_ptr<RPCContext> ctx = *it;
    _rpcHandlers.erase(it);
    EndRequest(*ctx, msg);
    return true;
}

void LongConnMessenger::EndRequest(RPCContext& ctx, proto::IProtoMessage* msg)
{
    if (msg != nullptr && ctx.OnResponse)
    {
        ctx.OnResponse(msg);
    }
    DoNotify(false);
}

void LongConnMessenger::CheckRPCTimeout()
{
    const float now = MessengerClocks::RealTime();
    // Expires at most one request per call, because erase invalidates the iterator; another
    // overdue one waits for the next call. A request made at 100 s with a 30 s limit goes at the
    // first check after 130 s, and a limit of 0 never expires.
    for (auto it = _rpcHandlers.begin(); it != _rpcHandlers.end(); ++it)
    {
        RPCContext& ctx = **it;
        if (m_opBlockNotify > 0.0f && now - ctx.CreateTick > m_opBlockNotify && !ctx.OpBlockNotified)
        {
            ctx.OpBlockNotified = true;
        }
        if (ctx.IsTimeOut(now))
        {
            _rpcHandlers.erase(it);
            DoNotify(false);
            return;
        }
    }
}

void LongConnMessenger::ClearRPCHandlers()
{
    for (const std::shared_ptr<RPCContext>& ctx : _rpcHandlers)
    {
        engine::Log::Info(fmt::format("Clear request: {0}", ctx->RequestType.Name));
        DoNotify(false);
    }
    if (!_rpcHandlers.empty())
    {
        engine::Log::Info(fmt::format("Clear RPC Handler {0}", Name()));
    }
    _rpcHandlers.clear();
}

void LongConnMessenger::OnClose()
{
    TCPSocket::OnClose();
    // With pingCount at zero CheckPing stays idle, so an old send time cannot stop the next
    // connection.
    pingCount = 0;
    pongCount = 0;
    lastPingTime = 0.0f;
    ClearRPCHandlers();
}

engine::Routine LongConnMessenger::ReconnectLoop(bool showUI, std::function<void()> callback)
{
    engine::Log::Info(fmt::format("ReconnectLoop begin {0} , showUI {1}", Name(), showUI ? "True" : "False"));
    Stop();
    ClearRPCHandlers();
    LobbyServices::ShowLoading();
    std::int32_t attempts = 0;
    for (;;)
    {
        engine::Log::Info(
            fmt::format("try Reconneting ... ({0}) Start! {1}/{2}", Name(), attempts + 1, ReconnectAttempts));
        // Cleared before each attempt so that the flag, which callers read after the loop, tells
        // only of the latest one.
        ReconnectReadyNow = false;
        OnClose();
        // Resumes when the nested connect routine has ended, by which time the lambda has stored
        // its result.
        co_yield StartConnect([this](bool ready) { ReconnectReadyNow = ready; }, ReconnectConnectLimit);
        if (ReconnectReadyNow)
        {
            if (callback)
            {
                callback();
            }
            engine::Log::Info(fmt::format("Reconneted... ({0}) OK! {1}/{2}", Name(), attempts + 1, ReconnectAttempts));
            co_yield engine::WaitForSeconds{1.0f};
            // Drains one message per frame, about 30 at 60 frames per second. It calls the receive
            // step rather than Update, so neither pings nor request time-outs are checked
            // meanwhile.
            const float start = MessengerClocks::FrameTime();
            while (MessengerClocks::FrameTime() - start < 0.5f)
            {
                ReceiveAndProcessMessage();
                co_yield nullptr;
            }
            engine::Log::Info(fmt::format("ReconnectLoop end {0}", Name()));
            co_return;
        }
        ++attempts;
        // The fifth failure brings attempts from 4 to 5 and ends the routine with
        // ReconnectReadyNow still false; the caller decides whether to start over.
        if (attempts >= ReconnectAttempts)
        {
            engine::Log::Info(fmt::format("ReconnectLoop end {0}", Name()));
            co_return;
        }
    }
}

engine::Routine LongConnMessenger::ConfirmReconnect()
{
    engine::Log::Info("ConfirmReconnect");
    for (;;)
    {
        co_yield nullptr;
    }
}

} // namespace kest::messenger
