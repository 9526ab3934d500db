#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"
#include "net/messaging/BaseMessenger.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::messenger
{

// One request waiting for its reply.
class RPCContext
{
public:
    proto::TypeKey RequestType;
    proto::TypeKey ResponseType;
    float CreateTick = 0.0f; // real time
    std::function<void(proto::IProtoMessage*)> OnResponse;
    bool OpBlockNotified = false;
    float Timeout = 0.0f;
    float OpBlockStartSec = 0.0f;

    bool IsTimeOut(float currTime) const { return Timeout > 0.0f && currTime - CreateTick > Timeout; }
};

// A long-lived connection: the per-frame pump, pings, requests matched to replies by reply class, and the
// reconnect loop. Main thread only; pings and requests count in real time, the routines in frame time
// (MessengerClocks).
class LongConnMessenger : public BaseMessenger
{
    MOX_TYPE_NAME(LongConnMessenger, "Kest.Messenger.LongConnMessenger")
public:
    static constexpr std::int32_t ReconnectAttempts = 5;
    static constexpr float ReconnectConnectLimit = 5.0f;

    explicit LongConnMessenger(std::string_view address = {},
                               network::IOService& service = network::IOService::Shared());
    ~LongConnMessenger() override;

    // The per-frame pump: when ready, the ping check and up to MessengerProcessCount messages (the first empty
    // receive handles an ended connection: its lines, Stop, OnClose with the waiting requests cleared); then
    // the request time-outs.
    void Update() override;
    void ReceiveAndProcessMessage();

    void StartPing();
    void CheckPing();
    void ForcePingDuration(float dura, std::int32_t timeout);
    void ResetLastPingTime();
    void OnPing(proto::IProtoMessage* raw);
    virtual void OnPingSend() {}

    // Sends req on this connection and calls callback with the reply of class T (released when the callback
    // returns). Not ready: "lost connect", null, no callback. A newer request for the same reply class, a
    // time-out and a closing connection drop it without a callback.
    template <class T>
    std::shared_ptr<RPCContext> Request(client::PoolPtr<proto::IProtoMessage> req, const proto::TypeKey& responseType,
                                        std::function<void(T*)> callback)
    {
        if (!IsReady())
        {
            LogLostConnect();
            return nullptr;
        }
        std::function<void(proto::IProtoMessage*)> wrap;
        if (callback)
        {
            wrap = [callback = std::move(callback)](proto::IProtoMessage* msg)
            {
                T* typed = dynamic_cast<T*>(msg);
                if (typed == nullptr)
                {
                    throw mox::InvalidCast();
                }
                callback(typed);
            };
        }
        return RawRequest(std::move(req), responseType, Timeout(), std::move(wrap));
    }
    template <class T>
    std::shared_ptr<RPCContext> Request(client::PoolPtr<proto::IProtoMessage> req, std::function<void(T*)> callback)
    {
        return Request<T>(std::move(req), proto::TypeKey::Of<T>(), std::move(callback));
    }
    std::shared_ptr<RPCContext> RawRequest(client::PoolPtr<proto::IProtoMessage> req,
                                           const proto::TypeKey& responseType, float timeOutSec,
                                           std::function<void(proto::IProtoMessage*)> callback);
    bool InvokeRPCHandler(proto::IProtoMessage* msg);
    void EndRequest(RPCContext& ctx, proto::IProtoMessage* msg);
    void CheckRPCTimeout();
    void ClearRPCHandlers();
    std::size_t WaitingRequests() const { return _rpcHandlers.size(); }

    void OnClose() override;

    // Stops, clears the requests, shows the loading view (whatever showUI says) and tries up to five 5-second
    // connects; on success runs the callback, waits a second and drains messages for half a second.
    engine::Routine ReconnectLoop(bool showUI, std::function<void()> callback);
    engine::Routine ConfirmReconnect();

    std::uint64_t ServerTime() const { return m_serverTime; }
    float OpBlockNotify() const { return m_opBlockNotify; }
    void OpBlockNotify(float seconds) { m_opBlockNotify = seconds; }
    std::int32_t MessengerProcessCount() const { return messengerProcessCount; }
    void MessengerProcessCount(std::int32_t value);
    std::int32_t PingTimeout() const { return pingTimeout; }
    void PingTimeout(std::int32_t value);
    bool ResetTimeOut() const { return m_resetTimeOut; }
    void ResetTimeOut(bool value) { m_resetTimeOut = value; }

    float lastPingTime = 0.0f;
    std::int32_t pingCount = 0;
    std::int32_t pongCount = 0;
    // Set directly by the manager (no clamp).
    std::int32_t messengerProcessCount = 5;
    bool ShowPingLog = false;
    std::int32_t PingDuration = 3;
    std::int32_t pingTimeout = 10;
    float forceDuration = -1.0f;
    std::int32_t forceTimeout = 0;
    std::int32_t MaxTryTimes = 0;
    bool ReconnectReadyNow = false;
    bool ContinueReconnect = true;
    float currDuration = 0.0f;

protected:
    static void LogLostConnect();

private:
    std::uint64_t m_serverTime = 0;
    float m_opBlockNotify = 0.0f;
    bool m_resetTimeOut = false;
    // In the order they were made: the time-out check walks them in that order.
    std::vector<std::shared_ptr<RPCContext>> _rpcHandlers;
};

} // namespace kest::messenger
