#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "net/messaging/classic/RpcCallCall.hpp"
#include "platform/engine/SyncContext.hpp"

namespace kest
{

// Waits for an RpcCallCall inside a coroutine: `MessageAckOf<T> ack = co_await call;`. A completed call goes
// on without suspending; otherwise the coroutine resumes on the SyncContext that was current when it
// suspended (the main thread's queue), or, without one, on the thread that completes the call. An awaiter
// destroyed while waiting (its coroutine destroyed) unsubscribes, and a resume already on its way finds it
// cancelled and does nothing.
template <class T>
class RpcAwaiter
{
public:
    using Continuation = std::function<void()>;

    explicit RpcAwaiter(std::shared_ptr<RpcCallCall<T>> awaitable) : m_awaitable(std::move(awaitable)) {}
    RpcAwaiter(RpcAwaiter&& other) noexcept = default;
    RpcAwaiter& operator=(RpcAwaiter&&) = delete;
    RpcAwaiter(const RpcAwaiter&) = delete;
    ~RpcAwaiter() { Cancel(); }

    bool IsCompleted() const { return m_awaitable->IsCompleted(); }

    // Runs the continuation now when the call has completed; otherwise once it completes, posted to the
    // current SyncContext if there is one.
    void OnCompleted(Continuation continuation)
    {
        auto pending = std::make_shared<Pending>();
        pending->run = std::move(continuation);
        if (!Subscribe(pending))
        {
            pending->Run();
        }
    }

    // Spins, yielding, until the call has completed (the awaiting path calls it only afterwards).
    MessageAckOf<T> GetResult()
    {
        while (!m_awaitable->IsCompleted())
        {
            std::this_thread::yield();
        }
        m_result = m_awaitable->Result();
        return m_result;
    }
    void SetResult(MessageAckOf<T> result) { m_result = std::move(result); }

    bool await_ready() const { return IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        auto pending = std::make_shared<Pending>();
        pending->run = [handle] { handle.resume(); };
        return Subscribe(pending);
    }
    MessageAckOf<T> await_resume() { return GetResult(); }

private:
    // One registered continuation; shared by the awaiter and the subscribed step.
    struct Pending
    {
        std::mutex mutex;
        bool cancelled = false;
        bool ran = false;
        Continuation run;

        void Run()
        {
            {
                std::lock_guard lock(mutex);
                if (cancelled || ran)
                {
                    return;
                }
                ran = true;
            }
            // Outside the lock: resuming may destroy the awaiter, which cancels.
            Continuation call = std::move(run);
            call();
        }
    };

    bool Subscribe(const std::shared_ptr<Pending>& pending)
    {
        engine::SyncContext* context = engine::SyncContext::Current();
        std::function<void()> step;
        if (context == nullptr)
        {
            step = [pending] { pending->Run(); };
        }
        else
        {
            step = [pending, context] { context->Post([pending] { pending->Run(); }); };
        }
        typename RpcCallCall<T>::Token token = 0;
        if (!m_awaitable->AddCompleteActionUnlessCompleted(std::move(step), token))
        {
            return false;
        }
        m_pending = pending;
        m_token = token;
        return true;
    }

    void Cancel()
    {
        if (m_pending == nullptr)
        {
            return;
        }
        m_awaitable->RemoveCompleteAction(m_token);
        std::lock_guard lock(m_pending->mutex);
        m_pending->cancelled = true;
    }

    std::shared_ptr<RpcCallCall<T>> m_awaitable;
    MessageAckOf<T> m_result;
    std::shared_ptr<Pending> m_pending;
    typename RpcCallCall<T>::Token m_token = 0;
};

template <class T>
RpcAwaiter<T> RpcCallCall<T>::GetAwaiter()
{
    return RpcAwaiter<T>(this->shared_from_this());
}

// `co_await call` on the shared call that RpcRequest returns.
template <class T>
RpcAwaiter<T> operator co_await(std::shared_ptr<RpcCallCall<T>> call)
{
    return RpcAwaiter<T>(std::move(call));
}

} // namespace kest
