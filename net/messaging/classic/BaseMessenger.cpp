#include "net/messaging/classic/BaseMessenger.hpp"

#include "platform/engine/Clock.hpp"

namespace kest::network
{

BaseMessenger::BaseMessenger(std::string_view address, IOService& service)
    : TcpSocket(address, service), m_frameClock(&engine::SteadyClock::Instance())
{
}

float BaseMessenger::SecondsSince(std::uint64_t startMs) const
{
    return static_cast<float>(m_frameClock->NowMs() - startMs) / 1000.0f;
}

engine::Routine BaseMessenger::StartConnect(std::function<void(bool)> onReady, float timeout)
{
    const std::uint64_t start = m_frameClock->NowMs();
    Start();
    while (!IsConnected() && SecondsSince(start) < timeout)
    {
        co_yield nullptr;
    }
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

engine::Routine BaseMessenger::NotifyTimer(float minTime, float endTime, proto::IProtoMessage* req)
{
    if (!m_doNotify)
    {
        co_return;
    }
    const std::uint64_t start = m_frameClock->NowMs();
    bool notified = false;
    for (;;)
    {
        const float passed = SecondsSince(start);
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

} // namespace kest::network
