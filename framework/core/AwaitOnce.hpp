#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "framework/core/Delegate.hpp"
#include "platform/engine/SyncContext.hpp"

namespace client
{

// The registration step of the completion awaiters (ResAwaiter, SceneAwaiter): appends to the awaited work's
// completion action a step that runs `continuation`, posted to the SyncContext current now when there is one,
// else directly. `before` runs first, in the completing call (e.g. to note the result).
template <class Before = void (*)()>
void ContinueOnCompletion(
    mox::MulticastDelegate<void(), true>& completeAction, std::function<void()> continuation, Before before = [] {})
{
    engine::SyncContext* context = engine::SyncContext::Current();
    completeAction.Add(
        [context, before = std::move(before), continuation = std::move(continuation)]
        {
            before();
            if (context != nullptr)
            {
                context->Post(continuation);
            }
            else
            {
                continuation();
            }
        });
}

// One co_await of an awaiter of the completion protocol (IsCompleted, OnCompleted(continuation), GetResult): ready
// when complete, resumed by the continuation, gives GetResult(). A frame destroyed while it waits is never resumed,
// also when its resumption was already posted.
template <class Awaiter>
class AwaitOnce
{
public:
    explicit AwaitOnce(Awaiter& awaiter) : m_awaiter(awaiter) {}
    AwaitOnce(const AwaitOnce&) = delete;
    AwaitOnce& operator=(const AwaitOnce&) = delete;
    ~AwaitOnce()
    {
        if (m_alive)
        {
            *m_alive = false;
        }
    }

    bool await_ready() const { return m_awaiter.IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_alive = std::make_shared<bool>(true);
        m_awaiter.OnCompleted(
            [handle, alive = m_alive]
            {
                if (*alive)
                {
                    *alive = false;
                    handle.resume();
                }
            });
    }
    decltype(auto) await_resume() const { return m_awaiter.GetResult(); }

private:
    Awaiter& m_awaiter;
    std::shared_ptr<bool> m_alive;
};

} // namespace client
