#pragma once

#include "net/proto/IProtoMessage.hpp"
#include "platform/engine/Routine.hpp"

namespace kest::messenger
{

// The waiting indicator of a messenger, the same for both messenger stacks: whether a request of it is
// outstanding (DoNotify), the hooks that show and hide an indicator (empty here and in every messenger), and
// the routine that calls them. Main thread only.
class RequestNotifier
{
public:
    virtual ~RequestNotifier() = default;

    bool DoNotify() const { return m_doNotify; }
    void DoNotify(bool value) { m_doNotify = value; }

    virtual void OnRequestNotifyBegin(const proto::IProtoMessage* req) { static_cast<void>(req); }
    virtual void OnRequestNotifyEnd(const proto::IProtoMessage* req) { static_cast<void>(req); }

    // In frame time (MessengerClocks): nothing when DoNotify is false at the start. Then, in this frame and once
    // a frame, OnRequestNotifyBegin(req) once more than minTime seconds have passed, and OnRequestNotifyEnd(null)
    // (only if Begin was called) when endTime seconds have passed or DoNotify fell, which ends it. req must
    // outlive the routine. The notifier must outlive the routine.
    engine::Routine NotifyTimer(float minTime, float endTime, const proto::IProtoMessage* req);

private:
    bool m_doNotify = false;
};

} // namespace kest::messenger
