#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "net/messaging/classic/IRpcCall.hpp"
#include "net/messaging/classic/RequestClock.hpp"

namespace kest
{

template <class T>
class RpcAwaiter;

// An awaitable call: completes once, with a reply or an error code, from any thread. One mutex covers the
// outcome and the CompleteAction list, so a subscriber either is in the list when the call completes (and runs
// exactly once) or learns that it has completed already; `completed` is stored with release order after the
// outcome, so a reader that sees it also sees Result.
template <class T>
class RpcCallCall final : public IRpcCall, public std::enable_shared_from_this<RpcCallCall<T>>
{
public:
    using Action = std::function<void()>;
    using Token = std::uint64_t;

    static std::shared_ptr<RpcCallCall> Make() { return std::shared_ptr<RpcCallCall>(new RpcCallCall()); }

    RpcAwaiter<T> GetAwaiter();
    bool IsCompleted() const { return m_completed.load(std::memory_order_acquire); }

    void OnComplete(SharedMessage result) override
    {
        Complete(MessageAckOf<T>(std::move(result), MessageErrorCode::Ok));
    }
    void OnError(std::int32_t errorCode) override
    {
        Complete(MessageAckOf<T>(nullptr, static_cast<MessageErrorCode>(errorCode)));
    }
    bool IsTimeout() const override { return RequestClock::TimedOut(m_startMs); }
    float StartTime() const { return static_cast<float>(m_startMs) / 1000.0f; }

    // The outcome; meaningful once IsCompleted.
    const MessageAckOf<T>& Result() const { return m_result; }

    // CompleteAction: any thread. An action added after completion never runs.
    Token AddCompleteAction(Action action)
    {
        std::lock_guard lock(m_mutex);
        const Token token = ++m_nextToken;
        m_actions.emplace_back(token, std::move(action));
        return token;
    }
    void RemoveCompleteAction(Token token)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_actions, [token](const auto& entry) { return entry.first == token; });
    }
    // Adds the action unless the call has completed; false (nothing added) when it has.
    bool AddCompleteActionUnlessCompleted(Action action, Token& token)
    {
        std::lock_guard lock(m_mutex);
        if (m_completed.load(std::memory_order_relaxed))
        {
            return false;
        }
        token = ++m_nextToken;
        m_actions.emplace_back(token, std::move(action));
        return true;
    }

private:
    RpcCallCall() : m_startMs(RequestClock::NowMs()) {}

    void Complete(MessageAckOf<T> outcome)
    {
        std::vector<std::pair<Token, Action>> actions;
        {
            std::lock_guard lock(m_mutex);
            if (m_completed.load(std::memory_order_relaxed))
            {
                return;
            }
            m_result = std::move(outcome);
            m_completed.store(true, std::memory_order_release);
            actions.swap(m_actions);
        }
        for (auto& entry : actions)
        {
            entry.second();
        }
    }

    std::atomic<bool> m_completed{false};
    std::mutex m_mutex;
    std::vector<std::pair<Token, Action>> m_actions;
    Token m_nextToken = 0;
    MessageAckOf<T> m_result;
    std::uint64_t m_startMs;
};

} // namespace kest

#include "net/messaging/classic/RpcAwaiter.hpp"
