#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "net/messaging/classic/IRequest.hpp"
#include "net/messaging/classic/RequestClock.hpp"

namespace kest
{

// A request that hands its outcome to a callback. Main thread.
template <class T>
class Requester final : public IRequest
{
public:
    using Callback = std::function<void(const MessageAckOf<T>&)>;

    explicit Requester(Callback callback) : m_callback(std::move(callback)), m_startMs(RequestClock::NowMs()) {}

    float StartTime() const override { return static_cast<float>(m_startMs) / 1000.0f; }
    void OnComplete(SharedMessage result) override { Call(MessageAckOf<T>(std::move(result), MessageErrorCode::Ok)); }
    void OnError(std::int32_t errorCode) override
    {
        Call(MessageAckOf<T>(nullptr, static_cast<MessageErrorCode>(errorCode)));
    }
    // More than 20 s of unscaled time since it was made.
    bool IsTimeout() const override { return RequestClock::TimedOut(m_startMs); }

private:
    void Call(const MessageAckOf<T>& ack)
    {
        if (m_callback)
        {
            m_callback(ack);
        }
    }

    Callback m_callback;
    std::uint64_t m_startMs;
};

} // namespace kest
