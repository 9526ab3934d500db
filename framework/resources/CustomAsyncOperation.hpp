#pragma once

#include <any>
#include <coroutine>
#include <functional>
#include <memory>

#include "framework/core/Delegate.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace client
{

class CustomAsyncOperation;

// Awaits a scene change. A continuation registered before completion runs when the change completes: posted to
// the SyncContext that was current when it was registered if completion happens under another context, else
// at once. The result is never set.
class SceneAwaiter
{
public:
    explicit SceneAwaiter(CustomAsyncOperation& operation) : awaitable(&operation) {}
    SceneAwaiter(const SceneAwaiter&) = delete;
    SceneAwaiter& operator=(const SceneAwaiter&) = delete;

    bool IsCompleted() const;
    void OnCompleted(std::function<void()> continuation);
    // The (empty) result; only after completion, else InvalidOperation.
    const std::any& GetResult() const;

    CustomAsyncOperation* awaitable;
    std::any result;
};

// The awaitable handle of one scene change (see SceneSystem).
class CustomAsyncOperation
{
public:
    CustomAsyncOperation() : awaiter(*this) {}
    CustomAsyncOperation(const CustomAsyncOperation&) = delete;
    CustomAsyncOperation& operator=(const CustomAsyncOperation&) = delete;

    SceneAwaiter& GetAwaiter() { return awaiter; }

    // One co_await of the change; a frame destroyed while it waits is never resumed.
    class Await
    {
    public:
        explicit Await(CustomAsyncOperation& operation) : m_operation(operation) {}
        Await(const Await&) = delete;
        Await& operator=(const Await&) = delete;
        ~Await()
        {
            if (m_alive)
            {
                *m_alive = false;
            }
        }
        bool await_ready() const { return m_operation.awaiter.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> handle)
        {
            m_alive = std::make_shared<bool>(true);
            m_operation.awaiter.OnCompleted(
                [handle, alive = m_alive]
                {
                    if (*alive)
                    {
                        *alive = false;
                        handle.resume();
                    }
                });
        }
        void await_resume() const { (void)m_operation.awaiter.GetResult(); }

    private:
        CustomAsyncOperation& m_operation;
        std::shared_ptr<bool> m_alive;
    };
    Await operator co_await() { return Await(*this); }

    std::shared_ptr<engine::AsyncOperation> AsyncOperation;
    bool IsCompleted = false;
    mox::MulticastDelegate<void(), true> AwaitCompleteAction;
    SceneAwaiter awaiter;
};

} // namespace client
