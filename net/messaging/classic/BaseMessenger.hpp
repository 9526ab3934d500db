#pragma once

#include <functional>
#include <string_view>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/classic/TcpSocket.hpp"
#include "platform/engine/Routine.hpp"

namespace engine
{
class IClock;
}

namespace kest::network
{

// The older base messenger over the plain TcpSocket: connect with a frame-time limit and the waiting-indicator
// timer. Nothing derives from it. Main thread; frame time is read from its clock (the steady clock by default).
class BaseMessenger : public TcpSocket
{
public:
    explicit BaseMessenger(std::string_view address = {}, IOService& service = IOService::Shared());

    // Starts the socket and waits, a frame at a time, until it is connected or `timeout` seconds have passed;
    // then onReady(true), or Stop and onReady(false).
    engine::Routine StartConnect(std::function<void(bool)> onReady, float timeout);
    // OnRequestNotifyBegin(req) after minTime seconds, OnRequestNotifyEnd(null) at endTime or when DoNotify
    // goes false; nothing when DoNotify is false at the start.
    engine::Routine NotifyTimer(float minTime, float endTime, proto::IProtoMessage* req);
    // Polls the socket once, then takes the oldest queued T (a special type of this socket).
    template <class T>
    client::PoolPtr<T> RecvTarget()
    {
        Receive();
        return PopMessage<T>();
    }

    virtual void OnRequestNotifyBegin(proto::IProtoMessage*) {}
    virtual void OnRequestNotifyEnd(proto::IProtoMessage*) {}

    float Timeout() const { return m_timeout; }
    void Timeout(float value) { m_timeout = value; }
    bool DoNotify() const { return m_doNotify; }
    void DoNotify(bool value) { m_doNotify = value; }

    // The frame-time clock; it must outlive the routines.
    void SetFrameClock(const engine::IClock& clock) { m_frameClock = &clock; }

private:
    float SecondsSince(std::uint64_t startMs) const;

    float m_timeout = 0.0f;
    bool m_doNotify = false;
    const engine::IClock* m_frameClock;
};

} // namespace kest::network
