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

BaseMessenger::BaseMessenger(std::string_view address, network::IOService& service)
    : TCPSocket(address, service), m_stopwatch(&engine::SteadyClock::Instance())
{
}

void BaseMessenger::Start()
{
    if (!IsConnected() && !Connecting())
    {
        m_stopwatchStartMs = m_stopwatch->NowMs();
    }
    TCPSocket::Start();
}

void BaseMessenger::SetStopwatch(const engine::IClock& clock)
{
    m_stopwatch = &clock;
    SetClock(clock);
}

std::uint64_t BaseMessenger::TcpElapsedMs() const
{
    return m_stopwatch->NowMs() - m_stopwatchStartMs;
}

BaseMessenger::~BaseMessenger()
{
    if (IsConnected() || Connecting())
    {
        Stop();
    }
}

client::PoolPtr<proto::IProtoMessage> BaseMessenger::Receive()
{
    if (!m_held.empty())
    {
        client::PoolPtr<proto::IProtoMessage> msg = std::move(m_held.front());
        m_held.pop_front();
        return msg;
    }
    return TCPSocket::Receive();
}

void BaseMessenger::ClearQueue()
{
    m_held.clear();
    TCPSocket::ClearQueue();
}

void BaseMessenger::PollOnce()
{
    client::PoolPtr<proto::IProtoMessage> msg = TCPSocket::Receive();
    if (msg != nullptr)
    {
        m_held.push_back(std::move(msg));
    }
}

engine::Routine BaseMessenger::StartConnect(std::function<void(bool)> onReady, float timeout)
{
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

engine::Routine BaseMessenger::NotifyTimer(float minTime, float endTime, const proto::IProtoMessage* req)
{
    if (!m_doNotify)
    {
        co_return;
    }
    const float start = MessengerClocks::FrameTime();
    bool notified = false;
    for (;;)
    {
        const float passed = MessengerClocks::FrameTime() - start;
        if (passed >= endTime || !m_doNotify)
        {
            if (notified)
            {
                OnRequestNotifyEnd(nullptr);
            }
            co_return;
        }
        if (passed > minTime && !notified)
        {
            notified = true;
            OnRequestNotifyBegin(req);
        }
        co_yield nullptr;
    }
}

} // namespace kest::messenger
