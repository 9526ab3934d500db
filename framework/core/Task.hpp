#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "framework/core/Errors.hpp"
#include "platform/engine/Exception.hpp"

namespace client
{

// Turns a value into an awaiter inside our coroutines (Task, FireAndForget): specialised for the engine's wait
// instructions in IEnumeratorAwaitExtensions.hpp. `Get(value)` returns the awaiter.
template <class T>
struct AwaitAdapter
{
};

namespace detail
{

// What every coroutine frame of ours knows: the frame that waits for it, if any, and whether it owns itself.
class TaskPromiseBase
{
public:
    // The frame suspended in a co_await on this one (set while it waits).
    TaskPromiseBase* waiter = nullptr;
    // This frame waits on something that can no longer complete.
    bool abandoned = false;

    // A frame that nobody owns (FireAndForget) destroys itself when it can no longer go on.
    virtual bool IsDetached() const { return false; }
    virtual void DestroyDetached() {}

    template <class A>
    decltype(auto) await_transform(A&& value)
    {
        if constexpr (requires { AwaitAdapter<std::remove_cvref_t<A>>::Get(std::forward<A>(value)); })
        {
            return AwaitAdapter<std::remove_cvref_t<A>>::Get(std::forward<A>(value));
        }
        else
        {
            return std::forward<A>(value);
        }
    }

protected:
    ~TaskPromiseBase() = default;
};

// The frame of `promise` waits on something that can no longer complete: the chain of frames waiting on each
// other above it will never go on (each is marked, so a later await on one of them strands its awaiter too). When the
// top of that chain owns itself, it is destroyed, and with it, through the tasks it holds, every frame below. Frames
// owned by a Task are left to the Task's owner.
inline void AbandonWaiter(TaskPromiseBase* promise)
{
    if (promise == nullptr)
    {
        return;
    }
    promise->abandoned = true;
    while (promise->waiter != nullptr)
    {
        promise = promise->waiter;
        promise->abandoned = true;
    }
    if (promise->IsDetached())
    {
        promise->DestroyDetached();
    }
}

template <class T>
struct TaskResult
{
    std::optional<T> value;
    template <class U>
    requires std::convertible_to<U, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
    T Take() { return std::move(*value); }
};

template <>
struct TaskResult<void>
{
    void return_void() {}
    void Take() {}
};

} // namespace detail

// An eager coroutine task: it starts running when it is made and runs until its first suspension. Awaiting it
// resumes the awaiting coroutine when it completes; an exception it threw comes out of the co_await (or
// GetResult). Destroying the Task destroys its frame, finished or not, with its locals and the tasks they hold.
template <class T = void>
class [[nodiscard]] Task
{
public:
    struct promise_type : detail::TaskPromiseBase, detail::TaskResult<T>
    {
        std::coroutine_handle<> continuation;
        std::function<void()> callback;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Final
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
                {
                    promise_type& promise = self.promise();
                    std::coroutine_handle<> next = std::exchange(promise.continuation, {});
                    promise.waiter = nullptr;
                    if (auto callback = std::exchange(promise.callback, nullptr))
                    {
                        try
                        {
                            callback();
                        }
                        catch (...)
                        {
                            engine::LogCurrentException("Task continuation failed: ");
                        }
                    }
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    bool IsCompleted() const { return m_handle && m_handle.done(); }
    bool IsFaulted() const { return IsCompleted() && m_handle.promise().error != nullptr; }

    // Runs `continuation` once the task completes (at once when it has); one continuation per task.
    void ContinueWith(std::function<void()> continuation)
    {
        if (!m_handle || m_handle.done())
        {
            continuation();
            return;
        }
        m_handle.promise().callback = std::move(continuation);
    }

    // The result of a completed task; rethrows its exception. InvalidOperation while it runs.
    T GetResult()
    {
        if (!IsCompleted())
        {
            throw mox::InvalidOperation();
        }
        return Result();
    }

    class Awaiter
    {
    public:
        explicit Awaiter(Task& task) : m_task(task) {}
        bool await_ready() const noexcept { return !m_task.m_handle || m_task.m_handle.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) noexcept
        {
            promise_type& promise = m_task.m_handle.promise();
            promise.continuation = awaiting;
            if constexpr (std::derived_from<P, detail::TaskPromiseBase>)
            {
                promise.waiter = &awaiting.promise();
                if (promise.abandoned)
                {
                    // It was stranded before anyone awaited it: so is the awaiting chain. May destroy the
                    // awaiting frame (and this task with it); nothing may follow.
                    detail::AbandonWaiter(&awaiting.promise());
                }
            }
        }
        T await_resume() { return m_task.Result(); }

    private:
        Task& m_task;
    };
    Awaiter operator co_await() noexcept { return Awaiter(*this); }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    T Result()
    {
        if (!m_handle)
        {
            throw mox::InvalidOperation();
        }
        promise_type& promise = m_handle.promise();
        if (promise.error)
        {
            std::rethrow_exception(promise.error);
        }
        return promise.Take();
    }

    void Destroy()
    {
        if (m_handle)
        {
            std::exchange(m_handle, {}).destroy();
        }
    }

    std::coroutine_handle<promise_type> m_handle;
};

} // namespace client
