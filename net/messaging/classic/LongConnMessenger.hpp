#pragma once

#include <cstdint>
#include <string_view>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/classic/TcpSocket.hpp"
#include "platform/engine/Routine.hpp"

namespace kest
{

// The older message system's one long connection: the plain TcpSocket without ping, latency or reconnect
// (those functions exist and do nothing). Main thread.
class LongConnMessenger : public network::TcpSocket
{
public:
    explicit LongConnMessenger(std::string_view address, network::IOService& service = network::IOService::Shared());

    template <class T>
    void Request(client::PoolPtr<T> req)
    {
        Send(std::move(req));
    }

    void Stop() override;
    void Update() override {}
    // The socket's close work, then the ping counters to 0.
    void OnClose() override;

    // Takes one message and drops it.
    void RecvAndProcessMessage();
    // Stores both; "ForcePingDuration {0} timeout {1}".
    void ForcePingDuration(float duration, std::int32_t timeout);
    // lastPingTime = real time now, in seconds.
    void ResetLastPingTime();
    // Steps once (a plain next-frame step, the "false" of the older code) and ends.
    engine::Routine AsyncReconnect();
    void CheckPing() {}
    void StartPing() {}
    void OnPing(proto::IProtoMessage*) {}
    virtual void OnPingSend() {}

    std::uint64_t ServerTime() const { return m_serverTime; }
    void ServerTime(std::uint64_t value) { m_serverTime = value; }
    std::int32_t PingTimeout() const { return m_pingTimeout; }
    void PingTimeout(std::int32_t value) { m_pingTimeout = value; }
    bool ResetTimeOut() const { return m_resetTimeOut; }
    void ResetTimeOut(bool value) { m_resetTimeOut = value; }

    float LastPingTime() const { return m_lastPingTime; }
    std::int32_t PingCount() const { return m_pingCount; }
    std::int32_t PongCount() const { return m_pongCount; }
    float ForceDuration() const { return m_forceDuration; }
    std::int32_t ForceTimeout() const { return m_forceTimeout; }

private:
    std::uint64_t m_serverTime = 0;
    float m_lastPingTime = 0.0f;
    std::int32_t m_pingCount = 0;
    std::int32_t m_pongCount = 0;
    std::int64_t m_lantancy = 0;
    std::int32_t m_pingTimeout = 10;
    float m_forceDuration = -1.0f;
    std::int32_t m_forceTimeout = 0;
    bool m_resetTimeOut = false;
    bool m_reconnectReadyNow = false;
};

} // namespace kest
