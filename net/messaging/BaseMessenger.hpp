#pragma once

#include <functional>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/RequestNotifier.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IOService.hpp"
#include "net/wire/TCPSocket.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::messenger
{

// A TCP connection as the game uses it: a time limit, the connect-and-handshake routine, the waiting indicator
// (RequestNotifier) and the typed receive. Main thread only; its routines are stepped by the component that
// starts them, in frame time (MessengerClocks).
class BaseMessenger : public network::TCPSocket, public RequestNotifier
{
    MOX_TYPE_NAME(BaseMessenger, "Kest.Messenger.BaseMessenger")
public:
    static constexpr float DefaultTimeout = 30.0f;

    explicit BaseMessenger(std::string_view address = {}, network::IOService& service = network::IOService::Shared());
    ~BaseMessenger() override;

    float Timeout() const { return m_timeout; }
    void Timeout(float seconds) { m_timeout = seconds; }

    // Starts the socket, waits up to `timeout` seconds for the connection and then for the handshake (every
    // message received meanwhile is dropped), and reports: onReady(true), or the log line "Connect failed ...",
    // the socket stopped and onReady(false). The messenger must outlive the routine.
    engine::Routine StartConnect(std::function<void(bool)> onReady, float timeout);

    // Decodes at most one received packet (an ordinary message waits for Receive, in order), then takes the
    // oldest waiting message of the special type T (null when there is none; T must be registered with
    // RegisterSpecialType). With nothing left to decode it reports an end of the connection as Receive does.
    template <class T>
    client::PoolPtr<T> ReceiveTarget()
    {
        return TakeSpecial<T>();
    }

    // The full class name the send and receive log lines show.
    virtual std::string_view FullTypeName() const { return mox::TypeName<BaseMessenger>::Full; }

private:
    float m_timeout = DefaultTimeout;
};

} // namespace kest::messenger
