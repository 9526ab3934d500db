/*
 * Opens a connection and completes its handshake as a coroutine that polls the socket and yields
 * between polls. StartConnect first waits for the connection, then sends the handshake and takes
 * messages until it is answered, and reports the result once through onReady, after stopping the
 * socket on failure.
 */
#include "net/messaging/BaseMessenger.hpp"

#include <fmt/format.h>

#include "net/messaging/MessengerClocks.hpp"
#include "platform/engine/Log.hpp"

namespace kest::messenger
{
namespace
{
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

BaseMessenger::BaseMessenger(std::string_view address, network::IOService& service) : TCPSocket(address, service) {}

BaseMessenger::~BaseMessenger()
{
    if (IsConnected() || Connecting())
    {
        Stop();
    }
}

engine::Routine BaseMessenger::StartConnect(std::function<void(bool)> onReady, float timeout)
{
    // Both waits measure from this one start, so the timeout covers them together: with 5 seconds
    // allowed and 3 spent connecting, 2 remain for the handshake.
    const float start = MessengerClocks::FrameTime();
    Start();
    while (!IsConnected() && MessengerClocks::FrameTime() - start < timeout)
    {
        co_yield nullptr;
    }
    if (IsConnected() && !Handshaked())
    {
        Handshake();
    }
    while (!(IsConnected() && Handshaked()) && MessengerClocks::FrameTime() - start < timeout)
    {
        // The first message taken completes the handshake; whatever comes out is dropped.
        client::PoolPtr<proto::IProtoMessage> dropped = Receive();
        dropped.reset();
        co_yield nullptr;
    }
    if (IsConnected() && Handshaked())
    {
        if (onReady)
        {
            onReady(true);
        }
        co_return;
    }
    engine::Log::Info(fmt::format("Connect failed ({0}), stop and report, Connected: {1} Handshaked: {2}", Name(),
                                  BoolText(IsConnected()), BoolText(Handshaked())));
    Stop();
    if (onReady)
    {
        onReady(false);
    }
}

} // namespace kest::messenger
