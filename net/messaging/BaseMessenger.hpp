#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/TCPSocket.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::messenger
{

// A TCP connection as the game uses it: a time limit, the connect-and-handshake routine, the routine that tells
// the interface a request waits long, and the typed receive. Main thread only; its routines are stepped by the
// component that starts them, in frame time (MessengerClocks).
class BaseMessenger : public network::TCPSocket
{
    MOX_TYPE_NAME(BaseMessenger, "Kest.Messenger.BaseMessenger")
public:
    static constexpr float DefaultTimeout = 30.0f;

    explicit BaseMessenger(std::string_view address = {}, network::IOService& service = network::IOService::Shared());
    ~BaseMessenger() override;

    float Timeout() const { return m_timeout; }
    void Timeout(float seconds) { m_timeout = seconds; }
    bool DoNotify() const { return m_doNotify; }
    void DoNotify(bool value) { m_doNotify = value; }

    // Starts the socket, waits up to `timeout` seconds for the connection and then for the handshake (every
    // message received meanwhile is dropped), and reports: onReady(true), or the log line "Connect failed ...",
    // the socket stopped and onReady(false). The messenger must outlive the routine.
    engine::Routine StartConnect(std::function<void(bool)> onReady, float timeout);
    // While DoNotify holds: OnRequestNotifyBegin once more than minTime seconds have passed, OnRequestNotifyEnd
    // when endTime seconds have passed or DoNotify fell (if Begin was called).
    engine::Routine NotifyTimer(float minTime, float endTime, const proto::IProtoMessage* req);

    // Decodes at most one received packet, then takes the oldest waiting message of the special type T (null
    // when there is none; T must be registered with RegisterSpecialType).
    template <class T>
    client::PoolPtr<T> ReceiveTarget()
    {
        PollOnce();
        return PopMessage<T>();
    }

    // The socket's stopwatch: milliseconds since Start, on the socket's clock (set it with SetStopwatch).
    void Start() override;
    void SetStopwatch(const engine::IClock& clock);
    std::uint64_t TcpElapsedMs() const;

    // The oldest message an earlier ReceiveTarget decoded on its way, else the socket's Receive.
    client::PoolPtr<proto::IProtoMessage> Receive() override;
    void ClearQueue() override;

    // Hooks of a waiting indicator; empty here.
    virtual void OnRequestNotifyBegin(const proto::IProtoMessage* req) { static_cast<void>(req); }
    virtual void OnRequestNotifyEnd(const proto::IProtoMessage* req) { static_cast<void>(req); }

    // The full class name the send and receive log lines show.
    virtual std::string_view FullTypeName() const { return mox::TypeName<BaseMessenger>::Full; }

private:
    // Decodes at most one packet; an ordinary message it yields waits in m_held for Receive, in order.
    void PollOnce();

    std::deque<client::PoolPtr<proto::IProtoMessage>> m_held;
    const engine::IClock* m_stopwatch;
    std::uint64_t m_stopwatchStartMs = 0;
    float m_timeout = DefaultTimeout;
    bool m_doNotify = false;
};

} // namespace kest::messenger
