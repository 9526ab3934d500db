#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/Task.hpp"
#include "platform/engine/SyncContext.hpp"

namespace client
{

// A task completed by hand. Any thread may complete it; a waiter that noted a SyncContext when it began
// waiting resumes through that context when completion happens elsewhere, otherwise at once. Completing twice
// raises InvalidOperation. Destroying the source before it completes abandons its waiters: they never resume,
// and their frames are freed by their owners (or destroy themselves, for FireAndForget).
template <class T = void>
class TaskCompletionSource
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State : std::enable_shared_from_this<State>
    {
        struct Waiter
        {
            std::uint64_t id;
            std::coroutine_handle<> handle;
            detail::TaskPromiseBase* promise;
            engine::SyncContext* context;
        };

        std::mutex mutex;
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        bool dropped = false; // the source went away without completing
        std::uint64_t nextId = 1;
        std::vector<Waiter> waiters;

        void Complete()
        {
            const auto keep = this->shared_from_this(); // a resumed waiter may drop the source
            std::vector<Waiter> ready;
            {
                std::lock_guard lock(mutex);
                ready.swap(waiters);
            }
            engine::SyncContext* here = engine::SyncContext::Current();
            for (const Waiter& waiter : ready)
            {
                if (waiter.context != nullptr && waiter.context != here)
                {
                    waiter.context->Post([self = this->shared_from_this(), waiter] { self->ResumeLate(waiter); });
                }
                else
                {
                    waiter.handle.resume();
                }
            }
        }

        // A posted resumption runs only if the waiting frame still exists (it removes itself when destroyed).
        void ResumeLate(const Waiter& waiter)
        {
            {
                std::lock_guard lock(mutex);
                if (!std::erase_if(late, [&](std::uint64_t id) { return id == waiter.id; }))
                {
                    return;
                }
            }
            waiter.handle.resume();
        }
        std::vector<std::uint64_t> late; // posted and not yet resumed
    };

    struct Awaiter
    {
        std::shared_ptr<State> state;
        std::uint64_t id = 0;

        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(Awaiter&& other) noexcept : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter()
        {
            if (id != 0)
            {
                // Destroyed while waiting: forget this frame.
                std::lock_guard lock(state->mutex);
                std::erase_if(state->waiters, [&](const auto& w) { return w.id == id; });
                std::erase_if(state->late, [&](std::uint64_t l) { return l == id; });
            }
        }

        bool await_ready()
        {
            std::lock_guard lock(state->mutex);
            return state->done;
        }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> handle)
        {
            detail::TaskPromiseBase* promise = nullptr;
            if constexpr (std::derived_from<P, detail::TaskPromiseBase>)
            {
                promise = &handle.promise();
            }
            {
                std::lock_guard lock(state->mutex);
                if (state->done)
                {
                    return false;
                }
                if (!state->dropped)
                {
                    id = state->nextId++;
                    engine::SyncContext* context = engine::SyncContext::Current();
                    state->waiters.push_back({id, handle, promise, context});
                    if (context != nullptr)
                    {
                        state->late.push_back(id);
                    }
                    return true;
                }
            }
            // Nothing can complete this any more. May destroy this frame; nothing may follow.
            detail::AbandonWaiter(promise);
            return true;
        }
        Stored await_resume()
        {
            std::lock_guard lock(state->mutex);
            std::erase_if(state->late, [&](std::uint64_t l) { return l == id; });
            id = 0;
            if (state->error)
            {
                std::rethrow_exception(state->error);
            }
            return *state->value;
        }
    };

public:
    TaskCompletionSource() : m_state(std::make_shared<State>()) {}
    TaskCompletionSource(const TaskCompletionSource&) = delete;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;
    ~TaskCompletionSource()
    {
        std::vector<typename State::Waiter> abandoned;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->done)
            {
                return;
            }
            m_state->dropped = true;
            abandoned.swap(m_state->waiters);
        }
        for (const auto& waiter : abandoned)
        {
            detail::AbandonWaiter(waiter.promise);
        }
    }

    // A task that completes with this source (a new one each call).
    client::Task<T> Task() { return Wait(m_state); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value)
    {
        Finish([&](State& s) { s.value.emplace(std::move(value)); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult()
    {
        Finish([](State& s) { s.value.emplace(); });
    }
    void SetException(std::exception_ptr error)
    {
        Finish([&](State& s) { s.error = std::move(error); });
    }
    bool IsCompleted() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->done;
    }

private:
    template <class Fill>
    void Finish(Fill&& fill)
    {
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->done)
            {
                throw mox::InvalidOperation();
            }
            fill(*m_state);
            m_state->done = true;
        }
        m_state->Complete();
    }

    static client::Task<T> Wait(std::shared_ptr<State> state)
    {
        if constexpr (std::is_void_v<T>)
        {
            co_await Awaiter(std::move(state));
        }
        else
        {
            co_return co_await Awaiter(std::move(state));
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace client
