/*
 * Runs the waiting indicator as a routine that compares the frame time passed with two limits,
 * once a frame, and pairs each Begin hook with one End hook.
 */
#include "net/messaging/RequestNotifier.hpp"

#include "net/messaging/MessengerClocks.hpp"

namespace kest::messenger
{

engine::Routine RequestNotifier::NotifyTimer(float minTime, float endTime, const proto::IProtoMessage* req)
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
        // The end is tested before the begin, so with minTime at or above endTime the indicator is
        // never shown.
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
