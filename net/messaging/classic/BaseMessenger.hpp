#pragma once

#include <functional>
#include <string_view>

#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/RequestNotifier.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/classic/TcpSocket.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::network
{

// The older base messenger over the plain TcpSocket: connect with a frame-time limit, and the waiting indicator
// of the newer messengers (RequestNotifier, NotifyTimer). Nothing derives from it. Main thread; frame time is
// MessengerClocks'.
class BaseMessenger : public TcpSocket, public messenger::RequestNotifier
{
public:
    explicit BaseMessenger(std::string_view address = {}, IOService& service = IOService::Shared());

    // Starts the socket and waits, a frame at a time, until it is connected or `timeout` seconds have passed;
    // then onReady(true), or Stop and onReady(false), without a log line.
    engine::Routine StartConnect(std::function<void(bool)> onReady, float timeout);
    // Polls the socket once (an ordinary message waits for Receive, in order), then takes the oldest queued T
    // (a special type of this socket).
    template <class T>
    client::PoolPtr<T> RecvTarget()
    {
        return TakeSpecial<T>();
    }

    float Timeout() const { return m_timeout; }
    void Timeout(float value) { m_timeout = value; }

private:
    float m_timeout = 0.0f;
};

} // namespace kest::network
