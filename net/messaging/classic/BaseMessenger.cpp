/*
 * Connects the older socket as a routine that polls the connection state once a frame.
 */
#include "net/messaging/classic/BaseMessenger.hpp"

#include "net/messaging/MessengerClocks.hpp"

namespace kest::network
{

BaseMessenger::BaseMessenger(std::string_view address, IOService& service) : TcpSocket(address, service) {}

engine::Routine BaseMessenger::StartConnect(std::function<void(bool)> onReady, float timeout)
{
    const float start = messenger::MessengerClocks::FrameTime();
    Start();
    while (!IsConnected() && messenger::MessengerClocks::FrameTime() - start < timeout)
    {
        co_yield nullptr;
    }
    // The state decides, not the clock: a connection made in the very frame the time runs out
    // still counts as ready.
    if (IsConnected())
    {
        onReady(true);
    }
    else
    {
        Stop();
        onReady(false);
    }
}

} // namespace kest::network
